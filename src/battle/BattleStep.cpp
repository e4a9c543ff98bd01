// The fight frame and the battle step: the camera, the stage objects, the
// fighters' control, the weapons, every contact turned into damage, the
// grabs, the eliminations with their places, the end of the fight, the
// actions and the motion, the short-lived objects, and the drawing after.
#include <cstdio>
#include <cstring>

#include "battle/Battle.h"
#include "battle/DamagePopup.h"
#include "battle/StatusPanel.h"
#include "battle/Survival.h"
#include "battle/WeaponServices.h"
#include "data/BattleSetup.h"
#include "data/HitInfo.h"
#include "data/StageObject.h"
#include "data/SystemResources.h"
#include "fighter/ControlWorld.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/IntOps.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

// The battle's own door into the fighter's contact entry.
struct BattleContacts {
  static void Apply(Game& g, Fighter& f, int32_t victimSide, HitInfo& hit, int32_t weaponContact) {
    f.ApplyHit(g, victimSide, hit, weaponContact);
  }
};

namespace {

constexpr int32_t EFFECT_BLACKOUT_KIND = 19;
constexpr int32_t CAMERA_PUSH_LIMIT = 8000;
constexpr int32_t PLAYFIELD_HEIGHT = 176;
constexpr int32_t PLAYER_1 = 0;
constexpr int32_t BUTTON_SELECT = 5;
constexpr int32_t BUTTON_START = 6;

ContactSink g_contactSink = nullptr;
ContactPhaseHook g_contactPhaseHook = nullptr;
StepEndHook g_stepEndHook = nullptr;
// Player 1's remembered left/right press of the last fight frame.
int32_t g_speedKeyDelta = 0;
// Player 1's Select of the last fight frame: one step while paused.
int32_t g_singleStep = 0;

void Contact(Game& g, Fighter& f, int32_t victimSide, HitInfo& hit, int32_t weaponContact) {
  if (g_contactSink) g_contactSink(f, victimSide, hit, weaponContact);
  else BattleContacts::Apply(g, f, victimSide, hit, weaponContact);
}

int32_t FighterCount() { return g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8; }
bool InPlay(const Fighter& f) { return f.IsActive() && f.GetAction() != ACT_OUT; }

int32_t AtLeastOne(int32_t v) { return v < 1 ? 1 : v; }

// The screen flash moves on once in every battle step and once in every
// fight frame's drawing, blinking for as long as it runs.
void AdvanceFlash(Game& g) {
  if (g.battleDisplay.flash[0] == 1 && g.battleDisplay.flash[1] >= 4) g.battleDisplay.flash[0] = g.battleDisplay.flash[1] = 0;
  ++g.battleDisplay.flash[1];
}

// The contact of a fighter's attack, from its attack description; byPos is
// the push direction the positions give.
HitInfo AttackContact(Fighter& a, int32_t damage, int32_t byPos, int32_t victimIndex) {
  HitInfo hit;
  hit.damage = AtLeastOne(damage);
  hit.attackerAction = a.GetAction();
  hit.direction = a.GetDirectionMode() == 1 ? a.GetFacing() : a.GetDirectionMode() == 2 ? !a.GetFacing() : byPos;
  hit.reactionKind = a.GetReactionKind();
  hit.hitStop = a.GetHitStop();
  hit.stun = a.GetStun();
  hit.guardable = a.IsGuardable();
  hit.reactionAction = a.GetReactionAction();
  hit.reHitInterval = a.GetHitExtra();
  hit.level = a.GetHitLevel();
  hit.soundSource = 0;
  hit.soundIndex = static_cast<int8_t>(a.GetHitSound());
  hit.victimIndex = static_cast<uint8_t>(victimIndex);
  hit.attacker = &a;
  return hit;
}

// The defence of a victim against an action, weaker from behind.
int32_t DefenceFrom(const Fighter& victim, int32_t action, int32_t push) {
  int32_t d = victim.GetDefence(action, 1);
  if (push == victim.GetFacing()) d = d * 85 / 100;
  return d;
}

}  // namespace

void SetContactSink(ContactSink sink) { g_contactSink = sink; }
void SetContactPhaseHook(ContactPhaseHook hook) { g_contactPhaseHook = hook; }
void SetStepEndHook(StepEndHook hook) { g_stepEndHook = hook; }

// ---- the fight frame ------------------------------------------------------------------------

