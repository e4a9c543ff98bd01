// "Data\CheerGirlData.txt": the cheer girls of the tournament.
#include <string>

#include "mkdata/CheerGirlData.h"
#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"

namespace mkdata {

// Builds the whole script in memory, one #DEF to #DEFEND block per CHEER_GIRLS entry between
// #START and #END, and hands it to the writer in a single call. Lines inside a block follow the
// order of the record's fields.
void WriteCheerGirls(DataWriter& out) {
  static const char* const PLACE_TAGS[4] = {"#1ST", "#2ND", "#3RD", "#BIRI"};
  SjisText text;
  text.Line("/ The cheer girls of the tournament, one #DEF block each.");
  text.Line("#START");
  for (const CheerGirlRecord& g : CHEER_GIRLS) {
    text.Line("#DEF");
    text.Line(std::string("#BASIC ") + g.name + " " + std::to_string(g.faceRow));
    std::string status = "#STATUS";
    // to_string promotes the int8_t to int, so -5 comes out as the text "-5", not as a character.
    for (int8_t v : g.status) status += " " + std::to_string(v);
    text.Line(status);
    for (int i = 0; i < 4; ++i) text.Line("#MES " + std::to_string(i) + " " + g.messages[i]);
    for (int i = 0; i < 5; ++i) text.Line("#HELP " + std::to_string(i) + " " + g.help[i]);
    // A null label writes no line, so the first girl gets #1ST alone and the others none of the
    // four tags.
    for (int i = 0; i < 4; ++i)
      if (g.placeLabels[i]) text.Line(std::string(PLACE_TAGS[i]) + " " + g.placeLabels[i]);
    std::string moves = "#SP_MOVE";
    for (uint8_t m : g.moves) moves += " " + std::to_string(m);
    text.Line(moves);
    std::string skills = "#ETC_SKILL";
    for (uint8_t s : g.skills) skills += " " + std::to_string(s);
    text.Line(skills);
    text.Line("#DEFEND");
  }
  text.Line("#END");
  out.WriteText("Data\\CheerGirlData.txt", text.Str());
}

}  // namespace mkdata
