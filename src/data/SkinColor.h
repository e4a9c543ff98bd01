// Skin colour sets: palette entries (skin, hair and the like) that a
// character's skin overwrites in a team palette before its pictures are cut or
// drawn. Read from "Graphic\SkinColor.txt", one set per line:
//   id count { index red green blue } x count
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/BmpFormat.h"

class ColorTable;
class TextReader;

class SkinColorSet {
 public:
  SkinColorSet() = default;
  SkinColorSet(const SkinColorSet&) = delete;
  SkinColorSet& operator=(const SkinColorSet&) = delete;

  // Reads one set from the reader's line; 1 when the line is done, 0 when the
  // data ended first. A line that ends early keeps the entries it completed.
  // `fault`, when given and empty, takes the first thing wrong with the line:
  // a field that is no number or no 8-bit value, or fewer entries than it
  // counts.
  int32_t Read(TextReader& reader, std::string* fault = nullptr);
  // Slot indices[i] of the 256-slot array becomes colours[i], all four bytes.
  void CopyTo(RgbQuad* quads) const;
  // SetColor(indices[i], red, green, blue) on the table.
  void ApplyTo(ColorTable& table) const;

  int32_t IsUsed() const { return used_; }
  void SetUsed(int32_t used) { used_ = used; }
  int32_t GetId() const { return id_; }
  uint16_t GetEntryCount() const { return static_cast<uint16_t>(indices_.size()); }
  uint8_t GetIndex(int i) const { return indices_[i]; }
  // Blue, green, red and a reserved byte, as the palette slots hold them.
  const RgbQuad& GetColor(int i) const { return colours_[i]; }

 private:
  int32_t id_ = 0;
  int32_t used_ = 0;
  std::vector<uint8_t> indices_;   // palette index of each entry
  std::vector<RgbQuad> colours_;
};

// The sets in file order; a skin index is a position here.
extern std::unique_ptr<SkinColorSet[]> g_Skins;
extern int32_t g_SkinCount;

// Per skin: its rank among the used skins, -1 for the others.
extern std::unique_ptr<int16_t[]> g_SelectableSkin;
// Per style 0 to 3 and skin: the skin's rank among the skins the roster's
// entries of that style use, -1 otherwise.
extern std::unique_ptr<int16_t[]> g_StyleRosterSkin[4];
// Per style 0 to 3 and skin: all -1 here; battle preparation numbers the
// skins of each style present in the battle.
extern std::unique_ptr<int16_t[]> g_StyleBodySkin[4];
// Per skin: filled by battle preparation with the skin's rank in the battle.
extern std::unique_ptr<int16_t[]> g_BattleSkin;

// Reads "Graphic\SkinColor.txt"; 1, or 0 when it is missing or holds no set.
// A file that loads but does not read whole is named on stderr with its
// first fault: its skins would colour the fighters wrongly without a word.
int32_t LoadSkinColors();
// The same from an open reader (tests and fuzzing read from memory); `fault`
// as SkinColorSet::Read gives it, for the first line at fault.
int32_t LoadSkinColorsFrom(TextReader& reader, std::string* fault);
inline int32_t LoadSkinColorsFrom(TextReader& reader) { return LoadSkinColorsFrom(reader, nullptr); }
// Index of the first set with that id (taken as u16), or -1.
int32_t FindSkinIndex(int32_t id);
// The derived tables, once the roster has marked the sets it uses: the used
// flag of set 0, g_SelectableSkin and the per-style tables.
int32_t BuildSkinTables();

// FreeGameData's part: the derived tables, then the sets.
void FreeSkinTables();
void FreeSkinColors();
