// "stage\ko.wav": the roster as text, one entry of 18 tokens per line.
#include <string>

#include "mkdata/Generators.h"
#include "mkdata/RosterData.h"
#include "mkdata/SjisText.h"

namespace mkdata {

void WriteRoster(DataWriter& out) {
  SjisText text;
  text.Line("/ name face head skin style  hp punch kick throw weapon wthrow speed jump reversal defence  skills");
  text.Line("#START");
  for (const RosterRecord& r : ROSTER) {
    // The name goes in as it is, so a blank inside it would split it into two tokens and shift
    // every column after it.
    std::string line = std::string(r.name) + " " + std::to_string(r.face) + " " + std::to_string(r.head) + " " +
                       std::to_string(r.skinId) + " " + std::to_string(r.style) + " ";
    // std::to_string takes the byte as an int, so 65 comes out as the digits 65 and not as the
    // letter A.
    for (uint8_t s : r.stats) line += " " + std::to_string(s);
    line += " ";
    for (int16_t s : r.skills) line += " " + std::to_string(s);
    text.Line(line);
  }
  text.Line("#END");
  out.WriteText("stage\\ko.wav", text.Str());
}

}  // namespace mkdata
