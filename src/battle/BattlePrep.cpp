// Setting a battle up from the line-up in force and tearing it down: the
// fighters filled and placed, the counters and pools reset, the weapons
// handed out.
#include <cstring>
#include <optional>
#include <string>

#include "battle/Battle.h"
#include "battle/BattlePictures.h"
#include "battle/Survival.h"
#include "battle/TournamentBout.h"
#include "data/BattleSetup.h"
#include "data/MusicTitles.h"
#include "data/WeaponKinds.h"
#include "fighter/CpuBrain.h"
#include "fighter/ControlWorld.h"
#include "game/Game.h"
#include "host/Host.h"
#include "platform/FrameLoop.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace {

constexpr int32_t STORY_FINAL_ROUND = 19;
// Draws of a floor spot before the map is searched cell by cell, so that a
// map with little free ground still gives the same spot on a replay.
constexpr int32_t FLOOR_SPOT_DRAWS = 4096;

int32_t FighterCount() { return g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8; }

const char* BossMusic(uint8_t type) {
  switch (type) {
    case 2: return music::FINAL_FOUR;
    case 3: return music::FINAL_SPECIAL_CHARACTER;
    case 4: return music::FINAL_SPECIAL_TEAM;
    default: return nullptr;
  }
}

// The level of a story computer fighter by the round and the difficulty.
uint16_t StoryCpuLevel(const StoryState& story) {
  const int32_t n = story.round;
  int32_t level = 0;
  switch (story.difficulty) {
    case 0: level = n / 2; break;
    case 1: level = n * 75 / 100; break;
    case 2: level = n * 134 / 100; break;
    case 3: level = n * 2 + 5; break;
    default: level = n * 3 + 10; break;
  }
  if (n == STORY_FINAL_ROUND) level = level * 75 / 100;
  return static_cast<uint16_t>(level + story.levelBonus);
}

// The pace and the step counters of a fight about to begin.
void ResetFightPace(Game& g) {
  ResetSurvivalRun(g);
  g_BattleFrame = 0;
  g_StepCount = 0;
  g.pace.speedPercent = 100;
  g.pace.speedAccumulator = 0;
}

// A fight that is not a replay begins on the default stage with nobody
// carrying a weapon in.
void ResetStageAndCarriedWeapons(const Game& g) {
  g_BattleSetup.stage = g.defaultSetup.stage;
  std::memset(g_BattleSetup.carriedWeapon, 0, sizeof g_BattleSetup.carriedWeapon);
  std::memset(g_BattleSetup.carriedWeaponPower, 0, sizeof g_BattleSetup.carriedWeaponPower);
}

void ReleaseAnteroomArt(Game& g) {
  if (g.anteroomArt.bodyPattern >= 0) g_Screen.ReleasePat(g.anteroomArt.bodyPattern);
  g.anteroomArt.bodyPattern = -1;
  g.FreeAnteroomCG();
  g.FreeAnteroomTiles();
}

// The fight start scene opens unpaused, without a flash.
void OpenFightStart(Game& g) {
  g_ResyncTiming = 1;
  g.scene = SCENE_FIGHT_START;
  g.wipe.state = WIPE_OPENING;
  g.battleScenes.frames = 0;
  g.pace.pauseValues[0] = g.pace.pauseValues[1] = 0;
  g.battleDisplay.flash[0] = g.battleDisplay.flash[1] = 0;
}

// The fight cannot begin: the message, and back to the title.
void AbandonFight(Game& g, const char* message) {
  g.ShowSystemMessage(message, 120);
  g.scene = SCENE_NONE;
  g.ReturnToTitle();
}

// The file made the participants and the team sizes; the places keep
// their characters for the pictures, and the humans follow their tracks.
void TakeReplayLineUp(Game& g, const ReplayFile& replay) {
  g.playMode = replay.GetPlayMode();
  if (IsSurvival(g)) g.survival.difficulty = g_BattleSetup.survivalDifficulty;
  for (int32_t k = 0; k < FighterCount(); ++k)
    g.lineUp.characters[k] = g_Fighters[g_BattleSetup.participantOrder[k] & 7].GetCharacterNo();
}

