// The sample layouts of WAVE files and how they become what the mixer plays:
// 8- or 16-bit PCM in one or two channels. Files already in such a format
// play as they are; 24- and 32-bit integer samples, 32- and 64-bit float
// samples and files of more than two channels are turned into 16-bit samples,
// those of more than two channels folded to stereo.
#pragma once

#include <cstdint>

#include "host/Mixer.h"
#include "platform/WaveReader.h"

constexpr uint16_t WAVE_FORMAT_IEEE_FLOAT = 3;
constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
// The extra format bytes of WAVE_FORMAT_EXTENSIBLE: valid bits, channel mask
// and the subformat's 16-byte GUID.
constexpr uint16_t WAVE_EXTENSIBLE_EXTRA_SIZE = 22;
// More channels than this are refused as a format no voice plays.
constexpr uint16_t MAX_WAVE_CHANNELS = 32;

enum class WaveSampleType : uint8_t { Unsigned8, Signed16, Signed24, Signed32, Float32, Float64 };

// Where a channel of a file of more than two channels sounds once folded.
enum class FoldSide : uint8_t { Left, Right, Both, None };

struct WaveSampleLayout {
  WaveSampleType type = WaveSampleType::Signed16;
  uint16_t channels = 0;
  uint32_t blockAlign = 0;  // bytes of one frame in the file
  FoldSide side[MAX_WAVE_CHANNELS] = {};
  host::PcmFormat out;    // what the mixer plays
  bool identity = false;  // the file's bytes are already in `out`
};

// The layout of a format block; false for a format no voice can play.
bool GetWaveSampleLayout(const WaveFormat& format, WaveSampleLayout& layout);

// The format the mixer plays a WAVE format block in; false for one it cannot play.
bool ToPcmFormat(const WaveFormat& wave, host::PcmFormat& out);

// One sample as a 16-bit value: 8-bit ones scaled up, 24- and 32-bit ones cut
// to their top 16 bits, floats times 32768 rounded to the nearest value and
// held to -32768..32767 (so +1.0 gives 32767 and -1.0 gives -32768; NaN is
// silence).
int16_t WaveSampleToPcm16(WaveSampleType type, const uint8_t* sample);

// Turns `frames` frames of the file's bytes into frames of `layout.out` at
// dst (frames x out.BlockAlign() bytes). A fold to stereo takes on each side
// the mean of the channels that sound there; a channel placed in the middle
// sounds on both, the low-frequency channel on neither, and a side that gets
// no channel repeats the other.
void ConvertWaveFrames(const WaveSampleLayout& layout, const uint8_t* src, uint32_t frames, uint8_t* dst);
