// The menu framework: windows, pages of items and the eight battle-setup
// pages the Game holds for the whole run. Every page composes into the menu
// canvas and draws its cursor on the screen, except where a page says so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Game;

// Player 1's triggered tests for one frame, as the pages read them.
struct MenuKeys {
  int h = 0;  // right - left; both pressed cancel out
  int v = 0;  // down - up
  bool a = false;
  bool b = false;
};
MenuKeys ReadMenuKeys();

// The strip column the diagonal menu background shows at column c, row r.
int32_t MenuBackColumn(int32_t c, int32_t row);

// A cell a window's drop shadow darkens: column, row and the strip column it shows.
struct MenuShadowCell {
  int32_t c, r, k;
};
// The cells of the row below a window and the column right of it that show
// background in the cell map: shadows fall on nothing else.
std::vector<MenuShadowCell> MenuShadowCells(const uint8_t (&map)[40][25], int32_t x, int32_t y, int32_t w, int32_t h);

// One line of a page: a label, and a number or a choice among texts.
class MenuItem {
 public:
  void SetLabel(const char* text);
  void SetRange(const char* label, int32_t hasValue, int32_t min, int32_t max, int32_t value);
  // list: NUL-terminated texts ended by an empty text.
  void SetChoices(const char* label, const char* list, int32_t value);
  void SetValue(int32_t v);
  void Step(int32_t d);
  const char* GetChoiceText() const;  // null for a number item
  void SetMax(int32_t m);
  void SetMin(int32_t m);
  void SetStep(int32_t s) { step_ = s; }
  int32_t GetValue() const { return value_; }
  int32_t GetMin() const { return min_; }
  int32_t GetMax() const { return max_; }
  int32_t HasValue() const { return hasValue_; }
  const char* GetLabel() const { return label_.c_str(); }
  int32_t ChoiceCount() const { return static_cast<int32_t>(offsets_.size()); }

 private:
  std::string label_;
  int32_t hasValue_ = 0;
  std::vector<char> choices_;  // the list as given, its final empty text included
  std::vector<uint16_t> offsets_;
  int32_t value_ = 0;
  int32_t min_ = 0;
  int32_t max_ = 0;
  int32_t step_ = 1;
};

class MenuWindow {
 public:
  MenuWindow() = default;
  virtual ~MenuWindow() = default;

  void SetRect(uint8_t x, uint8_t y, uint8_t w, uint8_t h) { x_ = x, y_ = y, w_ = w, h_ = h; }
  void SetPos(uint8_t x, uint8_t y) { x_ = x, y_ = y; }
  void SetState(int32_t v) { state_ = v; }
  int32_t GetState() const { return state_; }
  void DrawFrame(Game& g) const;
  uint8_t X() const { return x_; }
  uint8_t Y() const { return y_; }
  uint8_t W() const { return w_; }
  uint8_t H() const { return h_; }

 protected:
  uint8_t x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  int32_t state_ = 0;  // 0 open, 1 closed
};

// The scene that runs a page hands it the Game whose settings it shows and edits.
class MenuPage : public MenuWindow {
 public:
  MenuPage() = default;
  MenuPage(const MenuPage&) = delete;
  MenuPage& operator=(const MenuPage&) = delete;

  virtual void Open(Game& g, int32_t active);
  virtual void DrawCursor();
  virtual void Draw(Game& g);
  // 1 decided, 2 cancelled, 3 cursor moved, 4 value changed, 0 nothing.
  virtual int HandleInput(Game& g) { return Respond(g, ReadMenuKeys()); }
  // The same decision for keys already read (the pages' own logic).
  virtual int Respond(Game& g, const MenuKeys& keys);

  void BuildFromList(const char* list);
  int AllocItems(int32_t n);
  void SetCursor(int32_t row);
  void ResetCursor() { cursor_ = top_ = 0; }  // also on pages without items
  void SetActiveFlag(int32_t v) { active_ = v; }
  int32_t IsActive() const { return active_; }
  void SetLabelColumn(uint8_t c) { labelColumn_ = c; }
  void SetValueColumn(uint8_t c) { valueColumn_ = c; }
  int32_t GetCursor() const { return cursor_; }
  int32_t GetTop() const { return top_; }
  int32_t GetCount() const { return count_; }
  MenuItem* GetItems() { return items_.get(); }
  int32_t VisibleRows() const { return h_ >= 2 ? (h_ - 2) / 2 : 0; }

 protected:
  std::unique_ptr<MenuItem[]> items_;
  int32_t count_ = 0;
  int32_t cursor_ = 0;
  int32_t top_ = 0;
  uint8_t labelColumn_ = 3;
  uint8_t valueColumn_ = 0;
  int32_t active_ = 1;
};

// Total, humans and CPUs of the setup in force; the cursor is the column.
class PlayerCountMenu : public MenuPage {
 public:
  PlayerCountMenu();
  void DrawCursor() override;
  void Draw(Game& g) override;
  int Respond(Game& g, const MenuKeys& keys) override;
};

// The survival difficulty with the five records beside it.
class DifficultyMenu : public MenuPage {
 public:
  DifficultyMenu();
  void Open(Game& g, int32_t active) override;
  void DrawCursor() override;
  void Draw(Game& g) override;
  int Respond(Game& g, const MenuKeys& keys) override;

 private:
  int32_t records_[5] = {};
};

// The team count and the size of each team.
class TeamCountMenu : public MenuPage {
 public:
  TeamCountMenu();
  void DrawCursor() override;
  void Draw(Game& g) override;
  int Respond(Game& g, const MenuKeys& keys) override;
};

// Which team each human player belongs to.
class TeamAssignMenu : public MenuPage {
 public:
  TeamAssignMenu();
  void DrawCursor() override {}  // drawn into the canvas with the page
  void Draw(Game& g) override;
  int Respond(Game& g, const MenuKeys& keys) override;

  void SetTeamSize(int32_t team, int32_t size);
  void AssignDefault();
  uint8_t GetTeam(int32_t participant) const { return participant >= 0 && participant < 8 ? teams_[participant] : 8; }
  bool CheckTeams() const;  // true: some team holds more humans than its size
  void SetAssignment(int32_t participant, uint8_t team);

 private:
  uint8_t teams_[8] = {};
  uint8_t sizes_[8] = {};
  int32_t cursorX_ = 0, cursorY_ = 0;
};

// The battle rules of the default setup, stored on every input.
class BattleOptionPage : public MenuPage {
 public:
  BattleOptionPage();
  void Open(Game& g, int32_t active) override;
  int Respond(Game& g, const MenuKeys& keys) override;
  void Load(Game& g);
  void Store(Game& g);
};

// The tournament's settings, stored by the mode select on a decision.
class ZWBattleMenu : public MenuPage {
 public:
  ZWBattleMenu();
  void Open(Game& g, int32_t active) override;
  int Respond(Game& g, const MenuKeys& keys) override;
};

class ZWTeamMenu : public MenuPage {
 public:
  ZWTeamMenu();
  void Open(Game& g, int32_t active) override;
};

// The rules of the story league, stored on every input.
class StoryRuleMenu : public MenuPage {
 public:
  StoryRuleMenu();
  void Open(Game& g, int32_t active) override;
  int Respond(Game& g, const MenuKeys& keys) override;

 private:
  void Load(Game& g);
};
