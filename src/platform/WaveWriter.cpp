/*
 * Builds a RIFF WAVE file in a byte buffer and hands it over in one piece at the end, to the disk
 * or to a caller's vector. A chunk's size is unknown when its header goes out, so StartChunk
 * writes 0 and EndChunk patches in the real one. A streamed file is created, given its data chunk
 * by BeginWaveData, filled by WriteWaveData and completed by CloseWaveWrite. Chunks copied from
 * another file must go in before BeginWaveData, since everything appended after it is counted as
 * sample data.
 */
#include "platform/WaveWriter.h"

#include <algorithm>
#include <new>

#include "host/Files.h"

namespace {

constexpr uint32_t ID_RIFF = MakeFourCC("RIFF");
constexpr uint32_t ID_WAVE = MakeFourCC("WAVE");
constexpr uint32_t ID_FMT = MakeFourCC("fmt ");
constexpr uint32_t ID_FACT = MakeFourCC("fact");
constexpr uint32_t ID_DATA = MakeFourCC("data");
constexpr uint32_t ID_DISP = MakeFourCC("DISP");
constexpr uint32_t ID_PLST = MakeFourCC("plst");

// RIFF sizes are 32-bit: a file never grows past what they can count.
constexpr size_t MAX_WAVE_FILE_BYTES = 0xFFFFFFF0u;

uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void Put16(WaveWriteFile& f, uint32_t v) {
  const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  f.Write(b, 2);
}

// Low half first, each half low byte first, gives little-endian: 16 goes out as 10 00 00 00 in
// hex.
void Put32(WaveWriteFile& f, uint32_t v) {
  Put16(f, v & 0xFFFF);
  Put16(f, v >> 16);
}

bool Fits(const WaveWriteFile& f, uint64_t more) { return f.Size() + more <= MAX_WAVE_FILE_BYTES; }

// The chunk's header with a size of 0 for now; the record gets its place.
void StartChunk(WaveWriteFile& f, uint32_t id, ChunkInfo& ck) {
  Put32(f, id);
  Put32(f, 0);
  ck = ChunkInfo{};
  ck.ckid = id;
  // Taken behind both header fields, so it marks the first data byte, and the size field lies 4
  // bytes before it.
  ck.dataOffset = static_cast<uint32_t>(f.Size());
}

// Sets the chunk's size from what was written since its start and pads it
// to an even length.
void EndChunk(WaveWriteFile& f, ChunkInfo& ck, size_t start) {
  // Measured before the pad byte is added, so padding is not counted: 5 bytes of data give a size
  // of 5 but take up 6.
  const uint32_t size = static_cast<uint32_t>(f.Size() - start);
  f.Put32At(start - 4, size);
  ck.cksize = size;
  if (size & 1) f.Write("", 1);
}

// The RIFF chunk's header and form type, and the "fmt " chunk.
void StartRiffAndFormat(WaveWriteFile* f, const WaveFormat& format, ChunkInfo& riff) {
  StartChunk(*f, ID_RIFF, riff);
  riff.fccType = ID_WAVE;
  Put32(*f, ID_WAVE);
  // The RIFF chunk stays open, as its size covers everything still to come; this place is kept so
  // that the close can set it.
  f->riffStart = riff.dataOffset;

  ChunkInfo fmt;
  StartChunk(*f, ID_FMT, fmt);
  Put16(*f, format.formatTag);
  Put16(*f, format.channels);
  Put32(*f, format.samplesPerSec);
  Put32(*f, format.avgBytesPerSec);
  Put16(*f, format.blockAlign);
  Put16(*f, format.bitsPerSample);
  // A PCM "fmt " chunk is 16 bytes long, any other 18 plus cbSize.
  if (format.formatTag != WAVE_FORMAT_PCM) {
    Put16(*f, format.cbSize);
    // Extra bytes the block does not hold are written as zeros.
    std::vector<uint8_t> extra(format.extra.begin(), format.extra.begin() + std::min<size_t>(format.extra.size(),
                                                                                              format.cbSize));
    extra.resize(format.cbSize, 0);
    f->Write(extra.data(), extra.size());
  }
  EndChunk(*f, fmt, fmt.dataOffset);
}

// Puts a "fact" chunk into PCM files too; CloseWaveWrite later looks it up to store the sample
// count.
uint32_t StartWave(std::unique_ptr<WaveWriteFile> f, std::unique_ptr<WaveWriteFile>& file, const WaveFormat& format,
                   ChunkInfo& riff) {
  StartRiffAndFormat(f.get(), format, riff);
  ChunkInfo fact;
  StartChunk(*f, ID_FACT, fact);
  Put32(*f, 0xFFFFFFFFu);  // the sample count, written at the close
  EndChunk(*f, fact, fact.dataOffset);
  file = std::move(f);
  return 0;
}

WaveFormat PcmFormat(int channels, int rate, int bits) {
  WaveFormat format;
  format.formatTag = WAVE_FORMAT_PCM;
  format.channels = static_cast<uint16_t>(channels);
  format.samplesPerSec = static_cast<uint32_t>(rate);
  // Two channels of 16 bits make 2 * 16 / 8 = 4 bytes a frame, and at 44100 frames a second 176400
  // bytes a second.
  format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  format.avgBytesPerSec = format.samplesPerSec * format.blockAlign;
  format.bitsPerSample = static_cast<uint16_t>(bits);
  return format;
}

// A whole PCM file: the RIFF and "fmt " chunks, then the data chunk of the
// `count` bytes at `data`.
std::vector<uint8_t> EncodePcm(const WaveFormat& format, const void* data, size_t count) {
  std::vector<uint8_t> bytes;
  // With a sink the path is unused: Finish moves the buffer into the vector, so it must run before
  // the return.
  WaveWriteFile f(std::string(), &bytes);
  ChunkInfo riff, chunk;
  StartRiffAndFormat(&f, format, riff);
  StartChunk(f, ID_DATA, chunk);
  f.Write(data, count);
  // The inner chunk is ended first, so that its pad byte is counted in the RIFF size.
  EndChunk(f, chunk, chunk.dataOffset);
  EndChunk(f, riff, f.riffStart);
  f.Finish();
  return bytes;
}

}  // namespace

