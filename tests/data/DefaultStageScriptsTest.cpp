// The generated stages' scripts: every stage loads its objects, they move
// and animate without ever running into the step cap, the hazards strike
// for a while and rest, the factory's crate sign goes with its crates and
// the castle's circles lead across the yard.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/ScriptVars.h"
#include "data/Stage.h"
#include "data/StageObject.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"
#include "ScriptFixtures.h"
#include "support/TestHost.h"

namespace {

class DefaultStageScripts : public ::testing::Test {
 protected:
  qvtest::InGeneratedData data_;
};

TEST_F(DefaultStageScripts, EveryStageHasObjectsThatMoveAndAnimate) {
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    Stage stage;
    ASSERT_EQ(stage.LoadBattleStage(n, nullptr), 1);
    ASSERT_GE(stage.GetObjectCount(), 5);
    // The objects' patterns and the actors' are counted from the same slot.
    EXPECT_EQ(stage.GetFirstPattern(), stage.GetBackPattern() + 1);
    ASSERT_GT(stage.GetCommandCount(), 0);
    std::vector<int32_t> x0, patterns;
    for (int32_t i = 0; i < stage.GetObjectCount(); ++i) x0.push_back(stage.GetObject(i)->GetX());
    bool hazardStruck = false, hazardRested = false, actorMoved = false;
    std::vector<std::set<int32_t>> seen(static_cast<size_t>(stage.GetObjectCount()));
    for (int t = 0; t < 400; ++t) {
      stage.UpdateObjects();
      for (int32_t i = 0; i < stage.GetObjectCount(); ++i) {
        const StageObject& o = *stage.GetObject(i);
        seen[static_cast<size_t>(i)].insert(o.GetPattern());
        if (o.GetType() == 2 && o.GetBoxKind() == 2) hazardStruck = true;
        if (o.GetType() == 2 && o.GetBoxKind() == 0 && hazardStruck) hazardRested = true;
        if (o.GetType() == 2 && o.GetX() != x0[static_cast<size_t>(i)]) actorMoved = true;
      }
    }
    EXPECT_TRUE(hazardStruck);
    EXPECT_TRUE(hazardRested);
    EXPECT_TRUE(actorMoved);
    for (int32_t i = 0; i < stage.GetObjectCount(); ++i) {
      const StageObject& o = *stage.GetObject(i);
      EXPECT_EQ(o.IsActive(), 1) << "object " << i;
      // Only the far layer rests for good; a halt anywhere else is a program
      // that ran into the step cap.
      if (o.GetWait() == 0) EXPECT_EQ(o.GetPattern(), 0) << "object " << i;
      else EXPECT_GE(seen[static_cast<size_t>(i)].size(), 2u) << "object " << i << " never changes its look";
    }
    EXPECT_EQ(stage.GetSoundEntry(0) ? stage.GetSoundEntry(0)->GetId() : -1, 1);
  }
}

