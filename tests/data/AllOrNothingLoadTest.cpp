// Every loader of the game data builds what it reads aside and puts it in
// place only when the whole file read: a load that fails leaves every table,
// its count, what hangs off it and the random generator exactly as they were.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GraphicFixtures.h"
#include "data/CheerGirl.h"
#include "data/DataDir.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "platform/Random.h"
#include "platform/TextReader.h"

namespace {

// Fills the game's tables from small valid texts and files, then runs loads that must fail and
// compares a textual snapshot taken before and after each one. The fixture's SetUp builds the full
// starting state, so a table that a failed load clears or replaces shows up as a difference. Each
// failing case is a row of a table that drives one parameterised test. A last test runs similar
// loads with complete input and expects the tables to change.
const char SKINS[] = "#START\r\n0 1 10 1 2 3\r\n7 0\r\n9 2 11 4 5 6 12 7 8 9\r\n#END\r\n";
// The second entry asks for skin 9, which no other entry uses, and draws a random skill.
const char ROSTER[] =
    "#START\r\n"
    "Ann 1 2 0 0 100 11 12 13 14 15 16 17 18 19 3 0 0\r\n"
    "Bob 3 1 9 1 90 21 22 23 24 25 26 27 28 29 254 4 0\r\n"
    "#END\r\n";
const char GIRLS[] = "#START\r\n#DEF\r\n#BASIC Mia 1\r\n#DEFEND\r\n#DEF\r\n#BASIC Noa 2\r\n#DEFEND\r\n#END\r\n";
const char SCRIPT[] = "#MOVE\r\n*start\r\n1 0 10\r\n*1st 1 0 20\r\n#MOVEEND\r\n";

// Returns -1 when the text cannot be opened. The loaders are expected to give 0 or 1, so a broken
// test input satisfies neither the failing rows nor the successful loads.
int32_t FromText(int32_t (*load)(TextReader&), const std::string& text) {
  TextReader r;
  if (!r.OpenMemory(text.data(), text.size())) return -1;
  return load(r);
}

// A null script is handed on as a null reader, which is how a row asks for the load without its
// script.
int32_t GirlsFromText(const std::string& data, const char* script) {
  TextReader d, s;
  if (!d.OpenMemory(data.data(), data.size())) return -1;
  if (script && !s.OpenMemory(script, std::strlen(script))) return -1;
  return LoadCheerGirlsFrom(d, script ? &s : nullptr);
}

// Public: the rows of the table reach the fixture's set and files.
class AllOrNothingLoad : public ::testing::Test {
 public:
  // Skins are loaded before the roster because roster lines name skins by id, and the skin and
  // head tables are built once both are in. The fixed seed gives the random generator a known
  // state before the roster draws its skill.
  void SetUp() override {
    FreeGameData();
    savedFaces_ = g_FaceCount;
    g_FaceCount = 10;
    SeedRandom(99);
    ASSERT_EQ(FromText(&LoadSkinColorsFrom, SKINS), 1);
    ASSERT_EQ(FromText(&LoadRosterFrom, ROSTER), 1);
    ASSERT_EQ(GirlsFromText(GIRLS, SCRIPT), 1);
    ASSERT_EQ(BuildSkinTables(), 1);
    ASSERT_EQ(InitHeadTablesForHeight(40), 1);
    BuildHeadSkinTable();

    auto grids = qvtest::ThreeGrids();
    auto frames = qvtest::FiveFrames();
    tp_ = WriteTilePatFile(grids.get(), 3);
    cg_ = WriteCharGraphicFile(frames.get(), 5, 2);
    ASSERT_EQ(LoadSet(tp_, cg_), 1);
    ASSERT_EQ(ReadCharGraphicSet(scratch_.Write("set5_cg.dat", cg_).c_str(), 5), 1);
  }
  void TearDown() override {
    FreeGameData();
    // The face count is a global that SetUp overwrote, so it is put back for the tests that
    // follow.
    g_FaceCount = savedFaces_;
  }

  // LoadGraphicSet into the set this fixture keeps.
  int LoadSet(const std::vector<uint8_t>& tp, const std::vector<uint8_t>& cg, bool withTp = true) {
    GraphicSetRequest r;
    // Without the tile file the request names a path that this fixture never writes, so the load
    // fails on opening it while the frame file is still whole.
    const std::string tpPath = withTp ? scratch_.Write("set_tp.dat", tp) : (scratch_.Path() / "none_tp.dat").string();
    std::snprintf(r.tpFile, sizeof r.tpFile, "%s", tpPath.c_str());
    std::snprintf(r.cgFile, sizeof r.cgFile, "%s", scratch_.Write("set_cg.dat", cg).c_str());
    // The request points at the fixture's own members, so a second load meets a set that is
    // already filled, which is what a failing load has to preserve.
    r.grids = &grids_;
    r.gridCount = &gridCount_;
    r.frames = &frames_;
    r.frameCount = &frameCount_;
    return LoadGraphicSet(r);
  }

