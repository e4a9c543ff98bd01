// Music selection and screen fades.
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Files.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "platform/TextReader.h"

namespace {

// A decimal number as the C library reads one: leading blanks, a sign, digits;
// anything else ends it, and no digits give 0. Held to 32 bits.
int32_t DecimalValue(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = std::min<int64_t>(v * 10 + (text[i] - '0'), 1LL << 31);
  v = negative ? -v : v;
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

int Game::PlayBgm(const char* name, int loop, int force) {
  if (g_Sound.IsBgmPlaying() && !force && (!name || strcasecmp(name, musicName) == 0)) return 1;
  if (!name) return 0;
  // The name comes from scripts too: it must fit behind "BGM\", have an
  // extension to replace and stay inside the music folder.
  char path[256];
  const size_t length = std::strlen(name);
  if (length < 4 || 4 + length >= sizeof path || !host::IsSafeDataName(name)) return 0;

  g_Sound.SetLoopPos(0);
  std::snprintf(path, sizeof path, "BGM\\%s", name);
  const size_t end = std::strlen(path);
  std::memcpy(path + end - 3, "txt", 3);
  TextReader reader;
  if (reader.Open(path)) {
    char token[TextReader::TOKEN_BUFFER];
    while (reader.GetToken(token)) {
      if (strcasecmp(token, "#LOOPPOS") != 0) continue;
      if (!reader.GetToken(token)) break;
      g_Sound.SetLoopPos(static_cast<uint32_t>(DecimalValue(token)));
    }
  }
  std::memcpy(path + end - 3, "wav", 3);
  if (!g_Sound.PlayBgm(path, loop)) return 0;
  std::snprintf(musicName, sizeof musicName, "%s", name);
  return 1;
}

void Game::SetFade(uint8_t kind, int32_t frames, uint8_t colour) {
  fade.kind = kind;
  // A fade of negative length would never end; it happens at once instead.
  fade.framesLeft = std::max(frames, 0);
  fade.framesTotal = fade.framesLeft;
  // Scripts say "black, otherwise white": any colour but black is white, also
  // at the full cover, so a fade to white never ends by uncovering the picture.
  fade.colour = colour ? 1 : 0;
}

void Game::DrawFade() {
  if (fade.framesLeft > 0) --fade.framesLeft;
  const int32_t r =
      fade.framesTotal ? static_cast<int32_t>(static_cast<int64_t>(fade.framesLeft) * 64 / fade.framesTotal) : 0;
  if (fade.kind == 1) fade.level = static_cast<uint8_t>(64 - r);
  else if (fade.kind == 2) fade.level = static_cast<uint8_t>(r);
  if (fade.framesLeft == 0) fade.kind = 0;

  if (!g_Screen.IsDrawEnabled() || fade.level == 0) return;
  Rect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  const uint8_t c = fade.colour == 0 ? 0 : 255;
  if (fade.level < 64) {
    g_Screen.FillRectAlpha(whole, c, c, c, fade.level);
  } else if (fade.level == 64) {
    g_Screen.FillRect(&whole, fade.colour == 0 ? 0 : RGB16(255, 255, 255));
  }
}
