// Script texts reach the message window from demo and tournament scripts, so
// any bytes, escapes and variables must type without reading or writing
// outside the texts, the names and the window's pattern, and without a wait
// that never ends or finishes.
// Input: byte 0 the speed, bytes 1-8 the script variables, byte 9 where the
// appended part starts, the rest the text.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzScreen.h"
#include "data/ScriptVars.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/MessageWindow.h"
#include "platform/Screen.h"

namespace {

constexpr int MAX_UPDATES = 400;

void SetUp() {
  fuzz::StartGlobalScreen();
  g_FontPat[1] = g_Screen.CreatePat(-1, 128, 128, 1, 0);
  // Names of every shape: a full 11 bytes without a NUL, an odd length.
  g_Game.cast.chars[0].SetName("\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82");
  g_Game.cast.chars[1].SetName("\x82");
  std::memset(g_Game.tournament.teams[0].name, 'T', TEAM_NAME_SIZE - 1);
  g_Game.tournament.rankingLineTeam = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 10) return 0;
  static MessageWindow window;
  if (window.GetSurface() < 0) window.CreateSurface();
  for (int i = 0; i < SCRIPT_VAR_COUNT; ++i) ScriptVars[i] = static_cast<int8_t>(data[1 + i]);
  const std::string text(reinterpret_cast<const char*>(data + 10), size - 10);
  const size_t split = data[9] < text.size() ? data[9] : text.size();
  window.SetText(text.substr(0, split).c_str(), static_cast<int8_t>(data[0]));
  for (int u = 0; u < MAX_UPDATES; ++u) {
    if (u == MAX_UPDATES / 2) window.AppendText(text.c_str() + split);
    window.Update(g_Game);
    if (window.GetWait() < -1) __builtin_trap();  // a wait below -1 never ends
  }
  window.Draw();
  return 0;
}
