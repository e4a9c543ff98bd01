#include "data/StageInfo.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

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
  const char* bare = LoadFrom(reader);
  // A file that is there and gives no name or no help is damaged: the
  // selects would show the stage by its number, or without its help line.
  if (name_ && help_) return;
  // A tag the file ends on has no text; a tag not there has no line.
  const auto lacks = [bare](const char* tag) {
    return bare && std::strcmp(bare, tag) == 0 ? std::string("the ") + tag + " tag has no text"
                                               : std::string("no ") + tag + " line";
  };
  std::string what;
  const char* does;
  if (!name_ && !help_) {
    what = bare ? lacks("#NAME") + " and " + lacks("#HELP") : "no #NAME or #HELP line";
    does = "the stage selects show the stage by its number, without help";
  } else if (!name_) {
    what = lacks("#NAME");
    does = "the stage selects show the stage by its number";
  } else {
    what = lacks("#HELP");
    does = "the stage select shows the stage without its help";
  }
  host::ReportFileProblemOnce(path, what + "; " + does);
}

const char* StageInfo::LoadFrom(TextReader& reader) {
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
  return state == 1 ? "#HELP" : state == 2 ? "#NAME" : nullptr;
}

int32_t StageSound::Play(int32_t frequency, int32_t volume, int32_t reuse) const {
  if (sample_ < 0) return -1;
  return g_Sound.PlaySample(sample_, -1, frequency, volume, reuse);
}