// A story fight plays by the story's own terrain and weapon rules.
void TakeStoryRules(const BattleSetup& story) {
  g_BattleSetup.HitSameTeam = story.HitSameTeam;
  g_BattleSetup.UseCombineMove = story.UseCombineMove;
  g_BattleSetup.GroundDamage = story.GroundDamage;
  g_BattleSetup.BlackHoleType = story.BlackHoleType;
  g_BattleSetup.weaponCount = story.weaponCount;
}

// The stage of the setup, a random one of the stages when it names none,
// with a story boss's music; false when there is no stage to load.
bool LoadFightStage(Game& g, int32_t stages) {
  if (g_BattleSetup.stage == 0 && stages > 0) g_BattleSetup.stage = static_cast<uint8_t>(Random() % stages + 1);
  const char* music = g.playMode == PLAY_MODE_STORY ? BossMusic(g_BattleSetup.specialBattleType) : nullptr;
  return stages > 0 && g_BattleSetup.stage != 0 && g.stage.LoadBattleStage(g_BattleSetup.stage, music);
}

// The team by the mode; the level 1 but for a story fighter, whose level is
// the player's character's or the round's.
void SetTeamAndLevel(const Battle& b, Game& g, Fighter& f, int32_t k, uint8_t s) {
  if (g.playMode == PLAY_MODE_BATTLE_VS_CPU || IsSurvival(g)) {
    f.SetTeam(k < g_BattleSetup.humanCount ? 0 : 1);
  } else {
    f.SetLevel(1);
    f.SetTeam(b.GetTeamOfSlot(g, s, 0));
    if (g.playMode == PLAY_MODE_STORY) {
      if (k < 2) f.SetLevel(g.cast.chars[k].GetLevel());
      else f.SetLevel(StoryCpuLevel(g.story));
    }
  }
}

// A tournament fighter starts with the hp its bout gives; any other starts
// full, and the setup keeps that as its starting hp.
void SetStartHp(Fighter& f, int32_t k, PlayMode mode) {
  if (mode == PLAY_MODE_TOURNAMENT) {
    f.SetHp(g_BattleSetup.startHp[k]);
  } else {
    f.RefillHp();
    g_BattleSetup.startHp[k] = f.GetHp();
  }
}

// The fighter of place k made from the line-up: character, team, style and
// kind, then its stats, skills and hp.
void MakeFighterFromLineUp(const Battle& b, Game& g, Fighter& f, int32_t k, uint8_t s) {
  f.SetCharacterNo(g.lineUp.characters[k]);
  f.SetUsesStoryChar(g.playMode == PLAY_MODE_STORY && k < 2);
  SetTeamAndLevel(b, g, f, k, s);
  f.SetStyle(g.lineUp.styles[k]);
  f.SetKind(g.lineUp.kinds[k]);
  f.SetupStats(g);
  if (g.playMode == PLAY_MODE_TOURNAMENT && f.GetTeam() < TOURNAMENT_TEAM_COUNT)
    ApplyCheerGirl(f, g.tournament.teams[f.GetTeam()]);
  f.FillRandomSkills();
  if (g.lineUp.styles[k] == 4) f.SetFace(static_cast<uint16_t>(23 + k % 2));
  f.SetCpu(s >= g_BattleSetup.humanCount);
  SetStartHp(f, k, g.playMode);
}

// The fighter of place k, fresh and in play.
void FillFighter(const Battle& b, Game& g, int32_t k, bool playback) {
  const uint8_t s = g_BattleSetup.participantOrder[k] & 7;
  Fighter& f = g_Fighters[s];
  f.ResetState();
  f.SetActive(1);
  f.SetPlayerSlot(s);
  if (playback) {
    f.SetCpu(s >= g_BattleSetup.humanCount);
    return;  // the rest came from the file
  }
  MakeFighterFromLineUp(b, g, f, k, s);
}

// The pictures in the participants' skins; they sit above the stage's
// patterns, so that the stage's release at the end frees them too.
void MakeFighterPictures(Game& g, bool playback) {
  MarkBattleSkins(g);
  BuildLifeWindowFaces();
  if (g.playMode == PLAY_MODE_TOURNAMENT && !playback) SetTournamentColours(g);
}

