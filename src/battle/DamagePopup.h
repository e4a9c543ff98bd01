// The damage numbers: the hit points a fighter just lost, rising over its
// head for 25 battle steps. The battle's 32 are handed out from a cursor that
// moves on each time one ends.
#pragma once

#include <cstdint>

class Fighter;
class Game;

constexpr int32_t POPUP_COUNT = 32;
constexpr int32_t POPUP_LIFE = 25;
constexpr int32_t POPUP_MAX_DIGITS = 5;  // a u16

// One digit cell of a popup on the screen.
struct PopupDigit {
  int32_t digit = 0;
  int32_t x = 0, y = 0;
};

class DamagePopup {
 public:
  DamagePopup() = default;

  void Start(uint16_t value, Fighter* owner);
  void Update();
  void Draw(const Game& g);
  void Reset();
  // The digits this frame shows, left to right; a single digit keeps the
  // blank of a two-wide field before it. Returns how many.
  int32_t GetDigits(const Game& g, PopupDigit* out) const;

  int IsActive() const { return owner_ != nullptr; }
  uint16_t GetValue() const { return value_; }
  int32_t GetFrames() const { return frames_; }
  Fighter* GetOwner() const { return owner_; }

 private:
  uint16_t value_ = 0;
  int32_t frames_ = 0;
  Fighter* owner_ = nullptr;
};

// Shows `value` over `owner` in the first free popup from the cursor on;
// nothing while damage display is switched off or all 32 are busy.
void ShowDamagePopup(uint16_t value, Fighter* owner);
void AdvancePopupCursor();
void ResetDamagePopups();
// One step of all 32, oldest first: from the cursor as it stood before the
// step, since popups that end move it on.
void UpdateDamagePopups();
void DrawDamagePopups(const Game& g);
