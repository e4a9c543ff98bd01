/*
 * Reads the cheer girls' text list in two passes over one reader, and answers for a loaded girl's
 * skills, status and texts. The first pass counts the closed blocks and notes faults; the second
 * fills an array of that size, one Load call per girl, each going on where the last one stopped.
 * The place labels are looked up in a table collected from the result script, so the script is
 * read before the girls. The shared set is replaced only once every girl is read, so a failed load
 * leaves the earlier set in force.
 */
#include "data/CheerGirl.h"

#include <cstring>
#include <string>

#include "data/ScriptLabels.h"
#include "data/Skills.h"
#include "data/TextFields.h"
#include "data/TeamRecord.h"
#include "host/Host.h"
#include "platform/TextReader.h"

std::unique_ptr<CheerGirl[]> g_CheerGirls;
int32_t g_CheerGirlCount = 0;

namespace {

enum class Section { None, Basic, Status, Message, Help, Place, Moves, Skills };

struct SectionTag {
  const char* tag;
  Section section;
  int place;  // for the place sections: 0 1st, 1 2nd, 2 3rd, 3 last
};

// The tags that open a line of values within a block. The list's frame, #START, #DEF, #DEFEND and
// #END, is not here, so a lookup of those gives null.
constexpr SectionTag TAGS[] = {
    {"#BASIC", Section::Basic, 0},   {"#STATUS", Section::Status, 0}, {"#MES", Section::Message, 0},
    {"#HELP", Section::Help, 0},     {"#1ST", Section::Place, 0},     {"#2ND", Section::Place, 1},
    {"#3RD", Section::Place, 2},     {"#BIRI", Section::Place, 3},    {"#SP_MOVE", Section::Moves, 0},
    {"#ETC_SKILL", Section::Skills, 0},
};

// The default place labels of the bout-ranking script.
constexpr const char* PLACE_LABELS[CHEER_PLACE_COUNT] = {"*1st", "*2nd", "*3rd", "*Biri"};

const SectionTag* FindSectionTag(const char* token) {
  for (const SectionTag& t : TAGS)
    if (EqualsNoCaseSjis(token, t.tag)) return &t;
  return nullptr;
}

// The tokenizer's own line-end token. Texts are compared whole, so a message
// that merely starts with "n" is kept.
bool IsLineEnd(const char* token) { return token[0] == 'n' && token[1] == '\0'; }

// The copy takes the closing zero along, hence n + 1. It is needed because the token buffer is
// overwritten by the next token read.
std::unique_ptr<char[]> CopyText(const char* text) {
  const size_t n = std::strlen(text);
  auto copy = std::make_unique<char[]>(n + 1);
  std::memcpy(copy.get(), text, n + 1);
  return copy;
}

// Judges each line by its first token and counts a girl only at her #DEFEND. Two closed blocks and
// a third cut off give count 2 with blockOpen true and ended false, from which the caller words
// its report.
CheerGirlList CountGirls(TextReader& reader) {
  char token[TextReader::TOKEN_BUFFER];
  bool inside = false;
  CheerGirlList list;
  while (reader.GetToken(token)) {
    // A #START begins the list afresh: what was counted before it is dropped.
    if (EqualsNoCaseSjis(token, "#START")) {
      inside = true;
      list.blockOpen = false;
      list.count = 0;
    } else if (EqualsNoCaseSjis(token, "#END")) {
      list.ended = true;
      break;
    } else if (inside && !list.blockOpen && EqualsNoCaseSjis(token, "#DEF")) {
      list.blockOpen = true;
    } else if (inside && list.blockOpen && EqualsNoCaseSjis(token, "#DEFEND")) {
      list.blockOpen = false;
      ++list.count;
    } else if (inside && list.blockOpen && EqualsNoCaseSjis(token, "#DEF")) {
      // The girl before runs on into this one's lines, which overwrite hers.
      NoteLineFault(reader, &list.fault, "#DEF inside a girl's block: the block before has no #DEFEND");
    } else if (inside && !list.blockOpen && EqualsNoCaseSjis(token, "#DEFEND")) {
      NoteLineFault(reader, &list.fault, "#DEFEND outside a girl's block: it closes no #DEF");
    } else if (inside && !list.blockOpen && FindSectionTag(token)) {
      NoteLineFault(reader, &list.fault, Quoted(token) + " outside a girl's block: its #DEF is missing or damaged");
    } else if (inside && token[0] == '#' && !FindSectionTag(token)) {
      NoteLineFault(reader, &list.fault, Quoted(token) + " is no tag of the girls' list");
    }
    if (!reader.SkipLine()) break;
  }
  return list;
}

}  // namespace

void CheerGirl::Free() {
  for (auto& m : messages_) m.reset();
  for (auto& h : help_) h.reset();
}