// The budget of commands a tick may run stays far above what the generated
// scripts need: the most any of their objects runs in one tick, over every
// stage and demo script, is held to a twentieth of it.
TEST_F(DefaultStageScripts, NoScriptComesNearTheBudgetOfATick) {
  constexpr int TICKS = 3000;
  // The demos write the program-wide variables that later scenes read...
  struct KeptVars {
    int32_t kept[SCRIPT_VAR_COUNT];
    KeptVars() { std::copy(std::begin(ScriptVars), std::end(ScriptVars), kept); }
    ~KeptVars() { std::copy(std::begin(kept), std::end(kept), ScriptVars); }
  } keptVars;
  // Nor may they reach the game: their music, fades and demo ends are noted only.
  struct NotedHost {
    qvtest::RecordingScriptHost host;
    StageScriptHost* old = &GetStageScriptHost();
    NotedHost() { SetStageScriptHost(&host); }
    ~NotedHost() { SetStageScriptHost(old); }
  } notedHost;
  const auto most = [](Stage& stage) {
    int32_t m = 0;
    for (int t = 0; t < TICKS; ++t)
      for (int32_t i = 0; i < stage.GetObjectCount(); ++i) {
        stage.GetObject(i)->Tick();
        m = std::max(m, MOVE_STEP_CAP - stage.GetRunState().stepsLeft);
      }
    return m;
  };
  for (int n = 1; n <= 12; ++n) {
    SCOPED_TRACE(n);
    Stage stage;
    ASSERT_EQ(stage.LoadBattleStage(n, nullptr), 1);
    EXPECT_LT(most(stage), MOVE_STEP_CAP / 20);
  }
  int demos = 0;
  for (const auto& entry : std::filesystem::directory_iterator("Demo")) {
    if (entry.path().extension() != ".txt") continue;
    const std::string name = "Demo\\" + entry.path().filename().string();
    SCOPED_TRACE(name);
    Stage stage;
    ASSERT_EQ(stage.LoadDemo(name.c_str()), 1);
    EXPECT_LT(most(stage), MOVE_STEP_CAP / 20);
    ++demos;
  }
  EXPECT_GE(demos, 10);
}

// The checks that name a damaged script find nothing to name in the
// generated ones: each reads whole, and every file it asks for loads.
TEST_F(DefaultStageScripts, EveryScriptReadsWholeAndGetsEveryFileItAsksFor) {
  const host::HeadlessHost& host = qvtest::HeadlessScreen();
  const size_t reports = host.Reports().size(), boxes = host.Messages().size();
  std::vector<std::string> names;
  for (int n = 1; n <= 12; ++n) {
    Stage stage;
    ASSERT_EQ(stage.LoadBattleStage(n, nullptr), 1) << n;
    EXPECT_EQ(stage.GetScriptFault(), "") << "stage " << n;
  }
  for (const auto& entry : std::filesystem::directory_iterator("Demo"))
    if (entry.path().extension() == ".txt") names.push_back("Demo\\" + entry.path().filename().string());
  ASSERT_GE(names.size(), 10u);
  for (const std::string& name : names) {
    Stage stage;
    ASSERT_EQ(stage.LoadDemo(name.c_str()), 1) << name;
    EXPECT_EQ(stage.GetScriptFault(), "") << name;
  }
  for (size_t i = reports; i < host.Reports().size(); ++i) ADD_FAILURE() << host.Reports()[i];
  for (size_t i = boxes; i < host.Messages().size(); ++i) ADD_FAILURE() << host.Messages()[i];
}

TEST_F(DefaultStageScripts, TheCrateSignGoesWithTheCrates) {
  Stage stage;
  ASSERT_EQ(stage.LoadBattleStage(7, nullptr), 1);
  const StageObject* sign = nullptr;
  for (int32_t i = 0; i < stage.GetObjectCount(); ++i)
    if (stage.GetObject(i)->GetType() == 1) sign = stage.GetObject(i);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->IsActive(), 1);
  const CellRect broken = stage.BreakCellRun(67, 8);
  EXPECT_EQ(broken.right - broken.left, 3);
  EXPECT_EQ(sign->IsActive(), 0);
}

// The side circles lead across the yard and shoot back into it, each its
// own way; the middle one either way.
TEST_F(DefaultStageScripts, TheCastleCirclesLeadAcrossTheYard) {
  Stage stage;
  ASSERT_EQ(stage.LoadBattleStage(8, nullptr), 1);
  EXPECT_EQ(stage.GetEntranceCount(), 6);
  EXPECT_EQ(stage.GetExitCount(), 3);
  const WarpExit* fromLeft = stage.FindWarp(25, 6);
  const WarpExit* fromRight = stage.FindWarp(54, 5);
  const WarpExit* fromMiddle = stage.FindWarp(40, 8);
  ASSERT_NE(fromLeft, nullptr);
  ASSERT_NE(fromRight, nullptr);
  ASSERT_NE(fromMiddle, nullptr);
  EXPECT_GT(fromLeft->x, stage.GetWidth() / 2);
  EXPECT_LT(fromRight->x, stage.GetWidth() / 2);
  EXPECT_EQ(fromLeft->facing, 0) << "back towards -x";
  EXPECT_EQ(fromRight->facing, 1);
  EXPECT_EQ(fromLeft->arrival, 2);
  EXPECT_EQ(fromRight->arrival, 1);
  EXPECT_EQ(fromMiddle->arrival, 0);
  EXPECT_EQ(stage.FindWarp(23, 5), nullptr);
}

