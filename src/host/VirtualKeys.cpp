#include "host/VirtualKeys.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

struct NamedKey {
  const char* name;  // as SDL_GetKeyName writes it
  const char* shortName;  // what the input assignment shows
  int vk;
};

// Letters, digits and F-keys are handled by rule; this lists everything else.
constexpr NamedKey kNamedKeys[] = {
    {"Backspace", "BS", VK_BACK},       {"Tab", "TAB", VK_TAB},
    {"Return", "ENTER", VK_RETURN},     {"Pause", "PAUSE", VK_PAUSE},
    {"CapsLock", "CAPS", VK_CAPITAL},   {"Escape", "ESC", VK_ESCAPE},
    {"Space", "SPACE", VK_SPACE},       {"PageUp", "PGUP", VK_PRIOR},
    {"PageDown", "PGDN", VK_NEXT},      {"End", "END", VK_END},
    {"Home", "HOME", VK_HOME},          {"Left", "LEFT", VK_LEFT},
    {"Up", "UP", VK_UP},                {"Right", "RIGHT", VK_RIGHT},
    {"Down", "DOWN", VK_DOWN},          {"Insert", "INS", VK_INSERT},
    {"Delete", "DEL", VK_DELETE},       {"Keypad 0", "NUM0", VK_NUMPAD0},
    {"Keypad 1", "NUM1", VK_NUMPAD0 + 1}, {"Keypad 2", "NUM2", VK_NUMPAD0 + 2},
    {"Keypad 3", "NUM3", VK_NUMPAD0 + 3}, {"Keypad 4", "NUM4", VK_NUMPAD0 + 4},
    {"Keypad 5", "NUM5", VK_NUMPAD0 + 5}, {"Keypad 6", "NUM6", VK_NUMPAD0 + 6},
    {"Keypad 7", "NUM7", VK_NUMPAD0 + 7}, {"Keypad 8", "NUM8", VK_NUMPAD0 + 8},
    {"Keypad 9", "NUM9", VK_NUMPAD0 + 9}, {"Keypad *", "NUM*", VK_MULTIPLY},
    {"Keypad +", "NUM+", VK_ADD},       {"Keypad -", "NUM-", VK_SUBTRACT},
    {"Keypad .", "NUM.", VK_DECIMAL},   {"Keypad /", "NUM/", VK_DIVIDE},
    {"Numlock", "NUMLK", VK_NUMLOCK},   {"ScrollLock", "SCRLK", VK_SCROLL},
    {"Left Shift", "LSHIFT", VK_LSHIFT}, {"Right Shift", "RSHIFT", VK_RSHIFT},
    {"Left Ctrl", "LCTRL", VK_LCONTROL}, {"Right Ctrl", "RCTRL", VK_RCONTROL},
    {"Left Alt", "LALT", VK_LMENU},     {"Right Alt", "RALT", VK_RMENU},
    {"Shift", "SHIFT", VK_SHIFT},       {"Ctrl", "CTRL", VK_CONTROL},
    {"Alt", "ALT", VK_MENU},
    {";", ";", VK_OEM_1},  {"=", "=", VK_OEM_PLUS}, {",", ",", VK_OEM_COMMA},
    {"-", "-", VK_OEM_MINUS}, {".", ".", VK_OEM_PERIOD}, {"/", "/", VK_OEM_2},
    {"`", "`", VK_OEM_3},  {"[", "[", VK_OEM_4},  {"\\", "\\", VK_OEM_5},
    {"]", "]", VK_OEM_6},  {"'", "'", VK_OEM_7},
};

bool EqualNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
      return false;
  }
  return *a == *b;
}

}  // namespace

int VirtualKeyFromName(const char* name) {
  if (!name || !*name) return 0;
  if (!name[1]) {
    unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  if ((name[0] == 'F' || name[0] == 'f') && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int n = std::atoi(name + 1);
    if (n >= 1 && n <= 12 && (name[2] == 0 || (std::isdigit(static_cast<unsigned char>(name[2])) && !name[3])))
      return VK_F1 + n - 1;
  }
  for (const NamedKey& k : kNamedKeys) {
    if (EqualNoCase(name, k.name) || EqualNoCase(name, k.shortName)) return k.vk;
  }
  return 0;
}

const char* VirtualKeyName(int vk) {
  static char single[2][2] = {{0, 0}, {0, 0}};
  static char fkey[13][4];
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
    char* s = single[vk & 1];
    s[0] = static_cast<char>(vk);
    return s;
  }
  if (vk >= VK_F1 && vk <= VK_F12) {
    char* s = fkey[vk - VK_F1];
    std::snprintf(s, sizeof fkey[0], "F%d", vk - VK_F1 + 1);
    return s;
  }
  for (const NamedKey& k : kNamedKeys) {
    if (k.vk == vk) return k.shortName;
  }
  return "?";
}

}  // namespace host
