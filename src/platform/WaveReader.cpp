/*
 * Walks the chunks of a RIFF file, on disk or in memory, and hands out its format and sample
 * bytes. Both open functions end in FinishOpen, which passes the file to the caller only once
 * ReadFormat has succeeded. FindWaveData must come next: it places the file at the samples and
 * sets the count of bytes left, which ReadWaveData and SkipWaveData then lower. Calling it again
 * rewinds to the first sample and restores that count. LoadWaveFile runs the whole sequence in one
 * call.
 */
#include "platform/WaveReader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t RIFF = MakeFourCC("RIFF");
constexpr uint32_t LIST = MakeFourCC("LIST");
constexpr uint32_t WAVE = MakeFourCC("WAVE");
constexpr uint32_t FMT = MakeFourCC("fmt ");
constexpr uint32_t DATA = MakeFourCC("data");

// RIFF numbers are little-endian; building them from single bytes works for any host byte order
// and alignment.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | static_cast<uint32_t>(Get16(p + 2)) << 16; }

// Summed in 64 bits, because an offset plus a size near 4 GiB would wrap in 32.
int64_t ChunkEnd(const ChunkInfo& ck) { return static_cast<int64_t>(ck.dataOffset) + ck.cksize; }

}  // namespace

// Inside a parent the walk stops at the parent's end. Every chunk occupies an
// even number of bytes.
uint32_t DescendChunk(WaveFile& f, ChunkInfo& ck, const ChunkInfo* parent, uint32_t id) {
  const int64_t end = parent ? std::min(ChunkEnd(*parent), f.Size()) : f.Size();
  for (;;) {
    const int64_t pos = f.Tell();
    // A tail too short for an 8-byte header ends the walk like a clean end does.
    if (pos < 0 || pos + 8 > end) return CHUNKERR_NOTFOUND;
    uint8_t header[8];
    if (f.Read(header, 8) != 8) return CHUNKERR_NOTFOUND;
    ck.ckid = Get32(header);
    ck.cksize = Get32(header + 4);
    ck.fccType = 0;
    // Set before the form type is read, so the data of a RIFF or LIST chunk begins with that type
    // and its first child lies 4 bytes further on.
    ck.dataOffset = static_cast<uint32_t>(pos + 8);
    if (id == 0 || ck.ckid == id) {
      if (ck.ckid == RIFF || ck.ckid == LIST) {
        uint8_t type[4];
        if (f.Read(type, 4) != 4) return CHUNKERR_CANNOTREAD;
        ck.fccType = Get32(type);
      }
      return 0;
    }
    // The pad byte is not part of cksize: 5 bytes of data at offset 20 put the next header at 26.
    // Each round moves on by at least the 8 header bytes, so empty chunks cannot stall the loop.
    const int64_t next = ChunkEnd(ck) + (ck.cksize & 1);
    if (next > end || !f.Seek(next)) return CHUNKERR_NOTFOUND;
  }
}

