// The team palettes "Graphic\01pPalette.bin" to "08" and the skin colour sets
// "Graphic\SkinColor.txt": the colours the character pictures are drawn in.
#include <cstdio>
#include <string>

#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"
#include "mkdata/SkinSets.h"

namespace mkdata {

// The one-pixel image serves only as a holder for its palette, which is returned by value. Every
// team gets the hair and skin of SKIN_SETS[0], so teams differ just in their two entries of
// TEAM_COLOURS. A number past the last team wraps around; it must not be negative, because % keeps
// the sign.
std::array<Rgb, 256> TeamPalette(int team) {
  IndexedImage scratch(1, 1);
  const SkinSetColours& skin = SKIN_SETS[0];
  const auto& colours = TEAM_COLOURS[team % TEAM_PALETTE_COUNT];
  SetFighterPalette(scratch, colours[0], colours[1], skin.skin, skin.hair);
  return scratch.palette;
}

void WritePalettes(DataWriter& out) {
  for (int team = 0; team < TEAM_PALETTE_COUNT; ++team) {
    std::vector<uint8_t> bytes;
    // The file is bare colour data in the order blue, green, red, with no header: 256 entries of 3
    // bytes make 768 bytes.
    for (const Rgb& c : TeamPalette(team)) {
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
  text.Line("/ They recolour the skin (32 to 39) and hair (40 to 47) of every character picture.");
  text.Line("#START");
  for (const SkinSetColours& set : SKIN_SETS) {
    IndexedImage ramps(1, 1);
    SetRamp(ramps, PAL_SKIN, set.skin);
    SetRamp(ramps, PAL_HAIR, set.hair);
    std::string line = std::to_string(set.id) + " " + std::to_string(2 * RAMP);
    // The count written above is 2 * RAMP, so this loop fits it only while the hair ramp directly
    // follows the skin ramp: 32 to 47 gives 16 entries.
    for (int index = PAL_SKIN; index < PAL_HAIR + RAMP; ++index) {
      const Rgb& c = ramps.palette[index];
      line += "  " + std::to_string(index) + " " + std::to_string(c.r) + " " + std::to_string(c.g) + " " +
              std::to_string(c.b);
    }
    text.Line(line);
  }
  text.Line("#END");
  out.WriteText("Graphic\\SkinColor.txt", text.Str());
}

}  // namespace mkdata