  // Everything a load could touch: addresses, counts and contents.
  std::string Snapshot() const {
    // Addresses are included because a table rebuilt with equal contents would otherwise look
    // untouched.
    std::ostringstream o;
    o << "skins " << g_Skins.get() << " x" << g_SkinCount << ":";
    for (int32_t i = 0; i < g_SkinCount; ++i)
      o << " " << g_Skins[i].GetId() << "/" << g_Skins[i].IsUsed() << "/" << g_Skins[i].GetEntryCount();
    o << "\nskin tables " << g_SelectableSkin.get() << " " << g_BattleSkin.get();
    for (int style = 0; style < 4; ++style)
    o << " " << g_StyleRosterSkin[style].get() << " " << g_StyleBodySkin[style].get();
    // The table pointer is tested as well as the count, since skins can be loaded while this table
    // is still null.
    for (int32_t i = 0; i < g_SkinCount && g_SelectableSkin; ++i) o << " " << g_SelectableSkin[i];
    o << "\nroster " << g_Roster.get() << " x" << g_RosterCount << " taken "
      << static_cast<const void*>(g_RosterTaken.get()) << " limit " << g_RosterTeamLimit << ":";
    for (int32_t i = 0; i < g_RosterCount; ++i) {
      const CharProfile& p = g_Roster[i];
      o << " " << p.GetName() << "/" << int{p.GetSkinIndex()} << "/" << int{p.GetSkill(0)} << ","
        << int{p.GetSkill(1)} << "," << int{p.GetSkill(2)};
    }
    o << "\ncheer girls " << g_CheerGirls.get() << " x" << g_CheerGirlCount << ":";
    for (int32_t i = 0; i < g_CheerGirlCount; ++i) o << " " << g_CheerGirls[i].GetName();
    o << "\nheads " << g_HeadCount << " " << g_HeadSkinUsed.get() << " " << g_HeadSkinPat.get() << ":";
    for (int32_t h = 0; h < g_HeadCount; ++h)
      for (int32_t s = 0; s < g_SkinCount; ++s) o << int{g_HeadSkinUsed[h][s]};
    o << "\nset " << grids_.get() << " x" << gridCount_ << " " << frames_.get() << " x" << frameCount_;
    o << "\nframe table 5 " << g_FrameSets[5].get() << " x" << g_FrameSetCounts[5];
    // A load that draws a random skill and then fails must also put the generator back, and this
    // value reveals a draw left behind.
    o << "\nrandom " << GetRandomState();
    return o.str();
  }

