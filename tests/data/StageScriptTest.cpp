// Reading stage and demo scripts: the six sections in any order, labels and
// their references, arguments, objects with their defaults, warps, and the
// limits on labels and on what a script may name.
#include <gtest/gtest.h>

#include "ScriptFixtures.h"
#include "data/ScriptVars.h"
#include "platform/ColorTable.h"

namespace {

using qvtest::Lines;
using qvtest::ScriptTest;

// Each test loads a script text through Load and reads the outcome back from stage_, while
// host_.calls keeps, in order, what the load asked of the host. ASSERT guards the load itself and
// the counts that later indexing depends on.
class StageScriptTest : public ScriptTest {
 protected:
  // Returns a reference, so a missing entry needs something that outlives the call: the static
  // empty command. A bad index is therefore recorded as a failure and the test goes on instead of
  // dereferencing null.
  const MoveCommand& Command(int32_t i) {
    const MoveCommand* c = stage_.GetCommandEntry(i);
    EXPECT_NE(c, nullptr) << "command " << i;
    static const MoveCommand none;
    return c ? *c : none;
  }
};

// The numbers beside the lines are the command slots, counted from 0, and a label's value is the
// slot of its line.
TEST_F(StageScriptTest, MoveLinesLabelsAndReferences) {
  ASSERT_EQ(Load(Lines({"#MOVE",
                        "*start",           // 0: a label alone takes an empty slot
                        "1 0 10",           // 1
                        "17 *start",        // 2
                        "0",                // 3
                        "*loop 1 3 5",      // 4: a label naming its command
                        "24 v2 0 32768",    // 5
                        "0", "0", "0",      // 6 to 8
                        "17 *this-2 *LOOP+1 *nowhere *this",  // 9
                        "#MOVEEND"})),
            1);
  ASSERT_EQ(stage_.GetCommandCount(), 10);
  // The lone "*start" holds slot 0 with opcode 0, so the command written under it lands in slot 1
  // and not on the label.
  EXPECT_EQ(Command(0).opcode, 0);
  EXPECT_EQ(Command(1).opcode, 1);
  EXPECT_EQ(Command(1).GetArg(0), 0);
  EXPECT_EQ(Command(1).GetArg(1), 10);
  EXPECT_EQ(Command(2).opcode, 17);
  EXPECT_EQ(Command(2).GetArg(0), 0);
  EXPECT_EQ(Command(4).opcode, 1);
  EXPECT_EQ(Command(4).GetArg(0), 3);
  EXPECT_EQ(Command(4).GetArg(1), 5);
  // A variable argument reads the variable each time; a number keeps 16 bits.
  EXPECT_EQ(Command(5).varFlags[0], 1);
  // For a variable argument the stored value is the variable's index, here 2 from "v2". GetArg
  // looks the variable up at the moment of the call, which is why setting it after the load still
  // yields 77.
  EXPECT_EQ(Command(5).args[0], 2);
  ScriptVars[2] = 77;
  EXPECT_EQ(Command(5).GetArg(0), 77);
  // 32768 does not fit a signed 16-bit value and wraps to -32768.
  EXPECT_EQ(Command(5).GetArg(2), -32768);
  // Index 16 is one past the sixteen argument places and reads as 0 instead of running outside the
  // array.
  EXPECT_EQ(Command(5).GetArg(16), 0);
  // "*this" is the slot of its own line, 9, so "*this-2" gives 7. "*LOOP+1" finds "*loop" in slot
  // 4 whatever the case and gives 5. An unknown label gives -1, which cannot be confused with slot
  // 0.
  EXPECT_EQ(Command(9).GetArg(0), 7);
  EXPECT_EQ(Command(9).GetArg(1), 5);
  EXPECT_EQ(Command(9).GetArg(2), -1);
  EXPECT_EQ(Command(9).GetArg(3), 9);
  ScriptVars[2] = 0;
}

// The opcode 4 is not counted among the arguments: 1 to 16 fill the places 0 to 15, and 17 and 18
// are dropped without failing the load.
TEST_F(StageScriptTest, MoreThanSixteenArgumentsKeepTheFirstSixteen) {
  ASSERT_EQ(Load(Lines({"#MOVE", "4 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18", "#MOVEEND"})), 1);
  EXPECT_EQ(Command(0).GetArg(15), 16);
  EXPECT_EQ(Command(0).GetArg(16), 0);
}

// The fields after the type are x, y, z, home label, the two offsets, id and palette. Positions
// are held at a hundred times the script's number, so 100 becomes 10000.
TEST_F(StageScriptTest, PutLinesWithDefaultsAndLabels) {
  ASSERT_EQ(Load(Lines({"#MOVE", "0", "*home 1 0 0", "#MOVEEND", "#PUT",
                        "2 100 120 0 *home",       // an actor with every other field left out
                        "0 5 6 7 *this 1 2 3 4",   // "*this" is no label in #PUT
                        "2 1 1 1 *HOME+1 0 0 9 300",
                        "#PUTEND"})),
            1);
  ASSERT_EQ(stage_.GetObjectCount(), 3);
  const StageObject& actor = *stage_.GetObject(0);
  EXPECT_EQ(actor.GetType(), 2);
  EXPECT_EQ(actor.GetX(), 10000);
  EXPECT_EQ(actor.GetY(), 12000);
  EXPECT_EQ(actor.GetZ(), 0);
  EXPECT_EQ(actor.GetHomeLabel(), 1);
  // Loading already points the program counter at the home label, while the wait stays at -1
  // because no tick has run yet.
  EXPECT_EQ(actor.GetProgramCounter(), 1);
  EXPECT_EQ(actor.GetOffsetX(), 0);
  EXPECT_EQ(actor.GetOffsetY(), 0);
  EXPECT_EQ(actor.GetId(), 0);
  EXPECT_EQ(actor.GetPalette(), -1);  // 255: none
  EXPECT_EQ(actor.GetWait(), -1);
  const StageObject& other = *stage_.GetObject(1);
  EXPECT_EQ(other.GetHomeLabel(), -1);
  EXPECT_EQ(other.GetOffsetX(), 1);
  EXPECT_EQ(other.GetOffsetY(), 2);
  EXPECT_EQ(other.GetId(), 3);
  EXPECT_EQ(other.GetPalette(), 4);
  // "*home" is slot 1, so "*HOME+1" gives 2.
  EXPECT_EQ(stage_.GetObject(2)->GetHomeLabel(), 2);
  // The palette keeps its low eight bits: 300 becomes 44. The 255 of an omitted field is the one
  // that reads back as -1.
  EXPECT_EQ(stage_.GetObject(2)->GetPalette(), 300 - 256);
  EXPECT_EQ(stage_.GetObject(3), nullptr);
  // The two actors enter the depth-sorted table in order.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"drawlist 2", "drawobject 0 0", "drawobject 1 2"}));
}

// Labels are searched by name here, so "*this" resolves once #MOVE defines it. Without that
// definition the same word gives -1, as the test above shows.
TEST_F(StageScriptTest, ThisInPutFindsALabelOfThatName) {
  ASSERT_EQ(Load(Lines({"#MOVE", "0", "*this 1 0 0", "#MOVEEND", "#PUT", "0 0 0 0 *this", "#PUTEND"})), 1);
  EXPECT_EQ(stage_.GetObject(0)->GetHomeLabel(), 1);
}

TEST_F(StageScriptTest, DepthSortedObjectsStopAtTheDrawListsLimit) {
  std::vector<std::string> lines{"#PUT"};
  for (int i = 0; i < 240; ++i) lines.push_back("2 10 10 0 0");
  lines.push_back("#PUTEND");
  ASSERT_EQ(Load(Lines(lines)), 1);
  EXPECT_EQ(stage_.GetObjectCount(), 240);  // every one of them still ticks
  // front() and back() on an empty vector are undefined, so the test must stop here if nothing was
  // recorded.
  ASSERT_FALSE(host_.calls.empty());
  EXPECT_EQ(host_.calls.front(), "drawlist 231");
  EXPECT_EQ(host_.calls.back(), "drawobject 230 230");
  // One "drawlist" call plus 231 "drawobject" calls, for the objects 0 to 230. The last nine
  // actors are loaded but get no place in the list.
  EXPECT_EQ(host_.calls.size(), 232u);
}

TEST_F(StageScriptTest, WarpsWithTheNinthOfAKindIgnored) {
  std::vector<std::string> lines{"#ETCDATA", "0 12 3", "1 200 80 0 2 1"};
  // With "0 12 3" in slot 0, these eight lines make nine entrances. The line with i = 6 fills slot
  // 7 with column 26, and the one with i = 7 finds no room.
  for (int i = 0; i < 8; ++i) lines.push_back("0 " + std::to_string(20 + i) + " 1 1");
  lines.push_back("7 1 1 1");  // a kind without a meaning
  lines.push_back("#ETCDATAEND");
  ASSERT_EQ(Load(Lines(lines)), 1);
  ASSERT_EQ(stage_.GetEntranceCount(), 8);
  EXPECT_EQ(stage_.GetEntrance(0)->column, 12);
  EXPECT_EQ(stage_.GetEntrance(0)->row, 3);
  // The entrance lines give a column and a row but no exit number, which then defaults to 0.
  EXPECT_EQ(stage_.GetEntrance(0)->exit, 0);
  EXPECT_EQ(stage_.GetEntrance(7)->column, 26);  // 27 was the ninth
  ASSERT_EQ(stage_.GetExitCount(), 1);
  const WarpExit& e = *stage_.GetExit(0);
  // An exit's coordinates stay as written, unlike an object's position, which is multiplied by
  // 100.
  EXPECT_EQ(e.x, 200);
  EXPECT_EQ(e.y, 80);
  EXPECT_EQ(e.z, 0);
  EXPECT_EQ(e.arrival, 2);
  EXPECT_EQ(e.facing, 1);
}

TEST_F(StageScriptTest, TheTwoHundredFiftySixthLabelCutsThePrograms) {
  std::vector<std::string> lines{"#MOVE"};
  // Each line's first argument repeats its own index, so a command that landed in the wrong slot
  // would show in its argument.
  for (int i = 0; i < 300; ++i) lines.push_back("*l" + std::to_string(i) + " 1 " + std::to_string(i) + " 0");
  lines.push_back("#MOVEEND");
  lines.push_back("#PUT");
  lines.push_back("0 0 0 0 *l254");
  lines.push_back("0 0 0 0 *l256");
  lines.push_back("#PUTEND");
  ASSERT_EQ(Load(Lines(lines)), 1);
  // Labels l0 to l254 fill the 255 places. The line of l255 ends the reading of programs, so its
  // command is lost along with those after it, and a later reference to l256 finds no label and
  // gives -1.
  EXPECT_EQ(stage_.GetCommandCount(), 255);
  EXPECT_EQ(Command(254).GetArg(0), 254);
  EXPECT_EQ(stage_.GetObject(0)->GetHomeLabel(), 254);
  EXPECT_EQ(stage_.GetObject(1)->GetHomeLabel(), -1);
}

// Tags match in any case, and text after a tag on its line is ignored. The second section of a
// name is skipped whole, not merged: neither its entries nor its settings reach the stage.
TEST_F(StageScriptTest, SectionsInAnyOrderOnlyTheFirstOfEachCounting) {
  const std::string text = Lines({
      "/ a comment line, then every section out of order",
      "#etcdata", "1 10 20 30 1 0", "#ETCDATAEND",
      "#PUT ignored rest of the tag line", "3 1 2 3 *b", "#PUTEND",
      "#MOVE", "*a 1 0 0", "*b 1 1 0", "#MOVEEND",
      "#STRING", "5 first", "5 second", "6 other", "#STRINGEND",
      "#INIT", "StartPos 123", "StartLine 40 50", "BgmFileName Town.wav", "#INITEND",
      "#ETCDATA", "1 1 1 1 1 1", "1 2 2 2 2 2", "#ETCDATAEND",
      "#PUT", "0 0 0 0", "0 0 0 0", "#PUTEND",
      "#MOVE", "1 9 9", "#MOVEEND",
      "#STRING", "7 late", "#STRINGEND",
      "#INIT", "StartPos 999", "#INITEND",
      "#SOUND", "1 nothing.wav"});  // no end tag: runs to the end
  ASSERT_EQ(Load(text), 1);
  EXPECT_EQ(stage_.GetExitCount(), 1);
  EXPECT_EQ(stage_.GetExit(0)->x, 10);
  ASSERT_EQ(stage_.GetObjectCount(), 1);
  EXPECT_EQ(stage_.GetObject(0)->GetType(), 3);
  // "*b" is used before the #MOVE section that defines it, yet resolves to slot 1: references do
  // not depend on the order of the sections.
  EXPECT_EQ(stage_.GetObject(0)->GetHomeLabel(), 1);
  EXPECT_EQ(stage_.GetCommandCount(), 2);
  // Number 5 is given twice and the first text stays.
  EXPECT_STREQ(stage_.GetString(5), "first");
  EXPECT_STREQ(stage_.GetString(6), "other");
  EXPECT_EQ(stage_.GetString(7), nullptr);
  EXPECT_EQ(stage_.GetStartX(), 123);
  EXPECT_EQ(stage_.GetStartLine(0), 40);
  EXPECT_EQ(stage_.GetStartLine(1), 50);
  EXPECT_STREQ(stage_.GetMusicName(), "Town.wav");
  EXPECT_EQ(stage_.GetSoundSample(0), -1);  // the file is not there
  EXPECT_EQ(stage_.GetSoundSample(1), -1);
}

TEST_F(StageScriptTest, InitCommandsNeedTheirArgumentsAndNameOnlyDataFiles) {
  RgbQuad palette[BMP_PALETTE_SIZE] = {};
  palette[3] = RgbQuad{10, 20, 30, 0};
  dir_.Write("Stage\\Obj.bmp", qvtest::FlatBmp(64, 32, 3, palette));
  g_PlayerColorTables[1].Create(4);
  g_PlayerColorTables[1].SetColor(2, 255, 0, 0);
  // The target table starts with no entries, so a count of 4 afterwards can come only from the
  // copy.
  g_PlayerColorTables[6].Create(0);
  ASSERT_EQ(Load(Lines({"#INIT",
                        "LoadBmp Stage\\Obj.bmp",
                        "EntryPat 0 0 16 16 0",         // five numbers: nothing
                        "EntryPat 0 0 16 16 0 8",
                        "EntryPat 0 16 16 16 0 4",      // the first one stays the base
                        "CopyPalettes 1 6 0 0 0",
                        "CopyPalettes 1 9",             // no such table
                        "CopyPalettes 1",
                        "NextDemoFileName ..\\outside.txt",
                        "NextDemoFileName Next.txt",
                        "LoadBackBmp \\Stage\\Obj.bmp",
                        "#INITEND"})),
            1);
  // Patterns are numbered on from those the screen already holds, hence the offset base_. The two
  // complete EntryPat lines add 8 and 4, making 12, and the incomplete one before them adds none
  // and does not set the base.
  EXPECT_EQ(stage_.GetFirstPattern(), base_);
  EXPECT_EQ(g_Screen.GetPatternCount(), base_ + 12);
  ASSERT_NE(g_Screen.GetPattern(base_ + 7), nullptr);
  EXPECT_EQ(g_Screen.GetPattern(base_ + 7)->GetWidth(), 16);
  EXPECT_EQ(g_PlayerColorTables[6].GetCount(), 4);
  EXPECT_EQ(g_PlayerColorTables[6].GetEntries()[2], g_PlayerColorTables[1].GetEntries()[2]);
  // The name that climbs out of the data folder never reaches the host. The draw list is announced
  // even with no object to draw, and after the set-up commands.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"next Next.txt", "drawlist 0"}));
}

TEST_F(StageScriptTest, EntryPatWithFiveNumbersLeavesTheFirstPatternUnset) {
  dir_.Write("Stage\\Obj.bmp", qvtest::FlatBmp(32, 32));
  ASSERT_EQ(Load(Lines({"#INIT", "LoadBmp Stage\\Obj.bmp", "EntryPat 0 0 16 16 -1", "#INITEND"})), 1);
  EXPECT_EQ(stage_.GetFirstPattern(), -1);
  // LoadBmp alone creates no pattern, so the count is unchanged.
  EXPECT_EQ(g_Screen.GetPatternCount(), base_);
}

TEST_F(StageScriptTest, AMissingScriptEmptiesTheDrawList) {
  // Drops what was recorded so far, so that the comparison below sees just the two failing loads.
  // Each of them still resets the draw list.
  host_.calls.clear();
  EXPECT_EQ(stage_.LoadScript("Stage\\Stage09_Obj.txt"), 0);
  EXPECT_EQ(stage_.LoadScript("..\\Stage09_Obj.txt"), 0);
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"drawlist 0", "drawlist 0"}));
  EXPECT_EQ(stage_.GetObjectCount(), 0);
}

