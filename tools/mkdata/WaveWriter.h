// RIFF WAVE files: the sound effects and the music.
#pragma once

#include <cstdint>
#include <vector>

namespace mkdata {

// PCM samples, interleaved when stereo.
std::vector<uint8_t> EncodeWave16(const std::vector<int16_t>& samples, int channels, int rate);
std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, int channels, int rate);

}  // namespace mkdata
