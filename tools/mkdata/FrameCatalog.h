// What every frame of the fighters' sets shows: the pose of the pose table,
// how the whole body is turned, which head, whether a held weapon shows, and
// whether the frame hits.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "mkdata/FigurePoses.h"

namespace mkdata {

constexpr int COMMON_FRAMES = 275;
constexpr int STYLE_COUNT = 5;
constexpr int SPECIAL_CHARACTER_FRAMES = 66;  // the special character's own frames
constexpr int SPECIAL_TEAM_FRAMES = 120;      // the special team's own frames

struct FrameArt {
  P pose = P::Stand;
  double turn = 0;        // added to the pose's own turn
  uint8_t head = 0;       // 0: the pose's head
  bool weapon = false;    // a held weapon shows, in the pose's column
  bool attack = false;    // the frame hits
  bool mirror = false;    // drawn looking the other way (+x), as a body spinning round shows it
};

// The frames of the common set, of style set 0 to 4, of the special
// character's and the special team's own frames.
std::vector<FrameArt> CommonFrameArt();
std::vector<FrameArt> StyleFrameArt(int style);
std::vector<FrameArt> SpecialCharacterFrameArt();
std::vector<FrameArt> SpecialTeamFrameArt();

}  // namespace mkdata
