// The program on copies of the generated data with a script or a frame list
// damaged: the opening and battles on the stage or with the special
// fighters. Each damaged file is named on stderr once, with what is wrong and
// the line where a line is at fault, and the game goes on with what the file
// still gave; a section left open by a damaged end tag is one message, not a
// box for every later line of the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/BattleTrace.h"
#include "support/DamagedFiles.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;
using qvtest::Count;
using qvtest::Noise;

namespace {

// `text` with its first `from` replaced; empty when it holds none.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return "";
  return text.replace(at, from.size(), to);
}

// The line, from 1, on which `what` first stands in `text`.
int LineOf(const std::string& text, const std::string& what) {
  const size_t at = text.find(what);
  return at == std::string::npos ? 0 : static_cast<int>(Count(text.substr(0, at), "\n")) + 1;
}

const std::string OPENING = "Demo\\Opening.txt";
const std::string STAGE_SCRIPT = "Stage\\Stage01_Obj.txt";

class DamagedScripts : public qvtest::DataDirTest {
 protected:
  DamagedScripts() : DataDirTest("qv-damaged-scripts") {}

  fs::path PathOf(const std::string& name) const {
    fs::path p = dir_;
    for (size_t from = 0, to; from <= name.size(); from = to + 1) {
      to = name.find('\\', from);
      if (to == std::string::npos) to = name.size();
      p /= name.substr(from, to - from);
    }
    return p;
  }
  std::string Read(const std::string& name) const { return qvtest::ReadText(PathOf(name)); }
  void Write(const std::string& name, const std::string& text) const { qvtest::WriteText(PathOf(name), text); }

  // The opening's first 60 frames with the trace (and its last picture as
  // `shot`, when named); the program's output. It plays on as long as the
  // trace still shows the demo at its end.
  std::string Opening(const std::string& shot = "") const {
    std::string out;
    const std::string picture = shot.empty() ? "" : " --shot '" + (dir_ / shot).string() + "'";
    EXPECT_EQ(qvtest::RunHeadless(dir_, "--frames 60 --trace" + picture, out), 0) << out.substr(0, 2000);
    EXPECT_NE(out.find("frame 60 scene 1 "), std::string::npos) << out.substr(0, 2000);
    return out;
  }
  // A fight of two computer players on stage 1 until 80 steps in; the
  // program's output, the fight checked to have gone on to its 80th step.
  std::string Battle(const std::string& fighters = "fighter 3 0 cpu 5\nfighter 5 1 cpu 5\n") const {
    std::string out;
    EXPECT_EQ(qvtest::RunHeadless(dir_, "--battle " + File("b.txt", "stage 1\nseed 3\n" + fighters) +
                                            " --frames 200 --fast --trace",
                                  out),
              0)
        << out.substr(0, 2000);
    int step = 0;
    for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) step = line.step > step ? line.step : step;
    EXPECT_GE(step, 80) << out.substr(0, 2000);
    return out;
  }
};

