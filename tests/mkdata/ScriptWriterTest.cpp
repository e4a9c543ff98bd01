// The script writer of the generator: what it writes reads back as it was
// meant, and what would make a broken script is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/DataDir.h"
#include "data/Stage.h"
#include "data/StageObject.h"
#include "mkdata/ScriptWriter.h"
#include "support/TestHost.h"

namespace {

using mkdata::ScriptWriter;
using mkdata::SpriteSheet;

// Each step feeds the next: the writer's text and the sheet's bitmap go into a data directory, and
// Stage loads them back through the real parser.
TEST(ScriptWriter, PicturesComeFirstAndTheScriptReadsBack) {
  qvtest::HeadlessScreen();
  const int32_t base = g_Screen.GetPatternCount();
  SpriteSheet sheet(64);
  // Four 16-wide cells fill a row of the 64-wide sheet, so the fifth goes to (0, 8) and the 32x16
  // cell starts at y 16. Add returns the number of the first cell, hence 0 and then 5.
  const int a = sheet.Add(16, 8, 5, true, [](int i, SpriteSheet::Painter& p) { p.Rect(0, 0, 4 + i, 4, {200, 10, 10}); });
  const int b = sheet.Add(32, 16, 1, false, [](int, SpriteSheet::Painter& p) { p.Rect(0, 0, 32, 16, {1, 2, 3}); });
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 5);
  ScriptWriter w;
  w.LoadCharGraphic(0, "A.bmp", "A.tp", "A.cg");  // asked for first, written after the cuts
  w.Pictures("Stage\\Obj.bmp", sheet);
  w.Init("StartPos 200");
  w.String(3, "Hello");
  w.Label("*a");
  w.Label("*b");
  w.Command("1 4 10");
  w.Command("17 *A");
  w.Put(2, 10, 20, 0, "*b+1", -8, -12);
  std::string text, error;
  ASSERT_TRUE(w.Text(text, error)) << error;
  EXPECT_LT(text.find("EntryPat 0 16 32 16 -1 1"), text.find("LoadCharGraphic"));
  EXPECT_LT(text.find("EntryPat 0 0 16 8 0 5"), text.find("EntryPat 0 16"));

  qvtest::DataDir dir;
  // The script names this path, so the picture must be there before LoadScript cuts it.
  dir.Write("Stage\\Obj.bmp", sheet.Bmp());
  dir.Write("Stage\\S_Obj.txt", text);
  Stage stage;
  ASSERT_EQ(stage.LoadScript("Stage\\S_Obj.txt"), 1);
  EXPECT_EQ(g_Screen.GetPatternCount(), base + 6);
  ASSERT_NE(g_Screen.GetPattern(base + 5), nullptr);
  EXPECT_EQ(g_Screen.GetPattern(base + 5)->GetWidth(), 32);
  EXPECT_EQ(g_Screen.GetPattern(base + 4)->GetWidth(), 16);  // the fifth cell wrapped to the next row
  EXPECT_EQ(stage.GetStartX(), 200);
  EXPECT_STREQ(stage.GetString(3), "Hello");
  ASSERT_EQ(stage.GetCommandCount(), 3);  // the first label takes a line of its own
  EXPECT_EQ(stage.GetCommandEntry(2)->GetArg(0), 0);
  ASSERT_EQ(stage.GetObjectCount(), 1);
  EXPECT_EQ(stage.GetObject(0)->GetHomeLabel(), 2);
  // Drops the six patterns again, so the shared screen is back at its old count.
  g_Screen.TruncatePat(base);
}

// A copied colour table must follow the graphic set that fills the table it copies.
TEST(ScriptWriter, PaletteCopiesFollowTheGraphicSets) {
  ScriptWriter w;
  w.LoadCharGraphic(0, "A.bmp", "A.tp", "A.cg", 0, 2);
  w.CopyPalettes(2, 5);
  w.Init("StartPos 200");
  w.LoadCharGraphic(1, "B.bmp", "B.tp", "B.cg", -1, 3);
  w.LoadCharGraphic(2, "C.bmp", "C.tp", "C.cg");
  w.Label("*a");
  w.Command("1 0 0");
  w.Put(3, 0, 0, 0, "*a");
  std::string text, error;
  ASSERT_TRUE(w.Text(text, error)) << error;
  // One search over the joined lines checks order and adjacency at once: the copy comes right
  // after set 0 and ahead of set 1, and the -1 is written as 255.
  EXPECT_NE(text.find("StartPos 200\r\nLoadCharGraphic 0 A.bmp A.tp A.cg 0 2\r\nCopyPalettes 2 5\r\n"
                      "LoadCharGraphic 1 B.bmp B.tp B.cg 255 3\r\nLoadCharGraphic 2 C.bmp C.tp C.cg\r\n"),
            std::string::npos)
      << text;
}

TEST(ScriptWriter, RefusesWhatWouldBreakTheScript) {
  struct Case {
    const char* what;
    std::function<void(ScriptWriter&)> write;
  };
  // The long label is 17 characters with its star, 40000 is above 32767, and *a clashes with *A
  // because case does not count.
  const Case cases[] = {
      {"a reference to no label", [](ScriptWriter& w) { w.Command("17 *nowhere"); }},
      {"an object's label", [](ScriptWriter& w) { w.Put(0, 0, 0, 0, "*gone"); }},
      {"seventeen arguments", [](ScriptWriter& w) { w.Command("4 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17"); }},
      {"a long label", [](ScriptWriter& w) { w.Label("*abcdefghijklmnop"), w.Command("0"); }},
      {"a label twice", [](ScriptWriter& w) { w.Label("*a"), w.Command("0"), w.Label("*A"), w.Command("0"); }},
      {"a label with no command", [](ScriptWriter& w) { w.Label("*end"); }},
      {"an argument beyond 16 bits", [](ScriptWriter& w) { w.Command("13 40000 0 0 0"); }},
      {"no such variable", [](ScriptWriter& w) { w.Command("24 v8 0 1"); }},
      {"a text with a blank", [](ScriptWriter& w) { w.String(1, "two words"); }},
      {"nine exits", [](ScriptWriter& w) {
         for (int i = 0; i < 9; ++i) w.Exit(i, 0, 0, 1, 0);
       }},
      {"too many labels", [](ScriptWriter& w) {
         // Each label gets its own command, so the count of 256 is what is refused.
         for (int i = 0; i < 256; ++i) w.Label("*l" + std::to_string(i)), w.Command("0");
       }},
  };
  for (const Case& c : cases) {
    // A fresh writer for each case, so that one case's fault cannot make the next one pass.
    ScriptWriter w;
    c.write(w);
    std::string text, error;
    EXPECT_FALSE(w.Text(text, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
