#include "app/BattleRun.h"

#include <cstdio>

#include "app/ProgramMain.h"
#include "battle/Battle.h"
#include "battle/CpuWorldBattle.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "fighter/ControlSources.h"
#include "fighter/CpuBrain.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace {

BattleFile g_file;

// Out of the view's floor: back at a random free spot.
class RunServices final : public FighterServices {
 public:
  void RespawnOrRetire(Fighter& f) override {
    if (!f.RespawnRandom()) FighterServices::RespawnOrRetire(f);
  }
};
RunServices g_services;

// A battle file says whose keys steer each fighter, so a human fighter reads
// the pad of its file line rather than the pad of its slot.
class BattleFilePads final : public InputSource {
 public:
  void Read(Fighter& fighter, ControlReading& reading) override {
    const size_t slot = fighter.GetPlayerSlot();
    if (slot >= g_file.fighters.size()) return;
    InputPad& pad = g_Pads[g_file.fighters[slot].pad % PAD_COUNT];
    pad.Poll();
    reading.stickX = pad.IsRight() - pad.IsLeft();
    reading.stickY = pad.IsDown() - pad.IsUp();
    for (int i = 0; i < CONTROL_INPUT_COUNT; ++i) reading.down[i] = pad.IsInputDown(i) ? 1 : 0;
  }
};
BattleFilePads g_pads;

bool InPlay(const Fighter& f) { return f.IsActive() && f.GetAction() != ACT_OUT; }

// Idle fighters are never steered; computer fighters think with their brains.
void ControlFighters() {
  for (size_t i = 0; i < g_file.fighters.size(); ++i) {
    Fighter& f = g_Fighters[i];
    if (g_file.fighters[i].control != BattleControl::Idle && InPlay(f)) f.UpdateControl();
  }
}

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
  SetHumanInputSource(&g_pads);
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
  InstallCpuWorldBattle();
  SetCpuControlSource(&g_CpuBrains);
  g_CpuBrains.StartBattle();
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
  g_Battle.DrawActors(g_Game);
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
