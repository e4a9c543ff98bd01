/*
 * Runs a ring of number popups in which a non-null owner marks a slot as busy. ShowDamagePopup
 * fills a free slot, UpdateDamagePopups ages the busy ones, and drawing works out positions afresh
 * from the owner, so a number follows its fighter. The owner pointer is borrowed and must stay
 * valid until the popup ends or is reset.
 */
#include "battle/DamagePopup.h"

#include <cstdio>

#include "battle/Battle.h"
#include "data/Stage.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t DIGIT_WIDTH = 8;
constexpr int32_t SCREEN_WIDTH_PX = 320;

}  // namespace

void DamagePopup::Start(uint16_t value, Fighter* owner) {
  value_ = value;
  owner_ = owner;
  frames_ = 0;
}

void DamagePopup::Update() {
  if (!owner_) return;
  ++frames_;
  // Reset alone leaves the cursor where it is; only a popup that runs its full life moves it on.
  if (frames_ >= POPUP_LIFE) {
    Reset();
    AdvancePopupCursor();
  }
}

void DamagePopup::Reset() {
  value_ = 0;
  frames_ = 0;
  owner_ = nullptr;
}

int32_t DamagePopup::GetDigits(const Game& g, PopupDigit* out) const {
  if (!owner_ || !out) return 0;
  char text[8];
  const int32_t n = std::snprintf(text, sizeof text, "%2d", static_cast<int>(value_));
  ScreenPoint s;
  owner_->GetScreenPos(g, &s);
  int32_t x = s.x - 12;
  // Keeps the whole number on screen: five digits take 40 pixels, so x stops at 280.
  if (x + DIGIT_WIDTH * n > SCREEN_WIDTH_PX) x = SCREEN_WIDTH_PX - DIGIT_WIDTH * n;
  if (x < 0) x = 0;
  // Rises one pixel every two steps, 12 by the last step shown.
  int32_t y = s.y - 32 - frames_ / 2;
  if (y < 0) y = 0;
  int32_t count = 0;
  for (int32_t i = 0; i < n && count < POPUP_MAX_DIGITS; ++i) {
    // A value of 7 prints as " 7", so its digit lands 8 pixels right of x.
    if (text[i] == ' ') continue;
    out[count++] = PopupDigit{text[i] - '0', x + DIGIT_WIDTH * i, y};
  }
  return count;
}

void DamagePopup::Draw(const Game& g) {
  PopupDigit digits[POPUP_MAX_DIGITS];
  const int32_t n = GetDigits(g, digits);
  for (int32_t i = 0; i < n; ++i) {
    DrawPatInfo info;
    info.PatNum = g_DamageFontPat + digits[i].digit;
    info.x = digits[i].x;
    info.y = digits[i].y;
    g_Screen.DrawPat(info);
  }
}

void ShowDamagePopup(uint16_t value, Fighter* owner) {
  if (!g_PutDamage || !owner) return;
  const int32_t cursor = g_Battle.popupCursor;
  for (int32_t k = 0; k < POPUP_COUNT; ++k) {
    // The search wraps: from cursor 30, k 3 looks at slot 1.
    DamagePopup& p = g_Battle.damagePopups[(cursor + k) % POPUP_COUNT];
    if (!p.IsActive()) {
      p.Start(value, owner);
      return;
    }
  }
}

void AdvancePopupCursor() { g_Battle.popupCursor = (g_Battle.popupCursor + 1) % POPUP_COUNT; }

void ResetDamagePopups() {
  g_Battle.popupCursor = 0;
  for (DamagePopup& p : g_Battle.damagePopups) p.Reset();
}

void UpdateDamagePopups() {
  const int32_t first = g_Battle.popupCursor;
  for (int32_t k = 0; k < POPUP_COUNT; ++k) g_Battle.damagePopups[(first + k) % POPUP_COUNT].Update();
}

void DrawDamagePopups(const Game& g) {
  for (DamagePopup& p : g_Battle.damagePopups) p.Draw(g);
}