// A stage's object script that does not read whole runs the stage without
// the animals, lamps and hazards it lost, and says so: the script is named
// with what is wrong with it, once, and the fight goes on.
TEST_F(DamagedScripts, AStageScriptThatDoesNotReadIsNamedOnceAndTheFightGoesOn) {
  const std::string whole = Read(STAGE_SCRIPT);
  const std::string good = Battle();
  EXPECT_EQ(Count(good, "Stage01_Obj"), 0u) << good.substr(0, 2000);
  const std::string put = "2 290 28 0 *animal";
  ASSERT_NE(whole.find("*deco "), std::string::npos);
  ASSERT_NE(whole.find("#PUT\r\n"), std::string::npos);
  struct Case {
    const char* what;
    std::string text;
    std::string told;
  };
  const Case cases[] = {
      {"empty", "", "empty; the stage plays without its objects"},
      {"cut short in its programs", whole.substr(0, whole.find("*deco ")), "#MOVE has no #MOVEEND"},
      {"random bytes", Noise(1300, 68), "none of its lines opens a section"},
      {"cut short before its objects", whole.substr(0, whole.find("#PUT\r\n")),
       "its programs (#MOVE) have no objects (#PUT) to run them"},
      {"its programs' tag damaged", Replaced(whole, "#MOVE\r\n", "#MQVE\r\n"), "#MOVEEND closes no #MOVE"},
      {"a label of the programs damaged", Replaced(whole, "*animal 28", "*anim@l 28"),
       "line " + std::to_string(LineOf(whole, put)) + ": \"*animal\" names no label"},
      {"a field of an object damaged", Replaced(whole, put, "2 2#0 28 0 *animal"),
       "line " + std::to_string(LineOf(whole, put)) + ": \"2#0\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.text.empty() && std::string(c.what) != "empty");
    Write(STAGE_SCRIPT, c.text);
    const std::string out = Battle();
    EXPECT_EQ(Count(out, STAGE_SCRIPT + ": "), 1u) << out.substr(0, 2000);
    EXPECT_NE(out.find(STAGE_SCRIPT + ": " + c.told), std::string::npos) << out.substr(0, 2000);
  }
}

// A frame list of the special fighters that does not read whole leaves the
// frames it lost at the special set's first: the picture and the fight,
// which reads the frames' boxes, both change, so the list is named; the fight
// goes on and never reads beyond either set, however far its numbers reach.
TEST_F(DamagedScripts, ADamagedSpecialFrameListIsNamedOnceAndTheFightGoesOn) {
  const std::string first = "Graphic\\SpCharGraphic01.txt", second = "Graphic\\SpCharGraphic02.txt";
  const std::string character = "fighter 3 0 cpu 5 kind=1\nfighter 5 1 cpu 5\n";
  const std::string team = "fighter 18 0 cpu 5 kind=2\nfighter 19 0 cpu 5 kind=3\nfighter 5 1 cpu 5\n";
  const std::string good = Battle(team);
  EXPECT_EQ(Count(good, "SpCharGraphic"), 0u) << good.substr(0, 2000);
  const std::string whole = Read(first), list2 = Read(second);
  ASSERT_NE(list2.find("\r\n17 137\r\n"), std::string::npos);
  struct Case {
    const std::string* file;
    const std::string* fighters;
    std::string text;
    std::string told;
  };
  const Case cases[] = {
      {&first, &character, "", "no #GRAPHICSTART line"},
      {&first, &character, whole.substr(0, whole.size() / 2), "no #GRAPHICEND: the file is cut short"},
      {&first, &character, Noise(2000, 68), "no #GRAPHICSTART line"},
      {&second, &team, Replaced(list2, "\r\n17 137\r\n", "\r\n17 65535\r\n99999 3\r\n-4 2\r\n"),
       "line 19: frame 65535 is not among the"},
      {&second, &team, Replaced(list2, "\r\n17 137\r\n", "\r\n17\r\n"),
       "line 19: one number alone, which ends the table before #GRAPHICEND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.file + " " + c.told);
    Write(first, whole);
    Write(second, list2);
    Write(*c.file, c.text);
    const std::string out = Battle(*c.fighters);
    EXPECT_EQ(Count(out, "SpCharGraphic"), 1u) << out.substr(0, 2000);
    EXPECT_NE(out.find(*c.file + ": " + c.told), std::string::npos) << out.substr(0, 2000);
  }
}

// A set-up line of the opening that asks for a file it cannot have is named
// with the script and the line, and the file as the line names it; a good
// file that the line took in the wrong place is not blamed on its own. A
// line whose words slid along asks for files by the wrong names, and each
// file it does not get is told.
TEST_F(DamagedScripts, ALineAskingForAFileItCannotHaveIsNamedWithTheScriptAndTheLine) {
  const std::string good = Opening();
  EXPECT_EQ(Count(good, "qv: "), 0u) << good.substr(0, 2000);
  const std::string whole = Read(OPENING);
  const std::string back = "LoadBackBmp Demo\\Dusk.bmp", sheet = "LoadCharGraphic 0 stage\\hitwav01.wav ";
  const std::string backLine = OPENING + " line " + std::to_string(LineOf(whole, back)) + " (LoadBackBmp): ";
  const std::string sheetLine = OPENING + " line " + std::to_string(LineOf(whole, sheet)) + " (LoadCharGraphic): ";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"a back picture that is missing", Replaced(whole, back, "LoadBackBmp Demo\\Dusc.bmp"),
       {backLine + "Demo\\Dusc.bmp: missing"}},
      {"the space after the slot missing", Replaced(whole, sheet, "LoadCharGraphic 0stage\\hitwav01.wav "),
       {sheetLine + "Data\\TilePat00.dat: not a BMP file",
        sheetLine + "0: missing; graphic set 0 has no frames"}},
      {"the space after the sheet missing", Replaced(whole, sheet, "LoadCharGraphic 0 stage\\hitwav01.wav"),
       {sheetLine + "stage\\hitwav01.wavData\\TilePat00.dat: missing",
        sheetLine + "0: missing; graphic set 0 has no frames"}},
      // With a colour table named the sheet is read twice: still one line.
      {"a sheet that is no picture", Replaced(whole, sheet, "LoadCharGraphic 0 Data\\CharGraphic00.dat "),
       {sheetLine + "Data\\CharGraphic00.dat: not a BMP file"}},
      {"a frame file that is missing",
       Replaced(whole, "Data\\CharGraphic00.dat 0 0", "Data\\CharGraphic0.dat 0 0"),
       {sheetLine + "Data\\CharGraphic0.dat: missing; graphic set 0 has no frames"}},
      // The line is the script's first fault: a later one names it no more.
      {"a back picture misnamed and a program line damaged",
       Replaced(Replaced(whole, back, "LoadBackBmp Demo\\Dusc.bmp"), "32 1 24 30 30 36", "32 1 2x 30 30 36"),
       {backLine + "Demo\\Dusc.bmp: missing"}},
      // Each file of the line has its own fault, though the first one's
      // reader told of its own.
      {"a sheet that is no picture and a frame file that is missing",
       Replaced(Replaced(whole, sheet, "LoadCharGraphic 0 Data\\CharGraphic00.dat "), "Data\\CharGraphic00.dat 0 0",
                "Data\\CharGraphic0.dat 0 0"),
       {sheetLine + "Data\\CharGraphic00.dat: not a BMP file",
        sheetLine + "Data\\CharGraphic0.dat: missing; graphic set 0 has no frames"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.text.empty());
    Write(OPENING, c.text);
    const std::string out = Opening();
    for (const std::string& told : c.told) EXPECT_EQ(Count(out, told), 1u) << told << "\n" << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), c.told.size()) << out.substr(0, 2000);
  }
}