// The palette a body is loaded in: -1 its own, -2 the one the replay names,
// else a colour of the line-up (a story's special fighters the third).
int32_t BodyPalette(const Game& g, int32_t k, uint8_t s, bool playback) {
  int32_t palette = -1;
  if (playback) palette = -2;  // the palette file the record names
  else if (g.playMode == PLAY_MODE_STORY && g_BattleSetup.specialBattleType == 2 && k >= 2) palette = 3;
  else if (g.playMode == PLAY_MODE_STORY || g.playMode == PLAY_MODE_TOURNAMENT) palette = g.lineUp.colours[s] + 1;
  return palette;
}

// Every fighter's body picture; false as soon as one cannot be loaded. A
// replay's bodies wear the palettes its records name: one the data lacks is
// named together with the replay that asked for it.
bool LoadFighterBodies(Game& g, int32_t count, bool playback, bool survival, const std::string& replayFile) {
  bool bodies = !survival || LoadBodyGraphics();
  for (int32_t k = 0; k < count && bodies; ++k) {
    const uint8_t s = g_BattleSetup.participantOrder[k] & 7;
    Fighter& f = g_Fighters[s];
    // Survival's opponents change during the fight, so they all draw from
    // the sheets loaded for every style and skin of the roster.
    if (survival && s >= g_BattleSetup.humanCount) {
      f.SetBodyPattern(SurvivalBodyPattern(f.GetStyle()));
      continue;
    }
    const int32_t palette = BodyPalette(g, k, s, playback);
    std::optional<host::FileAsker> asker;
    if (playback) asker.emplace(replayFile);
    bodies = f.LoadGraphics(g, palette) != 0;
  }
  return bodies;
}

// The places past the count stay out; the rest stand on their start lines
// with fresh computer brains and their head icons.
void PutFightersOnStage(Battle& b, Game& g, int32_t count, bool survival) {
  for (int32_t k = count; k < 8; ++k) g_Fighters[g_BattleSetup.participantOrder[k] & 7].SetActive(0);
  b.SetStartPositions(g);
  g_CpuBrains.StartBattle();
  if (survival) MarkRosterHeads();
  BuildHeadIcons();
}

// The players take into the fight what they held at the end of the last one.
void CarryStoryWeapons(const Game& g) {
  for (int32_t p = 0; p < STORY_PLAYERS; ++p) {
    if (g.story.carriedWeapon[p] == 0) continue;
    g_BattleSetup.carriedWeapon[p] = g.story.carriedWeapon[p];
    g_BattleSetup.carriedWeaponPower[p] = g.story.carriedWeaponValue[p];
  }
}

int32_t MeanLevel(int32_t count) {
  int32_t levels = 0;
  for (int32_t i = 0; i < count; ++i) levels += g_Fighters[i].GetLevel();
  return count > 0 ? levels / count : 0;
}

}  // namespace

void Battle::EnterBattle(Game& g) {
  ResetFightPace(g);
  const bool playback = g_ReplayPlayback != 0;
  // A replay brings its own stage and carried weapons; until it has been
  // read the setup stays as it was, so that a file that cannot be read
  // leaves nothing changed.
  if (!playback) ResetStageAndCarriedWeapons(g);
  if (g.previousScene == SCENE_ANTEROOM) ReleaseAnteroomArt(g);
  OpenFightStart(g);
  if (playback) {
    if (!replay.Load(g, replayFile.c_str())) {
      AbandonFight(g, "ファイルの　ロードに　しっぱいしました$1");
      return;
    }
    TakeReplayLineUp(g, replay);
  } else if (IsSurvival(g)) {
    SetUpSurvivalLineUp(g);
  } else if (g.playMode == PLAY_MODE_STORY) {
    TakeStoryRules(g.story.rules);
  }
  if (!LoadFightStage(g, stageCount > 0 ? stageCount : CountStages())) {
    // Without a stage there is no ground to stand on: back to the title.
    AbandonFight(g, "ステージの　ロードに　しっぱいしました$1");
    return;
  }
  if (playback) replay.BeginPlayback();

  const int32_t count = FighterCount();
  ResetBattleSkins();
  for (int32_t k = 0; k < count; ++k) FillFighter(*this, g, k, playback);
  MakeFighterPictures(g, playback);
  const bool survival = IsSurvival(g);
  if (!LoadFighterBodies(g, count, playback, survival, replayFile)) {
    // A fighter without its body picture would be drawn from whatever
    // patterns follow: the battle does not begin.
    FreeBattle(g);
    AbandonFight(g, "ファイルの　ロードに　しっぱいしました$1");
    return;
  }
  PutFightersOnStage(*this, g, count, survival);
  if (!playback && g.playMode == PLAY_MODE_STORY) CarryStoryWeapons(g);
  if (g.playMode == PLAY_MODE_TOURNAMENT && !playback) CarryTournamentWeapons(g);
  g.meanLevel = MeanLevel(count);
  StartBattle(g);
}

