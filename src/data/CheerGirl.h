// Cheer girls of the tournament, read once at start from
// "Data\CheerGirlData.txt": a "#DEF" ... "#DEFEND" block per girl between
// "#START" and "#END", each line a section tag with its values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TextReader;
struct ScriptLabel;
struct TeamRecord;

constexpr int CHEER_NAME_BYTES = 10;
constexpr int CHEER_STATUS_COUNT = 10;
constexpr int CHEER_MESSAGE_COUNT = 4;
constexpr int CHEER_HELP_COUNT = 5;
constexpr int CHEER_MOVE_COUNT = 3;
constexpr int CHEER_SKILL_COUNT = 3;
constexpr int CHEER_PLACE_COUNT = 4;  // 1st, 2nd, 3rd and last place
// The skill type whose level gives a bonus by the team's place.
constexpr uint8_t CHEER_PLACE_BONUS_SKILL = 2;

// The status values in the file's order (reversal before defence).
enum CheerStatus : int {
  CHEER_HP = 0,
  CHEER_PUNCH,
  CHEER_KICK,
  CHEER_THROW,
  CHEER_WEAPON,
  CHEER_WEAPON_THROW,
  CHEER_SPEED,
  CHEER_JUMP,
  CHEER_REVERSAL,
  CHEER_DEFENCE,
};

struct CheerSkill {
  uint8_t type = 0;
  uint8_t level = 0;
};

class CheerGirl {
 public:
  CheerGirl() = default;
  CheerGirl(const CheerGirl&) = delete;
  CheerGirl& operator=(const CheerGirl&) = delete;

  // Reads one block from the reader's position up to its "#DEFEND" line.
  // Place labels are resolved in `labels` (MAX_SCRIPT_LABELS entries).
  // `fault`, when given and empty, takes the first line of her block that
  // does not read (a number field that is no number, a #MES or #HELP index
  // outside her count, whose text is dropped).
  void Load(TextReader& reader, const ScriptLabel* labels, std::string* fault = nullptr);
  void Free();

  // The first of her skills of that type, or null.
  const CheerSkill* FindSkill(uint8_t type) const;
  int32_t HasSkill(uint8_t type, uint8_t level) const;
  // Status i, with the place bonus of her team's last bout when team is
  // given; kept to the signed 8-bit range.
  int8_t GetStatus(int32_t i, const TeamRecord* team) const;

  const char* GetName() const { return name_; }
  int16_t GetFaceRow() const { return faceRow_; }
  uint8_t GetSpecialMove(int32_t i) const { return i >= 0 && i < CHEER_MOVE_COUNT ? moves_[i] : 0; }
  const CheerSkill& GetSkill(int32_t i) const { return skills_[i]; }
  // Null when the file gave none.
  const char* GetMessage(int32_t i) const;
  const char* GetHelp(int32_t i) const;
  int16_t GetResultLabel(int32_t i) const { return i >= 0 && i < CHEER_PLACE_COUNT ? resultLabels_[i] : -1; }
  void SetResultLabel(int32_t i, int16_t label) {
    if (i >= 0 && i < CHEER_PLACE_COUNT) resultLabels_[i] = label;
  }

 private:
  char name_[CHEER_NAME_BYTES + 1] = {};
  int16_t faceRow_ = 0;
  int8_t status_[CHEER_STATUS_COUNT] = {};
  uint8_t moves_[CHEER_MOVE_COUNT] = {};
  CheerSkill skills_[CHEER_SKILL_COUNT];
  std::unique_ptr<char[]> messages_[CHEER_MESSAGE_COUNT];
  std::unique_ptr<char[]> help_[CHEER_HELP_COUNT];
  int16_t resultLabels_[CHEER_PLACE_COUNT] = {};
};

extern std::unique_ptr<CheerGirl[]> g_CheerGirls;
extern int32_t g_CheerGirlCount;

// Reads "Data\CheerGirlData.txt" and takes the default place labels from the
// #MOVE section of "Demo\ZW_Result1.txt"; 0 when either file cannot be used,
// and then `failed`, when given, names the one that could not.
int32_t LoadCheerGirls(const char** failed = nullptr);
// What the count of the girls met besides them: whether the list was closed
// by "#END" before the data ended, and whether a block was left without its
// "#DEFEND" (and so not counted), as in a file cut short.
struct CheerGirlList {
  int32_t count = 0;
  bool ended = false;
  bool blockOpen = false;
  // The first line of the list that does not read as a girl's lines do (a
  // damaged tag, a tag outside a block, a #DEFEND that closes no #DEF, a
  // field that is no number, a text index outside a girl's count), empty
  // when it reads whole.
  std::string fault;
};
// The same from open readers: the girls' data and the bout-ranking script;
// `list`, when given, takes what the count met.
int32_t LoadCheerGirlsFrom(TextReader& data, TextReader* script, CheerGirlList* list = nullptr);
void FreeCheerGirls();

// Her special moves merged into three skill slots as a fighter of her team
// gets them: each move goes into the first empty slot unless a skill held
// before it conflicts with it; once no slot is empty, the merging stops.
void MergeCheerMoves(const CheerGirl& girl, uint8_t (&skills)[CHEER_MOVE_COUNT]);
