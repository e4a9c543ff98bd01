/*
 * Answers the fighter engine's requests while no battle has installed services of its own. Sounds,
 * cell breaking, warp lookups, damage and weapon drops go on to the system sounds, the Game's
 * stage or the fighter itself; the rest do nothing or give a neutral answer. GetFighterServices
 * hands out one shared default object until SetFighterServices puts another in its place.
 * PlayEffectSound sends system sounds through the virtual PlaySound, so replacing that method
 * redirects those effects too.
 */
#include "fighter/FighterServices.h"

#include "data/Stage.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"

namespace {

FighterServices g_DefaultServices;
FighterServices* g_Services = nullptr;

}  // namespace

FighterServices& GetFighterServices() { return g_Services ? *g_Services : g_DefaultServices; }
// The pointer is kept, not owned: the object must outlive its use here or be taken out with null
// first.
void SetFighterServices(FighterServices* services) { g_Services = services; }

void FighterServices::PlaySound(int entry) { PlaySystemSound(entry); }

int32_t FighterServices::PlaySoundOn(int entry, int32_t channel) { return PlaySystemSound(entry, channel); }

int32_t FighterServices::GetHeldWeaponKind(const Fighter& f) { return f.HoldsWeapon() ? 0 : -1; }

void FighterServices::DrawHeldWeapon(Fighter&, const GraphicFrame&) {}

void FighterServices::StartBlackout(int32_t, Fighter&) {}

void FighterServices::NoteFighterBackInPlay(Fighter&) {}

void FighterServices::NoteFighterKnockedOut(Fighter&) {}

void FighterServices::FallIntoWarp(Fighter& f) { f.FallIntoWarp(); }

void FighterServices::BreakMapCells(int32_t column, int32_t row) { g_Game.stage.BreakCellRun(column, row); }

void FighterServices::TakeDamage(Fighter& f, int32_t amount, Fighter* attacker, int show) {
  f.TakeDamage(amount, attacker, show);
}

Fighter* FighterServices::FindFighterUnderFeet(Fighter&) { return nullptr; }

void FighterServices::DropWeapon(Fighter& f) { f.DropWeapon(); }

// Both outputs are written, so a caller may pass variables it has not set.
void FighterServices::TakeWeaponMomentum(Weapon&, int32_t& vx, int32_t& vy) { vx = vy = 0; }
void FighterServices::HoldWeapon(Weapon&, Fighter&) {}
void FighterServices::LetGoOfWeapon(Weapon&) {}

void FighterServices::ShowDamagePopup(uint16_t, Fighter&) {}

uint8_t FighterServices::GetItemKind(const ItemSlot&) { return 0; }

int32_t FighterServices::GetItemAge(const ItemSlot&) { return 0; }

void FighterServices::ConsumeItem(ItemSlot&) {}

void FighterServices::ReviveRandomTeammate(Fighter&) {}

TimingGauge* FighterServices::AcquireTimingGauge(Fighter&, int8_t) { return nullptr; }

bool FighterServices::IsTimingInWindow(const Fighter&) { return false; }

void FighterServices::CommandWeapons(int32_t, Fighter&) {}

Fighter* FighterServices::PickRandomOpponentExcept(Fighter&, const uint8_t*) { return nullptr; }

void FighterServices::PlayEffectSound(int32_t source, int32_t index) {
  // A system index outside the table plays nothing, and so does a source other than 0 or 1.
  if (source == 0 && index >= 0 && index < SYSTEM_SOUND_COUNT) PlaySound(index);
  else if (source == 1) g_Game.stage.PlaySound(index, 100, 100, 0);
}

const WarpExit* FighterServices::FindStageWarp(Fighter& f) {
  // Division rounds towards zero, so x = -1 would land in cell 0 and could find a warp there;
  // negative positions are turned away first.
  if (f.GetX() < 0 || f.GetY() < 0) return nullptr;
  return g_Game.stage.FindWarp(f.GetX() / WORLD_CELL, f.GetY() / WORLD_CELL);
}

void FighterServices::ConsiderAttacker(Fighter&, Fighter*) {}

bool FighterServices::HasMultiMemberTeam(Fighter&) { return false; }

void FighterServices::SpawnItemSlot(int32_t, int32_t, int32_t, int32_t) {}

int32_t FighterServices::PickOpenDirectionNear(Fighter&) { return 0; }