void Battle::UpdateBattle(Game& g) {
  if (g.pace.speedPercent > 100) g_ResyncTiming = 1;
  g.pace.speedAccumulator += g.pace.speedPercent;
  const bool stepping = g.pace.pauseValues[1] ? g_singleStep != 0
                                         : (g.pace.gameSpeed <= 1 || g_FrameCount % g.pace.gameSpeed != 0);
  while (g.pace.speedAccumulator >= 100) {
    g.pace.speedAccumulator -= 100;
    if (!stepping) continue;
    if (g.pace.blackoutFrames > 0 && --g.pace.blackoutFrames > 0) {
      for (Effect& e : g.effects)
        if (e.GetKind() == EFFECT_BLACKOUT_KIND) e.Update();
      continue;
    }
    RunBattleStep(g);
  }

  UpdatePlayerInput(PLAYER_1);
  for (int32_t p = 1; p < g_BattleSetup.humanCount && p < PAD_COUNT; ++p) UpdatePlayerInput(p);
  g_speedKeyDelta = IsRightTriggered(PLAYER_1) - IsLeftTriggered(PLAYER_1);
  g_singleStep = IsButtonTriggered(PLAYER_1, BUTTON_SELECT);
  const int32_t players = g_BattleSetup.humanCount > 1 ? g_BattleSetup.humanCount : 1;
  for (int32_t p = 0; p < players && p < PAD_COUNT; ++p)
    if (IsButtonTriggered(p, BUTTON_START)) g.pace.pauseValues[0] = 1;

  // An update without drawing (a catch-up, or a run that draws nothing)
  // skips the drawing whole: it changes nothing of the battle. Only the
  // flash, which nothing in the battle reads, moves on as the drawing would
  // have moved it, so that it lasts as long under load as on the screen.
  const bool drawing = g_Screen.IsDrawEnabled() != 0;
  if (drawing) DrawBattle(g);
  else if (g.battleDisplay.flash[0] != 0 && g.pace.blackoutFrames == 0) AdvanceFlash(g);

  if (g.pace.pauseValues[0]) {
    g.pace.pauseValues[0] = 0;
    g.pace.pauseValues[1] = !g.pace.pauseValues[1];
    g_Sound.PlaySample(g_SystemSounds[SND_CLICK], -1, 100, 100, 0);
    if (g.pace.pauseValues[1]) g_Sound.PauseBgm();
    else g_Sound.ResumeBgm();
  }

  // The speed keys and the frame count serve a replay or a fight of the
  // computer players only.
  bool humanStanding = false;
  for (const Fighter& f : g_Fighters)
    if (f.IsActive() && !f.IsCpu() && f.GetAction() != ACT_OUT) humanStanding = true;
  if (!g_ReplayPlayback && humanStanding) return;
  if (g_speedKeyDelta) {
    g_Sound.PlaySample(g_SystemSounds[SND_CURSOUR], -1, 100, 100, 0);
    const int32_t next = g.pace.speedPercent + g_speedKeyDelta;
    if (next > 100) g.pace.speedPercent += 100 * g_speedKeyDelta;
    else if (next < 100) g.pace.speedPercent += 10 * g_speedKeyDelta;
    if (g.pace.speedPercent < 10) g.pace.speedPercent = 10;
    if (g.pace.speedPercent > 900) g.pace.speedPercent = 900;
  }
  if (!drawing) return;
  const int32_t y = g_ShowFPS == 1 ? 8 : 0;
  char text[32];
  std::snprintf(text, sizeof text, "FRAME:%u", static_cast<unsigned>(g_BattleFrame));
  g_Screen.FillRectAlpha(Rect{0, y, 8 * static_cast<int32_t>(std::strlen(text)), y + 8}, 0, 0, 0, 32);
  DrawAsciiText(0, y, text, 0, -1);
  std::snprintf(text, sizeof text, "SPEED:%3d%%", g.pace.speedPercent);
  g_Screen.FillRectAlpha(Rect{0, y + 8, 80, y + 16}, 0, 0, 0, 32);
  DrawAsciiText(0, y + 8, text, 0, -1);
}

