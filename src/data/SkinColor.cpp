/*
 * Turns the text file's palette sets into g_Skins and derives from them the tables that number the
 * skins in use. A load builds a complete new array first and swaps it in only when every counted
 * line has been read, so a failed load leaves the old sets in place. BuildSkinTables runs after
 * the roster has marked its sets, because the ranks come from those marks. Every table is indexed
 * by skin and sized from g_SkinCount, so the count and the tables have to change together.
 */
#include "data/SkinColor.h"

#include <cstdint>
#include <string>

#include "data/Roster.h"
#include "data/TextFields.h"
#include "host/Host.h"
#include "platform/ColorTable.h"
#include "platform/TextReader.h"

std::unique_ptr<SkinColorSet[]> g_Skins;
int32_t g_SkinCount = 0;
std::unique_ptr<int16_t[]> g_SelectableSkin;
std::unique_ptr<int16_t[]> g_StyleRosterSkin[4];
std::unique_ptr<int16_t[]> g_StyleBodySkin[4];
std::unique_ptr<int16_t[]> g_BattleSkin;

namespace {

// Only the first character is compared, so any token starting with n ends the line.
bool IsLineEnd(const char* token) { return token[0] == 'n'; }

// A field of a set line, as ParseDecimal reads it; what is wrong with it
// noted in `fault` when it is the line's first fault.
int32_t Field(const TextReader& reader, const char* token, bool eightBits, std::string* fault) {
  const int32_t value = ParseDecimal(token);
  // The value goes back even when the field is bad: a fault is noted but does not stop the
  // reading.
  if (!fault || !fault->empty()) return value;
  const char* wrong = !IsDecimalText(token, false)                    ? "is not a number"
                      : eightBits && (value < 0 || value > UINT8_MAX) ? "is not a number from 0 to 255"
                                                                      : nullptr;
  if (wrong) NoteLineFault(reader, fault, Quoted(token) + " " + wrong);
  return value;
}

// The size is g_SkinCount at the moment of the call, so the count must be set first.
std::unique_ptr<int16_t[]> SkinTable(int16_t fill) {
  auto t = std::make_unique<int16_t[]>(static_cast<size_t>(g_SkinCount));
  for (int32_t i = 0; i < g_SkinCount; ++i) t[i] = fill;
  return t;
}

}  // namespace

int32_t SkinColorSet::Read(TextReader& reader, std::string* fault) {
  char token[TextReader::TOKEN_BUFFER];
  indices_.clear();
  colours_.clear();

  if (!reader.GetToken(token)) return 0;
  if (IsLineEnd(token)) return 1;
  id_ = Field(reader, token, false, fault);
  if (!reader.GetToken(token)) return 0;
  if (IsLineEnd(token)) return 1;
  // The count is cut to 16 bits: 65536 becomes 0 and takes the branch for a set without entries.
  const uint16_t wanted = static_cast<uint16_t>(Field(reader, token, false, fault));
  if (wanted == 0) {
    // The rest of the line is dropped so that the next Read starts on a new line. The line-end
    // branches need no skip, since they have already taken the end token.
    reader.SkipLine();
    return 1;
  }
  // A line that ends before its count, the merged line of a damaged line
  // end among them.
  const auto shortLine = [&] {
    NoteLineFault(reader, fault, "set " + std::to_string(id_) + " holds " + std::to_string(indices_.size()) +
                                     " of its " + std::to_string(wanted) + " entries");
  };
  // The entries grow as the line gives them, so a count the line does not
  // back up costs nothing.
  while (indices_.size() < wanted) {
    // All four values are gathered before anything is stored, so both vectors stay the same
    // length. A count of 2 followed by six numbers keeps one entry and drops the two left over.
    uint8_t field[4];
    for (uint8_t& f : field) {
      if (!reader.GetToken(token)) {
        shortLine();
        return 0;
      }
      if (IsLineEnd(token)) {
        shortLine();
        return 1;
      }
      // A value outside a byte wraps after being noted: 300 is stored as 44.
      f = static_cast<uint8_t>(Field(reader, token, true, fault));
    }
    // The file gives red, green, blue; the slots hold blue, green, red.
    RgbQuad c;
    c.red = field[1];
    c.green = field[2];
    c.blue = field[3];
    indices_.push_back(field[0]);
    colours_.push_back(c);
  }
  reader.SkipLine();
  return 1;
}

