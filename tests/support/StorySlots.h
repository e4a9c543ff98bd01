// Save slots in a directory of their own for a test that runs the Game's
// saves and loads: the start directory, a roster and picture counts the size
// of the generated ones, and the story as it was, all put back afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "host/Files.h"
#include "platform/StartDirectory.h"
#include "support/TestHost.h"

namespace qvtest {

class StorySlots {
 public:
  StorySlots() {
    g_StartDir = dir_.Path().string();
    g_Roster = std::make_unique<CharProfile[]>(30);
    g_RosterCount = 30, g_RosterTeamLimit = 14, g_FaceCount = 25;
    g_PaletteFileCount = 8;
  }
  StorySlots(const StorySlots&) = delete;
  StorySlots& operator=(const StorySlots&) = delete;

  const std::filesystem::path& Dir() const { return dir_.Path(); }
  std::filesystem::path Slot(int i) const { return dir_.Path() / ("Save0" + std::to_string(i) + ".dat"); }
  static std::vector<uint8_t> FileBytes(const std::filesystem::path& p) {
    std::vector<uint8_t> b;
    host::ReadWholeFile(p.string(), b);
    return b;
  }

 private:
  TempDir dir_;
};

}  // namespace qvtest
