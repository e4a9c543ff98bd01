// Steps one fighter's special action frame by frame, the way the action step
// does (frame 1 after the attack description's reset), and records per frame
// what a move shows and threatens: the pose, the attack power, whether the
// boxes are live, the threat phase, the chain flag and the next action asked.
// Expected courses are written as pose windows, "1-3:c4 4-7:2 8-:3" (c: the
// common set), and compared frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "actions/SpecialMoves.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"

namespace actionstest {

// Records the sounds and answers for the held weapon.
class RecordingServices : public FighterServices {
 public:
  RecordingServices() { SetFighterServices(this); }
  ~RecordingServices() override { SetFighterServices(nullptr); }
  RecordingServices(const RecordingServices&) = delete;
  RecordingServices& operator=(const RecordingServices&) = delete;

  void PlaySound(int entry) override { sounds.push_back({frame, entry}); }
  int32_t GetHeldWeaponKind(const Fighter& f) override { return f.HoldsWeapon() ? 1 : -1; }

  int32_t frame = 0;  // the frame being stepped, as the trace sets it
  std::vector<std::pair<int32_t, int>> sounds;  // frame, sound entry
};

struct TraceRow {
  int32_t frame;
  std::string pose;  // "s3" own set, "c4" common set
  uint16_t power;
  uint8_t live;
  uint8_t phase;
  int32_t mayAttack;
  int32_t nextAction;
};

inline std::string PoseName(const Fighter& f) {
  return (f.GetStylePoseFlag() ? "s" : "c") + std::to_string(f.GetPose());
}

// Frame `n` of the fighter's action, as the action step runs it.
inline void StepFrame(Fighter& f, RecordingServices& services, int32_t n) {
  services.frame = n;
  f.SetFrameCounter(n);
  f.TickAction(g_Game);
}

// Frames 1 to `frames` of `action`, stopping after the frame that asks for
// another action. The fighter's fields set up before are the move's start.
inline std::vector<TraceRow> TraceMove(Fighter& f, RecordingServices& services, int32_t action, int32_t frames) {
  std::vector<TraceRow> rows;
  f.SetAction(action);
  f.SetNextAction(action);
  for (int32_t n = 1; n <= frames; ++n) {
    StepFrame(f, services, n);
    rows.push_back({n, PoseName(f), f.GetAttackPower(), f.IsAttackLive(), f.GetAttackPhase(), f.CanAttack(),
                    f.GetNextAction()});
    if (f.GetNextAction() != action) break;
  }
  return rows;
}

// "1-3:c4 4-7:2 8-:3" into the pose name of every frame up to `frames`.
inline std::vector<std::string> ExpandWindows(const std::string& text, int32_t frames) {
  std::vector<std::string> out(static_cast<size_t>(frames) + 1);
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const size_t colon = token.find(':');
    const std::string range = token.substr(0, colon);
    std::string pose = token.substr(colon + 1);
    if (pose[0] != 'c') pose = "s" + pose;
    const size_t dash = range.find('-');
    const int32_t a = std::stoi(range.substr(0, dash));
    const int32_t b = dash == std::string::npos ? a : dash + 1 == range.size() ? frames : std::stoi(range.substr(dash + 1));
    for (int32_t n = a; n <= b && n <= frames; ++n) out[static_cast<size_t>(n)] = pose;
  }
  return out;
}

}  // namespace actionstest
