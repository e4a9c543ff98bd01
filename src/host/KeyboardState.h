// Per-key state in the manner of GetAsyncKeyState: a held bit and a bit that
// says the key went down since the last query of that key. Both hosts feed it
// from their window's key events (through WindowInput); the game queries it
// through Host::AsyncKeyState.
//
// A key that goes down and up again before the game has looked (a quick tap,
// or a key-sending tool's) still reads as held until the game's next reading
// of its input has seen it: the reading after the events that brought it, or,
// when no reading comes between, the first one after that. A change of screen
// drops it (DropTaps), so that it acts on none but the screen it was made on.
#pragma once

#include <array>
#include <cstdint>

namespace host {

class KeyboardState {
 public:
  static constexpr int KEY_COUNT = 256;

  void Press(int vk);
  void Release(int vk);
  void ReleaseAll();  // focus lost: no key stays held
  // The host is about to read its pending events: a tapped key that a query
  // has seen since it went down stops reading as held. Within one pass of
  // events nothing is queried, so calling this before every event read is the
  // same as calling it once per pass.
  void BeginEventRead();
  // Every kept tap forgotten, and its press with it: the key reads as up
  // and not pressed. Keys really held are untouched.
  void DropTaps();
  int16_t Query(int vk);
  bool IsHeld(int vk) const;  // as Query's held bit, without touching the pressed bit

 private:
  void Set(int vk, bool down);
  std::array<uint8_t, KEY_COUNT> held_{};
  std::array<uint8_t, KEY_COUNT> pressed_{};  // down since the last query
  std::array<uint8_t, KEY_COUNT> tapped_{};   // up again, but reads as held until seen
  int tappedCount_ = 0;
};

}  // namespace host
