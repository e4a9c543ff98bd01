// The one RIFF WAVE writer, matching the reader. Its chunk writer makes a
// file of a "fmt " chunk, a "fact" chunk that gets the sample count at the
// close, and a "data" chunk written piece by piece; the PCM encoders below
// make whole files of plain samples (the generator's sounds and music, the
// sound qv-headless captures) with the same chunks but no "fact". A file's
// bytes are gathered in memory and written in one go, through a temporary
// file renamed over the old one, so a failed save leaves any old file as it
// was.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WaveReader.h"

// A WAVE file being written.
class WaveWriteFile {
 public:
  // Written to `path` at the close, or handed to `*sink` when that is given.
  explicit WaveWriteFile(std::string path, std::vector<uint8_t>* sink = nullptr)
      : path_(std::move(path)), sink_(sink) {}

  void Write(const void* data, size_t n);
  void Put32At(size_t offset, uint32_t v);
  size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  // Hands the bytes over: to the sink, or to the file on disk; false when
  // the file cannot be written.
  bool Finish();

  // Where the open chunks start: the size fields at the close.
  size_t riffStart = 0;
  size_t dataStart = 0;  // 0 while no data chunk is open

 private:
  std::string path_;
  std::vector<uint8_t>* sink_;
  std::vector<uint8_t> bytes_;
};

// Creates the file: the RIFF chunk of form type "WAVE", the "fmt " chunk (16
// bytes for PCM, else 18 plus the extra format bytes) and a 4-byte "fact"
// chunk holding -1. WAVEERR_CANNOTWRITE when the file cannot be created.
uint32_t CreateWaveFile(std::string_view path, std::unique_ptr<WaveWriteFile>& file, const WaveFormat& format,
                        ChunkInfo& riff);
// The same, the finished file's bytes going to `sink` (tests, the fuzzer).
uint32_t CreateWaveInMemory(std::vector<uint8_t>& sink, std::unique_ptr<WaveWriteFile>& file,
                            const WaveFormat& format, ChunkInfo& riff);
// Starts the "data" chunk.
uint32_t BeginWaveData(WaveWriteFile* file, ChunkInfo& data);
// Appends `count` bytes to the data; `written` is the count taken.
uint32_t WriteWaveData(WaveWriteFile* file, uint32_t count, const uint8_t* source, ChunkInfo& data,
                       uint32_t& written);
// Closes the data and RIFF chunks, writes the sample count into the "fact"
// chunk and closes the file; the file is gone afterwards, written or not.
uint32_t CloseWaveWrite(std::unique_ptr<WaveWriteFile>& file, ChunkInfo& riff, ChunkInfo& data,
                        uint32_t sampleCount);
// A whole file in one call: `size` bytes of data in the format.
uint32_t SaveWaveFile(std::string_view path, uint32_t size, uint32_t sampleCount, const WaveFormat& format,
                      const uint8_t* data);

// A PCM file of interleaved signed 16-bit samples, whole, in memory.
std::vector<uint8_t> EncodeWave16(const std::vector<int16_t>& samples, int channels, int rate);
// A PCM file of unsigned 8-bit samples; the data chunk is padded to an even size.
std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, int channels, int rate);
// Writes EncodeWave16's file to `path`; false when it cannot be written.
bool SaveWave16(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate);

// Copies every "DISP" and "plst" chunk inside the source's RIFF chunk into
// the file being written, each through CopyChunk. WAVEERR_FORMATSHORT when
// the source cannot be sought to its chunks.
uint32_t CopyExtraChunks(WaveFile* source, const ChunkInfo& sourceRiff, WaveWriteFile* dest);
// Copies one chunk of the source, header and data, to the end of the file
// being written; nothing is written when the source does not hold all of it.
uint32_t CopyChunk(WaveFile* source, const ChunkInfo& chunk, WaveWriteFile* dest);