TEST_F(StageScriptTest, AScriptWithoutProgramsHasObjectsThatOnlyMove) {
  FlatMap(40, 10);
  ASSERT_EQ(Load(Lines({"#PUT", "0 10 10 0 0", "#PUTEND"})), 1);
  EXPECT_EQ(stage_.GetCommandCount(), 0);
  StageObject& o = *stage_.GetObject(0);
  o.SetVelocity(100, 0, 0);
  stage_.UpdateObjects();
  // The tick moves the object without any command to run: 10 is held as 1000, and one update adds
  // the velocity of 100.
  EXPECT_EQ(o.GetX(), 1100);
  EXPECT_EQ(o.GetProgramCounter(), 0);  // home label 0 outside an empty table
}

}  // namespace

// What the reading finds wrong with a script's file: nothing in a script of
// any valid form, else the first fault (with its line where a line is at
// fault) and how many more there are.
TEST_F(StageScriptTest, WhatIsWrongWithAScriptFile) {
  // fault is the expected beginning of the message. When it is empty the whole message is
  // compared, since a prefix of length 0 would match any fault.
  struct Case {
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {Lines({"/ a comment line", "#move any case", "*a 1 0 0", "", "17 *this-1 *A+1 v3 -5", "#moveEnd", "#PUT",
              "0 1 2 3 *a 0 0 0", "2 5", "#PUTEND", "#INIT", "StartLine 40", "#INITEND", "#STRING", "1",
              "#STRINGEND", "#ETCDATA", "0 12 3", "#ETCDATAEND"}),
       ""},
      {Lines({"#INIT", "StartPos 120", "#INITEND"}), ""},
      {"", "empty"},
      {Lines({"hello", "world"}), "none of its lines opens a section"},
      {Lines({"#MOVE", "1 0 0"}), "#MOVE has no #MOVEEND (the file is cut short or the tag is damaged)"},
      {Lines({"#PUT", "0 1 2 3 0"}), "#PUT has no #PUTEND"},
      {Lines({"#MOVF", "1 0 0", "#MOVEEND"}), "#MOVEEND closes no #MOVE"},
      {Lines({"", "/ c", "#MOVE", "", "1 0 0", "1x 0", "#MOVEEND"}),
       "line 6: the opcode \"1x\" is not a number from 0 to 255"},
      {Lines({"#MOVE", "256 0", "#MOVEEND"}), "line 2: the opcode \"256\" is not a number from 0 to 255"},
      {Lines({"#MOVE", "*a 17 *gone", "#MOVEEND"}), "line 2: \"*gone\" names no label"},
      {Lines({"#MOVE", "1 w3", "#MOVEEND"}), "line 2: \"w3\" is not a number"},
      {Lines({"#MOVE", "1 vx", "#MOVEEND"}), "line 2: \"vx\" is no variable"},
      {Lines({"#PUT", "0 0 0 0 *this", "#PUTEND"}), "line 2: \"*this\" names no label"},
      // One fault a line, though every token of it is taken for a command.
      {Lines({"#INIT", "LoadBnp x.bmp", "LoadBmq y.bmp", "#INITEND"}),
       "line 2: \"LoadBnp\" is no set-up command (and 1 more)"},
      {Lines({"#INIT", "EntryPat 0 0 16 16 0", "#INITEND"}),
       "line 2: EntryPat needs 6 arguments, and the line holds 5"},
      {Lines({"#STRING", "x text", "#STRINGEND"}), "line 2: \"x\" is not a number"},
      {Lines({"#SOUND", "1", "#SOUNDEND"}), "line 2: a sound without its file"},
      {Lines({"#ETCDATA", "0 1 z", "#ETCDATAEND"}), "line 2: \"z\" is not a number"},
      {Lines({"#MOVE", "1 q", "2 r", "3 s", "#MOVEEND"}), "line 2: \"q\" is not a number (and 2 more)"},
  };
  for (const Case& c : cases) {
    // The cases share the same assertions, so the script's text is what tells a failing one apart.
    SCOPED_TRACE(c.text);
    // A fault does not make the load fail: it returns 1 even for an empty text, and the fault has
    // to be asked for separately.
    ASSERT_EQ(Load(c.text), 1);
    // The fault as it begins; what follows it says what the reading made of it.
    EXPECT_EQ(stage_.GetScriptFault().substr(0, c.fault.empty() ? std::string::npos : c.fault.size()), c.fault);
  }
}