// Fills this girl from the reader's position up to her #DEFEND, or to the end of the data when
// there is none. Only the texts are cleared first; other fields the block does not give keep the
// values they had.
void CheerGirl::Load(TextReader& reader, const ScriptLabel* labels, std::string* fault) {
  Free();
  char token[TextReader::TOKEN_BUFFER];
  const SectionTag* section = nullptr;
  int k = 0;
  int index = 0;  // the #MES or #HELP line's text index
  while (reader.GetToken(token)) {
    if (EqualsNoCaseSjis(token, "#DEFEND")) {
      // Taking the line end here leaves the reader at the next line for the next girl's Load.
      reader.GetToken(token);  // its line end
      return;
    }
    // A section lasts for one line, so values on a line without a tag of its own are passed over.
    if (IsLineEnd(token)) {
      section = nullptr;
      continue;
    }
    if (const SectionTag* tag = FindSectionTag(token)) {
      section = tag;
      k = 0;
      continue;
    }
    if (!section) continue;
    // k numbers the values after the tag from 1; the cases below choose the field by it and ignore
    // values beyond their last field.
    ++k;
    // The fields the game reads as numbers: all but her name, her texts and
    // the place labels.
    const bool number = section->section == Section::Basic       ? k == 2
                        : section->section == Section::Message ||
                                  section->section == Section::Help ? k == 1
                                                                    : section->section != Section::Place;
    // A bad number is noted but does not stop the load: the switch still stores what ToInt makes
    // of it.
    if (number && !IsDecimalText(token, false)) NoteLineFault(reader, fault, Quoted(token) + " is not a number");
    switch (section->section) {
      case Section::Basic:
        if (k == 1) CopyNameField(name_, CHEER_NAME_BYTES, token);
        if (k == 2) faceRow_ = static_cast<int16_t>(TextReader::ToInt(token));
        break;
      case Section::Status:
        if (k <= CHEER_STATUS_COUNT) status_[k - 1] = static_cast<int8_t>(TextReader::ToInt(token));
        break;
      case Section::Message:
      case Section::Help: {
        const bool message = section->section == Section::Message;
        // The index comes before its text. A later line with the same index replaces the earlier
        // text.
        if (k == 1) {
          index = static_cast<int8_t>(TextReader::ToInt(token));
          const int count = message ? CHEER_MESSAGE_COUNT : CHEER_HELP_COUNT;
          if (index < 0 || index >= count) {
            // The line's text has no place to go: it is dropped.
            NoteLineFault(reader, fault,
                          std::string(section->tag) + " " + Quoted(token) + " is outside a girl's " +
                              std::to_string(count) + (message ? " messages" : " help lines") + " (0 to " +
                              std::to_string(count - 1) + ")");
            // With no section the rest of the line is skipped, so the text branch is reached only
            // with an index that passed the range test.
            section = nullptr;
          }
        } else if (k == 2) {
          (message ? messages_ : help_)[index] = CopyText(token);
        }
        break;
      }
      case Section::Place:
        if (k == 1)
          resultLabels_[section->place] =
              labels ? static_cast<int16_t>(ResolveLabel(labels, MAX_SCRIPT_LABELS, token, -1)) : int16_t{-1};
        break;
      case Section::Moves:
        if (k <= CHEER_MOVE_COUNT) moves_[k - 1] = static_cast<uint8_t>(TextReader::ToInt(token));
        break;
      case Section::Skills:
        if (k <= 2 * CHEER_SKILL_COUNT) {
          const uint8_t v = static_cast<uint8_t>(TextReader::ToInt(token));
          // Values come in pairs, type then level: k = 3 sets the type of skills_[1] and k = 4 its
          // level.
          CheerSkill& s = skills_[(k - 1) / 2];
          (k % 2 ? s.type : s.level) = v;
        }
        break;
      case Section::None:
        break;
    }
  }
}

const CheerSkill* CheerGirl::FindSkill(uint8_t type) const {
  for (const CheerSkill& s : skills_)
    if (s.type == type) return &s;
  return nullptr;
}

// Looks for the exact pair in every slot, whereas FindSkill stops at the first slot of the type
// whatever its level.
int32_t CheerGirl::HasSkill(uint8_t type, uint8_t level) const {
  for (const CheerSkill& s : skills_)
    if (s.type == type && s.level == level) return 1;
  return 0;
}

// The status value, changed by the team's last place when she has the place bonus skill. The plain
// value is returned without a team, without the skill or for a place of 0, and a status of 0 stays
// 0.
int8_t CheerGirl::GetStatus(int32_t i, const TeamRecord* team) const {
  if (i < 0 || i >= CHEER_STATUS_COUNT) return 0;
  const int32_t v = status_[i];
  const CheerSkill* bonusSkill = FindSkill(CHEER_PLACE_BONUS_SKILL);
  if (!team || v == 0 || !bonusSkill) return static_cast<int8_t>(v);
  const int32_t place = team->lastPlace;
  if (place == 0) return static_cast<int8_t>(v);
  // At level 1 place 1 gives -9 and place 4 gives 0; at other levels place 1 gives 0 and place 4
  // gives 9. HP takes five times that, so 100 HP with a bonus of 9 comes to 145 and is cut to 127
  // below.
  const int32_t bonus = bonusSkill->level == 1 ? 3 * place - 12 : 3 * place - 3;
  int32_t result = v + (i == CHEER_HP ? 5 * bonus : bonus);
  // A strong girl with a good place would wrap to a large penalty; she stays strong.
  if (result > 127) result = 127;
  if (result < -128) result = -128;
  return static_cast<int8_t>(result);
}