void Battle::DrawBattle(Game& g) {
  if (g.battleDisplay.flash[0] == 0 && g.pace.blackoutFrames == 0) {
    g.stage.Draw();
  } else if (g.pace.blackoutFrames > 0) {
    const Rect field{0, 0, 320, PLAYFIELD_HEIGHT};
    g_Screen.FillRect(&field, 0);
  } else {
    if (g.battleDisplay.flash[0] == 1) {
      const Rect field{0, 0, 320, PLAYFIELD_HEIGHT};
      g_Screen.FillRect(&field, (g.battleDisplay.flash[1] / 2) % 2 ? RGB16(255, 255, 255) : 0);
    }
    AdvanceFlash(g);
  }
  DrawActors(g);
  if (g_PutDamage) {
    for (int32_t i = popupCursor; i < 32; ++i) damagePopups[i].Draw(g);
    for (int32_t i = 0; i < popupCursor && i < 32; ++i) damagePopups[i].Draw(g);
  }
  for (Effect& e : g.effects) e.Draw(g);
  DrawStatusPanel(g);
  for (TimingGauge& t : timingGauges) t.Draw();
}

// ---- one battle step ------------------------------------------------------------------------

void Battle::RunBattleStep(Game& g) {
  ++g_BattleFrame;
  // The computer players pace their second taps by this count.
  ++g_StepCount;
  g.mapChanged = 0;
  StepCamera(g);
  StepStageObjects(g);
  StepControls(g);
  StepWeapons(g);
  StepContacts(g);
  StepGrabsAndThrows(g);
  StepEliminations(g);
  StepActionsAndMotion(g);
  StepTimersAndRest(g);
  if (g_stepEndHook) g_stepEndHook(g);
}

// The camera scrolls after the fighters pushing at the screen's sides
// (in survival, the player alone), unless one at the other side holds it.
void Battle::StepCamera(Game& g) {
  const int32_t scroll = g.GetScrollX();
  bool atLeft = false, atRight = false;
  int32_t sum = 0, counted = 0;
  const int32_t slots = IsSurvival(g) ? 1 : FighterCount();
  for (int32_t i = 0; i < slots; ++i) {
    const Fighter& f = g_Fighters[i];
    if (!InPlay(f) || f.IsFreeFlying()) continue;
    const ScreenPoint p = g.stage.WorldToScreen(f.GetX(), f.GetY(), f.GetZ());
    if (p.x <= VIEW_LEFT) atLeft = true;
    if (p.x >= VIEW_RIGHT) atRight = true;
    int32_t dx = f.GetStepDx();
    if ((p.x < 80 && dx < 0) || (p.x > 240 && dx > 0)) {
      if (dx < -CAMERA_PUSH_LIMIT) dx = -CAMERA_PUSH_LIMIT;
      if (dx > CAMERA_PUSH_LIMIT) dx = CAMERA_PUSH_LIMIT;
      sum += dx;
      ++counted;
    }
  }
  if (!counted) return;
  const int32_t mean = sum / counted;
  if ((mean < 0 && atRight) || (mean > 0 && atLeft)) return;
  g.stage.SetScroll(scroll + 160 + mean / 100, 1);
}

void Battle::StepStageObjects(Game& g) {
  g.stage.UpdateObjects();
  if (g.battleDisplay.flash[0]) AdvanceFlash(g);
}

// The fighters' control, and the replay tracks with it.
void Battle::StepControls(Game& g) {
  const int32_t count = FighterCount();
  for (int32_t i = 0; i < count; ++i) {
    Fighter& f = g_Fighters[i];
    if (!InPlay(f)) continue;
    f.UpdateControl(g);
    // The humans' input of this step goes into the recording, or, in a
    // replay, their tracks move on to the next step's input.
    if (f.IsCpu()) continue;
    if (g_ReplayPlayback) replay.GetTrack(f.GetPlayerSlot()).PlayFrame();
    else if (g_ReplayRecording) replay.RecordFrame(&f);
  }
}

// The weapons move; when every one of them is stranded, they all vanish.
void Battle::StepWeapons(Game& g) {
  const int32_t weaponCount = GetWeaponCount();
  g_StrandedWeapons = 0;
  for (int32_t w = 0; w < weaponCount; ++w)
    if (weapons[w].IsActive()) weapons[w].Update(g);
  if (weaponCount > 0 && g_StrandedWeapons == weaponCount)
    for (int32_t w = 0; w < weaponCount; ++w)
      if (weapons[w].IsActive()) weapons[w].Vanish(g);
}