// The entries are applied in line order, so of two with the same index the later one stays.
void SkinColorSet::CopyTo(RgbQuad* quads) const {
  if (!quads) return;
  for (size_t i = 0; i < indices_.size(); ++i) quads[indices_[i]] = colours_[i];
}

void SkinColorSet::ApplyTo(ColorTable& table) const {
  for (size_t i = 0; i < indices_.size(); ++i)
    table.SetColor(indices_[i], colours_[i].red, colours_[i].green, colours_[i].blue);
}

int32_t LoadSkinColorsFrom(TextReader& reader, std::string* fault) {
  reader.Rewind();
  const int32_t count = reader.CountLines("#START", "#END");
  if (count <= 0) return 0;
  // Filled apart from g_Skins, so the early returns below change no global.
  auto sets = std::make_unique<SkinColorSet[]>(static_cast<size_t>(count));
  reader.Rewind();
  if (!reader.FindTag("#START")) return 0;
  reader.SkipLine();
  for (int32_t i = 0; i < count; ++i) {
    if (!sets[i].Read(reader, fault)) return 0;
  }
  // The derived tables were made for the sets being replaced.
  FreeSkinTables();
  g_Skins = std::move(sets);
  // Must come before the SkinTable calls, which take their size from it. The per-style tables stay
  // null until BuildSkinTables.
  g_SkinCount = count;
  g_SelectableSkin = SkinTable(-1);
  g_BattleSkin = SkinTable(-1);
  return 1;
}

int32_t LoadSkinColors() {
  static constexpr const char* FILE = "Graphic\\SkinColor.txt";
  TextReader reader;
  if (!reader.Open(FILE)) return 0;
  std::string fault;
  const int32_t loaded = LoadSkinColorsFrom(reader, &fault);
  if (loaded && !fault.empty())
    host::ReportFileProblemOnce(FILE, fault + "; the skins take each field's leading digits, and nothing it lacks");
  return loaded;
}

int32_t FindSkinIndex(int32_t id) {
  // Cut to 16 bits before the search, so 65537 finds set 1.
  const int32_t wanted = static_cast<uint16_t>(id);
  for (int32_t i = 0; i < g_SkinCount; ++i)
    if (g_Skins[i].GetId() == wanted) return i;
  return -1;
}

int32_t BuildSkinTables() {
  if (g_SkinCount <= 0 || !g_Skins) return 0;
  // Set 0 counts as used even if no roster entry has it, which gives it rank 0 in the table below.
  g_Skins[0].SetUsed(1);
  if (!g_SelectableSkin) g_SelectableSkin = SkinTable(-1);
  int16_t rank = 0;
  // Used flags 1, 0, 1 give ranks 0, -1, 1.
  for (int32_t s = 0; s < g_SkinCount; ++s) g_SelectableSkin[s] = g_Skins[s].IsUsed() ? rank++ : -1;

  for (int style = 0; style < 4; ++style) {
    g_StyleRosterSkin[style] = SkinTable(-1);
    g_StyleBodySkin[style] = SkinTable(-1);
  }
  for (int32_t i = 0; i < g_RosterCount; ++i) {
    const CharProfile& p = g_Roster[i];
    // The 1 is only a mark here; the loop below replaces it with a rank.
    if (p.GetSkinIndex() < g_SkinCount && p.GetStyle() < 4) g_StyleRosterSkin[p.GetStyle()][p.GetSkinIndex()] = 1;
  }
  // Marks on skins 2 and 5 become 0 and 1. Each slot is tested once, before it is written, so a
  // rank of 1 is not mistaken for a mark.
  for (auto& table : g_StyleRosterSkin) {
    int16_t next = 0;
    for (int32_t s = 0; s < g_SkinCount; ++s)
      if (table[s] == 1) table[s] = next++;
  }
  return 1;
}

// Leaves the sets themselves alone, which lets a load call it just before swapping in new ones.
void FreeSkinTables() {
  g_SelectableSkin.reset();
  g_BattleSkin.reset();
  for (auto& t : g_StyleRosterSkin) t.reset();
  for (auto& t : g_StyleBodySkin) t.reset();
}

void FreeSkinColors() {
  g_Skins.reset();
  g_SkinCount = 0;
}
