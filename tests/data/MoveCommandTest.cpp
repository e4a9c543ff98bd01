// The #MOVE commands, one group of opcodes at a time, with the edge cases of
// their arguments.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "ScriptFixtures.h"
#include "data/ScriptVars.h"
#include "platform/ColorTable.h"
#include "platform/PixelFormat.h"
#include "data/BattleSetup.h"
#include "platform/Random.h"

namespace {

using qvtest::Lines;
using qvtest::ScriptTest;

// Tests drive the interpreter through script text rather than by calling the command handlers.
// Numbers written with Run go through loading, placing and one stage tick, and the result is read
// from the object, the script variables, the map or the host's call list.
class MoveCommandTest : public ScriptTest {
 protected:
  void TearDown() override {
    // ScriptVars is global and outlives the fixture. Without this, a count left by one test would
    // be the start value of the next, and tests such as LoopCounts, which expect variable 0 to
    // begin at 0, would depend on the order they run in.
    for (int32_t& v : ScriptVars) v = 0;
    ScriptTest::TearDown();
  }
  // Runs the commands on one object for a tick; a halt follows them.
  StageObject& Run(std::vector<std::string> program, const std::string& put = "0 0 0 0 0") {
    // Command 1 sets a pattern and a wait, and a wait of 0 stops the program there. The vector is
    // taken by value, so the added halt does not show in the caller's list.
    program.push_back("1 0 0");
    StageObject& o = Program(program, put);
    // One tick is enough for a whole list, because commands run on in the same tick until one of
    // them waits or halts.
    stage_.UpdateObjects();
    return o;
  }
};

// Command 3 takes pairs of mode and value, in the order velocity X, Y, Z, then acceleration X.
// This is why the acceleration row needs three "0 0" pairs first, and a pair with mode 0 leaves
// its axis as it is.
TEST_F(MoveCommandTest, MotionModes) {
  struct Case {
    const char* command;
    int32_t facing;  // 3: face left first
    int32_t vx, ax;
  };
  const Case cases[] = {
      {"3 5 300", 3, -300, 0},          // set against the facing
      {"3 5 300", 2, 300, 0},
      {"3 0 0 0 0 0 0 5 300", 3, 0, -300},
      {"3 1 301 0 0 0 0 0 0", 2, 301, 0},
      {"3 1 301 0 0 0 0 0 0 9 7", 2, 301, 0},  // mode 9 leaves it
  };
  for (const Case& c : cases) {
    // The facing has to be set before the motion command, since mode 5 looks at the facing when it
    // runs: 300 becomes -300 for an object that faces left.
    StageObject& o = Run({"12 0 0 " + std::to_string(c.facing), c.command});
    EXPECT_EQ(o.GetVelocityX(), c.vx) << c.command;
    EXPECT_EQ(o.GetAccelerationX(), c.ax) << c.command;
  }
  // Scaling, adding and multiplying the value there is.
  StageObject& o = Run({"3 1 301", "3 2 50", "3 0 0 1 7", "3 0 0 3 5", "3 0 0 0 0 1 -4", "3 0 0 0 0 4 3"});
  // Mode 2 is a percentage with the fraction dropped: 301 * 50 / 100 = 150.5 gives 150. On the
  // other axes mode 3 adds, 7 + 5 = 12, and mode 4 multiplies, -4 * 3 = -12.
  EXPECT_EQ(o.GetVelocityX(), 150);
  EXPECT_EQ(o.GetVelocityY(), 12);
  EXPECT_EQ(o.GetVelocityZ(), -12);
}

// Command 4 takes pairs of trigger number and label for triggers 1 to 7. The pair "9 20" names no
// trigger and is passed over without putting the pair behind it out of step. "*this" stands for
// the command's own index, here 0, which is a real label; an unarmed trigger holds -1.
TEST_F(MoveCommandTest, TriggerPairsAndTheirDisarming) {
  StageObject& o = Run({"4 3 12 9 20 7 *this"});
  EXPECT_EQ(o.GetTriggerLabel(3), 12);
  EXPECT_EQ(o.GetTriggerLabel(7), 0);
  for (int k : {1, 2, 4, 5, 6}) EXPECT_EQ(o.GetTriggerLabel(k), -1) << k;
  // A trigger number of 0 disarms all seven, and the "3 12" behind it does not arm trigger 3
  // again.
  StageObject& p = Run({"4 3 12 5 4", "4 0 0 3 12"});
  for (int k = 1; k <= 7; ++k) EXPECT_EQ(p.GetTriggerLabel(k), -1) << k;
}

// A jump to its own index would otherwise repeat until the step cap. Both the plain jump and a
// comparison that holds go on to the next command instead, so the program reaches index 2.
TEST_F(MoveCommandTest, JumpsToTheirOwnIndexGoOn) {
  StageObject& o = Run({"17 *this", "23 3 4 3 *this", "1 6 0"});
  EXPECT_EQ(o.GetPattern(), 6);
  EXPECT_EQ(o.GetProgramCounter(), 2);
}

TEST_F(MoveCommandTest, Comparisons) {
  struct Case {
    int32_t left, op, right;
    bool jumps;
  };
  // With equal operands, operators 0, 4 and 5 jump while 1, 2 and 6 do not. The operator is cut to
  // a byte before it is looked up: 260 - 256 = 4.
  const Case cases[] = {{3, 4, 3, true},  {3, 6, 3, false}, {3, 0, 3, true},  {3, 1, 3, false},
                        {2, 2, 3, true},  {3, 2, 3, false}, {4, 3, 3, true},  {3, 5, 3, true},
                        {2, 5, 3, false}, {3, 260, 3, true}};  // the low 8 bits of 260 are 4
  for (const Case& c : cases) {
    StageObject& o = Run({"23 " + std::to_string(c.left) + " " + std::to_string(c.op) + " " +
                              std::to_string(c.right) + " *yes",
                          "1 1 0", "*yes 1 2 0"});
    // Pattern 1 comes from the line after the comparison and pattern 2 from the label. The
    // fall-through line has a wait of 0, so it cannot run on into "*yes" and hide a jump that was
    // not taken.
    EXPECT_EQ(o.GetPattern(), c.jumps ? 2 : 1) << c.left << " " << c.op << " " << c.right;
  }
  // A missing label jumps to nowhere: nothing runs.
  StageObject& o = Run({"17 *nowhere", "1 1 0"});
  // -1 is the pattern of an object that has run no pattern command yet, so it shows that the line
  // after the jump was not reached either.
  EXPECT_EQ(o.GetPattern(), -1);
}

TEST_F(MoveCommandTest, VariableArithmetic) {
  struct Case {
    int32_t start, op, value, result;
  };
  // Operators 0 to 5 are set, add, subtract, multiply, divide and remainder; 6 changes nothing.
  // Division rounds towards zero, so -7 / 2 is -3 and the remainder of -7 by 4 is -3. Dividing by
  // 0 keeps the old value, while a remainder by 0 gives 0. The INT_MIN and INT_MAX rows expect
  // wrapped results, which plain signed arithmetic in C++ does not promise and which can trap for
  // INT_MIN / -1.
  const Case cases[] = {
      {7, 0, 5, 5},   {7, 1, 5, 12},  {7, 2, 5, 2},   {7, 3, -5, -35}, {7, 4, 2, 3},    {-7, 4, 2, -3},
      {7, 4, 0, 7},   {7, 5, 4, 3},   {-7, 5, 4, -3}, {7, 5, 0, 0},    {7, 6, 100, 7},
      {INT_MIN, 4, -1, INT_MIN},  {INT_MIN, 5, -1, 0}, {INT_MAX, 1, 1, INT_MIN}, {INT_MIN, 3, -1, INT_MIN},
  };
  for (const Case& c : cases) {
    ScriptVars[1] = c.start;
    Run({"24 1 " + std::to_string(c.op) + " " + std::to_string(c.value)});
    EXPECT_EQ(ScriptVars[1], c.result) << c.start << " op " << c.op << " " << c.value;
  }
  // A variable as the target: variable 2 names the variable that is set.
  ScriptVars[2] = 5;
  Run({"24 v2 0 9"});
  EXPECT_EQ(ScriptVars[5], 9);
  EXPECT_EQ(ScriptVars[2], 5);
  ScriptVars[2] = 2;
  // Without the "v" the first number is the target itself, so variable 2 is set although it holds
  // a valid variable number.
  Run({"24 2 0 5"});
  EXPECT_EQ(ScriptVars[2], 5);
  Run({"24 8 0 5", "24 264 1 1"});  // no variable 8; 264 keeps its low 8 bits: variable 8 again
  for (int i = 0; i < SCRIPT_VAR_COUNT; ++i)
    if (i != 2 && i != 5) {
      // Variable 1 still holds INT_MIN from the last row of the table above. The others must be 0,
      // which shows that the two writes to variable 8 did not land in a neighbour.
      EXPECT_EQ(ScriptVars[i], i == 1 ? INT_MIN : 0) << i;
    }
}

// In command 22 the first number is the variable and the second the operation: 8 looks up a roster
// name by its text number, 7 draws a random number below the third value. A name the roster lacks
// and a text that does not exist both give -1.
TEST_F(MoveCommandTest, StoryValuesRandomNumbersAndRosterNames) {
  ASSERT_EQ(Load(Lines({"#STRING", "3 nobody-of-that-name", "#STRINGEND", "#MOVE", "22 4 6", "22 9 1",
                        "22 1 8 3", "22 2 8 44", "22 3 7 0", "22 6 7 10", "1 0 0", "#MOVEEND", "#PUT", "0 0 0 0 0",
                        "#PUTEND"})),
            1);
  host_.calls.clear();
  ScriptVars[1] = ScriptVars[2] = ScriptVars[3] = 77;
  SeedRandom(1234);
  const int32_t expected = Random() % 10;
  const uint32_t afterOneDraw = GetRandomState();
  // Seeding again puts the generator back to where it was before the expected number was drawn, so
  // the script draws that same number. The saved state then proves that the command with range 0
  // drew nothing, which would have shifted later random numbers.
  SeedRandom(1234);
  stage_.UpdateObjects();
  EXPECT_EQ(GetRandomState(), afterOneDraw);  // one draw, for the command with a range
  EXPECT_EQ(host_.calls, std::vector<std::string>{"story 4 6"});
  EXPECT_EQ(ScriptVars[1], -1);
  EXPECT_EQ(ScriptVars[2], -1);  // no text 44
  EXPECT_EQ(ScriptVars[3], 77);  // no range: no number drawn
  EXPECT_EQ(ScriptVars[6], expected);
}

// The body adds 1 to variable 0, so the variable counts the rounds. Command 11 jumps to the body,
// and 255 goes back there until the count is used up, then to the line after command 11.
TEST_F(MoveCommandTest, LoopCounts) {
  // The body runs count times, then the program goes on after the loop.
  StageObject& o = Run({"11 *body 3 0", "1 9 0", "*body 24 0 1 1", "255"});
  EXPECT_EQ(ScriptVars[0], 3);
  EXPECT_EQ(o.GetPattern(), 9);
  ScriptVars[0] = 0;
  StageObject& once = Run({"11 *body 1 0", "1 9 0", "*body 24 0 1 1", "255"});
  EXPECT_EQ(ScriptVars[0], 1);
  EXPECT_EQ(once.GetPattern(), 9);
  // Without a loop, the end command returns to the home label.
  ScriptVars[0] = 0;
  // The fifth number of the placement line is the start index, here 1. The first tick adds 1 and
  // waits at index 2; the second passes the wait, meets 255, returns to index 1, adds again and
  // stops at index 2 once more.
  StageObject& home = Run({"0", "24 0 1 1", "1 5 1", "255"}, "0 0 0 0 1");
  EXPECT_EQ(ScriptVars[0], 1);
  stage_.UpdateObjects();
  EXPECT_EQ(ScriptVars[0], 2);
  EXPECT_EQ(home.GetProgramCounter(), 2);
  // 255 is endless: the step cap ends it.
  ScriptVars[0] = 0;
  // "1 9 0" is never reached, so the pattern stays -1. The cap is what lets the tick return at
  // all, and the count of half the cap holds only while the loop is exactly two commands long.
  StageObject& endless = Run({"11 *body 255 0", "1 9 0", "*body 24 0 1 1", "255"});
  EXPECT_EQ(endless.GetWait(), 0);
  EXPECT_EQ(ScriptVars[0], MOVE_STEP_CAP / 2) << "two commands a round of the loop";
  EXPECT_EQ(endless.GetPattern(), -1);
}

TEST_F(MoveCommandTest, PlaceFacingMirrorFlip) {
  // Places in scripts are in units of 100. The last number chooses between setting (0) and adding
  // (1): x becomes 10 * 100 = 1000, then 1000 + 1 * 100 = 1100.
  StageObject& o = Run({"13 10 20 30 0", "13 1 2 3 1", "12 4 5 3"});
  EXPECT_EQ(o.GetX(), 1100);
  EXPECT_EQ(o.GetY(), 2200);
  EXPECT_EQ(o.GetZ(), 3300);
  EXPECT_EQ(o.GetOffsetX(), 4);
  EXPECT_EQ(o.GetOffsetY(), 5);
  EXPECT_EQ(o.GetFacing(), 1);
  struct Case {
    const char* command;
    int32_t facing, mirror, flip;
  };
  // Each from facing left, mirror on, flip off.
  const Case cases[] = {{"31 2 0 0", 0, 1, 0}, {"31 3 1 1", 1, 0, 1}, {"31 1 3 3", 1, 1, 1},
                        {"31 0 2 2", 0, 0, 0}, {"12 0 0 1", 0, 1, 0}, {"12 0 0 2", 0, 1, 0}};
  // For mirror and flip, 0 keeps the state, 1 reverses it, 2 switches it off and 3 on. The facing
  // of command 31 reads differently: 0 and 2 give right, 1 and 3 give left. In command 12, though,
  // a 1 turns this left-facing object to the right, so the two commands cannot share one rule.
  for (const Case& c : cases) {
    StageObject& p = Run({"12 0 0 3", "31 3 3 0", c.command});
    EXPECT_EQ(p.GetFacing(), c.facing) << c.command;
    EXPECT_EQ(p.GetMirror(), c.mirror) << c.command;
    EXPECT_EQ(p.GetFlip(), c.flip) << c.command;
  }
}

TEST_F(MoveCommandTest, GlideInNoTicksTakesOne) {
  StageObject& o = Run({"30 1 100 0 0 1 7 0 0"}, "0 40 0 0 0");
  // The object starts at 40 * 100 = 4000 and the target is 100 * 100 = 10000, so the whole 6000 is
  // covered in one tick. A tick count of 0 taken literally would divide by zero.
  EXPECT_EQ(o.GetVelocityX(), 6000);
  EXPECT_EQ(o.GetVelocityZ(), 700);
  EXPECT_EQ(o.GetGlideTicks(), 0);
  StageObject& back = Run({"30 1 0 0 0 0 0 -4 1"}, "0 40 0 0 0");
  // The distance is 0 - 4000, and -4000 / -4 = 1000, which leads away from the target. The count
  // that is kept is the positive 4.
  EXPECT_EQ(back.GetVelocityX(), 1000);  // towards 0 over -4 ticks: the sign flips
  EXPECT_EQ(back.GetGlideTicks(), 4);
}

TEST_F(MoveCommandTest, LooksAndSwitches) {
  StageObject& o = Run({"21 3", "28 1", "29 5", "29 9", "35 1 5", "36 0 7", "36 1 40", "37 2", "38 17"});
  EXPECT_EQ(o.GetDrawMode(), 3);
  EXPECT_EQ(o.GetShadow(), 1);
  EXPECT_EQ(o.GetPalette(), 5);  // 9 is no table: ignored
  EXPECT_EQ(o.GetTileX(), 1);
  EXPECT_EQ(o.GetTileY(), 0);
  EXPECT_EQ(o.GetParallax(), 40);
  EXPECT_EQ(o.GetWeaponKind(), 2);
  EXPECT_EQ(o.GetProfile(), 17);
  // The ninth number of the placement line gives the object palette 3, and "29 255" takes it away
  // again. A tile switch is on only after a 1: the 3 and -1 that follow leave X off, and so do 0
  // and 3 for Y.
  StageObject& p = Run({"35 1 1", "35 3 0", "35 -1 3", "29 255"}, "0 0 0 0 0 0 0 0 3");
  EXPECT_EQ(p.GetTileX(), 0);
  EXPECT_EQ(p.GetTileY(), 0);
  EXPECT_EQ(p.GetPalette(), -1);
}

TEST_F(MoveCommandTest, ColourTableEntries) {
  g_PlayerColorTables[2].Create(256);
  g_PlayerColorTables[4].Create(256);
  // The first number is the table, with -1 for the object's own palette, here 4 from the placement
  // line. Entry 256 is one past the end; cut to a byte it would be entry 0, which is why entry 0
  // is checked below.
  Run({"32 2 7 255 0 0", "32 -1 8 0 255 0", "32 2 256 0 0 255", "32 8 1 1 1 1"}, "0 0 0 0 0 0 0 0 4");
  EXPECT_EQ(g_PlayerColorTables[2].GetEntries()[7], RGB16(255, 0, 0));
  EXPECT_EQ(g_PlayerColorTables[4].GetEntries()[8], RGB16(0, 255, 0));
  EXPECT_EQ(g_PlayerColorTables[2].GetEntries()[0], 0);
  Run({"32 -1 9 0 0 255"});  // no palette of its own: nothing
  EXPECT_EQ(g_PlayerColorTables[4].GetEntries()[9], 0);
  // The colour tables are global, so they are freed here and not left filled for later tests.
  g_PlayerColorTables[2].Free();
  g_PlayerColorTables[4].Free();
}

TEST_F(MoveCommandTest, GroupCommands) {
  ASSERT_EQ(Load(Lines({"#MOVE", "1 0 0",                            // 0: the others halt
                        "18 0 2 1 2", "18 0 0 -1 7", "1 0 0",        // 1 to 3
                        "25 -1 7 *mark", "26 7", "1 0 0",            // 4 to 6
                        "*mark 1 4 0", "#MOVEEND", "#PUT", "0 0 0 0 0 0 0 7", "0 10 0 0 0", "0 20 0 0 0",
                        "0 30 0 0 0 0 0 7", "#PUTEND"})),
            1);
  // This tick only brings all four objects to the halt at index 0. The groups are then started one
  // by one with JumpTo, which runs the commands at once, without another tick.
  stage_.UpdateObjects();
  StageObject* o[4];
  for (int i = 0; i < 4; ++i) o[i] = stage_.GetObject(i);
  o[1]->JumpTo(1);  // shows objects 1 and 2 frozen, then hides id 7
  EXPECT_EQ(o[1]->IsHidden(), 0);
  EXPECT_EQ(o[1]->IsFrozen(), 1);
  EXPECT_EQ(o[2]->IsFrozen(), 1);
  EXPECT_EQ(o[0]->IsHidden(), 1);
  EXPECT_EQ(o[3]->IsHidden(), 1);
  EXPECT_EQ(o[3]->IsFrozen(), 1);
  // Object 2 is frozen at this point, yet a jump made from outside still runs its commands. The
  // eighth number of a placement line is the id, so objects 0 and 3 are the ones with id 7.
  o[2]->JumpTo(4);  // id 7 jumps, then takes object 2's place
  EXPECT_EQ(o[0]->GetPattern(), 4);
  EXPECT_EQ(o[3]->GetPattern(), 4);
  EXPECT_EQ(o[3]->GetX(), 2000);
  EXPECT_EQ(o[0]->GetX(), 2000);
  EXPECT_EQ(o[1]->GetX(), 1000);
  stage_.SetObjectsHidden(0, 0, -2, 3);  // below -1 selects none
  EXPECT_EQ(o[0]->IsHidden(), 1);
  // The same "0 0" that hid object 3 in the script now shows it again. The end of the range may
  // lie far past the last object.
  stage_.SetObjectsHidden(0, 0, 0, 32767);
  EXPECT_EQ(o[3]->IsHidden(), 0);
}

TEST_F(MoveCommandTest, BlocksRunOnOtherObjects) {
  std::vector<std::string> lines{"#MOVE"};
  // Ten empty commands move the first block to index 10, so the placement lines can name the start
  // indexes 10 and 13. A start of -1 gives objects 1 and 2 no program of their own.
  for (int i = 0; i < 10; ++i) lines.push_back("0");
  lines.insert(lines.end(), {"33 1 2 1", "24 0 1 1", "1 3 0",   // 10 to 12
                             "33 1 1 2", "24 1 1 1", "24 2 1 1", "1 5 0",  // 13 to 16
                             "#MOVEEND", "#PUT", "0 0 0 0 10", "0 0 0 0 -1", "0 0 0 0 -1", "0 0 0 0 13", "#PUTEND"});
  ASSERT_EQ(Load(Lines(lines)), 1);
  stage_.UpdateObjects();
  // Index 10 runs command 11 on objects 1 and 2, then object 0 goes on at 12.
  EXPECT_EQ(ScriptVars[0], 2);
  EXPECT_EQ(stage_.GetObject(0)->GetPattern(), 3);
  // A block of two: the others run both, the object itself runs the second too.
  EXPECT_EQ(ScriptVars[1], 1);
  // The calling object goes on two places after its command 33, however long the block is: from 10
  // to 12, and from 13 to 15. Index 15 is the second command of the longer block, so variable 2 is
  // raised once by object 1 and once by object 3.
  EXPECT_EQ(ScriptVars[2], 2);
  EXPECT_EQ(stage_.GetObject(3)->GetPattern(), 5);
  EXPECT_EQ(stage_.GetObject(1)->GetProgramCounter(), -1);  // a block leaves their own programs alone
}

TEST_F(MoveCommandTest, GameRequests) {
  ASSERT_EQ(Load(Lines({"#STRING", "1 Song.wav", "2 Hello", "#STRINGEND", "#MOVE", "9 1 1", "9 5 1", "9 -1 0",
                        "14 2 0", "14 -1 0", "14 9 0", "15 1", "19", "20 0 -1 2", "20 1 30 0", "39 0 90",
                        "27 3 0 5 -5", "27 4 1 7 8", "2 1 2 3 -1 4", "14 2 6", "1 9 0", "#MOVEEND", "#PUT",
                        "0 100 50 0 0", "#PUTEND"})),
            1);
  host_.calls.clear();
  stage_.UpdateObjects();
  // The calls must come in the order of the commands. A missing text 9 is shown as an empty
  // message, and a fade time of -1 becomes 8. Effect 3 is placed relative to the object at 100,
  // 50, giving 105 and 45, while effect 4 takes 7 and 8 as they are.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"bgm Song.wav 1", "pause", "text Hello 4", "clear", "text  4",
                                                   "shown 1", "clear", "reset", "fade 1 8 1", "fade 2 30 0",
                                                   "bgmfade 1 90", "effect 3 105 45", "effect 4 7 8",
                                                   "cell 1 2 3 -1 4", "text Hello 4"}));
  EXPECT_EQ(stage_.GetObject(0)->GetWait(), 6);  // the message with a wait stops
  EXPECT_EQ(stage_.GetObject(0)->GetPattern(), -1);
}

