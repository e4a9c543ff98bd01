// Per-key state in the manner of GetAsyncKeyState: a held bit and a bit that
// says the key went down since the last query of that key. Both hosts feed it
// from their key events; the game queries it through Host::AsyncKeyState.
#pragma once

#include <array>
#include <cstdint>

namespace host {

class KeyboardState {
 public:
  static constexpr int kKeys = 256;

  void Press(int vk);
  void Release(int vk);
  void ReleaseAll();  // focus lost: no key stays held
  int16_t Query(int vk);
  bool IsHeld(int vk) const;

 private:
  void Set(int vk, bool down);
  std::array<uint8_t, kKeys> held_{};
  std::array<uint8_t, kKeys> pressed_{};
};

}  // namespace host
