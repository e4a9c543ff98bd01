#include "app/BattleRun.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/ProgramMain.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace {

BattleFile g_file;

// Take-off speed of a jump from the jump power, as the computer's jump
// figures reckon it.
int32_t TakeOffSpeed(Fighter& f) { return f.GetJumpPower(1) * 3 / 2 + 405; }
constexpr int32_t JUMP_GRAVITY = 30;
constexpr int32_t RUN_FACTOR = 3;
constexpr int32_t BRAKE = 12;

// Out of the view's floor: back at a random free spot.
class RunServices final : public FighterServices {
 public:
  void RespawnOrRetire(Fighter& f) override {
    if (!f.RespawnRandom()) FighterServices::RespawnOrRetire(f);
  }
};
RunServices g_services;

// The per-frame control of every fighter. Until the fighters' full control
// is joined in here, a pad fighter takes the simplest actions straight from
// its player's pad: the stick walks (and runs with Trigger4 held), a press
// of Trigger2 jumps (let go early for a short hop), Trigger3 guards. Computer fighters
// stand idle until their brains arrive.
void ControlFighters() {
  static bool jumpWasDown[BATTLE_FILE_MAX_FIGHTERS] = {};
  for (int i = 0; i < static_cast<int>(g_file.fighters.size()); ++i) {
    const BattleFighterLine& line = g_file.fighters[static_cast<size_t>(i)];
    Fighter& f = g_Fighters[i];
    f.SetAx(0);
    f.SetAy(0);
    if (line.control != BattleControl::Pad || !f.IsControlOn() || f.GetFrozenFrames()) continue;
    InputPad& pad = g_Pads[line.pad];
    pad.Poll();
    const int32_t dx = pad.IsRight() - pad.IsLeft();
    const int32_t dy = pad.IsDown() - pad.IsUp();
    const bool jumpDown = pad.IsInputDown(1), guard = pad.IsInputDown(2), dash = pad.IsInputDown(3);
    const bool jump = jumpDown && !jumpWasDown[i];  // one jump per press
    jumpWasDown[i] = jumpDown;
    f.SetHoldCounter(0, jumpDown ? 5 : 0);
    f.SetHoldCounter(1, jumpDown ? 5 : 0);
    const int32_t action = f.GetAction();
    if (f.IsAirborne()) continue;
    if (guard && (f.IsFree() || action == ACT_RUN)) {
      f.SetVx(0);
      f.SetVy(0);
      f.SetNextAction(ACT_GUARD);
      continue;
    }
    if (action == ACT_GUARD) {
      if (!guard) f.SetNextAction(ACT_STAND);
      continue;
    }
    if (jump && (f.IsFree() || action == ACT_RUN) && f.CanJump()) {
      f.SetNextAction(action == ACT_RUN ? ACT_RUNNING_JUMP : ACT_JUMP);
      f.SetVz(-TakeOffSpeed(f));
      f.SetGravity(JUMP_GRAVITY);
      f.SetAirborne(1);
      continue;
    }
    const int32_t walk = f.GetWalkSpeed();
    if (action == ACT_RUN) {
      if (dash && dx == (f.GetFacing() == 1 ? 1 : -1)) {
        f.SetVx(dx * walk * RUN_FACTOR);
        f.SetVy(dy * walk / 2);
      } else {
        f.SetDax(f.GetVx() > 0 ? -BRAKE : BRAKE);
        f.SetNextAction(ACT_BRAKE);
      }
      continue;
    }
    if (!f.IsFree()) continue;
    if (dx != 0) f.SetFacing(dx > 0 ? 1 : 0);
    if (dash && dx != 0) {
      f.SetRunning(1);
      f.SetVx(dx * walk * RUN_FACTOR);
      f.SetNextAction(ACT_RUN);
    } else if (dx != 0 || dy != 0) {
      f.SetVx(dx * walk);
      f.SetVy(dy * walk / 2);
      if (action != ACT_WALK) f.SetNextAction(ACT_WALK);
    } else if (action == ACT_WALK) {
      f.SetVx(0);
      f.SetVy(0);
      f.SetNextAction(ACT_STAND);
    }
  }
}

bool InPlay(const Fighter& f) { return f.IsActive() && f.GetAction() != ACT_OUT; }

void FollowWithCamera() {
  int32_t sum = 0, n = 0;
  for (const Fighter& f : g_Fighters)
    if (InPlay(f)) {
      sum += f.GetX() / 100;
      ++n;
    }
  if (n) g_Game.stage.SetScroll(sum / n, 1);
}

// The positions of a battle's start by its fighter count: x, start line.
void StartPosition(int k, int count, int32_t& x, int32_t& line, int32_t& facing) {
  const int half = k / 2;
  const bool even = k % 2 == 0;
  int facingPlus = 2;
  if (count == 2) {
    x = even ? 80 : 240;
    line = 0;
    facingPlus = 1;
  } else if (count <= 4) {
    x = even ? half * 160 + 80 : half * 128 + 96;
    line = even ? 1 : 2;
  } else if (count <= 6) {
    x = even ? half * 112 + 48 : half * 96 + 64;
    line = even ? 1 : 2;
    facingPlus = 3;
  } else {
    x = even ? half * 80 + 32 : half * 72 + 44;
    line = even ? 1 : 2;
    facingPlus = 4;
  }
  facing = k < facingPlus ? 1 : 0;
}

