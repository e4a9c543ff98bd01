#include "platform/WaveSamples.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The tail of the subformat GUID that every WAVE_FORMAT_EXTENSIBLE subformat
// shares; its first two bytes are the format tag (1 PCM, 3 float).
constexpr uint8_t SUBFORMAT_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The speaker positions of a channel mask, bit by bit from the lowest: front
// left, front right, front centre, low frequency, back left, back right, front
// left and right of centre, back centre, side left, side right, top centre,
// top front left, centre and right, top back left, centre and right.
constexpr FoldSide SPEAKER_SIDE[18] = {
    FoldSide::Left,  FoldSide::Right, FoldSide::Both,  FoldSide::None, FoldSide::Left, FoldSide::Right,
    FoldSide::Left,  FoldSide::Right, FoldSide::Both,  FoldSide::Left, FoldSide::Right, FoldSide::Both,
    FoldSide::Left,  FoldSide::Both,  FoldSide::Right, FoldSide::Left, FoldSide::Both,  FoldSide::Right,
};

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | static_cast<uint32_t>(Get16(p + 2)) << 16; }

uint32_t BytesOf(WaveSampleType t) {
  switch (t) {
    case WaveSampleType::Unsigned8: return 1;
    case WaveSampleType::Signed16: return 2;
    case WaveSampleType::Signed24: return 3;
    case WaveSampleType::Signed32: return 4;
    case WaveSampleType::Float32: return 4;
    case WaveSampleType::Float64: return 8;
  }
  return 0;
}

bool TypeOf(uint16_t tag, uint16_t bits, WaveSampleType& type) {
  if (tag == WAVE_FORMAT_PCM) {
    switch (bits) {
      case 8: type = WaveSampleType::Unsigned8; return true;
      case 16: type = WaveSampleType::Signed16; return true;
      case 24: type = WaveSampleType::Signed24; return true;
      case 32: type = WaveSampleType::Signed32; return true;
      default: return false;
    }
  }
  if (tag == WAVE_FORMAT_IEEE_FLOAT) {
    if (bits == 32) type = WaveSampleType::Float32;
    else if (bits == 64) type = WaveSampleType::Float64;
    else return false;
    return true;
  }
  return false;
}

// Channels take the positions of the mask's set bits in order; without a
// mask, the positions in the order of the bits. A channel beyond them, or on
// a position the table does not know, sounds in the middle.
void PlaceChannels(uint16_t channels, uint32_t mask, FoldSide (&side)[MAX_WAVE_CHANNELS]) {
  int bit = -1;
  for (uint16_t c = 0; c < channels; ++c) {
    if (mask == 0) {
      bit = c;
    } else {
      do ++bit;
      while (bit < 32 && !(mask >> bit & 1));
    }
    side[c] = bit < 18 ? SPEAKER_SIDE[bit] : FoldSide::Both;
  }
}

int16_t FromFloat(double v) {
  if (std::isnan(v)) return 0;
  const double scaled = v * 32768.0;
  if (scaled >= 32767.0) return 32767;
  if (scaled <= -32768.0) return -32768;
  return static_cast<int16_t>(std::lround(scaled));
}

void Put16(uint8_t* p, int32_t v) {
  const uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
  p[0] = static_cast<uint8_t>(u);
  p[1] = static_cast<uint8_t>(u >> 8);
}

}  // namespace

