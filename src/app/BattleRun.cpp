#include "app/BattleRun.h"

#include <cstdio>
#include <cstring>

#include "app/ProgramMain.h"
#include "app/WeaponTrace.h"
#include "battle/Battle.h"
#include "battle/FloorItem.h"
#include "data/HitInfo.h"
#include "data/Roster.h"
#include "fighter/ControlSources.h"
#include "fighter/CpuBrain.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "scenes/SceneMachine.h"

namespace {

BattleFile g_file;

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

// A file's `idle` fighters are never steered; its `cpu` fighters think with
// the program's brains.
class BattleFileBrains final : public CpuControlSource {
 public:
  void Read(Fighter& f, ControlReading& reading) override {
    if (Steered(f)) g_CpuBrains.Read(f, reading);
  }
  void SetGoal(Fighter& f, int32_t goal, int32_t frames, Fighter* target) override {
    if (Steered(f)) g_CpuBrains.SetGoal(f, goal, frames, target);
  }
  int32_t PickOpenDirectionFar(Fighter& f) override { return Steered(f) ? g_CpuBrains.PickOpenDirectionFar(f) : 0; }
  uint8_t GetMode(const Fighter& f) override { return g_CpuBrains.GetMode(f); }
  Fighter* GetTarget(const Fighter& f) override { return g_CpuBrains.GetTarget(f); }
  void SetTarget(Fighter& f, Fighter& caller, int32_t call) override {
    if (Steered(f)) g_CpuBrains.SetTarget(f, caller, call);
  }
  void ConsiderAttacker(Fighter& f, Fighter& attacker) override {
    if (Steered(f)) g_CpuBrains.ConsiderAttacker(f, attacker);
  }
  void ResetBrain(Fighter& f) override { g_CpuBrains.ResetBrain(f); }