// The heads the fighters marked, recoloured per skin from palette 01.
void BuildHeadPatterns() {
  if (!g_HeadSkinPat) return;
  for (int32_t s = 0; s < g_SkinCount; ++s) {
    int32_t rows = -1;
    for (int32_t h = 0; h < g_HeadCount; ++h) {
      if (!g_HeadSkinPat[h] || g_HeadSkinPat[h][s] != 1) continue;
      if (rows < 0) {
        RgbQuad quads[256] = {};
        ReadPaletteNumber(1, quads);
        g_Skins[s].CopyTo(quads);
        EntryPatParam p;
        p.cellHeight = 8;
        p.palette = quads;
        if (g_Screen.LoadBmpEntryPat("Graphic\\Head.bmp", p) < 1) return;
        rows = p.first;
      }
      g_HeadSkinPat[h][s] = rows + h;
    }
  }
}

bool StartBattleRun() {
  Stage& stage = g_Game.stage;
  if (!stage.LoadBattleStage(g_file.stage, nullptr)) {
    std::fprintf(stderr, "qv-headless: stage %d cannot be loaded\n", g_file.stage);
    return false;
  }
  if (g_file.hasSeed) SeedRandom(g_file.seed);
  SetFighterServices(&g_services);
  g_Game.scene = SCENE_FIGHT;
  g_Game.nextScene = SCENE_FIGHT;
  const int count = static_cast<int>(g_file.fighters.size());
  for (int i = 0; i < count; ++i) {
    const BattleFighterLine& line = g_file.fighters[static_cast<size_t>(i)];
    if (line.character >= g_RosterCount) {
      std::fprintf(stderr, "qv-headless: fighter %d: the roster has no character %d (0 to %d)\n", i + 1,
                   line.character, g_RosterCount - 1);
      return false;
    }
    Fighter& f = g_Fighters[i];
    f.ResetState();
    f.SetActive(1);
    f.SetPlayerSlot(static_cast<uint8_t>(i));
    f.SetTeam(static_cast<uint8_t>(line.team));
    f.SetKind(static_cast<uint8_t>(line.kind));
    f.SetCpu(line.control == BattleControl::Cpu);
    f.SetCharacterNo(static_cast<uint16_t>(line.character));
    f.SetupStats();
    if (line.hasSkills)
      for (int k = 0; k < 3; ++k) f.SetSkill(k, line.skills[k]);
    f.RefillHp();
    if (!f.LoadGraphics(-1)) {
      std::fprintf(stderr, "qv-headless: fighter %d: its sheet cannot be loaded\n", i + 1);
      return false;
    }
    int32_t sx = 0, lineNo = 0, facing = 1;
    StartPosition(i, count, sx, lineNo, facing);
    int32_t px = 0, py = 0;
    stage.ScreenToWorld(sx, stage.GetStartLine(lineNo) + stage.GetScrollY(), px, py);
    f.SetPosition(px * 100, py * 100);
    f.SetFacing(facing);
    f.SetAction(ACT_FIGHT_START);
    f.SetNextAction(ACT_FIGHT_START);
    f.SetFrameCounter(0);
  }
  BuildHeadPatterns();
  FollowWithCamera();
  return true;
}

void BattleFrame(uint8_t drawFlag) {
  g_Screen.SetDrawFrame(drawFlag);
  ++g_StepCount;
  ControlFighters();
  const auto isMount = [](const Fighter& f) {
    return f.GetAction() == ACT_MOUNT || f.GetAction() == ACT_MOUNT_STRIKE;
  };
  for (Fighter& f : g_Fighters)
    if (InPlay(f) && !isMount(f)) f.StepAction(0);
  for (Fighter& f : g_Fighters)
    if (InPlay(f) && isMount(f)) f.StepAction(1);
  for (Fighter& f : g_Fighters)
    if (InPlay(f) && !f.HasPartnerLock()) f.UpdatePhysics();
  for (Fighter& f : g_Fighters)
    if (InPlay(f) && f.HasPartnerLock()) f.UpdatePhysics();
  FollowWithCamera();
  if (!drawFlag) return;
  g_Game.stage.Draw();
  // Deeper first, so that the nearer fighter covers the farther.
  std::vector<Fighter*> order;
  for (Fighter& f : g_Fighters)
    if (f.IsActive()) order.push_back(&f);
  std::stable_sort(order.begin(), order.end(), [](Fighter* a, Fighter* b) { return a->GetY() < b->GetY(); });
  for (Fighter* f : order) f->Draw();
}

const ProgramEntry BATTLE_ENTRY = {StartBattleRun, BattleFrame};

}  // namespace

void InstallBattleRun(const BattleFile& file) {
  g_file = file;
  SetProgramEntry(&BATTLE_ENTRY);
}

std::string BattleTraceGroups() {
  std::string out;
  for (int i = 0; i < 8; ++i) {
    const Fighter& f = g_Fighters[i];
    if (!f.IsActive() || f.GetAction() == ACT_OUT) continue;
    char group[96];
    std::snprintf(group, sizeof group, " f%d=%d,%d,%d,%d,%u", i, f.GetX(), f.GetY(), f.GetZ(), f.GetAction(),
                  static_cast<unsigned>(f.GetHp()));
    out += group;
  }
  return out;
}
