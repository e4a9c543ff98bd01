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
    savedDir_ = g_StartDir;
    g_StartDir = dir_.Path().string();
    savedStory_ = g_Game.story;
    for (int i = 0; i < 2; ++i) savedChars_[i] = g_Game.storyChars[i];
    savedPlayers_ = g_Game.storyPlayerCount;
    savedPlace_ = g_Game.outcome.teamPlaces[0];
    savedLastSlot_ = g_Game.lastSaveSlot;
    savedRoster_ = std::move(g_Roster);
    savedCounts_[0] = g_RosterCount, savedCounts_[1] = g_RosterTeamLimit, savedCounts_[2] = g_FaceCount;
    savedPalettes_ = g_PaletteFileCount;
    g_Roster = std::make_unique<CharProfile[]>(30);
    g_RosterCount = 30, g_RosterTeamLimit = 14, g_FaceCount = 25;
    g_PaletteFileCount = 8;
  }
  ~StorySlots() {
    g_StartDir = savedDir_;
    g_Game.story = savedStory_;
    for (int i = 0; i < 2; ++i) g_Game.storyChars[i] = savedChars_[i];
    g_Game.storyPlayerCount = savedPlayers_;
    g_Game.outcome.teamPlaces[0] = savedPlace_;
    g_Game.lastSaveSlot = savedLastSlot_;
    g_Roster = std::move(savedRoster_);
    g_RosterCount = savedCounts_[0], g_RosterTeamLimit = savedCounts_[1], g_FaceCount = savedCounts_[2];
    g_PaletteFileCount = savedPalettes_;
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
  std::string savedDir_;
  StoryState savedStory_;
  StoryChar savedChars_[2];
  uint8_t savedPlayers_ = 1, savedPlace_ = 0, savedLastSlot_ = 0;
  std::unique_ptr<CharProfile[]> savedRoster_;
  int32_t savedCounts_[3] = {};
  uint16_t savedPalettes_ = 0;
};

}  // namespace qvtest