namespace {

// Stage objects strike whoever stands in their boxes.
void StageObjectContacts(Game& g) {
  const int32_t count = FighterCount();
  for (int32_t o = 0; o < g.stage.GetObjectCount(); ++o) {
    StageObject* obj = g.stage.GetObject(o);
    if (!obj || obj->GetBoxKind() == 0) continue;
    for (int32_t k = 0; k < count; ++k) {
      Fighter& f = g_Fighters[k];
      if (obj->GetHitCooldown(k) > 0 || !f.IsActive() || !f.IsHittable() || f.IsInvulnerable()) continue;
      if (!Battle::StageObjectHitsFighter(*obj, f)) continue;
      const int32_t push = obj->GetX() < f.GetX() ? 1 : obj->GetX() > f.GetX() ? 0 : (obj->GetFacing() ? 1 : 0);
      int32_t power = obj->GetHit().damage;
      const uint16_t scale = obj->GetDefenceScale();
      if (scale != 0) {
        // The scaled defence is cut to 16 bits before it is kept above 0: a
        // product that is a multiple of 65,536 would otherwise divide by 0.
        const uint32_t d = static_cast<uint16_t>(DefenceFrom(f, f.GetAction(), push));
        const int32_t scaled = AtLeastOne(static_cast<uint16_t>(d * scale / 100));
        power = AtLeastOne(WrapMul(power, 4) / scaled);
      }
      TrapRecord trap = obj->GetTrapRecord();
      trap.baseDamage = static_cast<int16_t>(power);
      trap.levelDamage = 0;
      trap.levelDivisor = 1;
      HitInfo hit = obj->GetHit();
      hit.guarded = 0;
      hit.victimIndex = static_cast<uint8_t>(k);
      if (obj->GetTrapLaunch()) {
        f.ApplyTrap(g, trap);
      } else {
        hit.damage = g_BattleSetup.GroundDamage ? power : 0;
        hit.direction = push;
        hit.reactionKind = trap.reactionKind;
        hit.soundSource = trap.soundBank;
        hit.soundIndex = static_cast<int8_t>(trap.soundIndex);
        hit.victim = &f;
        Contact(g, f, 1, hit, 0);
      }
      obj->OnHit(0, hit);
    }
  }
}

// Fighters' attacks on fighters, then on weapons.
void AttackContacts(Game& g, Weapon* weapons, int32_t weaponCount) {
  const int32_t count = FighterCount();
  for (int32_t i = 0; i < count; ++i) {
    Fighter& a = g_Fighters[i];
    if (!a.IsActive() || !a.IsAttackLive()) continue;
    if (i > 0 && SurvivalOpponentsRest(g)) break;
    const uint8_t team = a.GetTeam();
    for (int32_t m = 0; m < count; ++m) {
      Fighter& t = g_Fighters[m];
      if (m == i || !t.IsActive() || a.HasHitFighter(m) || !t.IsHittable() || t.IsInvulnerable()) continue;
      if (t.GetTeam() == team &&
          ((!g_BattleSetup.HitSameTeam && a.GetFriendlyFireMode() == 0) || a.GetFriendlyFireMode() == 2))
        continue;
      if (!Battle::CheckAttackHit(a, t)) continue;
      const int32_t byPos = a.GetX() < t.GetX() ? 1 : a.GetX() > t.GetX() ? 0 : a.GetFacing();
      int32_t d = DefenceFrom(t, a.GetAction(), byPos);
      if (a.GetDamageMode() == 1) d /= 2;
      int32_t damage = a.GetDamageMode() == 2 ? a.GetAttackPower() : a.GetAttackPower() * 4 / AtLeastOne(d);
      HitInfo hit = AttackContact(a, damage, byPos, m);
      hit.victim = &t;
      // Skill 40's catch turns its hit into a throw, on a fighter open to it.
      if (a.GetAction() == ACT_RUNNING_CATCH) {
        if (t.IsOpenToCounter()) {
          hit.damage = a.GetThrowPower(1) * 40 / 100;
        } else {
          hit.reactionAction = HIT_REACTION_BY_RULES;
          hit.guardable = 1;
        }
      }
      Contact(g, a, 0, hit, 0);
      Contact(g, t, 1, hit, 0);
    }
    for (int32_t w = 0; w < weaponCount; ++w) {
      Weapon& wp = weapons[w];
      if (!wp.IsActive() || a.HasHitWeapon(w) || !Battle::AttackHitsWeapon(a, wp)) continue;
      const int32_t byPos = a.GetX() < wp.GetX() ? 1 : a.GetX() > wp.GetX() ? 0 : a.GetFacing();
      HitInfo hit = AttackContact(a, a.GetAttackPower(), byPos, w);
      if (a.GetAction() == ACT_RUNNING_CATCH) {
        hit.reactionAction = HIT_REACTION_BY_RULES;
        hit.guardable = 1;
      }
      Contact(g, a, 0, hit, 1);
      wp.OnHit(1, &hit, 0);
    }
  }
}

// Flying, knocked-away and exploding weapons.
void WeaponContacts(Game& g, Weapon* weapons, int32_t weaponCount) {
  const int32_t count = FighterCount();
  for (int32_t w = 0; w < weaponCount; ++w) {
    Weapon& wp = weapons[w];
    if (!wp.IsDangerous()) continue;
    const bool exploding = wp.GetState() == WEAPON_EXPLODING;
    bool struck = false;
    bool caught = false;
    for (int32_t f = 0; f < count && !caught; ++f) {
      Fighter& v = g_Fighters[f];
      if (!v.IsActive() || wp.GetHitFlag(f)) continue;
      const bool facesIt = wp.GetVx() == 0 || (wp.GetVx() < 0 && v.GetFacing() == 1) || (wp.GetVx() > 0 && v.GetFacing() == 0);
      if (v.CanCatchWeapon() && wp.IsLoose() && !exploding && facesIt && Battle::WeaponHitsFighter(wp, v)) {
        v.CatchWeapon(&wp);
        struck = false;
        caught = true;
        continue;
      }
      if (v.IsInvulnerable() || !Battle::WeaponHitsFighter(wp, v)) continue;
      const int32_t push = wp.GetVx() > 0 ? 1 : wp.GetVx() < 0 ? 0 : wp.GetFacing();
      int32_t damage = wp.GetDamage();
      if (!exploding) damage = damage * 4 / AtLeastOne(DefenceFrom(v, ACT_STAND, push));
      HitInfo hit;
      hit.damage = AtLeastOne(damage);
      hit.attackerAction = ACT_STAND;  // a weapon strikes as a standing fighter
      hit.direction = push;
      hit.reactionKind = wp.GetHitKind();
      hit.hitStop = 6;
      hit.victimIndex = static_cast<uint8_t>(f);
      hit.soundIndex = static_cast<int8_t>(wp.GetHitSound());
      hit.attacker = wp.GetOwner();
      hit.victim = &v;
      hit.guardable = exploding ? 0 : wp.IsGuardable() != 0;
      struck = true;
      Contact(g, v, 1, hit, 0);
      wp.OnHit(0, &hit, 0);
    }
    if (struck) wp.OnHit(0, nullptr, 1);
  }
}

}  // namespace

