#include "fighter/FighterServices.h"

#include "data/SystemResources.h"
#include "fighter/Fighter.h"

namespace {

FighterServices g_DefaultServices;
FighterServices* g_Services = nullptr;

}  // namespace

FighterServices& GetFighterServices() { return g_Services ? *g_Services : g_DefaultServices; }
void SetFighterServices(FighterServices* services) { g_Services = services; }

void FighterServices::PlaySound(int entry) { PlaySystemSound(entry); }

int32_t FighterServices::GetHeldWeaponKind(const Fighter& f) { return f.HoldsWeapon() ? 0 : -1; }

void FighterServices::DrawHeldWeapon(Fighter&, const GraphicFrame&) {}

void FighterServices::StartBlackout(int32_t, Fighter&) {}

void FighterServices::NoteFighterBackInPlay(Fighter&) {}

void FighterServices::RespawnOrRetire(Fighter& f) {
  f.SetAction(ACT_OUT);
  f.SetNextAction(ACT_OUT);
  f.SetControlOn(0);
}

void FighterServices::ApplyTrap(Fighter&, const TrapRecord&) {}

void FighterServices::FallIntoWarp(Fighter&) {}

void FighterServices::TakeDamage(Fighter& f, int32_t amount, Fighter*, int) {
  const int32_t hp = f.GetHp() - amount;
  f.SetHp(static_cast<uint16_t>(hp < 0 ? 0 : hp));
}

Fighter* FighterServices::FindFighterUnderFeet(Fighter&) { return nullptr; }

void FighterServices::DropWeapon(Fighter& f) { f.DropWeapon(); }

void FighterServices::TakeWeaponMomentum(Weapon&, int32_t& vx, int32_t& vy) { vx = vy = 0; }
void FighterServices::HoldWeapon(Weapon&, Fighter&) {}
void FighterServices::LetGoOfWeapon(Weapon&) {}

void FighterServices::CarryRider(Fighter& carrier, Fighter& rider) {
  carrier.SetCarrying(1);
  carrier.SetPartner(&rider);
}

void FighterServices::EndRiding(Fighter& rider) {
  rider.SetRiding(0);
  rider.SetPartner(nullptr);
}

void FighterServices::DropRider(Fighter& carrier) {
  carrier.SetCarrying(0);
  carrier.SetPartner(nullptr);
}

void FighterServices::EndMount(Fighter& f) {
  f.SetMounted(0);
  f.SetPartner(nullptr);
}

void FighterServices::EndMounted(Fighter& f) { f.SetPartner(nullptr); }

void FighterServices::ReleaseGrab(Fighter& f) { f.SetPartner(nullptr); }

void FighterServices::ReleaseHeld(Fighter& f) { f.SetPartner(nullptr); }
