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
  fadeKind = kind;
  // A fade of negative length would never end; it happens at once instead.
  fadeFramesLeft = std::max(frames, 0);
  fadeFramesTotal = fadeFramesLeft;
  // Scripts say "black, otherwise white": any colour but black is white, also
  // at the full cover, so a fade to white never ends by uncovering the picture.
  fadeColour = colour ? 1 : 0;
}

void Game::DrawFade() {
  if (fadeFramesLeft > 0) --fadeFramesLeft;
  const int32_t r =
      fadeFramesTotal ? static_cast<int32_t>(static_cast<int64_t>(fadeFramesLeft) * 64 / fadeFramesTotal) : 0;
  if (fadeKind == 1) fadeLevel = static_cast<uint8_t>(64 - r);
  else if (fadeKind == 2) fadeLevel = static_cast<uint8_t>(r);
  if (fadeFramesLeft == 0) fadeKind = 0;

  if (!g_Screen.IsDrawEnabled() || fadeLevel == 0) return;
  Rect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  const uint8_t c = fadeColour == 0 ? 0 : 255;
  if (fadeLevel < 64) {
    g_Screen.FillRectAlpha(whole, c, c, c, fadeLevel);
  } else if (fadeLevel == 64) {
    g_Screen.FillRect(&whole, fadeColour == 0 ? 0 : RGB16(255, 255, 255));
  }
}