// One end tag damaged leaves its section open to the end of the file, and
// every later line would be a sound to open: the player is told once, with
// the script and the section left open, and the opening plays as before. A
// sound that is missing from a section that is closed keeps its own box.
TEST_F(DamagedScripts, ASoundSectionLeftOpenIsOneMessage) {
  const std::string opened = qvtest::Utf8(u8"をオープンできませんでした");
  const std::string good = Opening("good.png");
  qvtest::Shot reference;
  ASSERT_TRUE(reference.Read(dir_ / "good.png"));
  const std::string opening = Read(OPENING), stage = Read(STAGE_SCRIPT);
  const std::string flood = Replaced(opening, "#SOUNDEND", "#SOUNDE$D");
  ASSERT_FALSE(flood.empty());

  Write(OPENING, flood);
  std::string out = Opening("flood.png");
  EXPECT_EQ(Count(out, opened), 1u) << out.substr(0, 2000);
  EXPECT_NE(out.find("Error: " + OPENING + qvtest::Utf8(u8"の#SOUNDが#SOUNDENDで終わっていない")), std::string::npos)
      << out.substr(0, 2000);
  qvtest::Shot shot;
  ASSERT_TRUE(shot.Read(dir_ / "flood.png"));
  EXPECT_EQ(shot.pixels, reference.pixels) << "the opening plays as it does whole";
  // A program line damaged as well: the box is the script's one naming.
  Write(OPENING, Replaced(flood, "32 1 24 30 30 36", "32 1 2x 30 30 36"));
  out = Opening();
  EXPECT_EQ(Count(out, OPENING), 1u) << out.substr(0, 2000);

  Write(OPENING, Replaced(opening, "Sound\\Cheer.wav", "Sound\\Cheeer.wav"));
  out = Opening();
  EXPECT_EQ(Count(out, opened), 1u) << out.substr(0, 2000);
  EXPECT_NE(out.find("Error: Sound\\Cheeer.wav" + opened), std::string::npos) << out.substr(0, 2000);
  Write(OPENING, opening);

  Write(STAGE_SCRIPT, Replaced(stage, "#SOUNDEND", "#SOUNDE$D"));
  out = Battle();
  EXPECT_EQ(Count(out, opened), 1u) << out.substr(0, 2000);
  EXPECT_EQ(Count(out, STAGE_SCRIPT), 1u) << out.substr(0, 2000);
  EXPECT_NE(out.find(STAGE_SCRIPT + qvtest::Utf8(u8"の#SOUNDが")), std::string::npos) << out.substr(0, 2000);
}

}  // namespace