 private:
  // Survival's opponents are drawn, not named by lines: they are computer
  // players as in the front end's survival.
  static bool Steered(const Fighter& f) {
    const size_t slot = f.GetPlayerSlot();
    if (slot >= g_file.fighters.size()) return g_file.survival;
    return g_file.fighters[slot].control == BattleControl::Cpu;
  }
};
BattleFileBrains g_brains;

bool InPlay(const Fighter& f) { return f.IsActive() && f.GetAction() != ACT_OUT; }

// A file names the kind a fighter has in the battle: 0 ordinary, 1 the
// special character, 2 and 3 the special team's two members. The selection
// hands the preparation a set-up kind instead, which the fighter's set-up
// turns into the battle's: 1 and 2 the special character's two forms (the
// file takes the first), 3 and 4 the team's members.
uint8_t SetupKindOf(int32_t battleKind) {
  static constexpr uint8_t SETUP_KINDS[] = {0, 1, 3, 4};
  return battleKind >= 0 && battleKind < 4 ? SETUP_KINDS[battleKind] : 0;
}

// The battle file's scripted contacts of this step, handed to both sides as
// the battle's own contacts are.
void ApplyScriptedHits(Game& g, uint32_t frame) {
  for (const BattleHitLine& line : g_file.hits) {
    if (line.frame != frame) continue;
    Fighter& attacker = g_Fighters[line.attacker];
    Fighter& victim = g_Fighters[line.victim];
    if (!InPlay(attacker) || !InPlay(victim)) continue;
    HitInfo hit;
    hit.damage = line.damage;
    hit.reactionKind = line.reactionKind;
    hit.level = line.level;
    hit.stun = line.stun;
    hit.direction = victim.GetX() >= attacker.GetX() ? 1 : 0;  // away from the attacker
    hit.guardable = 1;
    hit.hitStop = attacker.GetHitStop();
    hit.reHitInterval = 255;
    hit.attacker = &attacker;
    hit.attackerAction = attacker.GetAction();
    hit.victimIndex = static_cast<uint8_t>(line.victim);
    hit.victim = &victim;
    attacker.ApplyHit(g, 0, hit);
    victim.ApplyHit(g, 1, hit);
  }
}

// The file's floor items of this step, lying on the ground where it says.
void LayScriptedItems(Game& g, uint32_t frame) {
  for (const BattleItemLine& line : g_file.items) {
    if (line.step != frame) continue;
    ItemSlotDesc desc;
    desc.x = line.x;
    desc.y = line.y;
    desc.z = g.GetGroundHeight(line.x, line.y);
    desc.kind = line.kind;
    SpawnItemSlot(&desc);
  }
}

// The contacts a battle file adds of its own, in the battle step's contact
// phase.
void FileContacts(Game& g, uint32_t battleFrame) {
  ApplyScriptedHits(g, battleFrame);
  LayScriptedItems(g, battleFrame);
  ThrowScriptedWeapons(g, g_file.throws, static_cast<int32_t>(battleFrame));
}

// The file's line-up becomes the setup in force, and the battle starts as
// the scene machine would start it: preparation, the fight start, the fight
// and the results.
bool StartBattleRun(Game& g) {
  const int count = static_cast<int>(g_file.fighters.size());
  for (int i = 0; i < count; ++i) {
    const BattleFighterLine& line = g_file.fighters[static_cast<size_t>(i)];
    if (line.character >= g_RosterCount) {
      std::fprintf(stderr, "qv-headless: fighter %d: the roster has no character %d (0 to %d)\n", i + 1,
                   line.character, g_RosterCount - 1);
      return false;
    }
  }
  BattleSetup& s = g_BattleSetup;
  g.playMode = g_file.survival ? PLAY_MODE_SURVIVAL : PLAY_MODE_BATTLE;
  g.defaultSetup.stage = static_cast<uint8_t>(g_file.stage);
  g_Battle.stageCount = 0;
  s.fighterCount = static_cast<uint8_t>(count);
  s.humanCount = 0;
  for (const BattleFighterLine& line : g_file.fighters)
    if (line.control == BattleControl::Pad) ++s.humanCount;
  s.cpuCount = static_cast<uint8_t>(count - s.humanCount);
  s.teamCount = 0;
  std::memset(g.lineUp.teamSizes, 0, sizeof g.lineUp.teamSizes);
  // The places list the teams one after another, each in slot order.
  int place = 0;
  for (int fileTeam = 0; fileTeam < 8; ++fileTeam)
    for (int i = 0; i < count; ++i)
      if (g_file.fighters[static_cast<size_t>(i)].team == fileTeam) {
        if (place == 0 || g_file.fighters[s.participantOrder[place - 1]].team != fileTeam) ++s.teamCount;
        const int t = s.teamCount - 1;
        s.participantOrder[place] = static_cast<uint8_t>(i);
        const BattleFighterLine& line = g_file.fighters[static_cast<size_t>(i)];
        g.lineUp.characters[place] = static_cast<uint16_t>(line.character);
        g.lineUp.styles[place] = g_Roster[line.character].GetStyle();
        g.lineUp.decided[place] = 1;
        g.lineUp.kinds[place] = SetupKindOf(line.kind);
        ++g.lineUp.teamSizes[t];
        ++place;
      }
  for (int i = count; i < 8; ++i) s.participantOrder[i] = static_cast<uint8_t>(i);
  s.weaponCount = static_cast<uint8_t>(g_file.weapons);
  // The combination moves and the hits between teammates are on or off as
  // "QV.ini" says, as the mode select sets them.
  s.UseCombineMove = g.defaultSetup.UseCombineMove;
  s.HitSameTeam = g.defaultSetup.HitSameTeam;
  SetFileLevels(g_file);
  s.UseItem = g_file.itemDrops ? 1 : 0;
  // The difficulty in force is the setup's too, as the mode select makes it,
  // so that a recording keeps it.
  s.survivalDifficulty = g.survival.difficulty;
  s.GroundDamage = g_file.groundDamage;
  s.BlackHoleType = g_file.blackHoleType;
  g_Battle.useFixedSeed = true;
  g_Battle.fixedSeed = g_file.seed;
  SetHumanInputSource(&g_pads);
  SetCpuControlSource(&g_brains);
  SetContactPhaseHook(FileContacts);
  g.previousScene = SCENE_NONE;
  g.nextScene = SCENE_FIGHT;
  // Survival draws its opponents before the battle seeds the generator: the
  // file's seed decides them too, so that a file always fields the same ones.
  SeedRandom(g_file.seed);
  g_Battle.EnterBattle(g);
  if (g.scene != SCENE_FIGHT_START) {
    std::fprintf(stderr, "qv-headless: the battle cannot begin: stage %d or a fighter's picture does not load\n",
                 g_file.stage);
    return false;
  }
  // The file's own skills stand in for the drawn ones. The brains set their
  // preferences from the skills when the battle began: they think again with
  // these, as a replay's brains, set up after its recorded skills, would.
  for (int i = 0; i < count; ++i) {
    const BattleFighterLine& line = g_file.fighters[static_cast<size_t>(i)];
    if (!line.hasSkills) continue;
    for (int k = 0; k < 3; ++k) g_Fighters[i].SetSkill(k, line.skills[k]);
    if (g_Fighters[i].IsCpu()) g_CpuBrains.ResetBrain(g_Fighters[i]);
  }
  // Recording starts with the fighters as the file made them, skills and
  // all; from here on it runs as with key F3 switched on.
  if (g_file.record) {
    g_ReplayRecording = 1;
    g_Battle.replay.StartRecord(g, REPLAY_FILE_NAME);
  }
  return true;
}

// The file steers its own battle only: once the title is back, the battles
// the front end starts (a replay too) have the program's pads and brains.
void BattleFrame(Game& g, uint8_t drawFlag) {
  RunFrame(g, drawFlag);
  if (g.scene == SCENE_TITLE && GetCpuControlSource() == &g_brains) {
    SetHumanInputSource(nullptr);
    SetCpuControlSource(&g_CpuBrains);
    SetContactPhaseHook(nullptr);
  }
}

const ProgramEntry BATTLE_ENTRY = {StartBattleRun, BattleFrame};

// The replay starts as F4 starts it from the title, and the front end runs
// on from there.
bool StartReplayRun(Game& g) {
  g_Battle.BeginReplay(g);
  g.previousScene = SCENE_NONE;
  g.nextScene = SCENE_FIGHT;
  g_Battle.EnterBattle(g);
  if (g.scene == SCENE_FIGHT_START) return true;
  std::fprintf(stderr, "qv-headless: %s: the replay does not load\n", g_Battle.replayFile.c_str());
  return false;
}

void FrontEndFrame(Game& g, uint8_t drawFlag) { RunFrame(g, drawFlag); }

const ProgramEntry REPLAY_ENTRY = {StartReplayRun, FrontEndFrame};

}  // namespace

