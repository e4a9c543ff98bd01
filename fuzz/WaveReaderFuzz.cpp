// The WAVE reader on arbitrary bytes: open, find the data, read and skip it in
// pieces of every size, and find it again, as the music refill does; then
// turn what the data holds into what the mixer plays, as a load does; and
// copy its extra chunks into a new file, which the reader must read back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/WaveReader.h"
#include "platform/WaveSamples.h"
#include "platform/WaveWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  ChunkInfo riff;
  if (OpenWaveFromMemory(data, size, file, format, riff) != 0) return 0;
  if (format->extra.size() != format->cbSize) __builtin_trap();
  std::vector<uint8_t> buffer(4096);
  for (int pass = 0; pass < 3; ++pass) {
    ChunkInfo chunk;
    if (FindWaveData(file.get(), chunk, riff) != 0) break;
    // A found data chunk never claims more than the bytes behind it.
    if (static_cast<int64_t>(chunk.dataOffset) + chunk.cksize > static_cast<int64_t>(size)) __builtin_trap();
    uint32_t want = 1 + pass * 511, got = 0;
    for (int step = 0; step < 64 && chunk.cksize > 0; ++step) {
      const uint32_t before = chunk.cksize;
      const uint32_t r = (step & 1) ? SkipWaveData(file.get(), want, chunk, got)
                                    : ReadWaveData(file.get(), want % 4096, buffer.data(), chunk, got);
      if (got > before || chunk.cksize > before) __builtin_trap();
      if (r == 0 && got != before - chunk.cksize) __builtin_trap();
      want = want * 3 + 7;
    }
  }
  WaveSampleLayout layout;
  ChunkInfo chunk;
  if (GetWaveSampleLayout(*format, layout) && FindWaveData(file.get(), chunk, riff) == 0) {
    if (layout.blockAlign == 0 || layout.out.BlockAlign() == 0) __builtin_trap();
    if (layout.identity && layout.out.BlockAlign() != layout.blockAlign) __builtin_trap();
    const uint32_t frames = chunk.cksize / layout.blockAlign;
    std::vector<uint8_t> in(static_cast<size_t>(frames) * layout.blockAlign);
    uint32_t got = 0;
    if (ReadWaveData(file.get(), static_cast<uint32_t>(in.size()), in.data(), chunk, got) == 0 && got == in.size()) {
      std::vector<uint8_t> out(static_cast<size_t>(frames) * layout.out.BlockAlign());
      ConvertWaveFrames(layout, in.data(), frames, out.data());
    }
  }
  std::vector<uint8_t> written;
  std::unique_ptr<WaveWriteFile> out;
  ChunkInfo outRiff, outData;
  if (CreateWaveInMemory(written, out, *format, outRiff) != 0) __builtin_trap();
  CopyExtraChunks(file.get(), riff, out.get());
  const uint8_t some[3] = {1, 2, 3};
  uint32_t n = 0;
  BeginWaveData(out.get(), outData);
  WriteWaveData(out.get(), sizeof some, some, outData, n);
  if (CloseWaveWrite(out, outRiff, outData, 1) != 0) __builtin_trap();
  std::unique_ptr<WaveFile> again;
  std::unique_ptr<WaveFormat> againFormat;
  ChunkInfo againRiff, againData;
  if (OpenWaveFromMemory(written.data(), written.size(), again, againFormat, againRiff) != 0) __builtin_trap();
  if (againFormat->formatTag != format->formatTag || againFormat->extra != format->extra) __builtin_trap();
  if (FindWaveData(again.get(), againData, againRiff) != 0 || againData.cksize != sizeof some) __builtin_trap();
  CloseWaveRead(file, format);
  return 0;
}
