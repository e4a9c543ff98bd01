// The battle's pooled objects: weapons, floor items, damage numbers and
// timing gauges, each in its own header.
#pragma once

#include "battle/DamagePopup.h"
#include "battle/FloorItem.h"
#include "battle/TimingGauge.h"
#include "battle/Weapon.h"