// Every contact turned into damage: the stage objects', the fighters', a
// battle file's own, then the weapons'.
void Battle::StepContacts(Game& g) {
  const int32_t weaponCount = GetWeaponCount();
  StageObjectContacts(g);
  AttackContacts(g, weapons, weaponCount);
  if (g_contactPhaseHook) g_contactPhaseHook(g, g_BattleFrame);
  WeaponContacts(g, weapons, weaponCount);
}

// Grabs and throws: a fighter struck this step lets go.
void Battle::StepGrabsAndThrows(Game& g) {
  const int32_t count = FighterCount();
  for (int32_t i = 0; i < count; ++i) {
    Fighter& f = g_Fighters[i];
    if (!InPlay(f)) continue;
    if (f.GetGrabRequest() == 2 && f.GetLinkedTeammate()) {
      Fighter* t = f.GetLinkedTeammate();
      if (f.WasHitThisFrame() || t->WasHitThisFrame() || t->GetLinkedTeammate() != &f) f.SetLinkedTeammate(nullptr);
      else f.StartJointMove(1);
    } else if (f.GetGrabRequest() == 1) {
      if (f.WasHitThisFrame())
        f.SetPartner(nullptr);
      else
        f.TryGrab(g);
    } else if (f.GetThrowRequest()) {
      if (f.WasHitThisFrame()) {
        if (Fighter* p = f.GetPartner()) GetControlWorld().SetHoldState(*p, f, 0);
        f.SetPartner(nullptr);
      } else {
        f.StartThrow();
      }
    }
  }
}

