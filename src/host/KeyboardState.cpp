#include "host/KeyboardState.h"

#include "host/VirtualKeys.h"

namespace host {

namespace {
// The generic Shift, Ctrl and Alt codes stand for either of their two keys.
int GenericOf(int vk) {
  switch (vk) {
    case VK_LSHIFT: case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL: case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU: case VK_RMENU: return VK_MENU;
    default: return 0;
  }
}
}  // namespace

void KeyboardState::Set(int vk, bool down) {
  if (vk <= 0 || vk >= KEY_COUNT) return;
  if (down && !held_[vk]) pressed_[vk] = 1;
  // Released before any query saw it down: it stays held for the next one.
  if (!down && held_[vk] && pressed_[vk] && !tapped_[vk]) {
    tapped_[vk] = 1;
    ++tappedCount_;
  }
  held_[vk] = down ? 1 : 0;
}

void KeyboardState::Press(int vk) {
  Set(vk, true);
  if (int g = GenericOf(vk)) Set(g, true);
}

void KeyboardState::Release(int vk) {
  Set(vk, false);
  if (int g = GenericOf(vk)) {
    // The generic code stays held while the other side's key is still down.
    int a = 0, b = 0;
    if (g == VK_SHIFT) { a = VK_LSHIFT; b = VK_RSHIFT; }
    if (g == VK_CONTROL) { a = VK_LCONTROL; b = VK_RCONTROL; }
    if (g == VK_MENU) { a = VK_LMENU; b = VK_RMENU; }
    Set(g, held_[a] || held_[b]);
  }
}

void KeyboardState::ReleaseAll() {
  held_.fill(0);
  tapped_.fill(0);
  tappedCount_ = 0;
}

void KeyboardState::BeginEventRead() {
  if (tappedCount_ == 0) return;
  for (int vk = 1; vk < KEY_COUNT; ++vk) {
    if (tapped_[vk] && !pressed_[vk]) {
      tapped_[vk] = 0;
      --tappedCount_;
    }
  }
}

void KeyboardState::DropTaps() {
  if (tappedCount_ == 0) return;
  for (int vk = 1; vk < KEY_COUNT; ++vk) {
    if (tapped_[vk]) pressed_[vk] = 0;
    tapped_[vk] = 0;
  }
  tappedCount_ = 0;
}

int16_t KeyboardState::Query(int vk) {
  if (vk <= 0 || vk >= KEY_COUNT) return 0;
  int16_t result = static_cast<int16_t>((IsHeld(vk) ? 0x8000 : 0) | (pressed_[vk] ? 1 : 0));
  pressed_[vk] = 0;
  return result;
}

bool KeyboardState::IsHeld(int vk) const { return vk > 0 && vk < KEY_COUNT && (held_[vk] || tapped_[vk]); }

}  // namespace host
