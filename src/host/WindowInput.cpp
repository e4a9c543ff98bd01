/*
 * Pulls events from the source until one concerns the game, updating the keyboard state on the
 * way, so a key is already recorded as pressed when its key-down is returned.
 */
#include "host/WindowInput.h"

namespace host {

bool WindowInput::Poll(WindowEventSource& source, Event& out) {
  keyboard_.BeginEventRead();
  WindowEvent e;
  while (source.NextWindowEvent(e)) {
    switch (e.kind) {
      case WindowEvent::Kind::Close:
        out.type = EventType::Close;
        return true;
      case WindowEvent::Kind::FocusGained:
        out.type = EventType::Activate;
        return true;
      case WindowEvent::Kind::FocusLost:
        keyboard_.ReleaseAll();  // key-ups are not seen while unfocused
        out.type = EventType::Deactivate;
        return true;
      case WindowEvent::Kind::KeyDown:
        if (!e.vk) break;
        keyboard_.Press(e.vk);
        out.type = EventType::KeyDown;
        out.vk = e.vk;
        return true;
      case WindowEvent::Kind::KeyUp:
        // A key-up changes only the keyboard state; the loop reads on, as the game gets no event
        // for it.
        if (e.vk) keyboard_.Release(e.vk);
        break;
    }
  }
  return false;
}

}  // namespace host
