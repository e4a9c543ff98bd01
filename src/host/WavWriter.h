// RIFF WAVE output: the headless runner's captured sound and the generator's
// sound effects and music share this one encoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// A PCM WAVE file of interleaved 16-bit samples.
std::vector<uint8_t> EncodeWave16(const std::vector<int16_t>& samples, int channels, int rate);
// A PCM WAVE file of unsigned 8-bit samples; the data chunk is padded to an even size.
std::vector<uint8_t> EncodeWave8(const std::vector<uint8_t>& samples, int channels, int rate);

// Writes interleaved signed 16-bit stereo samples as a RIFF WAVE file.
bool WriteWav16Stereo(const std::string& path, const std::vector<int16_t>& samples, int rate);

}  // namespace host
