// RIFF WAVE files: the sound effects and the music, through the game's own encoder.
#pragma once

#include "host/WavWriter.h"

namespace mkdata {

using host::EncodeWave16;
using host::EncodeWave8;

}  // namespace mkdata