void SetFileLevels(const BattleFile& file) {
  for (size_t slot = 0; slot < 8; ++slot) {
    const bool cpuLine = slot < file.fighters.size() && file.fighters[slot].control == BattleControl::Cpu;
    g_Fighters[slot].SetLevel(cpuLine ? static_cast<uint16_t>(file.fighters[slot].level) : 1);
  }
}

void InstallBattleRun(const BattleFile& file) {
  g_file = file;
  SetProgramEntry(&BATTLE_ENTRY);
}

void InstallReplayRun(const std::string& file) {
  g_Battle.replayFile = file;
  SetProgramEntry(&REPLAY_ENTRY);
}

std::string BattleTraceGroups() {
  std::string out = " step=" + std::to_string(g_BattleFrame);
  for (int i = 0; i < 8; ++i) {
    const Fighter& f = g_Fighters[i];
    if (!f.IsActive() || f.GetAction() == ACT_OUT) continue;
    char group[96];
    std::snprintf(group, sizeof group, " f%d=%d,%d,%d,%d,%u", i, f.GetX(), f.GetY(), f.GetZ(), f.GetAction(),
                  static_cast<unsigned>(f.GetHp()));
    out += group;
    // A computer player's mode tells a reader of the trace why it stands:
    // one evading stays at its safe spot as long as its target cannot be
    // hurt, which may be for good.
    if (f.IsCpu()) out += "," + std::to_string(g_CpuBrains.Of(f).mode_);
  }
  out += WeaponTraceGroups();
  for (int i = 0; i < ITEM_SLOT_COUNT; ++i) {
    const ItemSlot& item = g_Battle.floorItems[i];
    if (!item.IsInUse()) continue;
    char group[64];
    std::snprintf(group, sizeof group, " i%d=%d,%d,%u", i, item.GetX(), item.GetY(), item.GetKind());
    out += group;
  }
  // Where the view stands: an evader beyond it does not steer, and a reader
  // tells one standing at its safe spot from one that cannot move.
  out += " view=" + std::to_string(g_Game.stage.GetScrollX());
  return out;
}
