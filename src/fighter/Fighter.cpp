#include "fighter/Fighter.h"

#include <cstring>

#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

// The ground of the stage a Game holds.
class GameGround final : public FighterGround {
 public:
  explicit GameGround(Game& game) : game_(game) {}
  int32_t GetGroundHeight(int32_t x, int32_t y) override { return game_.GetGroundHeight(x, y); }
  int32_t GetScrollX() override { return game_.GetScrollX(); }
  int32_t GetMapRows() override { return game_.GetMapRows(); }
  int32_t GetMapColumns() override { return game_.GetMapColumns(); }
  uint8_t IsCellFree(int32_t cellX, int32_t cellY) override { return IsCellFreeOn(game_, cellX, cellY); }

 private:
  Game& game_;
};

GameGround g_GameGround{g_Game};
FighterGround* g_Ground = nullptr;

// The spots a respawn may take lie 8 pixels inside both edges of the view.
constexpr int32_t RESPAWN_MARGIN = 8;
constexpr int32_t RESPAWN_SPAN = 303;

}  // namespace

FighterGround& GetFighterGround() { return g_Ground ? *g_Ground : g_GameGround; }
void SetFighterGround(FighterGround* ground) { g_Ground = ground; }

Fighter::Fighter() {
  facing_ = 1;
  style_ = 3;
  action_ = ACT_STAND;
  drawOrder_ = FIGHTER_DRAW_ORDER;
  canMove_ = 1;
  canAttack_ = 1;
}

void Fighter::ResetState() {
  facing_ = 0;
  SetAction(ACT_FIGHT_START);
  airborne_ = 0;
  freeFlight_ = 0;
  hitThisFrame_ = 0;
  grabRequest_ = 0;
  secondRequest_ = 0;
  throwRequest_ = 0;
  holdState_ = 0;
  carrying_ = riding_ = mounted_ = mountBonusGiven_ = jointLeader_ = 0;
  partner_ = rushTarget_ = linkedTeammate_ = thrower_ = delegate_ = nullptr;
  timingGauge_ = nullptr;
  heldWeapon_ = nullptr;  // the weapon keeps its own state
  vx_ = vy_ = vz_ = 0;
  dashStepVx_ = dashStepVy_ = 0;
  ax_ = ay_ = dax_ = day_ = 0;
  gravity_ = 0;
  pushX_ = pushY_ = 0;
  capX_ = capY_ = 0;
  stepDx_ = 0;
  attackPhase_ = 0;
  depthReach_ = 0;
  friendlyFireMode_ = 0;
  reactionKind_ = 0;
  damageMode_ = 0;
  hitLevel_ = 0;
  directionMode_ = 0;
  moveHitStop_ = 0;
  hitAll_ = 0;
  guardable_ = 0;
  attackLive_ = 0;
  hittable_ = 0;
  grabKind_ = 0;
  stun_ = 0;
  stunTaken_ = 0;
  reactionAction_ = ACT_BY_RULES;
  comboDamage_ = 0;
  // A timer of 1 runs out on the first control step, which fills the armour
  // of the armour skills.
  comboTimer_ = 1;
  guardCount_ = 0;
  catchWindow_ = 0;
  stylePoseFlag_ = 0;
  sideTapState_ = sidePressRun_ = sideIdleCount_ = 0;
  downTapState_ = upTapState_ = yPressRun_ = yIdleCount_ = 0;
  hitStop_ = 0;
  shake_ = 0;
  running_ = 0;
  jumpsMade_ = 0;
  jumpKind_ = 0;
  throwerStyle_ = 0;
  tossCount_ = 0;
  downTime_ = 0;
  downTimeAdds_ = 0;
  reHitInterval_ = 0;
  chargeLevel_ = 0;
  weaponAttackDelay_ = 0;
  feignPose_ = 0;
  combineCall_ = 0;
  callTimer_ = 0;
  pointsDisplayTimer_ = 0;
  chainCount_ = 0;
  chainDamage_ = 0;
  chainTimer_ = 0;
  armourHits_ = 0;
  armourPoints_ = 0;
  itemsTaken_ = 0;
  specialGauge_ = 0;
  invulnerable_ = 0;
  blink_ = 0;
  controlOn_ = 0;
  invincibilityTimer_ = 0;
  downArmed_ = 1;
  counterCredit_ = 1;
  drawOrder_ = FIGHTER_DRAW_ORDER;
  hitsDealt_ = hitsTaken_ = 0;
  runAttackBalance_ = airAttackBalance_ = 0;
  points_ = pointRemainder_ = pointsThisStep_ = 0;
  runFrames_ = 0;
  action_ = nextAction_ = ACT_FIGHT_START;
  actionParam_ = actionParam2_ = 0;
  frameCounter_ = 0;
  pose_ = 0;
  waterDepth_ = 0;
  std::memset(fightersHit_, 0, sizeof fightersHit_);
  std::memset(weaponsHit_, 0, sizeof weaponsHit_);
  keepHitLists_ = 0;
  partnerLock_ = PartnerLock{};
}

