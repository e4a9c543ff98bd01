// A window's key and focus events as both hosts read them: what they do to
// the keyboard state, and which of them the game is told of. The SDL host
// reads SDL's queue through it, the headless host its script, so that a key
// reaches the game the same way on either.
#pragma once

#include <cstdint>

#include "host/Host.h"
#include "host/KeyboardState.h"

namespace host {

// One event of the window system, in the host's terms.
struct WindowEvent {
  enum class Kind : uint8_t { Close, FocusGained, FocusLost, KeyDown, KeyUp };
  Kind kind = Kind::Close;
  int vk = 0;  // KeyDown, KeyUp: the virtual-key code; 0 for a key the game has no code for
};

// Where a host's pending window events come from.
class WindowEventSource {
 public:
  virtual ~WindowEventSource() = default;
  virtual bool NextWindowEvent(WindowEvent& e) = 0;  // false once none is pending
};

class WindowInput {
 public:
  // Host::PollEvent: reads the source until an event for the game comes.
  // False once the source has none left.
  bool Poll(WindowEventSource& source, Event& out);
  int16_t AsyncKeyState(int vk) { return keyboard_.Query(vk); }
  KeyboardState& Keyboard() { return keyboard_; }

 private:
  KeyboardState keyboard_;
};

}  // namespace host