void Battle::SetStartPositions(Game& g) {
  const int32_t count = FighterCount();
  int32_t facingPlus = 2;
  if (count == 2) facingPlus = 1;
  else if (count >= 5 && count <= 6) facingPlus = 3;
  else if (count >= 7) facingPlus = 4;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t half = k / 2;
    const bool even = k % 2 == 0;
    int32_t x = 0, line = 0;
    if (count == 2) {
      x = even ? 80 : 240;
    } else if (count <= 4) {
      x = even ? half * 160 + 80 : half * 128 + 96;
      line = even ? 1 : 2;
    } else if (count <= 6) {
      x = even ? half * 112 + 48 : half * 96 + 64;
      line = even ? 1 : 2;
    } else {
      x = even ? half * 80 + 32 : half * 72 + 44;
      line = even ? 1 : 2;
    }
    Fighter& f = g_Fighters[g_BattleSetup.participantOrder[k] & 7];
    int32_t px = 0, py = 0;
    g.stage.ScreenToWorld(x, g.stage.GetStartLine(line) + g.stage.GetScrollY(), px, py);
    f.SetPosition(px * 100, py * 100);
    f.SetFacing(k < facingPlus ? 1 : 0);
  }
}

int32_t Battle::GetWeaponCount() const { return g_BattleSetup.weaponCount < 8 ? g_BattleSetup.weaponCount : 8; }

Weapon* Battle::GetWeapon(int32_t i) { return i >= 0 && i < GetWeaponCount() ? &weapons[i] : nullptr; }

void Battle::StartBattle(Game& g) {
  for (DamagePopup& p : damagePopups) p.Reset();
  popupCursor = 0;
  for (ItemSlot& item : floorItems) item.Consume();
  g.ResetEffects();
  ::ResetWeapons();
  g_BattleFrame = 0;
  g_StepCount = 0;
  g.pace.speedPercent = 100;
  g.pace.speedAccumulator = 0;
  g.pace.blackoutFrames = 0;
  ResetSurvivalRun(g);
  std::memset(g.battleDisplay.pointGains, 0, sizeof g.battleDisplay.pointGains);
  std::memset(g.battleDisplay.pointGainTimers, 0, sizeof g.battleDisplay.pointGainTimers);
  const int32_t count = FighterCount();
  g.outcome.teamPlaceCounter = static_cast<uint8_t>(g_BattleSetup.teamCount + 1);
  g.outcome.fighterPlaceCounter = static_cast<uint8_t>(count + 1);
  for (int32_t i = 0; i < 8; ++i) {
    g.survival.respawnDelays[i] = 0;
    g.outcome.teamPlaces[i] = 0;
    g.outcome.fighterPlaces[i] = 0;
    g.outcome.standingCounts[i] = g.lineUp.teamSizes[i];
  }
  if (!g_ReplayPlayback) g_BattleSetup.randomSeed = useFixedSeed ? fixedSeed : host::Current().Millis();
  SeedRandom(g_BattleSetup.randomSeed);
  if (g_ReplayRecording && !g_ReplayPlayback) replay.StartRecord(g, REPLAY_FILE_NAME);

  // Carried weapons take the first weapon slots, then random ones lie about.
  // The setup keeps a carried weapon as its kind + 1 already, as the weapon
  // spawn takes it.
  int32_t carried = 0;
  for (int32_t s = 0; s < count; ++s)
    if (g_BattleSetup.carriedWeapon[s]) ++carried;
  if (carried > g_BattleSetup.weaponCount) g_BattleSetup.weaponCount = static_cast<uint8_t>(carried);
  int32_t n = 0;
  for (int32_t s = 0; s < count; ++s) {
    if (!g_BattleSetup.carriedWeapon[s]) continue;
    WeaponSpawnDesc d;
    d.kindPlusOne = g_BattleSetup.carriedWeapon[s];
    d.x = g_Fighters[s].GetX();
    d.y = g_Fighters[s].GetY();
    d.z = g_Fighters[s].GetZ();
    d.power = g_BattleSetup.carriedWeaponPower[s];
    weapons[n].Spawn(g, &d);
    GetControlWorld().TakeWeapon(g_Fighters[s], weapons[n]);
    ++n;
  }
  for (; n < GetWeaponCount(); ++n) {
    WeaponSpawnDesc d;
    FindRandomFloorSpot(g, d.x, d.y);
    d.kindPlusOne = PickWeaponKind();
    d.onGround = 1;
    d.rollPower = 1;
    weapons[n].Spawn(g, &d);
  }
}