TEST_F(MoveCommandTest, DemoEnds) {
  ASSERT_EQ(Load(Lines({"#STRING", "1 Next.txt", "#STRINGEND", "#MOVE", "253 1", "1 1 0", "*b 253 9", "*c 254",
                        "#MOVEEND", "#PUT", "0 0 0 0 0", "0 0 0 0 *b", "0 0 0 0 *c", "#PUTEND"})),
            1);
  host_.calls.clear();
  stage_.UpdateObjects();
  // Object 0 gives two calls, the next demo and then the end. Text 9 does not exist, so object 1
  // gives the end alone, as does command 254 on object 2.
  EXPECT_EQ(host_.calls, (std::vector<std::string>{"next Next.txt", "end", "end", "end"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stage_.GetObject(i)->IsActive(), 0) << i;
  EXPECT_EQ(stage_.GetObject(0)->GetPattern(), -1);
  stage_.ReloadMap();  // a rematch switches them on again
  EXPECT_EQ(stage_.GetObject(0)->IsActive(), 1);
}

TEST_F(MoveCommandTest, CameraMovesWithoutClamping) {
  FlatMap(40, 10);
  Run({"34 1 100"});
  // Mode 1 centres the view on the given x: 100 - 320 / 2 = -60, left of the map's edge. Mode 2
  // adds to the scroll, and two steps of 16 give -28; mode 3 does nothing.
  EXPECT_EQ(stage_.GetScrollX(), -60);
  Run({"34 2 16", "34 2 16", "34 3 500"});
  EXPECT_EQ(stage_.GetScrollX(), -28);
}

TEST_F(MoveCommandTest, CellEdits) {
  FlatMap(10, 6);
  StageMap& map = stage_.GetMap();
  // Command 41 stores a region, columns 2 to 4 of row 3, and a cell of -1 -1 in command 40 means
  // that region. The numbers after the cell are property, mode (0 sets, 1 adds) and value.
  Run({"41 2 3 4 3", "40 -1 -1 2 0 5"});
  for (int c = 0; c < 10; ++c) EXPECT_EQ(map.GetCell(c, 3)->GetHeight(), c >= 2 && c <= 4 ? 5 : 0) << c;
  EXPECT_EQ(map.IsChanged(3, 3), 1);
  EXPECT_EQ(map.IsChanged(5, 3), 0);
  EXPECT_EQ(host_.calls, std::vector<std::string>{"changed"});

  struct Case {
    const char* triple;
    std::function<int32_t(const MapCell&)> read;
    int32_t expected;
  };
  const Case cases[] = {
      {"1 0 11", [](const MapCell& m) { return m.GetKind(); }, 11},
      {"2 1 3", [](const MapCell& m) { return m.GetHeight(); }, 3},
      {"3 0 4", [](const MapCell& m) { return m.GetSlope(); }, 4},
      {"4 1 -30", [](const MapCell& m) { return m.GetPushX(); }, -60},
      {"5 0 -7", [](const MapCell& m) { return m.GetPushY(); }, -7},
      {"6 1 2", [](const MapCell& m) { return m.GetSinkPixels(); }, 2},
      {"7 1 0", [](const MapCell& m) { return m.HasFlatShadow() ? 1 : 0; }, 0},
      {"7 0 5", [](const MapCell& m) { return m.HasFlatShadow() ? 1 : 0; }, 1},
      {"8 0 90", [](const MapCell& m) { return m.GetSkid(); }, 90},
      {"9 1 -90", [](const MapCell& m) { return m.GetGrip(); }, 10},
      {"10 0 3", [](const MapCell& m) { return m.GetTrapNo(); }, 3},
      {"11 0 12", [](const MapCell& m) { return m.GetShadowMode() * 10 + (m.HasDeepFlag() ? 1 : 0); }, 21},
      {"11 1 10", [](const MapCell& m) { return m.GetShadowMode() * 10 + (m.HasDeepFlag() ? 1 : 0); }, 10},
      {"11 1 2", [](const MapCell& m) { return m.GetShadowMode() * 10 + (m.HasDeepFlag() ? 1 : 0); }, 1},
  };
  for (const Case& c : cases) {
    MapCell& cell = *map.GetCell(7, 1);
    // A fresh cell keeps one row from affecting the next. The push of -30 and the deep flag give
    // the adding rows something to work on: -30 + -30 = -60.
    cell = MapCell{};
    cell.SetPushX(-30);
    cell.SetDeepFlag(true);
    Run({std::string("40 7 1 ") + c.triple});
    // Property 11 is read back as shadow mode * 10 + deep flag, so 21 is shadow mode 2 with the
    // flag set. With the flag on beforehand, adding 10 clears it and adding 2 leaves it.
    EXPECT_EQ(c.read(cell), c.expected) << c.triple;
  }
  // A region far beyond the map changes only what the map holds.
  Run({"41 -5 -5 32767 32767", "40 -1 -1 2 0 9"});
  EXPECT_EQ(map.GetCell(9, 5)->GetHeight(), 9);
  EXPECT_EQ(map.GetCell(0, 0)->GetHeight(), 9);
  host_.calls.clear();
  Run({"40 50 50 2 0 1", "40 1 1 0 0 0"});  // outside, or no property: the flag alone
  // Two commands in one tick are still reported to the host by a single "changed".
  EXPECT_EQ(host_.calls, std::vector<std::string>{"changed"});
}

TEST_F(MoveCommandTest, AttackParts) {
  // The damage is worked out when the command runs, so the level must be set before the program
  // does.
  host_.meanLevel = 30;
  StageObject& o = Run({"42 0 2 -10 -40 20 0 5 9", "42 1 1 12 1 80 20 2 33",
                        "42 2 1 100 2 -50 0 0 0 0 0 0 3 0 400 500", "42 3 10 3 9", "42 9 1"});
  EXPECT_EQ(o.GetBoxKind(), 2);
  const Rect right = o.GetBox(0), left = o.GetBox(1);
  EXPECT_EQ(right.left, -10);
  EXPECT_EQ(right.right, 20);
  // Box kind 2 also gets a mirrored second box: left and right swap and change sign, so -10 to 20
  // becomes -20 to 10, while top and bottom stay.
  EXPECT_EQ(left.left, -20);
  EXPECT_EQ(left.top, -40);
  EXPECT_EQ(left.right, 10);
  EXPECT_EQ(left.bottom, 0);
  int32_t nearDepth = 0, farDepth = 0;
  o.GetDepthRange(nearDepth, farDepth);
  EXPECT_EQ(nearDepth, 5);
  EXPECT_EQ(farDepth, 9);
  EXPECT_EQ(o.GetTrapLaunch(), 1);
  EXPECT_EQ(o.GetTrapRecord().reactionKind, 12);
  EXPECT_EQ(o.GetHit().guardable, 1);
  EXPECT_EQ(o.GetDefenceScale(), 80);
  EXPECT_EQ(o.GetHit().reHitInterval, 20);
  EXPECT_EQ(o.GetTrapRecord().soundBank, 2);
  EXPECT_EQ(o.GetTrapRecord().soundIndex, 33);
  EXPECT_EQ(o.GetTrapRecord().axisModes[0], 1);
  EXPECT_EQ(o.GetTrapRecord().axisValues[0], 100);
  EXPECT_EQ(o.GetTrapRecord().axisModes[1], 2);
  EXPECT_EQ(o.GetTrapRecord().axisValues[1], -50);
  EXPECT_EQ(o.GetTrapRecord().axisModes[5], 3);
  EXPECT_EQ(o.GetTrapRecord().xCap, 400);
  EXPECT_EQ(o.GetTrapRecord().yCap, 500);
  // 10 + 3 * 30 / 9 = 20: a base plus a share of the mean level. The hit keeps the rule-based
  // reaction although the trap record holds reaction 12.
  EXPECT_EQ(o.GetHit().damage, 10 + 3 * 30 / 9);
  EXPECT_EQ(o.GetHit().reactionAction, HIT_REACTION_BY_RULES);

  StageObject& plain = Run({"42 0 3 -10 -40 20 0 0 0", "42 3 5 2 0"});
  EXPECT_EQ(plain.GetBox(1).left, -10);  // kind 3 is not mirrored
  EXPECT_EQ(plain.GetHit().damage, 5 + 60);  // a divisor of 0 counts as 1

  g_BattleSetup.fighterCount = 2;
  StageObject& cool = Run({"42 1 0 0 0 0 50", "4 3 *clear", "1 0 0", "*clear 42 4 1", "1 0 0"});
  HitInfo contact;
  contact.victimIndex = 1;
  // The hit must set victim 1's cooldown of 50 before it starts the program of trigger 3. In the
  // other order the cooldown would be written after "42 4 1" had cleared it, and 50 would remain.
  cool.OnHit(0, contact);
  EXPECT_EQ(cool.GetHitCooldown(1), 0);  // the hit program cleared it at once
  // The battle setup is global and TearDown does not reset it.
  g_BattleSetup.fighterCount = 0;
}

TEST_F(MoveCommandTest, TrapEdits) {
  FlatMap(10, 5);
  ASSERT_EQ(stage_.GetMap().AllocTraps(2), 1);
  // Trap numbers start at 1, so trap 2 is record 1, and both 0 and 3 fall outside the two records.
  // The second number is the part: 0 for the axes and caps, 1 for reaction, sound and flags, 3 for
  // damage.
  Run({"43 2 0 1 10 2 20 3 30 4 40 5 50 6 60 70 80", "43 1 1 7 2 9 12", "43 1 3 4 5 6", "43 0 1 9 9 9",
       "43 3 1 1 1 1"});
  const TrapRecord& t = *stage_.GetMap().GetTrap(1);
  EXPECT_EQ(t.axisModes[0], 1);
  EXPECT_EQ(t.axisValues[0], 10);
  EXPECT_EQ(t.axisModes[5], 6);
  EXPECT_EQ(t.axisValues[5], 60);
  EXPECT_EQ(t.xCap, 70);
  EXPECT_EQ(t.yCap, 80);
  const TrapRecord& u = *stage_.GetMap().GetTrap(0);
  EXPECT_EQ(u.reactionKind, 7);
  EXPECT_EQ(u.soundBank, 2);
  EXPECT_EQ(u.soundIndex, 9);
  EXPECT_EQ(u.flags, 12);
  EXPECT_EQ(u.baseDamage, 4);
  EXPECT_EQ(u.levelDamage, 5);
  EXPECT_EQ(u.levelDivisor, 6);
}

TEST_F(MoveCommandTest, BackPictureFillsAreClipped) {
  dir_.Write("Demo\\D.txt", Lines({"#MOVE", "8 255 0 0 30 20 60 40", "1 0 0", "#MOVEEND", "#PUT", "3 0 0 0 0",
                                   "#PUTEND"}));
  ASSERT_EQ(stage_.LoadDemo("Demo\\D.txt"), 1);
  const int32_t slot = stage_.GetBackPattern();
  stage_.UpdateObjects();
  uint16_t* pixels = nullptr;
  int32_t pitch = 0;
  ASSERT_EQ(g_Screen.LockPat(slot, pixels, pitch), 1);
  EXPECT_EQ(pixels[20 * pitch + 30], RGB16(255, 0, 0));
  // The right and bottom edges are not part of the fill: 30 to 60 and 20 to 40 end at column 59
  // and row 39. The pitch counts 16-bit pixels, not bytes.
  EXPECT_EQ(pixels[39 * pitch + 59], RGB16(255, 0, 0));
  EXPECT_EQ(pixels[40 * pitch + 59], 0);
  EXPECT_EQ(pixels[20 * pitch + 29], 0);
  g_Screen.UnlockPat(slot);
  // Partly outside the picture: the part inside is filled.
  Run({"8 0 0 255 300 230 400 260"});
  ASSERT_EQ(g_Screen.LockPat(slot, pixels, pitch), 1);
  // The picture is 320 x 240, so the fill is cut to columns 300 to 319 and rows 230 to 239.
  // Without the cut it would write outside the locked pixels.
  EXPECT_EQ(pixels[239 * pitch + 319], RGB16(0, 0, 255));
  EXPECT_EQ(pixels[235 * pitch + 300], RGB16(0, 0, 255));
  EXPECT_EQ(pixels[229 * pitch + 310], 0);
  g_Screen.UnlockPat(slot);
}

}  // namespace
