// The Game's pool of 32 effects: a new effect takes the first free one.
#include <gtest/gtest.h>

#include <memory>

#include "game/Game.h"

namespace {

int Busy(const Game& g) {
  int n = 0;
  for (const Effect& e : g.effects) n += e.GetKind() != 0;
  return n;
}

TEST(EffectPool, SpawnTakesTheFirstFreeEffectAndNothingWhenAllAreBusy) {
  auto g = std::make_unique<Game>();
  EffectDesc desc;
  desc.kind = 0x105;  // the low byte is the kind
  g->SpawnEffect(&desc);
  EXPECT_EQ(g->effects[0].GetKind(), 5);
  EXPECT_EQ(Busy(*g), 1);

  g->effects[0].Reset();
  desc.kind = 7;
  g->SpawnEffect(&desc);
  desc.kind = 8;
  g->SpawnEffect(&desc);
  EXPECT_EQ(g->effects[0].GetKind(), 7);  // the freed one first
  EXPECT_EQ(g->effects[1].GetKind(), 8);

  for (int i = 2; i < 32; ++i) g->SpawnEffect(&desc);
  ASSERT_EQ(Busy(*g), 32);
  desc.kind = 9;
  g->SpawnEffect(&desc);
  for (const Effect& e : g->effects) EXPECT_NE(e.GetKind(), 9);

  g->SpawnEffect(nullptr);
  EXPECT_EQ(Busy(*g), 32);
  g->ResetEffects();
  EXPECT_EQ(Busy(*g), 0);
}

}  // namespace