void Battle::EnterRematch(Game& g) {
  g.scene = SCENE_FIGHT_START;
  g.wipe.state = WIPE_OPENING;
  g.battleScenes.frames = 0;
  g.battleDisplay.flash[0] = g.battleDisplay.flash[1] = 0;
  // A fight can end during single steps; the rematch starts running.
  g.pace.pauseValues[0] = g.pace.pauseValues[1] = 0;
  g.stage.ReloadMap();
  ResetSurvivalRun(g);
  for (int16_t& d : g.survival.respawnDelays) d = 0;
  for (int32_t s = 0; s < FighterCount(); ++s) {
    Fighter& f = g_Fighters[s];
    f.ResetState();
    f.SetActive(1);
    f.SetupStats(g);
    f.FillRandomSkills();
    f.RefillHp();
  }
  SetStartPositions(g);
  g_CpuBrains.StartBattle();
  StartBattle(g);
  g.stage.PlayBgm();
}

// Whatever way the battle is left, its recording is finished and the humans
// go back to their pads.
void Battle::FreeBattle(Game& g) {
  replay.StopRecord(g);
  replay.EndPlayback();
  g.anteroomArt.bodyPattern = -1;
  g.FreeAnteroomCG();
  g.FreeAnteroomTiles();
  if (g.stage.GetBackPattern() > 0) g_Screen.ReleasePat(g.stage.GetBackPattern());
  if (g.stage.GetSoundSample(0) >= 0) g_Sound.FreeSamplesFrom(g.stage.GetSoundSample(0));
}

// ---- the floor ----------------------------------------------------------------------------

bool Battle::FindRandomFloorSpot(Game& g, int32_t& x, int32_t& y) {
  const int32_t w = g.stage.GetWidth();
  const int32_t h = g.stage.GetRowCount() * 8;
  const auto usable = [&g](int32_t px, int32_t py) {
    return IsCellFreeOn(g, px / 8, py / 8) && g.stage.GetGroundHeight(px, py) < GROUND_WALL;
  };
  if (w > 16 && h > 0) {
    for (int32_t n = 0; n < FLOOR_SPOT_DRAWS; ++n) {
      const int32_t px = Random() % (w - 16) + 8;
      const int32_t py = Random() % h;
      if (usable(px, py)) {
        x = px * 100;
        y = py * 100;
        return true;
      }
    }
    for (int32_t py = 4; py < h; py += 8)
      for (int32_t px = 12; px < w - 8; px += 8)
        if (usable(px, py)) {
          x = px * 100;
          y = py * 100;
          return true;
        }
  }
  x = w / 2 * 100;
  y = h / 2 * 100;
  return false;
}