void WaveWriteFile::Write(const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + n);
}

void WaveWriteFile::Put32At(size_t offset, uint32_t v) {
  // A place not wholly within the bytes written is ignored; patching never lengthens the buffer.
  if (offset + 4 > bytes_.size()) return;
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool WaveWriteFile::Finish() {
  if (sink_) {
    *sink_ = std::move(bytes_);
    return true;
  }
  return host::WriteFileAtomic(path_, bytes_.data(), bytes_.size());
}

uint32_t CreateWaveFile(std::string_view path, std::unique_ptr<WaveWriteFile>& file, const WaveFormat& format,
                        ChunkInfo& riff) {
  file.reset();
  // Asked before any samples are gathered, as the contents are written only by Finish at the
  // close.
  if (!host::CanCreateFile(path)) return WAVEERR_CANNOTWRITE;
  std::unique_ptr<WaveWriteFile> f(new (std::nothrow) WaveWriteFile(std::string(path)));
  if (!f) return WAVEERR_NOMEMORY;
  return StartWave(std::move(f), file, format, riff);
}

// Only a pointer to the sink is kept: the vector must outlive the file object and receives the
// bytes at the close.
uint32_t CreateWaveInMemory(std::vector<uint8_t>& sink, std::unique_ptr<WaveWriteFile>& file,
                            const WaveFormat& format, ChunkInfo& riff) {
  file.reset();
  std::unique_ptr<WaveWriteFile> f(new (std::nothrow) WaveWriteFile(std::string(), &sink));
  if (!f) return WAVEERR_NOMEMORY;
  return StartWave(std::move(f), file, format, riff);
}

uint32_t BeginWaveData(WaveWriteFile* file, ChunkInfo& data) {
  if (!file) return WAVEERR_NOFILE;
  // A dataStart of 0 means no data chunk is open; a real one is never 0, since the RIFF header
  // comes before it.
  if (file->dataStart) return WAVEERR_CANNOTWRITE;  // one data chunk to a file
  StartChunk(*file, ID_DATA, data);
  file->dataStart = data.dataOffset;
  return 0;
}

uint32_t WriteWaveData(WaveWriteFile* file, uint32_t count, const uint8_t* source, ChunkInfo& data,
                       uint32_t& written) {
  written = 0;
  if (!file) return WAVEERR_NOFILE;
  // Tested before the source, so an empty write succeeds even with a null pointer.
  if (count == 0) return 0;
  if (!source || !Fits(*file, count)) return WAVEERR_CANNOTWRITE;
  try {
    file->Write(source, count);
  } catch (const std::bad_alloc&) {
    return WAVEERR_NOMEMORY;
  }
  // A running count for the caller; EndChunk later replaces it with the size measured in the
  // buffer.
  data.cksize += count;
  written = count;
  return 0;
}

uint32_t CloseWaveWrite(std::unique_ptr<WaveWriteFile>& file, ChunkInfo& riff, ChunkInfo& data,
                        uint32_t sampleCount) {
  if (!file) return WAVEERR_NOFILE;
  WaveWriteFile& f = *file;
  // The data chunk is ended before the RIFF chunk, whose size must include its padding. A file
  // without a data chunk is still completed.
  if (f.dataStart) EndChunk(f, data, f.dataStart);
  f.dataStart = 0;
  EndChunk(f, riff, f.riffStart);
  // The "fact" chunk, found again among the chunks behind the form type.
  const std::vector<uint8_t>& b = f.Bytes();
  // With a PCM format riffStart is 8, so the walk begins at 12 with the 16-byte "fmt " chunk,
  // steps to 12 + 8 + 16 = 36, finds "fact" there and writes the count at 44.
  for (size_t at = f.riffStart + 4; at + 8 <= b.size();) {
    const uint32_t id = Get32(&b[at]), size = Get32(&b[at + 4]);
    if (id == ID_FACT && size >= 4) {
      f.Put32At(at + 8, sampleCount);
      break;
    }
    at += 8 + static_cast<size_t>(size) + (size & 1);
  }
  const bool written = f.Finish();
  // Released even when writing failed, so the close cannot be tried again.
  file.reset();
  return written ? 0 : WAVEERR_CANNOTWRITE;
}

uint32_t SaveWaveFile(std::string_view path, uint32_t size, uint32_t sampleCount, const WaveFormat& format,
                      const uint8_t* data) {
  std::unique_ptr<WaveWriteFile> file;
  ChunkInfo riff, chunk;
  uint32_t r = CreateWaveFile(path, file, format, riff);
  if (r == 0) r = BeginWaveData(file.get(), chunk);
  uint32_t written = 0;
  if (r == 0) r = WriteWaveData(file.get(), size, data, chunk, written);
  // Leaving here destroys the buffer without Finish.
  if (r != 0) return r;  // nothing reaches the disk
  return CloseWaveWrite(file, riff, chunk, sampleCount);
}

// The checks and the read all come before StartChunk, so a chunk that is refused or cannot be read
// leaves dest unchanged.
uint32_t CopyChunk(WaveFile* source, const ChunkInfo& chunk, WaveWriteFile* dest) {
  if (!source || !dest) return WAVEERR_NOFILE;
  if (static_cast<int64_t>(chunk.dataOffset) + chunk.cksize > source->Size()) return WAVEERR_ENDOFFILE;
  // The 9 bytes are the 8 of the header and one possible pad byte.
  if (!Fits(*dest, uint64_t{chunk.cksize} + 9)) return WAVEERR_CANNOTWRITE;
  if (!source->Seek(chunk.dataOffset)) return WAVEERR_FORMATSHORT;
  std::vector<uint8_t> body;
  try {
    body.resize(chunk.cksize);
  } catch (const std::bad_alloc&) {
    return WAVEERR_NOMEMORY;
  }
  if (source->Read(body.data(), body.size()) != body.size()) return WAVEERR_ENDOFFILE;
  ChunkInfo out;
  StartChunk(*dest, chunk.ckid, out);
  dest->Write(body.data(), body.size());
  EndChunk(*dest, out, out.dataOffset);
  return 0;
}

uint32_t CopyExtraChunks(WaveFile* source, const ChunkInfo& sourceRiff, WaveWriteFile* dest) {
  if (!source || !dest) return WAVEERR_NOFILE;
  const int64_t end = std::min<int64_t>(static_cast<int64_t>(sourceRiff.dataOffset) + sourceRiff.cksize,
                                        source->Size());
  for (int64_t at = static_cast<int64_t>(sourceRiff.dataOffset) + 4;;) {
    if (!source->Seek(at)) return WAVEERR_FORMATSHORT;
    ChunkInfo ck;
    // With id 0 this reads whichever header comes next; any failure ends the copy as a success.
    if (DescendChunk(*source, ck, &sourceRiff, 0) != 0) return 0;  // no chunk left
    const int64_t chunkEnd = static_cast<int64_t>(ck.dataOffset) + ck.cksize;
    // A chunk that claims bytes past the end of the RIFF chunk or the file is passed over, not cut
    // short.
    if ((ck.ckid == ID_DISP || ck.ckid == ID_PLST) && chunkEnd <= end) {
      const uint32_t r = CopyChunk(source, ck, dest);
      if (r != 0) return r;
    }
    // Reckoned from the chunk's record, because the file position differs depending on whether the
    // chunk was copied.
    at = chunkEnd + (ck.cksize & 1);
  }
}

// Samples go out low byte first whatever the host's order: -2 is FFFE in hex and becomes FE FF.
std::vector<uint8_t> EncodeWave16(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> data;
  data.reserve(samples.size() * 2);
  for (int16_t s : samples) {
    const uint16_t v = static_cast<uint16_t>(s);
    data.push_back(static_cast<uint8_t>(v));
    data.push_back(static_cast<uint8_t>(v >> 8));
  }
  return EncodePcm(PcmFormat(channels, rate, 16), data.data(), data.size());
}

// The samples are single unsigned bytes already, so they need no conversion; an odd number of them
// is padded by EndChunk.
std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, int channels, int rate) {
  return EncodePcm(PcmFormat(channels, rate, 8), samples.data(), samples.size());
}

// Unlike SaveWaveFile this writes no "fact" chunk, as EncodePcm leaves it out.
bool SaveWave16(const std::string& path, const std::vector<int16_t>& samples, int channels, int rate) {
  const std::vector<uint8_t> bytes = EncodeWave16(samples, channels, rate);
  return host::WriteFileAtomic(path, bytes.data(), bytes.size());
}
