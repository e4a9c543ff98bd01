#include "data/StageInfo.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "host/AsciiCase.h"
#include "host/Host.h"
#include "platform/SoundSystem.h"
#include "platform/TextReader.h"

namespace {

std::unique_ptr<char[]> CopyText(const char* text) {
  const size_t n = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new (std::nothrow) char[n]);
  if (copy) std::memcpy(copy.get(), text, n);
  return copy;
}

}  // namespace

void StageInfo::Load(int32_t stageNumber) {
  name_.reset();
  help_.reset();
  char path[64];
  std::snprintf(path, sizeof path, "Stage\\Stage%02d_data.txt", static_cast<int>(stageNumber));
  TextReader reader;
  if (!reader.Open(path)) return;  // a stage may have none; one refused unread is named by the reader
  LoadFrom(reader);
  // A file that is there and gives no name or no help is damaged: the
  // selects would show the stage by its number, or without its help line.
  if (!name_ || !help_)
    host::ReportFileProblemOnce(
        path, !name_ && !help_ ? "no #NAME or #HELP line; the stage selects show the stage by its number, without help"
              : !name_         ? "no #NAME line; the stage selects show the stage by its number"
                               : "no #HELP line; the stage select shows the stage without its help");
}

void StageInfo::LoadFrom(TextReader& reader) {
  name_.reset();
  help_.reset();
  char token[1024];
  int state = 0;  // 1: the help text comes next, 2: the name
  while (reader.GetToken(token)) {
    if (state == 0) {
      if (host::EqualsNoCase(token, "#HELP")) state = 1;
      else if (host::EqualsNoCase(token, "#NAME")) state = 2;
    } else {
      (state == 1 ? help_ : name_) = CopyText(token);
      state = 0;
    }
  }
}

int32_t StageSound::Play(int32_t frequency, int32_t volume, int32_t reuse) const {
  if (sample_ < 0) return -1;
  return g_Sound.PlaySample(sample_, -1, frequency, volume, reuse);
}
