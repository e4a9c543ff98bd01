// The team palettes "Graphic\01pPalette.bin" to "08" and the skin colour sets
// "Graphic\SkinColor.txt", both over the shared character palette layout.
#include <string>

#include "mkdata/CharacterColors.h"
#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"

namespace mkdata {

void WritePalettes(DataWriter& out) {
  for (int team = 0; team < kTeamPaletteCount; ++team) {
    const std::array<Rgb, 256> p = TeamPalette(team);
    std::vector<uint8_t> bytes;
    for (const Rgb& c : p) {
      PutU8(bytes, c.b);
      PutU8(bytes, c.g);
      PutU8(bytes, c.r);
    }
    char path[32];
    std::snprintf(path, sizeof path, "Graphic\\%02dpPalette.bin", team + 1);
    out.Write(path, bytes);
  }
}

void WriteSkinColors(DataWriter& out) {
  SjisText text;
  text.Line("/ Skin colour sets, one per line: id, entry count, then index red green blue per entry.");
  text.Line("/ Indices 8 to 11 are the skin, 12 to 15 the hair of every character picture.");
  text.Line("#START");
  for (const SkinSetColours& set : kSkinSets) {
    std::string line = std::to_string(set.id) + " " + std::to_string(kSkinShades + kHairShades);
    auto entry = [&line](int index, const Rgb& c) {
      line += "  " + std::to_string(index) + " " + std::to_string(c.r) + " " + std::to_string(c.g) + " " +
              std::to_string(c.b);
    };
    for (int i = 0; i < kSkinShades; ++i) entry(kSkinFirst + i, set.skin[i]);
    for (int i = 0; i < kHairShades; ++i) entry(kHairFirst + i, set.hair[i]);
    text.Line(line);
  }
  text.Line("#END");
  out.WriteText("Graphic\\SkinColor.txt", text.Str());
}

}  // namespace mkdata
