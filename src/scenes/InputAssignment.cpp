// Scene 7, the input assignment. The state is the Game's: the key maps, and
// the scene's record (the step, the selected player, the first player
// shown, the device offered, and each player's next input slot and capture
// latch).
#include "scenes/InputAssignment.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "host/Host.h"
#include "host/VirtualKeys.h"
#include "modes/SceneKit.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "scenes/FrontEndScenes.h"

namespace {

constexpr int32_t LAST_FIRST_PLAYER = PLAYER_COUNT - KEY_CONFIG_COLUMNS;

const char* const SLOT_LABELS[INPUT_COUNT] = {"    UP", "  DOWN", "  LEFT", " RIGHT", "     A", "     B",
                                              "     C", "   A+B", "   A+C", "SELECT", " START"};
const char* const DIRECTION_GLYPHS[4] = {"UP", "DO", "LE", "RI"};  // map codes -1 to -4

const char* const HELP[3] = {
    "せっていを　へんこうする　プレイヤーを　えらんでください",
    "しようする　デバイスを　えらんでください",
    "しようする　ボタンを　おしてください",
};

int32_t& Selected(Game& g) { return g.inputAssignment.selected; }
int32_t& FirstShown(Game& g) { return g.inputAssignment.firstShown; }
int32_t& Choice(Game& g) { return g.inputAssignment.deviceChoice; }
uint8_t* CaptureLatches(Game& g) { return g.inputAssignment.captureLatch; }

// The rows of the inputs, in three groups under "DEVICE" at y 32, 18 pixels
// apart, so that the last row ends above the window's bottom edge at 176.
int32_t SlotY(int32_t s) {
  if (s < 4) return 50 + 10 * s;
  if (s < 9) return 98 + 10 * (s - 4);
  return 156 + 10 * (s - 9);
}

int32_t Length(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

bool JoystickThere(int32_t n) { return n >= 0 && host::Current().JoystickPresent(n); }

// The selected player's joystick has gone: the pad falls back to that
// player's keyboard with the keys the Game holds for it, so that it answers
// again; the inputs captured so far stay in the joystick map.
bool FallBackWhenUnplugged(Game& g, int32_t player) {
  InputPad& pad = g_Pads[player];
  if (!pad.IsJoystick() || JoystickThere(pad.DeviceIndex())) return false;
  pad.Init(-1 - player);
  for (int s = 0; s < INPUT_COUNT; ++s) {
    pad.SetKey(s, g.controls.keyMaps[player][s]);
    pad.SetJoyMap(s, g.controls.joystickMaps[player][s]);
  }
  CaptureLatches(g)[player] = 0;
  return true;
}

void ChoosePlayer(Game& g, bool& leaving) {
  const PadKeys keys = ReadPadKeys(0);
  const int h = keys.dx;
  const int32_t before = Selected(g);
  const int32_t player = std::clamp(before + h, 0, PLAYER_COUNT - 1);
  if (player != before) {
    Selected(g) = player;
    if (player < FirstShown(g) || player >= FirstShown(g) + KEY_CONFIG_COLUMNS)
      FirstShown(g) = std::clamp(FirstShown(g) + h, 0, LAST_FIRST_PLAYER);
    PlaySystemSound(SND_CURSOUR);
  }
  if (keys.a) {
    g.inputAssignment.step = KEY_CONFIG_CHOOSE_DEVICE;
    const uint8_t device = g_Pads[player].GetDeviceNumber();
    Choice(g) = device == 0 ? -1 : device - 1;
    PlaySystemSound(SND_CLICK);
  } else if (keys.b) {
    g.RequestScene(SCENE_OPTIONS);
    leaving = true;
  }
}

void ChooseDevice(Game& g) {
  const int32_t player = Selected(g);
  if (FallBackWhenUnplugged(g, player)) Choice(g) = -1 - player;
  const PadKeys keys = ReadPadKeys(player);
  if (keys.dx != 0) {
    Choice(g) = StepDeviceChoice(Choice(g), keys.dx, player);
    PlaySystemSound(SND_CURSOUR);
    return;
  }
  if (keys.a) {
    g_Pads[player].Init(Choice(g));
    g.inputAssignment.step = KEY_CONFIG_CAPTURE;
    CaptureLatches(g)[player] = 2;
    g.inputAssignment.nextInput[player] = 0;
    std::fill_n(g_KeyLatch, KEY_LATCH_COUNT, uint8_t{2});
    PlaySystemSound(SND_CLICK);
  } else if (keys.b) {
    g.inputAssignment.step = KEY_CONFIG_CHOOSE_PLAYER;
  }
}

// A value captured for one of a player's inputs that another of its inputs
// holds trades places with the first one's old value: no two inputs share
// one, so that decide and back always stay apart. The pad's map is the one
// in force, shown and read; the Game's follows it.
template <typename Value, typename Get, typename Set>
void TakeForSlot(int32_t slot, Value value, Get get, Set set) {
  for (int32_t other = 0; other < INPUT_COUNT; ++other)
    if (other != slot && get(other) == value) {
      set(other, get(slot));
      break;
    }
  set(slot, value);
}

void CaptureKey(Game& g, int32_t player) {
  uint8_t& latch = CaptureLatches(g)[player];
  const uint8_t key = ScanCapturedKey(g_KeyLatch);
  latch = key > 0 ? CountLatchUp(latch) : 0;
  uint16_t& slot = g.inputAssignment.nextInput[player];
  if (latch != 1 || slot >= INPUT_COUNT) return;
  InputPad& pad = g_Pads[player];
  TakeForSlot(
      slot, key, [&](int32_t s) { return pad.GetKey(s); },
      [&](int32_t s, uint8_t k) {
        pad.SetKey(s, k);
        g.controls.keyMaps[player][s] = k;
      });
  ++slot;
  PlaySystemSound(SND_CLICK);
}

void CaptureJoystick(Game& g, int32_t player) {
  InputPad& pad = g_Pads[player];
  uint8_t& latch = CaptureLatches(g)[player];
  int8_t code = 0;
  const bool held = FirstHeldJoystickInput(pad, code);
  latch = held || latch == 2 ? CountLatchUp(latch) : 0;
  uint16_t& slot = g.inputAssignment.nextInput[player];
  if (latch != 1 || slot >= INPUT_COUNT) return;
  TakeForSlot(
      slot, code, [&](int32_t s) { return pad.GetJoyMap(s); },
      [&](int32_t s, int8_t c) {
        pad.SetJoyMap(s, c);
        g.controls.joystickMaps[player][s] = c;
      });
  ++slot;
  PlaySystemSound(SND_CLICK);
}

// The capture reads no pad: a pad's keys are what is being changed, and an
// input counts as it is let go (a key) or as it is first held (a joystick
// input), where a pad fires as it is pressed and again while held.
void Capture(Game& g) {
  const int32_t player = Selected(g);
  if (FallBackWhenUnplugged(g, player)) {
    g.inputAssignment.step = KEY_CONFIG_CHOOSE_PLAYER;
    return;
  }
  if (g_Pads[player].IsJoystick()) CaptureJoystick(g, player);
  else CaptureKey(g, player);
}

void DrawColumn(Game& g, int32_t player, int32_t cx) {
  const InputPad& pad = g_Pads[player];
  const bool selected = player == Selected(g);
  char text[16];
  std::snprintf(text, sizeof text, "%dP", player + 1);
  DrawAsciiText(cx - 8, 16, text, 0, -1);
  if (g.inputAssignment.step == KEY_CONFIG_CHOOSE_PLAYER && selected) DrawText(cx - 20, 16, ">>", 0, -1);

  int32_t device = pad.GetDeviceNumber();
  if (g.inputAssignment.step == KEY_CONFIG_CHOOSE_DEVICE && selected) device = Choice(g) < 0 ? 0 : Choice(g) + 1;
  if (device == 0) std::snprintf(text, sizeof text, "KB");
  else std::snprintf(text, sizeof text, "JS%d", device);
  DrawAsciiText(cx - 4 * Length(text), 32, text, 0, -1);
  if (g.inputAssignment.step == KEY_CONFIG_CHOOSE_DEVICE && selected) DrawText(cx - 22, 32, ">>", 0, -1);

  for (int32_t s = 0; s < INPUT_COUNT; ++s) {
    const int32_t y = SlotY(s);
    if (pad.IsJoystick()) {
      const int8_t code = pad.GetJoyMap(s);
      if (code < 0 && code >= JOY_AXIS_RIGHT) {
        const char* glyph = DIRECTION_GLYPHS[-code - 1];
        DrawText(cx - 2 * Length(glyph), y, glyph, 0, -1);
      } else {
        std::snprintf(text, sizeof text, "%d", code + 1);
        DrawAsciiText(cx - 4 * Length(text), y, text, 0, -1);
      }
    } else {
      const char* name = host::VirtualKeyName(pad.GetKey(s));
      DrawAsciiText(cx - 4 * Length(name), y, name, 0, -1);
    }
  }
  const int32_t next = g.inputAssignment.nextInput[player];
  if (g.inputAssignment.step == KEY_CONFIG_CAPTURE && selected && next < INPUT_COUNT)
    DrawText(pad.IsJoystick() ? cx - 20 : cx - 30, SlotY(next), ">>", 0, -1);
}

void DrawScreen(Game& g) {
  ShowCanvas();
  const int32_t first = std::clamp(FirstShown(g), 0, LAST_FIRST_PLAYER);
  if (first > 0) DrawText(64, 16, "<-", 0, -1);
  if (first < LAST_FIRST_PLAYER) DrawText(298, 16, "->", 0, -1);
  for (int32_t k = 0; k < KEY_CONFIG_COLUMNS; ++k) DrawColumn(g, first + k, 98 + 52 * k);
}

}  // namespace

int32_t StepDeviceChoice(int32_t choice, int h, int32_t player) {
  if (h == 0) return choice;
  if (choice < 0) return JoystickThere(0) ? 0 : choice;
  const int32_t n = choice + h;
  return JoystickThere(n) ? n : -1 - player;
}

uint8_t ScanCapturedKey(uint8_t (&latches)[KEY_LATCH_COUNT]) {
  host::Host& h = host::Current();
  for (int vk = 0; vk < KEY_LATCH_COUNT; ++vk) {
    const int16_t state = h.AsyncKeyState(vk);
    uint8_t& latch = latches[vk];
    // Held and already seen by some earlier look: pressed since the capture
    // began, unless its latch says it was held then.
    if (state < 0 && (state & 1) == 0 && latch == 0) {
      latch = 1;
    } else if (state == 0 && latch == 1) {
      latch = 0;
      return static_cast<uint8_t>(vk);
    } else if (state == 0 && latch == 2) {
      latch = 0;
    }
  }
  return 0;
}

bool FirstHeldJoystickInput(const InputPad& pad, int8_t& code) {
  for (int8_t axis = JOY_AXIS_RIGHT; axis <= JOY_AXIS_UP; ++axis) {
    if (pad.IsAxisCodeDown(static_cast<uint8_t>(axis))) {
      code = axis;
      return true;
    }
  }
  for (int8_t button = 0; button < 16; ++button) {
    if (pad.IsButtonDown(button)) {
      code = button;
      return true;
    }
  }
  return false;
}

uint8_t CountLatchUp(uint8_t latch) { return latch == UINT8_MAX ? latch : static_cast<uint8_t>(latch + 1); }

void DrawKeyConfig(Game& g, int part) {
  if (part == REDRAW_ALL) {
    g.DrawMenuBack(1, 1);
    g.DrawMenuWindow(1, 1, 38, 22);
    DrawAsciiText(16, 32, "DEVICE", 0, g_MenuCanvas);
    for (int32_t s = 0; s < INPUT_COUNT; ++s) DrawAsciiText(16, SlotY(s), SLOT_LABELS[s], 0, g_MenuCanvas);
  }
  if (part == REDRAW_ALL || part == KEY_CONFIG_HELP) {
    g.DrawMenuBack(0, 1);
    if (g.inputAssignment.step <= KEY_CONFIG_CAPTURE) CanvasText(16, 208, HELP[g.inputAssignment.step]);
  }
}

void EnterKeyConfig(Game& g) {
  g.scene = SCENE_KEY_CONFIG;
  g.wipe.state = WIPE_OPENING;
  g.inputAssignment.step = KEY_CONFIG_CHOOSE_PLAYER;
  Selected(g) = 0;
  FirstShown(g) = 0;
  DrawKeyConfig(g, REDRAW_ALL);
}

void UpdateKeyConfig(Game& g) {
  for (int p = 0; p < PLAYER_COUNT; ++p) UpdatePlayerInput(p);
  const uint8_t before = g.inputAssignment.step;
  if (g.wipe.state == WIPE_NONE) {
    bool leaving = false;
    if (g.inputAssignment.step == KEY_CONFIG_CHOOSE_PLAYER) ChoosePlayer(g, leaving);
    else if (g.inputAssignment.step == KEY_CONFIG_CHOOSE_DEVICE) ChooseDevice(g);
    if (leaving) return;
  }
  DrawScreen(g);
  if (g.inputAssignment.step == KEY_CONFIG_CAPTURE) Capture(g);
  if (g.inputAssignment.step == KEY_CONFIG_CAPTURE && g.inputAssignment.nextInput[Selected(g)] >= INPUT_COUNT) g.inputAssignment.step = KEY_CONFIG_CHOOSE_PLAYER;
  const int part = RedrawWhenChanged(before, g.inputAssignment.step, KEY_CONFIG_HELP);
  if (part != REDRAW_NOTHING) DrawKeyConfig(g, part);
}
