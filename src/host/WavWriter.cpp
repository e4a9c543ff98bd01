/*
 * Builds a whole WAVE file in memory, a 44-byte header followed by the samples, with numbers
 * stored low byte first. Writing it to disk is a separate step on top of the encoding.
 */
#include "host/WavWriter.h"

#include <cstdio>

namespace host {

namespace {

// Only the low 16 bits of v are kept: 0x1234 is stored as 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> Header(uint32_t dataBytes, int channels, int rate, int bits) {
  std::vector<uint8_t> out;
  // Bytes per frame across the channels: 2 channels of 16 bits give 4, so at 44100 Hz the byte
  // rate below is 176400.
  const uint32_t align = static_cast<uint32_t>(channels * bits / 8);
  PutTag(out, "RIFF");
  // Counts everything after this field, pad byte included: 3 data bytes give 36 + 3 + 1 = 40,
  // while the data chunk's own size stays 3.
  PutU32(out, 4 + 8 + 16 + 8 + dataBytes + (dataBytes & 1));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<uint32_t>(channels));
  PutU32(out, static_cast<uint32_t>(rate));
  PutU32(out, static_cast<uint32_t>(rate) * align);
  PutU16(out, align);
  PutU16(out, static_cast<uint32_t>(bits));
  PutTag(out, "data");
  PutU32(out, dataBytes);
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeWave16(const std::vector<int16_t>& samples, int channels, int rate) {
  std::vector<uint8_t> out = Header(static_cast<uint32_t>(samples.size() * 2), channels, rate, 16);
  out.reserve(out.size() + samples.size() * 2);
  // The cast keeps the bit pattern, so -2 becomes 0xFFFE. Two bytes a sample are even already and
  // need no padding.
  for (int16_t s : samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, int channels, int rate) {
  std::vector<uint8_t> out = Header(static_cast<uint32_t>(samples.size()), channels, rate, 8);
  out.insert(out.end(), samples.begin(), samples.end());
  if (samples.size() & 1) out.push_back(0);  // chunks are padded to even sizes
  return out;
}

bool WriteWav16Stereo(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  const std::vector<uint8_t> bytes = EncodeWave16(samples, 2, rate);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a short write; its result counts
  // because buffered bytes may reach the disk only then.
  return std::fclose(f) == 0 && written;
}

}  // namespace host
