// The menu framework's pages, as the Game holds them.
#pragma once

#include <cstdint>

class MenuWindow {
 public:
  virtual ~MenuWindow() = default;
};

class MenuPage : public MenuWindow {
 public:
  virtual void Open() {}
  virtual void DrawCursor() {}
  virtual void Draw() {}
  virtual int HandleInput() { return 0; }
};

class StoryRuleMenu : public MenuPage {};
class PlayerCountMenu : public MenuPage {};
class TeamCountMenu : public MenuPage {};
class TeamAssignMenu : public MenuPage {};
class BattleOptionPage : public MenuPage {};
class DifficultyMenu : public MenuPage {};
class ZWBattleMenu : public MenuPage {};
class ZWTeamMenu : public MenuPage {};
