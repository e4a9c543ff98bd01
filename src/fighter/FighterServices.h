// What the fighter's actions, drawing and physics ask of the layers above the
// fighter engine: the battle's weapons, its world queries and the moves that
// link two fighters. The battle installs its own at start-up; until it does,
// the defaults below answer as a stage without a battle around it would.
#pragma once

#include <cstdint>

class Fighter;
class GraphicFrame;
class ItemSlot;
class TimingGauge;
struct WarpExit;

class Weapon;

// Weapon classes of the held weapon as the basic actions tell them apart.
enum HeldWeaponClass : uint8_t {
  HELD_NONE = 0,
  HELD_HEAVY,  // a kind of WEAPON_CLASS_HEAVY
  HELD_BALL,
  HELD_OTHER,
};

class FighterServices {
 public:
  virtual ~FighterServices() = default;

  // A system sound entry on the first free channel at 100 %.
  virtual void PlaySound(int entry);
  // The same on `channel` (-1: the first free one), so that a sound repeated
  // by one fighter stays on one channel. The channel it plays on, or -1 when
  // nothing played.
  virtual int32_t PlaySoundOn(int entry, int32_t channel);
  // The kind of the weapon the fighter holds, -1 without one. The default
  // knows no weapon records and answers 0 for any held one.
  virtual int32_t GetHeldWeaponKind(const Fighter& f);
  // Puts the held weapon at the hand of `frame` and draws it.
  virtual void DrawHeldWeapon(Fighter& f, const GraphicFrame& frame);
  // The screen goes dark for `frames` around a super move of `f`.
  virtual void StartBlackout(int32_t frames, Fighter& f);
  // An entry blink has begun: the fighter counts as in play again.
  virtual void NoteFighterBackInPlay(Fighter& f);
  // The first frame out of play (action 80): the team's count and the place.
  virtual void NoteFighterKnockedOut(Fighter& f);

  // ---- what the physics hands on -------------------------------------------------
  virtual void FallIntoWarp(Fighter& f);
  // A trap of a breaking run went off at this cell. The default breaks the
  // stage's run; the battle also rebuilds its brains' grids and flashes.
  virtual void BreakMapCells(int32_t column, int32_t row);
  // The defaults of these three are the fighter's own operations.
  virtual void TakeDamage(Fighter& f, int32_t amount, Fighter* attacker, int show);
  // Another fighter in play whose head lies under f's feet, or null.
  virtual Fighter* FindFighterUnderFeet(Fighter& f);
  // A trap or a link broken by a forced reaction lets the held weapon go.
  virtual void DropWeapon(Fighter& f);
  // The weapon side of taking, holding and letting go (the battle's weapons).
  // Its motion folded into whole units, reported for the taker's momentum;
  // the default knows no weapon and reports none.
  virtual void TakeWeaponMomentum(Weapon& w, int32_t& vx, int32_t& vy);
  virtual void HoldWeapon(Weapon& w, Fighter& holder);
  virtual void LetGoOfWeapon(Weapon& w);

  // ---- floor items, damage numbers and the joint gauge ------------------------------
  // The defaults are a battle without those pools: nothing is shown or
  // dropped, an item reads as kind 0 and no gauge is ever handed out.
  virtual void ShowDamagePopup(uint16_t value, Fighter& owner);
  virtual uint8_t GetItemKind(const ItemSlot& item);
  virtual int32_t GetItemAge(const ItemSlot& item);
  virtual void ConsumeItem(ItemSlot& item);
  // Floor item 21: a knocked-out teammate of f comes back.
  virtual void ReviveRandomTeammate(Fighter& f);
  virtual TimingGauge* AcquireTimingGauge(Fighter& owner, int8_t step);
  // The fighter's own gauge shows its marker inside the window.
  virtual bool IsTimingInWindow(const Fighter& f);

  // ---- what a contact, a reaction and the leaving of play hand on ----------------
  // The defaults answer as a stage without a battle around it: no weapons
  // to command, no opponents to pick, no damage numbers, no items, no brains.
  // Weapon command 2 lets go of every weapon `f` lifted.
  virtual void CommandWeapons(int32_t command, Fighter& f);
  // A random opponent of `f` whose slot's entry in `exclude` (eight bytes)
  // is 0, or null.
  virtual Fighter* PickRandomOpponentExcept(Fighter& f, const uint8_t* exclude);
  // A sound of the system table (source 0) or of the stage's sound bank.
  virtual void PlayEffectSound(int32_t source, int32_t index);
  // The exit of the warp under `f`, or null. The default asks the Game's stage.
  virtual const WarpExit* FindStageWarp(Fighter& f);
  // A computer victim's brain notes who struck it.
  virtual void ConsiderAttacker(Fighter& victim, Fighter* attacker);
  virtual bool HasMultiMemberTeam(Fighter& f);
  // A floor item of `kind` at pixel x, y on ground height `h`.
  virtual void SpawnItemSlot(int32_t x, int32_t y, int32_t h, int32_t kind);
  // A computer fighter's roll direction off the floor: 0 none, 1 up, then
  // clockwise to 8 up-left.
  virtual int32_t PickOpenDirectionNear(Fighter& f);
};

FighterServices& GetFighterServices();
// Null puts the defaults back.
void SetFighterServices(FighterServices* services);