namespace {

// Teams going out together share their place.
void PlaceTeamsGoneOut(Game& g) {
  bool out[8] = {};
  int32_t newlyOut = 0;
  int32_t place = 0;
  for (int32_t t = 0; t < g_BattleSetup.teamCount && t < 8; ++t) {
    bool standing = false;
    for (int32_t n = 0; n < g.lineUp.teamSizes[t] && place < 8; ++n, ++place)
      if (InPlay(g_Fighters[g_BattleSetup.participantOrder[place] & 7])) standing = true;
    if (g.outcome.teamPlaces[t] == 0 && !standing) {
      out[t] = true;
      ++newlyOut;
    }
  }
  if (newlyOut) {
    g.outcome.teamPlaceCounter = static_cast<uint8_t>(g.outcome.teamPlaceCounter - newlyOut);
    for (int32_t t = 0; t < 8; ++t)
      if (out[t]) g.outcome.teamPlaces[t] = g.outcome.teamPlaceCounter;
  }
}

}  // namespace

// Teams out of the fight take their places, and the fight ends with one
// team left (or nobody).
void Battle::StepEliminations(Game& g) {
  const int32_t count = FighterCount();
  // Survival's opponents come back: its teams take no places.
  if (!IsSurvival(g)) PlaceTeamsGoneOut(g);
  int32_t teams = 0, last = -1;
  for (int32_t i = 0; i < count && teams < 2; ++i) {
    const Fighter& f = g_Fighters[i];
    if (!InPlay(f)) continue;
    if (f.GetTeam() != last) {
      ++teams;
      last = f.GetTeam();
    }
  }
  if (teams == 0) {
    EnterResults(g, -1);
  } else if (teams == 1 && !SurvivalGoesOn(g, last)) {
    bool allPosing = true;
    for (int32_t i = 0; i < count; ++i) {
      Fighter& f = g_Fighters[i];
      if (!InPlay(f) || f.GetTeam() != last) continue;
      g.outcome.fighterPlaces[i] = 1;
      if (!f.EnterVictoryPose()) allPosing = false;
    }
    if (allPosing) {
      EnterResults(g, last);
      g.outcome.teamPlaces[last & 7] = 1;
    }
  }
}

// Every action (mounts last), then the motion (fighters under a partner lock
// after the rest), then riders and mounts put where their partners ended.
void Battle::StepActionsAndMotion(Game& g) {
  const int32_t count = FighterCount();
  const auto isMount = [](const Fighter& f) {
    return f.GetAction() == ACT_MOUNT || f.GetAction() == ACT_MOUNT_STRIKE;
  };
  for (int32_t i = 0; i < count; ++i)
    if (InPlay(g_Fighters[i]) && !isMount(g_Fighters[i])) g_Fighters[i].StepAction(g, 0);
  for (int32_t i = 0; i < count; ++i)
    if (InPlay(g_Fighters[i]) && isMount(g_Fighters[i])) g_Fighters[i].StepAction(g, 1);
  for (int32_t i = 0; i < count; ++i)
    if (InPlay(g_Fighters[i]) && !g_Fighters[i].HasPartnerLock()) g_Fighters[i].UpdatePhysics(g);
  for (int32_t i = 0; i < count; ++i)
    if (InPlay(g_Fighters[i]) && g_Fighters[i].HasPartnerLock()) g_Fighters[i].UpdatePhysics(g);
  for (int32_t i = 0; i < count; ++i)
    if (InPlay(g_Fighters[i])) g_Fighters[i].FollowPartner();
}

namespace {

// Fighters knocked out in the same step share their place.
void PlaceFightersGoneOut(Game& g) {
  int32_t pending = 0;
  for (uint8_t p : g.outcome.fighterPlaces)
    if (p == 255) ++pending;
  if (pending) {
    g.outcome.fighterPlaceCounter = static_cast<uint8_t>(g.outcome.fighterPlaceCounter - pending);
    for (uint8_t& p : g.outcome.fighterPlaces)
      if (p == 255) p = g.outcome.fighterPlaceCounter;
  }
}

}  // namespace

// The survival opponents' return, the short-lived objects, the places of the
// fighters gone out, the stage's changes and the held weapons' places.
void Battle::StepTimersAndRest(Game& g) {
  StepSurvivalReturns(g);
  // The popups age oldest first, from where the cursor stood before the
  // step: a popup that ends moves the cursor on as the walk goes.
  if (g_PutDamage) UpdateDamagePopups();
  for (Effect& e : g.effects) e.Update();
  for (ItemSlot& item : floorItems) item.Tick();
  for (TimingGauge& t : timingGauges) t.Update(g);

  PlaceFightersGoneOut(g);
  ApplyStageChanges(g);
  PlaceHeldWeapons(g);
}