namespace {

// Reads from inside a chunk: never past its end, so a short chunk cannot lend
// its neighbour's bytes.
size_t ReadInChunk(WaveFile& f, const ChunkInfo& ck, void* dest, size_t n) {
  // What is left follows from the file position, so successive reads share one limit.
  const int64_t left = ChunkEnd(ck) - f.Tell();
  if (left <= 0) return 0;
  return f.Read(dest, std::min<int64_t>(static_cast<int64_t>(n), left));
}

uint32_t ReadFormat(WaveFile& f, std::unique_ptr<WaveFormat>& format, ChunkInfo& riff) {
  // With id 0 the very first chunk is taken, so a file that starts with anything else is refused
  // rather than searched.
  uint32_t r = DescendChunk(f, riff, nullptr, 0);
  if (r != 0) return r;
  if (riff.ckid != RIFF || riff.fccType != WAVE) return WAVEERR_NOTWAVE;
  ChunkInfo fmt;
  r = DescendChunk(f, fmt, &riff, FMT);
  if (r != 0) return r;
  if (fmt.cksize < 16) return WAVEERR_NOTWAVE;
  uint8_t head[16];
  if (ReadInChunk(f, fmt, head, 16) != 16) return WAVEERR_FORMATSHORT;
  const uint16_t tag = Get16(head);
  uint16_t extraSize = 0;
  // PCM has no extra size field; for other tags it follows the 16 common bytes.
  if (tag != WAVE_FORMAT_PCM) {
    uint8_t cb[2];
    if (ReadInChunk(f, fmt, cb, 2) != 2) return WAVEERR_FORMATSHORT;
    extraSize = Get16(cb);
  }
  std::unique_ptr<WaveFormat> block(new (std::nothrow) WaveFormat);
  if (!block) return WAVEERR_NOMEMORY;
  // The nothrow new covers only the block itself; resizing its vector can still throw.
  try {
    block->extra.resize(extraSize);
  } catch (const std::bad_alloc&) {
    return WAVEERR_NOMEMORY;
  }
  block->formatTag = tag;
  block->channels = Get16(head + 2);
  block->samplesPerSec = Get32(head + 4);
  block->avgBytesPerSec = Get32(head + 8);
  block->blockAlign = Get16(head + 12);
  block->bitsPerSample = Get16(head + 14);
  block->cbSize = extraSize;
  if (extraSize && ReadInChunk(f, fmt, block->extra.data(), extraSize) != extraSize) return WAVEERR_NOTWAVE;
  // Skips whatever the chunk holds beyond the fields read, leaving the file at the next header.
  if (!f.Seek(ChunkEnd(fmt) + (fmt.cksize & 1))) return CHUNKERR_CANNOTSEEK;
  format = std::move(block);
  return 0;
}

// Owns f from here on, so when the format is refused the file is destroyed on return.
uint32_t FinishOpen(std::unique_ptr<WaveFile> f, std::unique_ptr<WaveFile>& file, std::unique_ptr<WaveFormat>& format,
                    ChunkInfo& riff) {
  const uint32_t r = ReadFormat(*f, format, riff);
  if (r != 0) {
    format.reset();
    return r;
  }
  file = std::move(f);
  return 0;
}

}  // namespace

// The bytes are borrowed and must outlive this object. The disk file is closed first because Read,
// Seek, Tell and Size prefer an open one to the memory.
void WaveFile::OpenMemory(const uint8_t* data, size_t size) {
  file_.Close();
  memory_ = data;
  memorySize_ = data ? size : 0;
  memoryPos_ = 0;
}

size_t WaveFile::Read(void* buffer, size_t n) {
  if (file_.IsOpen()) return file_.Read(buffer, n);
  if (!memory_ || memoryPos_ >= static_cast<int64_t>(memorySize_)) return 0;
  const size_t count = std::min(n, memorySize_ - static_cast<size_t>(memoryPos_));
  if (count == 0) return 0;  // an empty read may come with no buffer at all
  std::memcpy(buffer, memory_ + memoryPos_, count);
  memoryPos_ += static_cast<int64_t>(count);
  return count;
}

bool WaveFile::Seek(int64_t offset) {
  if (file_.IsOpen()) return file_.Seek(offset);
  if (offset < 0) return false;
  // In memory a place past the end is accepted; Read then returns 0.
  memoryPos_ = offset;
  return true;
}

int64_t WaveFile::Tell() const { return file_.IsOpen() ? file_.Tell() : memoryPos_; }

int64_t WaveFile::Size() const { return file_.IsOpen() ? file_.Size() : static_cast<int64_t>(memorySize_); }

uint32_t OpenWaveForRead(std::string_view path, std::unique_ptr<WaveFile>& file, std::unique_ptr<WaveFormat>& format,
                         ChunkInfo& riff) {
  file.reset();
  format.reset();
  std::unique_ptr<WaveFile> f(new (std::nothrow) WaveFile);
  if (!f) return WAVEERR_NOMEMORY;
  if (!f->OpenPath(path)) return WAVEERR_CANNOTOPEN;
  return FinishOpen(std::move(f), file, format, riff);
}

