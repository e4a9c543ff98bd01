// The Game's pool of effects: sparks, dust and the like, started by the
// battle, the fighters and stage scripts through Game::SpawnEffect. Their
// drawing is not written yet; until then they are records that start and stop.
#pragma once

#include <cstdint>

class Fighter;

// With an owner, x and y are relative to it.
struct EffectDesc {
  int32_t x = 0, y = 0;
  int32_t kind = 0;  // low byte used
  int32_t flip = 0;
  Fighter* owner = nullptr;
};

class Effect {
 public:
  uint8_t GetKind() const { return kind_; }
  void Start(const EffectDesc* desc) {
    desc_ = *desc;
    kind_ = static_cast<uint8_t>(desc->kind);
  }
  void Reset() { kind_ = 0; }
  void Update() {}
  void Draw() {}

 private:
  EffectDesc desc_;
  uint8_t kind_ = 0;
};
