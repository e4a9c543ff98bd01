#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Writes interleaved signed 16-bit stereo samples as a RIFF WAVE file.
bool WriteWav16Stereo(const std::string& path, const std::vector<int16_t>& samples, int rate);

}  // namespace host