bool GetWaveSampleLayout(const WaveFormat& format, WaveSampleLayout& layout) {
  layout = WaveSampleLayout{};
  uint16_t tag = format.formatTag;
  uint32_t mask = 0;
  if (tag == WAVE_FORMAT_EXTENSIBLE) {
    if (format.cbSize < WAVE_EXTENSIBLE_EXTRA_SIZE || format.extra.size() < WAVE_EXTENSIBLE_EXTRA_SIZE) return false;
    const uint8_t* x = format.extra.data();
    const uint16_t validBits = Get16(x);
    mask = Get32(x + 2);
    const uint8_t* guid = x + 6;
    if (std::memcmp(guid + 2, SUBFORMAT_TAIL, sizeof SUBFORMAT_TAIL) != 0) return false;
    tag = Get16(guid);
    // The valid bits lie at the top of each sample, so a sample is read as
    // its whole container; more valid bits than the container holds is no format.
    if (validBits > format.bitsPerSample) return false;
  }
  if (!TypeOf(tag, format.bitsPerSample, layout.type)) return false;
  if (format.channels == 0 || format.channels > MAX_WAVE_CHANNELS) return false;
  layout.channels = format.channels;
  layout.blockAlign = format.channels * BytesOf(layout.type);
  // The block and the byte rate must agree with the samples: the loop point
  // and every read are measured in them.
  if (format.blockAlign != layout.blockAlign ||
      format.avgBytesPerSec != static_cast<uint64_t>(format.samplesPerSec) * layout.blockAlign)
    return false;
  PlaceChannels(format.channels, mask, layout.side);

  const bool direct = layout.type == WaveSampleType::Unsigned8 || layout.type == WaveSampleType::Signed16;
  layout.identity = direct && format.channels <= 2;
  layout.out.channels = format.channels == 1 ? 1 : 2;
  layout.out.bitsPerSample = layout.identity ? format.bitsPerSample : 16;
  layout.out.samplesPerSec = format.samplesPerSec;
  return host::IsPlayableFormat(layout.out);
}

bool ToPcmFormat(const WaveFormat& wave, host::PcmFormat& out) {
  WaveSampleLayout layout;
  if (!GetWaveSampleLayout(wave, layout)) return false;
  out = layout.out;
  return true;
}

int16_t WaveSampleToPcm16(WaveSampleType type, const uint8_t* p) {
  switch (type) {
    case WaveSampleType::Unsigned8: return static_cast<int16_t>((p[0] - 128) * 256);
    case WaveSampleType::Signed16: return static_cast<int16_t>(Get16(p));
    case WaveSampleType::Signed24: return static_cast<int16_t>(Get16(p + 1));
    case WaveSampleType::Signed32: return static_cast<int16_t>(Get16(p + 2));
    case WaveSampleType::Float32: return FromFloat(std::bit_cast<float>(Get32(p)));
    case WaveSampleType::Float64:
      return FromFloat(std::bit_cast<double>(Get32(p) | static_cast<uint64_t>(Get32(p + 4)) << 32));
  }
  return 0;
}

void ConvertWaveFrames(const WaveSampleLayout& layout, const uint8_t* src, uint32_t frames, uint8_t* dst) {
  if (frames == 0) return;  // nothing to convert, and the buffers may be empty
  if (layout.identity) {
    std::memcpy(dst, src, static_cast<size_t>(frames) * layout.blockAlign);
    return;
  }
  const uint32_t bytes = BytesOf(layout.type);
  if (layout.channels <= 2) {
    const uint32_t samples = frames * layout.channels;
    for (uint32_t i = 0; i < samples; ++i) Put16(dst + 2 * i, WaveSampleToPcm16(layout.type, src + i * bytes));
    return;
  }
  for (uint32_t f = 0; f < frames; ++f) {
    int32_t sum[2] = {0, 0}, count[2] = {0, 0};
    for (uint16_t c = 0; c < layout.channels; ++c) {
      const FoldSide s = layout.side[c];
      if (s == FoldSide::None) continue;
      const int32_t v = WaveSampleToPcm16(layout.type, src + c * bytes);
      if (s != FoldSide::Right) sum[0] += v, ++count[0];
      if (s != FoldSide::Left) sum[1] += v, ++count[1];
    }
    int32_t left = count[0] ? sum[0] / count[0] : 0, right = count[1] ? sum[1] / count[1] : 0;
    if (!count[0]) left = right;
    if (!count[1]) right = left;
    Put16(dst, left);
    Put16(dst + 2, right);
    src += layout.blockAlign;
    dst += 4;
  }
}
