// Every move of the action table against the generated frame sets: for
// each kind of fighter and each style a move can run in, every frame it
// shows must exist in the set it reads, carry a body box, and a move that
// threatens must show at least one frame with an attack box while its
// boxes are live, so that no move of any fighter swings through its target
// or shows a frame nobody drew. Moves added to the table are walked the
// same way; the few that cannot be read from their rows are listed below
// with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actions/ActionTable.h"
#include "actions/MoveFormat.h"
#include "actions/SpecialMoves.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"
#include "fighter/ControlFixture.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "mkdata/GeneratedSet.h"

namespace {

using qvtest::DataPath;
using qvtest::Load;
using qvtest::LoadedSet;

// The remap file's "a b" lines between its start and end marks.
std::vector<int> ReadRemap(const std::string& gamePath) {
  std::vector<int> remap;
  std::ifstream in(DataPath(gamePath));
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("#GRAPHICSTART", 0) == 0) inside = true;
    else if (line.rfind("#GRAPHICEND", 0) == 0) break;
    else if (inside) {
      std::istringstream fields(line);
      int a = -1, b = -1;
      if (fields >> a >> b && a >= 0) {
        if (remap.size() <= static_cast<size_t>(a)) remap.resize(static_cast<size_t>(a) + 1, -1);
        remap[static_cast<size_t>(a)] = b;
      }
    }
  }
  return remap;
}

// Who runs the move: its kind and style, and the set its own poses read.
struct Who {
  const char* name;
  uint8_t kind, style;
  int ownSet;  // index into the loaded sets
};
// Sets: 0 common, 1-5 the styles, 6 the special character, 7 the special team.
constexpr int SPECIAL_CHARACTER_SET = 6, SPECIAL_TEAM_SET = 7;
const Who WHO[] = {
    {"style 0", KIND_NORMAL, 0, 1},           {"style 1", KIND_NORMAL, 1, 2},
    {"style 2", KIND_NORMAL, 2, 3},           {"style 3", KIND_NORMAL, 3, 4},
    {"style 4", KIND_NORMAL, 4, 5},           {"special character", KIND_SPECIAL_CHARACTER, 0, SPECIAL_CHARACTER_SET},
    {"special team A", KIND_SPECIAL_TEAM_A, 2, SPECIAL_TEAM_SET}, {"special team B", KIND_SPECIAL_TEAM_B, 1, SPECIAL_TEAM_SET},
};

bool SpecialKind(const Who& w) { return w.kind != KIND_NORMAL; }
bool SpecialTeam(const Who& w) { return w.kind == KIND_SPECIAL_TEAM_A || w.kind == KIND_SPECIAL_TEAM_B; }
bool SpecialCharacter(const Who& w) { return w.kind == KIND_SPECIAL_CHARACTER; }
bool Anyone(const Who&) { return true; }

// Moves only some kinds of fighter can be in: the others are not walked.
struct RunBy {
  int32_t id;
  bool (*who)(const Who&);
  const char* reason;
};
const RunBy RUN_BY[] = {
    {ACT_TRIPLE_HOP_KICK, SpecialTeam, "asked for only by the special team's computer players"},
    {ACT_SPINNING_RISE, SpecialTeam, "asked for only by the special team's computer players"},
    {ACT_UPPERCUT_RUSH, SpecialTeam, "asked for only by the special team's computer players"},
    {ACT_UPPERCUT_FOLLOW_UP, SpecialTeam, "follows only the uppercut rush"},
    {ACT_KIND1_THROW, SpecialCharacter, "only the special character's throw turns into it"},
};
bool Runs(int32_t id, const Who& w) {
  for (const RunBy& r : RUN_BY)
    if (r.id == id) return r.who(w);
  return true;
}

// Moves that are known not to connect for some fighters, and why.
struct Exception {
  int32_t id;
  bool (*who)(const Who&);
  const char* reason;
};
const Exception NO_CONNECT_CHECK[] = {
    {ACT_UPPERCUT_FOLLOW_UP, Anyone, "harmless from its start until a row makes its boxes live on frame 8, which the check does not follow"},
    {ACT_BASIC_KICK, SpecialCharacter,
     "the special character's kick reads style 0's rows, whose strike is its walk's frame 1: a walk that hits "
     "would be worse"},
    {ACT_JUMP_KICK, SpecialCharacter, "the same kick in the air"},
    // The style rows of these skill moves read frames 0 to 4 of a special
    // kind's own set, its stand, walk, run and fall, which must never hit.
    {ACT_MACH_KICK, SpecialKind, "no row of its own for the special kinds; the roster's team member 19 holds skill 1"},
    {ACT_MACH_PUNCH, SpecialKind, "no row of its own for the special kinds; the roster's team member 19 holds skill 2"},
    {ACT_MACH_PUNCH_2, SpecialTeam, "no row of its own for the special team, and no team member holds skill 47"},
};
bool SkipsConnectCheck(int32_t id, const Who& w) {
  for (const Exception& e : NO_CONNECT_CHECK)
    if (e.id == id && e.who(w)) return true;
  return false;
}

