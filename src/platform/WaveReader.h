// The RIFF WAVE reader: free functions over an open file, a format block and
// chunk records that the caller keeps. Sound effects are read whole through it;
// the music is streamed through it piece by piece, wrapping to the start of the
// data and skipping to its loop position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/Files.h"

// Results besides 0 (success).
constexpr uint32_t WAVEERR_NOMEMORY = 0xE000;     // no memory for the format block
constexpr uint32_t WAVEERR_CANNOTOPEN = 0xE100;   // the file cannot be opened
constexpr uint32_t WAVEERR_NOTWAVE = 0xE101;      // not RIFF "WAVE", "fmt " too short, extra bytes short
constexpr uint32_t WAVEERR_FORMATSHORT = 0xE102;  // the 16 format bytes or the extra size cannot be read
constexpr uint32_t WAVEERR_ENDOFFILE = 0xE103;    // the file ends inside the data chunk
constexpr uint32_t WAVEERR_CANNOTWRITE = 0xE104;  // the writer cannot create or write the file
constexpr uint32_t WAVEERR_NOFILE = 1;            // a read or skip without an open file
// The chunk walker's own failures.
constexpr uint32_t CHUNKERR_CANNOTREAD = 0x103;
constexpr uint32_t CHUNKERR_CANNOTSEEK = 0x105;
constexpr uint32_t CHUNKERR_NOTFOUND = 0x109;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// The format block: the 18 bytes of the format header and the extra format
// bytes behind it (cbSize of them).
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t cbSize = 0;
  std::vector<uint8_t> extra;
};

// One chunk: its id, its size, the form type of a "RIFF" or "LIST" chunk and
// the file offset of its data. For the data chunk the size counts the bytes
// not yet read or skipped.
struct ChunkInfo {
  uint32_t ckid = 0;
  uint32_t cksize = 0;
  uint32_t fccType = 0;
  uint32_t dataOffset = 0;
  // For the data chunk: the bytes it claims past the end of the file (a
  // file cut short), which FindWaveData leaves out of its size.
  uint32_t missing = 0;
};

constexpr uint32_t MakeFourCC(const char (&s)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) | static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24;
}

// An open WAVE file: a file on disk, or bytes in memory (the fuzzer, tests).
class WaveFile {
 public:
  bool OpenPath(std::string_view path) { return file_.Open(path); }
  void OpenMemory(const uint8_t* data, size_t size);

  size_t Read(void* buffer, size_t n);
  bool Seek(int64_t offset);
  int64_t Tell() const;
  int64_t Size() const;

 private:
  host::File file_;
  const uint8_t* memory_ = nullptr;
  size_t memorySize_ = 0;
  int64_t memoryPos_ = 0;
};

// Opens the file, checks the RIFF "WAVE" header and reads the format. On any
// failure nothing is left open and both outputs are empty.
uint32_t OpenWaveForRead(std::string_view path, std::unique_ptr<WaveFile>& file, std::unique_ptr<WaveFormat>& format,
                         ChunkInfo& riff);
uint32_t OpenWaveFromMemory(const uint8_t* data, size_t size, std::unique_ptr<WaveFile>& file,
                            std::unique_ptr<WaveFormat>& format, ChunkInfo& riff);
// Finds the "data" chunk inside the RIFF chunk; the bytes left become the whole
// data chunk again, held to what the file really holds (`missing` the rest).
uint32_t FindWaveData(WaveFile* file, ChunkInfo& data, const ChunkInfo& riff);
// Reads or skips up to `wanted` bytes of the data chunk; never more than are
// left. The bytes are counted off at once, also when the read then fails.
uint32_t ReadWaveData(WaveFile* file, uint32_t wanted, uint8_t* dest, ChunkInfo& data, uint32_t& read);
uint32_t SkipWaveData(WaveFile* file, uint32_t wanted, ChunkInfo& data, uint32_t& skipped);
// Frees the format and closes the file; either may already be empty.
uint32_t CloseWaveRead(std::unique_ptr<WaveFile>& file, std::unique_ptr<WaveFormat>& format);

// Reads a whole file: its format and the bytes of its data chunk. On failure
// both are empty; the file is closed in any case.
uint32_t LoadWaveFile(std::string_view path, uint32_t& size, std::unique_ptr<WaveFormat>& format,
                      std::vector<uint8_t>& data);

// Reads the header of the chunk at the file position, or with `id` walks on
// chunk by chunk inside `parent` (the whole file when null) until one with
// that id starts; the file then stands at the chunk's data, behind the form
// type of a "RIFF" or "LIST" chunk.
uint32_t DescendChunk(WaveFile& file, ChunkInfo& chunk, const ChunkInfo* parent, uint32_t id);
