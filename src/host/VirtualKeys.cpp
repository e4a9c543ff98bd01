#include "host/VirtualKeys.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "host/AsciiCase.h"

namespace host {

namespace {

// USB HID usages of the keys handled by rule.
constexpr int USAGE_A = 4, USAGE_Z = 29, USAGE1 = 30, USAGE9 = 38, USAGE0 = 39;
constexpr int USAGE_F1 = 58, USAGE_F12 = 69, USAGE_F13 = 104, USAGE_F24 = 115;
constexpr int USAGE_KEYPAD1 = 89, USAGE_KEYPAD9 = 97;

struct NamedKey {
  int usage;              // USB HID usage (SDL scancode) of the key; 0: no key of its own
  int vk;
  const char* name;       // as SDL names it, which the headless input scripts use
  const char* shortName;  // what the input assignment shows
};

// Letters, digits, keypad digits and F-keys are handled by rule; this lists
// everything else. The first row of a code gives its short name.
constexpr NamedKey NAMED_KEYS[] = {
    {42, VK_BACK, "Backspace", "BS"},
    {43, VK_TAB, "Tab", "TAB"},
    {40, VK_RETURN, "Return", "ENTER"},
    {88, VK_RETURN, "Keypad Enter", "ENTER"},
    {72, VK_PAUSE, "Pause", "PAUSE"},
    {57, VK_CAPITAL, "CapsLock", "CAPS"},
    {41, VK_ESCAPE, "Escape", "ESC"},
    {44, VK_SPACE, "Space", "SPACE"},
    {75, VK_PRIOR, "PageUp", "PGUP"},
    {78, VK_NEXT, "PageDown", "PGDN"},
    {77, VK_END, "End", "END"},
    {74, VK_HOME, "Home", "HOME"},
    {80, VK_LEFT, "Left", "LEFT"},
    {82, VK_UP, "Up", "UP"},
    {79, VK_RIGHT, "Right", "RIGHT"},
    {81, VK_DOWN, "Down", "DOWN"},
    {70, VK_SNAPSHOT, "PrintScreen", "PRTSC"},
    {73, VK_INSERT, "Insert", "INS"},
    {76, VK_DELETE, "Delete", "DEL"},
    {227, VK_LWIN, "Left GUI", "LWIN"},
    {231, VK_RWIN, "Right GUI", "RWIN"},
    {101, VK_APPS, "Application", "APPS"},
    {98, VK_NUMPAD0, "Keypad 0", "NUM0"},
    {0, VK_NUMPAD0 + 1, "Keypad 1", "NUM1"},
    {0, VK_NUMPAD0 + 2, "Keypad 2", "NUM2"},
    {0, VK_NUMPAD0 + 3, "Keypad 3", "NUM3"},
    {0, VK_NUMPAD0 + 4, "Keypad 4", "NUM4"},
    {0, VK_NUMPAD0 + 5, "Keypad 5", "NUM5"},
    {0, VK_NUMPAD0 + 6, "Keypad 6", "NUM6"},
    {0, VK_NUMPAD0 + 7, "Keypad 7", "NUM7"},
    {0, VK_NUMPAD0 + 8, "Keypad 8", "NUM8"},
    {0, VK_NUMPAD0 + 9, "Keypad 9", "NUM9"},
    {85, VK_MULTIPLY, "Keypad *", "NUM*"},
    {87, VK_ADD, "Keypad +", "NUM+"},
    {86, VK_SUBTRACT, "Keypad -", "NUM-"},
    {99, VK_DECIMAL, "Keypad .", "NUM."},
    {84, VK_DIVIDE, "Keypad /", "NUM/"},
    {83, VK_NUMLOCK, "Numlock", "NUMLK"},
    {71, VK_SCROLL, "ScrollLock", "SCRLK"},
    {225, VK_LSHIFT, "Left Shift", "LSHIFT"},
    {229, VK_RSHIFT, "Right Shift", "RSHIFT"},
    {224, VK_LCONTROL, "Left Ctrl", "LCTRL"},
    {228, VK_RCONTROL, "Right Ctrl", "RCTRL"},
    {226, VK_LMENU, "Left Alt", "LALT"},
    {230, VK_RMENU, "Right Alt", "RALT"},
    // The generic codes have no key of their own: either side's key holds them.
    {0, VK_SHIFT, "Shift", "SHIFT"},
    {0, VK_CONTROL, "Ctrl", "CTRL"},
    {0, VK_MENU, "Alt", "ALT"},
    {51, VK_OEM_1, ";", ";"},
    {46, VK_OEM_PLUS, "=", "="},
    {54, VK_OEM_COMMA, ",", ","},
    {45, VK_OEM_MINUS, "-", "-"},
    {55, VK_OEM_PERIOD, ".", "."},
    {56, VK_OEM_2, "/", "/"},
    {53, VK_OEM_3, "`", "`"},
    {47, VK_OEM_4, "[", "["},
    {49, VK_OEM_5, "\\", "\\"},
    {50, VK_OEM_5, "#", "\\"},  // the ISO key beside Return sits where US has "\"
    {48, VK_OEM_6, "]", "]"},
    {52, VK_OEM_7, "'", "'"},
    {100, VK_OEM_102, "NonUSBackslash", "OEM102"},
};

}  // namespace

int VirtualKeyFromName(const char* name) {
  if (!name || !*name) return 0;
  if (!name[1]) {
    unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  if ((name[0] == 'F' || name[0] == 'f') && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int n = std::atoi(name + 1);
    if (n >= 1 && n <= 24 && (name[2] == 0 || (std::isdigit(static_cast<unsigned char>(name[2])) && !name[3])))
      return VK_F1 + n - 1;
  }
  for (const NamedKey& k : NAMED_KEYS) {
    if (EqualsNoCase(name, k.name) || EqualsNoCase(name, k.shortName)) return k.vk;
  }
  return 0;
}

const char* VirtualKeyName(int vk) {
  // Every letter, digit and F-key keeps a text of its own, so that names
  // asked for one after another all stay valid (a screen shows many at once).
  static const auto GENERATED = [] {
    std::array<std::array<char, 4>, 256> names{};
    for (int c = 'A'; c <= 'Z'; ++c) names[static_cast<size_t>(c)] = {static_cast<char>(c), 0, 0, 0};
    for (int c = '0'; c <= '9'; ++c) names[static_cast<size_t>(c)] = {static_cast<char>(c), 0, 0, 0};
    for (int n = 1; n <= 24; ++n) {
      std::array<char, 4>& s = names[static_cast<size_t>(VK_F1 + n - 1)];
      s = {'F', static_cast<char>(n < 10 ? '0' + n : '0' + n / 10), static_cast<char>(n < 10 ? 0 : '0' + n % 10), 0};
    }
    return names;
  }();
  if (vk >= 0 && vk < 256 && GENERATED[static_cast<size_t>(vk)][0]) return GENERATED[static_cast<size_t>(vk)].data();
  for (const NamedKey& k : NAMED_KEYS) {
    if (k.vk == vk) return k.shortName;
  }
  return "?";
}

int VirtualKeyFromUsbUsage(int usage) {
  if (usage >= USAGE_A && usage <= USAGE_Z) return 'A' + (usage - USAGE_A);
  if (usage >= USAGE1 && usage <= USAGE9) return '1' + (usage - USAGE1);
  if (usage == USAGE0) return '0';
  if (usage >= USAGE_F1 && usage <= USAGE_F12) return VK_F1 + (usage - USAGE_F1);
  if (usage >= USAGE_F13 && usage <= USAGE_F24) return VK_F13 + (usage - USAGE_F13);
  if (usage >= USAGE_KEYPAD1 && usage <= USAGE_KEYPAD9) return VK_NUMPAD0 + 1 + (usage - USAGE_KEYPAD1);
  if (usage <= 0) return 0;
  for (const NamedKey& k : NAMED_KEYS) {
    if (k.usage == usage) return k.vk;
  }
  return 0;
}

}  // namespace host