TEST_F(DefaultStageScripts, ActorSetsLoadIntoTheirSlotsAndDrawThroughTheirColourTable) {
  const std::string text =
      "#INIT\r\n"
      "LoadCharGraphic 5 Graphic\\norube.bmp Data\\norube_tp.dat Data\\norube_cg.dat 0 3\r\n"  // slot 5 is slot 0
      "LoadCGTP 1 Data\\TilePat00.dat Data\\CharGraphic00.dat 1\r\n"
      "LoadCharGraphic 1 Graphic\\norube.bmp Data\\norube_tp.dat\r\n"  // too few: nothing
      "LoadCharGraphic 2 Graphic\\norube.bmp Data\\norube_tp.dat Data\\norube_cg.dat 0 9\r\n"
      "#INITEND\r\n"
      "#MOVE\r\n*a 21 1\r\n1 0 0\r\n*b 21 1\r\n29 8\r\n1 0 0\r\n#MOVEEND\r\n"
      "#PUT\r\n3 160 200 0 *a 0 0 0 3\r\n3 160 200 0 *b 0 0 0 9\r\n#PUTEND\r\n";
  TextReader reader;
  reader.OpenMemory(text.data(), text.size());
  Stage stage;
  ASSERT_EQ(stage.LoadScriptFrom(reader), 1);
  const CharGraphicSet& set = *stage.GetCharGraphic(0);
  ASSERT_GT(set.GetFrameCount(), 0);
  const Pattern* sheet = g_Screen.GetPattern(set.GetSheetPattern());
  ASSERT_NE(sheet, nullptr);
  // Palette commands recolour the figure: its sheet keeps its indices.
  EXPECT_TRUE(sheet->IsSoftware());
  EXPECT_EQ(sheet->GetColorTable(), &g_PlayerColorTables[3]);
  EXPECT_EQ(g_PlayerColorTables[3].GetCount(), 256);
  EXPECT_EQ(stage.GetCharGraphic(1)->GetHeadMode(), 1);  // the short line after it changed nothing
  EXPECT_GT(stage.GetCharGraphic(1)->GetFrameCount(), 0);
  EXPECT_EQ(stage.GetCharGraphic(1)->GetSheetPattern(), 0);
  // Palette 9 names no table: that sheet is drawn in its own colours.
  ASSERT_GT(stage.GetCharGraphic(2)->GetFrameCount(), 0);
  EXPECT_FALSE(g_Screen.GetPattern(stage.GetCharGraphic(2)->GetSheetPattern())->IsSoftware());

  stage.UpdateObjects();
  Surface& screen = g_Screen.DrawBuffer();
  auto clear = [&] {
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) screen.Row(y)[x] = 0;
  };
  auto lit = [&] {
    int n = 0;
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) n += screen.Row(y)[x] != 0;
    return n;
  };
  g_Screen.SetDrawFrame(1);
  clear();
  stage.GetObject(0)->Draw(-1);
  EXPECT_GT(lit(), 50);
  clear();
  EXPECT_EQ(stage.GetObject(1)->GetPalette(), 9);  // kept from #PUT, the command refused 8
  stage.GetObject(1)->Draw(-1);
  EXPECT_EQ(lit(), 0);
  g_PlayerColorTables[3].Free();
}

}  // namespace