// Null for an index out of range and for a message the list did not give. The text belongs to the
// girl and is gone once she is freed or loaded again.
const char* CheerGirl::GetMessage(int32_t i) const {
  return i >= 0 && i < CHEER_MESSAGE_COUNT ? messages_[i].get() : nullptr;
}

const char* CheerGirl::GetHelp(int32_t i) const { return i >= 0 && i < CHEER_HELP_COUNT ? help_[i].get() : nullptr; }

int32_t LoadCheerGirlsFrom(TextReader& data, TextReader* script, CheerGirlList* list) {
  data.Rewind();
  const CheerGirlList counted = CountGirls(data);
  // Handed out before the count is tested, so the caller sees what the first pass found even when
  // the load fails.
  if (list) *list = counted;
  const int32_t count = counted.count;
  // The tournament gives every team a girl: without one it could not run.
  if (count <= 0 || !script) return 0;
  // The table serves only this load: the girls keep the resolved numbers, not pointers into it.
  auto labels = std::make_unique<ScriptLabel[]>(MAX_SCRIPT_LABELS);
  int32_t labelCount = 0;
  script->Rewind();
  CollectMoveLabels(script, labels.get(), MAX_SCRIPT_LABELS, &labelCount);
  int16_t defaults[CHEER_PLACE_COUNT];
  for (int p = 0; p < CHEER_PLACE_COUNT; ++p)
    defaults[p] = static_cast<int16_t>(ResolveLabel(labels.get(), MAX_SCRIPT_LABELS, PLACE_LABELS[p], -1));

  auto girls = std::make_unique<CheerGirl[]>(static_cast<size_t>(count));
  data.Rewind();
  SkipPastStartLine(data);
  for (int32_t i = 0; i < count; ++i) {
    // The defaults go in before Load, which overwrites only the places her block names.
    for (int p = 0; p < CHEER_PLACE_COUNT; ++p) girls[i].SetResultLabel(p, defaults[p]);
    girls[i].Load(data, labels.get(), list ? &list->fault : nullptr);
  }
  // The earlier girls are destroyed here, so pointers to them or their texts must not be kept
  // across a load.
  g_CheerGirls = std::move(girls);
  g_CheerGirlCount = count;
  return 1;
}

// On failure `failed`, if given, gets the name of the file at fault. It points to a constant
// string, so the caller has nothing to free.
int32_t LoadCheerGirls(const char** failed) {
  static constexpr const char* DATA = "Data\\CheerGirlData.txt";
  static constexpr const char* SCRIPT = "Demo\\ZW_Result1.txt";
  const auto fail = [failed](const char* name) {
    if (failed) *failed = name;
    return 0;
  };
  TextReader data;
  if (!data.Open(DATA)) return fail(DATA);
  TextReader script;
  if (!script.Open(SCRIPT)) return fail(SCRIPT);
  // Without a girl in it the data file is what cannot be used.
  CheerGirlList list;
  if (!LoadCheerGirlsFrom(data, &script, &list)) return fail(DATA);
  // A list that is not closed was cut short: the tournament goes on with
  // the girls that are whole.
  const char* why = !list.ended && list.blockOpen ? "the file ends inside a girl's block, without #DEFEND or #END"
                    : !list.ended                 ? "the file ends without #END"
                    : list.blockOpen              ? "a girl's block (#DEF) has no #DEFEND before #END"
                                                  : nullptr;
  // One report at most: a list cut short comes before a faulty line. Either way the girls are
  // loaded and the result is 1.
  if (why)
    host::ReportFileProblemOnce(DATA, std::string(why) + ", as if cut short; the tournament offers the " +
                                          std::to_string(list.count) + " girls that are whole");
  // A list that ends whole but does not read so: the girls are as read.
  else if (!list.fault.empty())
    host::ReportFileProblemOnce(DATA, list.fault + "; the tournament offers the " + std::to_string(list.count) +
                                          " girls as read");
  return 1;
}

void FreeCheerGirls() {
  g_CheerGirls.reset();
  g_CheerGirlCount = 0;
}

// Adds the girl's moves to the free slots without replacing a held one. Each move goes along the
// slots to the first empty one, and is dropped if it conflicts with a move held before that. With
// slots {4, 0, 0} and moves 6 and 9, where only 4 and 6 conflict, 6 is dropped and 9 takes the
// second slot.
void MergeCheerMoves(const CheerGirl& girl, uint8_t (&skills)[CHEER_MOVE_COUNT]) {
  for (int32_t i = 0; i < CHEER_MOVE_COUNT; ++i) {
    const uint8_t move = girl.GetSpecialMove(i);
    if (move == 0) continue;
    // With all three slots taken no later move can find a place.
    if (skills[0] && skills[1] && skills[2]) break;
    for (uint8_t& held : skills) {
      if (held == 0) {
        held = move;
        break;
      }
      if (SkillsConflict(held, move)) break;
    }
  }
}