  qvtest::ScratchDir scratch_{"all-or-nothing"};
  // The bytes of the whole files are kept so that rows can shorten one file and leave the other
  // valid.
  std::vector<uint8_t> tp_, cg_;
  std::unique_ptr<TilePat[]> grids_;
  uint16_t gridCount_ = 0;
  std::unique_ptr<GraphicFrame[]> frames_;
  uint16_t frameCount_ = 0;
  int32_t savedFaces_ = 0;
};

// The load receives the fixture so that a row can reach its set and files; rows that touch only
// global tables ignore it.
struct Row {
  const char* what;
  std::function<int32_t(AllOrNothingLoad&)> load;
};

// Most rows start with valid input and break off later, so that the loader has something to undo.
// The second skin row, for example, reads set 3, then a set 5 that promises two entries, 10 with
// 255 0 0 and 11, whose numbers stop after one 0.
const Row ROWS[] = {
    {"skin colours without a set", [](auto&) { return FromText(&LoadSkinColorsFrom, "#START\r\n#END\r\n"); }},
    {"skin colours ending inside a set",
     [](auto&) { return FromText(&LoadSkinColorsFrom, "#START\r\n3 0\r\n5 2 10 255 0 0 11 0"); }},
    {"a missing skin colour file",
     [](auto&) {
       // A named local lives until the load has returned; a temporary would be destroyed before
       // the load began.
       qvtest::DataDir empty;
       return LoadSkinColors();
     }},
    {"a roster without an entry", [](auto&) { return FromText(&LoadRosterFrom, "#START\r\n#END\r\n"); }},
    // Its first entry would mark skin 7 and draw a random skill.
    {"a roster whose second line is short",
     [](auto&) {
       // Cid's line has all 17 numbers after the name, while Dee's stops after 6.
       return FromText(&LoadRosterFrom,
                       "#START\r\nCid 0 0 7 0 1 1 1 1 1 1 1 1 1 1 254 254 0\r\nDee 0 0 0 0 1 1\r\n#END\r\n");
     }},
    {"cheer girls without a girl", [](auto&) { return GirlsFromText("#START\r\n#END\r\n", SCRIPT); }},
    {"cheer girls without the bout-ranking script", [](auto&) { return GirlsFromText(GIRLS, nullptr); }},
    {"cheer girls whose script is not in the start directory",
     [](auto&) {
       // Only the girls' data is written here, so the load gets past that file and fails on the
       // script.
       qvtest::DataDir dir;
       dir.Write("Data\\CheerGirlData.txt", std::string(GIRLS));
       return LoadCheerGirls();
     }},
    {"a head sheet without a whole head", [](auto&) { return InitHeadTablesForHeight(7); }},
    {"a missing head sheet",
     [](auto&) {
       qvtest::DataDir empty;
       return InitHeadTables();
     }},
    {"a graphic set without its tile file", [](auto& f) { return f.LoadSet(f.tp_, f.cg_, false); }},
    {"a graphic set whose frame file is short",
     [](auto& f) { return f.LoadSet(f.tp_, std::vector<uint8_t>(f.cg_.begin(), f.cg_.end() - 1)); }},
    {"a graphic set whose frames name a grid it lacks",
     [](auto& f) {
       // Only the first two of the three grids are written, so both files are well formed and fail
       // only when checked against each other.
       auto grids = qvtest::ThreeGrids();
       return f.LoadSet(WriteTilePatFile(grids.get(), 2), f.cg_);
     }},
    {"a frame table from a short file",
     [](auto& f) {
       // Slot 5 was filled by SetUp, so clearing it before the file has been read would show in
       // the snapshot.
       const std::vector<uint8_t> cut(f.cg_.begin(), f.cg_.begin() + 40);
       return ReadCharGraphicSet(f.scratch_.Write("short_cg.dat", cut).c_str(), 5);
     }},
};

class FailedLoad : public AllOrNothingLoad, public ::testing::WithParamInterface<size_t> {};

// The result must be exactly 0, so the -1 of an input that could not be opened fails the test too.
TEST_P(FailedLoad, LeavesEveryTableAsItWas) {
  const Row& row = ROWS[GetParam()];
  SCOPED_TRACE(row.what);
  const std::string before = Snapshot();
  EXPECT_EQ(row.load(*this), 0);
  EXPECT_EQ(Snapshot(), before);
}

// The range follows the size of the table, so a new row is run without any change here.
INSTANTIATE_TEST_SUITE_P(Rows, FailedLoad, ::testing::Range<size_t>(0, std::size(ROWS)),
                         [](const ::testing::TestParamInfo<size_t>& row) {
                           // Test names may hold only letters and digits here, so other characters
                           // are dropped and words are joined: "a missing head sheet" becomes
                           // AMissingHeadSheet. Two rows must not reduce to the same name.
                           std::string name;
                           bool wordStart = true;
                           for (const char* c = ROWS[row.param].what; *c; ++c) {
                             // Passing a negative char to isalnum or toupper is undefined, hence
                             // the conversion.
                             const unsigned char ch = static_cast<unsigned char>(*c);
                             if (std::isalnum(ch)) name += static_cast<char>(wordStart ? std::toupper(ch) : ch);
                             // Only a space starts a new word, so "bout-ranking" becomes
                             // Boutranking.
                             wordStart = ch == ' ';
                           }
                           return name;
                         });

// The same loads succeed and replace what was there, so the rows above fail
// for the reason they name and not for one of their own making.
TEST_F(AllOrNothingLoad, TheSameLoadsWithWholeFilesReplaceTheTables) {
  const std::string first = Snapshot();
  EXPECT_EQ(FromText(&LoadSkinColorsFrom, "#START\r\n3 0\r\n5 1 10 255 0 0\r\n#END\r\n"), 1);
  EXPECT_EQ(g_SkinCount, 2);
  EXPECT_EQ(g_SelectableSkin[1], -1);  // new sets, not yet named by a roster
  // Cid names skin 5, which exists only since the load above and sits at index 1, so these two
  // loads cannot be swapped.
  EXPECT_EQ(FromText(&LoadRosterFrom, "#START\r\nCid 0 0 5 0 1 1 1 1 1 1 1 1 1 1 254 254 0\r\n#END\r\n"), 1);
  EXPECT_EQ(g_RosterCount, 1);
  EXPECT_EQ(g_Skins[1].IsUsed(), 1);
  // The file's 254 asks for a random skill, so the stored value must be a drawn one.
  EXPECT_NE(g_Roster[0].GetSkill(0), 254);
  EXPECT_EQ(GirlsFromText("#START\r\n#DEF\r\n#BASIC Ivy 0\r\n#DEFEND\r\n#END\r\n", SCRIPT), 1);
  EXPECT_STREQ(g_CheerGirls[0].GetName(), "Ivy");
  // A height of 16 holds two heads, while the 7 of the failing row does not hold even one.
  EXPECT_EQ(InitHeadTablesForHeight(16), 1);
  EXPECT_EQ(g_HeadCount, 2);
  auto grids = qvtest::ThreeGrids();
  auto frames = qvtest::FiveFrames();
  // Four frames instead of the five from SetUp make the replacement visible in the count.
  EXPECT_EQ(LoadSet(tp_, WriteCharGraphicFile(frames.get(), 4, 2)), 1);
  EXPECT_EQ(frameCount_, 4);
  EXPECT_EQ(ReadCharGraphicSet(scratch_.Write("set5b_cg.dat", WriteCharGraphicFile(frames.get(), 2, 2)).c_str(), 5),
            1);
  EXPECT_EQ(g_FrameSetCounts[5], 2);
  EXPECT_NE(Snapshot(), first);
}

}  // namespace
