/*
 * Builds a whole WAVE file in memory: a 44-byte header computed from the data size, with the
 * samples appended behind it.
 */
#include "mkdata/WaveWriter.h"

#include "mkdata/DataWriter.h"

namespace mkdata {

namespace {
std::vector<uint8_t> Header(uint32_t dataBytes, int channels, int rate, int bits) {
  std::vector<uint8_t> out;
  // Bytes for one sample of every channel: 2 channels at 16 bits give 4.
  const uint32_t align = static_cast<uint32_t>(channels * bits / 8);
  PutBytes(out, "RIFF", 4);
  // Counts all that follows this field, pad byte included: 3 data bytes give 36 + 3 + 1 = 40,
  // while the data chunk's own size stays 3.
  PutU32(out, 4 + 8 + 16 + 8 + dataBytes + (dataBytes & 1));
  PutBytes(out, "WAVE", 4);
  PutBytes(out, "fmt ", 4);
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<uint32_t>(channels));
  PutU32(out, static_cast<uint32_t>(rate));
  PutU32(out, static_cast<uint32_t>(rate) * align);
  PutU16(out, align);
  PutU16(out, static_cast<uint32_t>(bits));
  PutBytes(out, "data", 4);
  PutU32(out, dataBytes);
  return out;
}
}  // namespace

std::vector<uint8_t> EncodeWave16(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> out = Header(static_cast<uint32_t>(samples.size() * 2), channels, rate, 16);
  // Two bytes a sample keep the data even, so no pad byte is needed here.
  for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, int channels, int rate) {
  std::vector<uint8_t> out = Header(static_cast<uint32_t>(samples.size()), channels, rate, 8);
  out.insert(out.end(), samples.begin(), samples.end());
  if (samples.size() & 1) out.push_back(0);  // chunks are padded to even sizes
  return out;
}

}  // namespace mkdata