uint32_t OpenWaveFromMemory(const uint8_t* data, size_t size, std::unique_ptr<WaveFile>& file,
                            std::unique_ptr<WaveFormat>& format, ChunkInfo& riff) {
  file.reset();
  format.reset();
  std::unique_ptr<WaveFile> f(new (std::nothrow) WaveFile);
  if (!f) return WAVEERR_NOMEMORY;
  f->OpenMemory(data, size);
  return FinishOpen(std::move(f), file, format, riff);
}

uint32_t FindWaveData(WaveFile* file, ChunkInfo& data, const ChunkInfo& riff) {
  if (!file) return WAVEERR_NOFILE;
  // Goes back behind the form type, so the search works wherever the file stood before.
  if (!file->Seek(static_cast<int64_t>(riff.dataOffset) + 4)) return CHUNKERR_CANNOTSEEK;
  const uint32_t r = DescendChunk(*file, data, &riff, DATA);
  if (r != 0) return r;
  // A data chunk that claims more than the file holds is taken as long as
  // what is there, so no reader trusts a size it cannot read.
  const int64_t held = std::max<int64_t>(0, file->Size() - data.dataOffset);
  // A chunk at offset 44 claiming 4000 bytes in a file of 1044 has 1000 held, so missing becomes
  // 3000 and cksize 1000.
  data.missing = data.cksize > held ? static_cast<uint32_t>(data.cksize - held) : 0;
  data.cksize -= data.missing;
  return 0;
}

uint32_t ReadWaveData(WaveFile* file, uint32_t wanted, uint8_t* dest, ChunkInfo& data, uint32_t& read) {
  read = 0;
  if (!file) return WAVEERR_NOFILE;
  // With 100 bytes left, a request for 256 gives 100 and the next gives 0, still with result 0:
  // the end of the data shows in the count, not in the result.
  const uint32_t count = std::min(wanted, data.cksize);
  data.cksize -= count;
  if (count == 0) return 0;
  if (!dest || file->Read(dest, count) != count) return WAVEERR_ENDOFFILE;
  read = count;
  return 0;
}

uint32_t SkipWaveData(WaveFile* file, uint32_t wanted, ChunkInfo& data, uint32_t& skipped) {
  skipped = 0;
  if (!file) return WAVEERR_NOFILE;
  const uint32_t count = std::min(wanted, data.cksize);
  data.cksize -= count;
  if (count == 0) return 0;
  const int64_t target = file->Tell() + count;
  // The size is checked here because a seek in memory does not refuse a place past the end.
  if (target > file->Size() || !file->Seek(target)) return WAVEERR_ENDOFFILE;
  skipped = count;
  return 0;
}

uint32_t CloseWaveRead(std::unique_ptr<WaveFile>& file, std::unique_ptr<WaveFormat>& format) {
  format.reset();
  file.reset();
  return 0;
}

uint32_t LoadWaveFile(std::string_view path, uint32_t& size, std::unique_ptr<WaveFormat>& format,
                      std::vector<uint8_t>& data) {
  size = 0;
  data.clear();
  std::unique_ptr<WaveFile> file;
  ChunkInfo riff, chunk;
  uint32_t r = OpenWaveForRead(path, file, format, riff);
  if (r == 0) r = FindWaveData(file.get(), chunk, riff);
  if (r == 0) {
    // The data chunk is held to what the file holds, so its size can be had.
    try {
      data.resize(chunk.cksize);
    } catch (const std::bad_alloc&) {
      r = WAVEERR_NOMEMORY;
    }
  }
  uint32_t read = 0;
  if (r == 0) r = ReadWaveData(file.get(), static_cast<uint32_t>(data.size()), data.data(), chunk, read);
  if (r != 0) {
    format.reset();
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<uint8_t>().swap(data);
  } else {
    size = read;
  }
  file.reset();
  return r;
}