void Fighter::SetPosition(int32_t x, int32_t y) {
  x_ = x;
  y_ = y;
  z_ = -100 * GetFighterGround().GetGroundHeight(x / 100, y / 100);
}

int Fighter::RespawnRandom() {
  FighterGround& ground = GetFighterGround();
  const int32_t rows = ground.GetMapRows();
  const int32_t scrollX = ground.GetScrollX();
  auto usable = [&](int32_t px, int32_t py) {
    return ground.IsCellFree(px / 8, py / 8) && ground.GetGroundHeight(px, py) < GROUND_WALL;
  };
  // The draws come in pairs, x then y, as a replay expects them. A view
  // without free ground would draw for ever, so after a bounded number of
  // pairs the view is searched for its first free cell from the left.
  bool found = false;
  int32_t px = 0, py = 0;
  if (rows > 0) {
    for (int i = 0; i < RESPAWN_DRAW_LIMIT && !found; ++i) {
      px = scrollX + RESPAWN_MARGIN + Random() % RESPAWN_SPAN;
      py = Random() % (rows * 8);
      found = usable(px, py);
    }
    const int32_t firstColumn = (scrollX + RESPAWN_MARGIN) / 8;
    const int32_t lastColumn = (scrollX + RESPAWN_MARGIN + RESPAWN_SPAN - 1) / 8;
    for (int32_t cx = firstColumn; cx <= lastColumn && !found; ++cx) {
      for (int32_t cy = 0; cy < rows && !found; ++cy) {
        px = cx * 8 + 4;
        py = cy * 8 + 4;
        found = usable(px, py);
      }
    }
  }
  if (!found) return 0;  // stays out of play

  // The slot's new fighter starts with nothing in hand.
  if (heldWeapon_) GetFighterServices().DropWeapon(*this);
  ResetState();
  SetAction(ACT_ENTRY_BLINK);
  action_ = nextAction_ = ACT_ENTRY_BLINK;
  frameCounter_ = 0;
  invulnerable_ = 1;
  controlOn_ = 0;
  z_ = -100 * ground.GetGroundHeight(px, py);
  x_ = px * 100;
  y_ = py * 100;
  RefillHp();
  return 1;
}

bool Fighter::EnterVictoryPose() {
  if (action_ == ACT_VICTORY) return true;
  controlOn_ = 0;
  if (!airborne_ && canMove_) {
    nextAction_ = ACT_VICTORY;
    frameCounter_ = 0;
    return true;
  }
  return false;
}

bool Fighter::IsDefeated() const {
  return active_ && (action_ == ACT_KNOCKED_OUT_A || action_ == ACT_KNOCKED_OUT_B || action_ == ACT_OUT);
}

// The status panel takes every name every frame: a plain copy, not a format.
void Fighter::GetName(char* buffer) const {
  const void* end = std::memchr(name_, '\0', FIGHTER_NAME_BYTES - 1);
  const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - name_) : FIGHTER_NAME_BYTES - 1;
  std::memcpy(buffer, name_, n);
  buffer[n] = '\0';
}

void Fighter::SetName(const char* name) {
  std::memset(name_, 0, sizeof name_);
  if (name) std::strncpy(name_, name, FIGHTER_NAME_BYTES - 1);
}
