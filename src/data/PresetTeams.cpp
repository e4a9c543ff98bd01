/*
 * Turns the preset team list into rows for the team edit, in two passes over the same reader. The
 * first counts the team lines so that the arrays can be allocated at their exact size; the reader
 * then seeks back and the second fills one row per counted line. Names and colours become indices
 * on the way, so the roster, the cheer girls and the palette count must be in place before. The
 * first fault met is kept in one string, which the loader reports after reading.
 */
#include "data/PresetTeams.h"

#include <cstring>
#include <string>

#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/TextFields.h"
#include "host/AsciiCase.h"
#include "host/Files.h"
#include "host/Host.h"
#include "platform/TextReader.h"

namespace {

constexpr int32_t FIELD_COLOUR = 0;
constexpr int32_t FIELD_GIRL = 1;
constexpr int32_t FIELD_NAME = 2;
constexpr int32_t FIELD_FIRST_MEMBER = 3;
constexpr int32_t FIELD_COUNT = FIELD_FIRST_MEMBER + TEAM_MEMBER_COUNT;

// Matches the whole token, so a name that merely begins with "n" is still read as a name.
bool IsLineEnd(const char* token) { return token[0] == 'n' && token[1] == 0; }

int16_t FindGirl(const char* name) {
  for (int32_t i = 0; i < g_CheerGirlCount && g_CheerGirls; ++i)
    if (EqualsNoCaseSjis(g_CheerGirls[i].GetName(), name)) return static_cast<int16_t>(i);
  return -1;
}

void ReadField(TeamRecord& row, int32_t field, const char* token) {
  if (field == FIELD_COLOUR) {
    // Counted from 1, and only a colour whose palette file is there.
    const int64_t c = static_cast<int64_t>(ParseDecimal(token)) - 1;
    // With 8 palette files, "8" gives 7, while "0" and "9" both give -1.
    row.colour = static_cast<int16_t>(c >= 0 && c < g_PaletteFileCount ? c : -1);
  } else if (field == FIELD_GIRL) {
    row.cheerGirl = FindGirl(token);
  } else if (field == FIELD_NAME) {
    CopyNameField(row.name, TEAM_NAME_SIZE - 1, token);
  } else {
    TeamMember& m = row.members[field - FIELD_FIRST_MEMBER];
    m.roster = FindRosterIndex(token);
    // An unknown name has roster -1, which must not index g_Roster.
    m.style = m.roster >= 0 ? g_Roster[m.roster].GetStyle() : NO_STYLE;
  }
}

constexpr char NO_END[] = "no #END: the file ends inside the teams' block";

// The team lines after "#START" up to "#END" or the end of the data, one for
// each line that holds a token; data that ends before an "#END" is noted.
int32_t CountTeamLines(TextReader& reader, std::string* fault) {
  int32_t lines = 0;
  char token[TextReader::TOKEN_BUFFER];
  while (lines < MAX_PRESET_TEAMS) {
    if (!reader.GetToken(token)) {
      NoteFirstFault(fault, NO_END);
      break;
    }
    if (host::EqualsNoCase(token, "#END")) break;
    // Counted before the skip, so a last line without a line break still gets its row.
    ++lines;
    if (!reader.SkipLine()) {
      NoteFirstFault(fault, NO_END);
      break;
    }
  }
  return lines;
}

void ReadTeamLine(TextReader& reader, TeamRecord& row, std::string* fault) {
  char token[TextReader::TOKEN_BUFFER];
  for (int32_t field = 0; field < FIELD_COUNT; ++field) {
    // A short line leaves the remaining fields as the new row had them. Its end has been consumed
    // as a token, so a SkipLine here would lose the next team.
    if (!reader.GetToken(token) || IsLineEnd(token)) return;
    if (field == FIELD_COLOUR && !IsDecimalText(token, false))
      NoteLineFault(reader, fault, "the colour " + Quoted(token) + " is not a number");
    ReadField(row, field, token);
  }
  reader.SkipLine();  // whatever follows the last member
}

}  // namespace

int32_t ReadPresetTeams(TextReader& reader, PresetTeamTable& table, std::string* fault) {
  const auto none = [fault](const char* why) {
    // A fault noted earlier stays: data that stops right after "#START" is reported as NO_END, not
    // as having no team line.
    NoteFirstFault(fault, why);
    return 0;
  };
  // Emptied before the first check, so a failing return leaves no rows from an earlier read.
  table.Free();
  reader.Rewind();
  if (!reader.FindTag("#START")) return none("no #START line");
  if (!reader.SkipLine()) return none(NO_END);
  const uint32_t first = reader.Position();
  const int32_t count = CountTeamLines(reader, fault);
  if (count <= 0) return none("no team line between #START and #END");
  table.rows = std::make_unique<TeamRecord[]>(static_cast<size_t>(count));
  // make_unique clears the flags, so no row starts as used.
  table.used = std::make_unique<uint8_t[]>(static_cast<size_t>(count));
  table.count = count;
  reader.Seek(first);
  for (int32_t r = 0; r < count; ++r) ReadTeamLine(reader, table.rows[r], fault);
  return count;
}

int32_t LoadPresetTeams(PresetTeamTable& table) {
  static constexpr const char* LIST = "zw_team.txt";
  constexpr const char* NO_PRESET = "; the team edit offers no preset team";
  TextReader reader;
  if (!reader.Open(LIST)) {
    // The player would find the presets gone without a word.
    host::ReportFileProblemOnce(LIST, host::WhyNotOpened(LIST) + std::string(NO_PRESET));
    table.Free();
    return 0;
  }
  std::string fault;
  const int32_t count = ReadPresetTeams(reader, table, &fault);
  // A fault does not discard the rows: when the data ends after three teams, all three are offered
  // and the message says so.
  if (!fault.empty())
    host::ReportFileProblemOnce(LIST, fault + (count > 0 ? "; the team edit offers the " + std::to_string(count) +
                                                               " preset teams as read"
                                                         : std::string(NO_PRESET)));
  return count;
}
