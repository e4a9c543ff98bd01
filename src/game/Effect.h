// The Game's pool of effects: sparkles, the word banners over a fighter who
// took a floor item, the glow and star of the special moves, the throw sprite
// and the water splash. Fighters, weapons and stage scripts start them through
// Game::SpawnEffect; the battle step and the demo scene step and draw all 32.
#pragma once

#include <cstdint>

#include "data/Stage.h"

class Fighter;
class Game;

constexpr int32_t EFFECT_KIND_COUNT = 20;  // kinds 1 to 20; 0 is a free slot
constexpr int32_t EFFECT_SHEET_PATTERNS = 28;
constexpr int32_t EFFECT_MAX_SPRITES = 16;  // the most one effect draws in a frame

// Kinds by what they show.
enum EffectKind : uint8_t {
  EFFECT_NONE = 0,  // a free slot: started with it, nothing shows
  EFFECT_SPARKLE = 1,
  // The word banners over a fighter, by what they announce.
  EFFECT_BANNER_DEFENCE_UP = 2,
  EFFECT_BANNER_SPEED_UP = 3,
  EFFECT_BANNER_SPEED_DOWN_KICK_UP = 4,  // two rows: the kick's banner above
  EFFECT_BANNER_KICK_UP = 5,
  EFFECT_BANNER_PUNCH_UP = 6,
  EFFECT_BANNER_THROW_UP = 7,
  EFFECT_BANNER_HP_UP = 8,
  EFFECT_BANNER_HP_DOWN = 9,
  EFFECT_BANNER_INVINCIBLE = 10,
  EFFECT_BANNER_WEAPON_UP = 11,
  EFFECT_BANNER_WEAPON_THROW_UP = 12,
  EFFECT_BANNER_ATTACKS_UP = 13,
  EFFECT_BANNER_JUMP_UP = 14,
  EFFECT_BANNER_ALL_UP = 15,
  EFFECT_BANNER_ALL_DOWN = 16,
  EFFECT_BANNER_FIRST = EFFECT_BANNER_DEFENCE_UP,
  EFFECT_BANNER_LAST = EFFECT_BANNER_ALL_DOWN,
  EFFECT_GLOW = 17,
  EFFECT_THROW = 18,
  EFFECT_SUPER_STAR = 19,
  EFFECT_SPLASH = 20,
};
// A banner starts this far above its owner's screen position.
constexpr int32_t EFFECT_BANNER_OFFSET_Y = -24;

// The fighter action the glow belongs to: it goes out when its owner leaves it.
constexpr int32_t EFFECT_GLOW_ACTION = 96;

// With an owner, x and y are relative to its screen position; without one x
// is a world x and y a screen y.
struct EffectDesc {
  int32_t x = 0, y = 0;
  int32_t kind = 0;  // low byte used
  int32_t flip = 0;
  Fighter* owner = nullptr;
};

// One pattern draw of an effect: the pattern numbered within the effect sheet.
struct EffectSprite {
  int32_t pattern = 0;
  int32_t x = 0, y = 0;
  int32_t mirrorX = 0, mirrorY = 0;
};

// The fighters live above this layer: the program hands in how to read an
// owner's action at start-up (the owner's screen position comes from the
// stage). Without it a glow goes out at once.
using EffectOwnerAction = int32_t (*)(const Fighter& owner);
void SetEffectOwnerAction(EffectOwnerAction action);

class Effect {
 public:
  Effect() = default;

  // Kinds 0 and above 20 leave the effect free: nothing would ever end them.
  void Start(const EffectDesc* desc);
  void Update();
  void Draw(Game& g);
  void Reset();

  // The draws of this frame, at most EFFECT_MAX_SPRITES; 0 when free or hidden.
  // `frameCount` is the program's presented-frame counter (the late splash
  // drops blink with it).
  int32_t GetSprites(Game& g, EffectSprite* out, uint32_t frameCount) const;

  uint8_t GetKind() const { return kind_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetFlip() const { return flip_; }
  int32_t GetFrames() const { return frames_; }
  int32_t GetSprite() const { return sprite_; }
  int32_t IsHidden() const { return hidden_; }
  Fighter* GetOwner() const { return owner_; }

 private:
  ScreenPoint Anchor(Game& g) const;

  int32_t x_ = 0, y_ = 0;
  int32_t frames_ = 0;
  Fighter* owner_ = nullptr;
  uint8_t kind_ = 0;
  int32_t sprite_ = 0;
  int32_t flip_ = 0;
  int32_t hidden_ = 0;
};