// A #SOUND section left open by a damaged end tag is one box in the run,
// however often the script loads, naming the script and the section.
TEST_F(StageScriptTest, ASoundSectionLeftOpenIsOneBoxInTheRun) {
  host::HeadlessHost& host = qvtest::HeadlessScreen();
  // Boxes already shown are remembered and not shown again, so without this an earlier identical
  // box would keep the expected one from appearing.
  ForgetShownErrorBoxes();
  // The host's messages may already hold some from before, so the test counts from here and looks
  // at the entry with this index.
  const size_t boxes = host.Messages().size();
  const std::string text = Lines({"#SOUND", "1 gone.wav", "#SOUNDE$D", "#MOVE", "*a 1 0 0", "17 *a", "#MOVEEND",
                                  "#PUT", "0 0 0 0 *a", "#PUTEND"});
  for (int load = 0; load < 3; ++load) {
    ASSERT_EQ(Load(text), 1);
    EXPECT_EQ(stage_.GetObjectCount(), 1) << "the sections after it are read as ever";
    EXPECT_EQ(stage_.GetScriptFault(), "") << "the box tells it";
  }
  // Must be an ASSERT: the lines below index the new message, which has to exist. Three loads
  // adding one box is also the proof that repeats are suppressed.
  ASSERT_EQ(host.Messages().size(), boxes + 1);
  EXPECT_NE(host.Messages()[boxes].find("Stage\\Stage01_Obj.txt"), std::string::npos) << host.Messages()[boxes];
  EXPECT_NE(host.Messages()[boxes].find("#SOUND"), std::string::npos) << host.Messages()[boxes];
  // The message says that 4 lines could not be opened. After the open #SOUND there are four lines
  // that do not start with "#": the sound, the two program lines and the object.
  EXPECT_NE(host.Messages()[boxes].find(qvtest::Utf8(u8"4行をオープンできませんでした")), std::string::npos)
      << host.Messages()[boxes];
}