class MoveFramesAudit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(Load("Data\\TilePat00.dat", "Data\\CharGraphic00.dat", sets_[0]));
    for (int s = 1; s <= 5; ++s)
      ASSERT_TRUE(Load("Data\\TilePat0" + std::to_string(s) + ".dat", "Data\\CharGraphic0" + std::to_string(s) + ".dat",
                       sets_[s]))
          << s;
    ASSERT_TRUE(Load("Data\\norube_tp.dat", "Data\\norube_cg.dat", sets_[SPECIAL_CHARACTER_SET]));
    ASSERT_TRUE(Load("Data\\Pelgrath_TP.dat", "Data\\Pelgrath_CG.dat", sets_[SPECIAL_TEAM_SET]));
    sets_[SPECIAL_CHARACTER_SET].remap = ReadRemap("Graphic\\SpCharGraphic01.txt");
    sets_[SPECIAL_TEAM_SET].remap = ReadRemap("Graphic\\SpCharGraphic02.txt");
  }
  static void TearDownTestSuite() {
    for (LoadedSet& s : sets_) s = LoadedSet{};
  }

  // The frame a pose shows for `who`, or null when there is none.
  static const GraphicFrame* FrameOf(const Who& who, uint16_t pose, PoseSet set) {
    const LoadedSet* in = &sets_[who.ownSet];
    int frame = pose;
    if (set == COMMON) {
      if (who.kind == KIND_NORMAL) {
        in = &sets_[0];
      } else {
        frame = pose < in->remap.size() ? in->remap[pose] : -1;
      }
    }
    if (frame < 0 || frame >= in->frameCount) return nullptr;
    return &in->frames[frame];
  }
  static bool HasBox(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

  static LoadedSet sets_[8];
};
LoadedSet MoveFramesAudit::sets_[8];

// The variants a move runs in for `who`, found by asking the move itself
// with every weapon in hand (and none), every parameter its choices read and
// both charge levels a release can be told apart by.
std::set<const Variant*> VariantsFor(const Move& move, const Who& who) {
  std::set<const Variant*> found;
  Weapon weapon;
  for (int k = -1; k < WEAPON_KIND_COUNT; ++k) {
    if (k < 0 && (move.needsWeapon || move.needsWeaponToStart)) continue;
    if (k >= 0) {
      WeaponSpawnDesc d;
      d.kindPlusOne = static_cast<uint8_t>(k + 1);
      weapon.Spawn(g_Game, &d);
    }
    for (int32_t param = 0; param < WEAPON_KIND_COUNT; ++param)
      for (int32_t param2 = -1; param2 <= 3; ++param2)
        for (uint8_t reaction : {0, 1}) {
          Fighter f;
          f.SetKind(who.kind);
          f.SetStyle(who.style);
          f.SetActionParam(param);
          f.SetActionParam2(param2);
          ControlTestAccess::SetReactionKind(f, reaction);
          if (k >= 0) f.TakeWeapon(&weapon);
          found.insert(&ChooseVariant(move, f));
          f.DropWeapon();
        }
  }
  return found;
}

// The frames a variant's windows show: to its end, or through one round of
// its last window.
int32_t LastFrame(const Variant& v) {
  int32_t last = v.end.frame;
  for (const PoseWindow& w : v.poses) {
    const int32_t through = w.from + (w.every ? w.every * w.count + w.lag : 0);
    if (through > last) last = through;
  }
  return last;
}

// The frame of the first event `what` setting `value` among the move's and the variant's, 0 without one.
int32_t EventFrame(const Move& move, const Variant& v, Word what, int32_t value) {
  int32_t at = 0;
  for (std::span<const FrameEvent> events : {move.events, v.events})
    for (const FrameEvent& e : events)
      if (e.what == what && e.value == value && (at == 0 || e.frame < at)) at = e.frame;
  return at;
}

TEST_F(MoveFramesAudit, EveryMoveShowsDrawnFramesAndCanConnect) {
  int walked = 0;
  for (const ActionEntry& entry : SpecialActionEntries()) {
    if (entry.course != Course::Described) continue;
    const Move& move = *entry.move;
    for (const Who& who : WHO) {
      if (!Runs(entry.first, who)) continue;
      for (const Variant* v : VariantsFor(move, who)) {
        if (v->poses.empty()) continue;  // the move keeps the pose it found
        ++walked;
        SCOPED_TRACE("action " + std::to_string(entry.first) + " for the " + who.name);
        const AttackRule& rule = v->attack ? *v->attack : move.attack;
        const bool threatens = rule.starts && rule.threatens;
        const int32_t over = EventFrame(move, *v, Set(Field::Phase), 2);
        const int32_t harmless = EventFrame(move, *v, Set(Field::Live), 0);
        bool connects = false;
        const int32_t last = LastFrame(*v);
        for (int32_t n = 1; n <= last; ++n) {
          const PoseWindow* w = PoseAt(v->poses, n);
          if (!w) w = &v->poses.front();
          const uint16_t pose = PoseOf(*w, n);
          const GraphicFrame* frame = FrameOf(who, pose, w->set);
          const std::string shown = (w->set == COMMON ? "common " : "own ") + std::to_string(pose);
          ASSERT_NE(frame, nullptr) << "frame " << n << " shows " << shown << ", which the set does not hold";
          EXPECT_TRUE(HasBox(frame->GetBodyBox(0))) << "frame " << n << " shows " << shown << " without a body";
          const bool live = (harmless == 0 || n < harmless) && (over == 0 || n < over);
          if (threatens && live && HasBox(frame->GetAttackBox(0))) connects = true;
        }
        if (threatens && !SkipsConnectCheck(entry.first, who)) {
          EXPECT_TRUE(connects) << "no frame of the threat has an attack box";
        }
      }
    }
  }
  EXPECT_GT(walked, 0);
}

}  // namespace
