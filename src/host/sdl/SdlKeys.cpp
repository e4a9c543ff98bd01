// SDL scancodes to Windows virtual-key codes. SDL numbers its scancodes by the
// USB HID usage of the key's position, so the shared table does the work.
#include "host/VirtualKeys.h"
#include "host/sdl/SdlHost.h"

namespace host {

static_assert(SDL_SCANCODE_A == 4 && SDL_SCANCODE_0 == 39 && SDL_SCANCODE_RETURN == 40);
static_assert(SDL_SCANCODE_F1 == 58 && SDL_SCANCODE_F13 == 104 && SDL_SCANCODE_KP_1 == 89);
static_assert(SDL_SCANCODE_NONUSHASH == 50 && SDL_SCANCODE_NONUSBACKSLASH == 100);
static_assert(SDL_SCANCODE_LCTRL == 224 && SDL_SCANCODE_RGUI == 231 && SDL_SCANCODE_APPLICATION == 101);

int VirtualKeyFromScancode(SDL_Scancode sc) { return VirtualKeyFromUsbUsage(static_cast<int>(sc)); }

}  // namespace host
