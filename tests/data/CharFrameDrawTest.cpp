// Drawing heads and composed frames, pixel by pixel: every sheet pixel
// tells which sheet, cell and place within the cell it came from, so a test
// reads back what was drawn where.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GraphicFixtures.h"
#include "support/TestHost.h"
#include "data/CharFrameDraw.h"
#include "data/CheerGirl.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "data/WeaponFrameTable.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"

namespace {

enum Sheet : uint16_t { FACE0 = 1, FACE1, HEAD, BODY, WEAPON };

// An 8x8-cell sheet pixel: the sheet, the cell and the place in the cell.
constexpr uint16_t Px(Sheet s, int cell, int cx, int cy) {
  return static_cast<uint16_t>(s << 11 | cell << 6 | cy << 3 | cx);
}
// A cheer-girl sheet pixel: its 32 x 16 cell (column + 3 x row) and place.
constexpr uint16_t CheerPx(int cell, int px, int py) { return static_cast<uint16_t>(0xE000 | cell << 9 | py << 5 | px); }

constexpr uint16_t BACKGROUND = 0;
constexpr int X0 = 120, Y0 = 100;

struct Seen {
  int sheet = 0, cell = -1, cx = -1, cy = -1;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << "sheet " << s.sheet << " cell " << s.cell << " (" << s.cx << ", " << s.cy << ")";
}

class CharFrameDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Screen.SetDrawFrame(1);
    base_ = g_Screen.GetPatternCount();
    // Two face rows of 16 cells, a head row of 30, a body sheet of 4 and a
    // weapon sheet of 2.
    face0_ = Sheet8(FACE0, 16);
    Sheet8(FACE1, 16);
    head_ = Sheet8(HEAD, 30);
    body_ = Sheet8(BODY, 4);
    weapon_ = Sheet8(WEAPON, 2);
    cheer_ = g_Screen.CreatePat(-1, 96, 48, 0, 0);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 96; ++x) Pixel(cheer_, x, y) = CheerPx(x / 32 + 3 * (y / 16), x % 32, y % 16);

    // The body grids serve as the weapon grids too, for the test that holds a weapon.
    g_WeaponTiles = std::make_unique<TilePat[]>(2);
    g_WeaponTileCount = 0;
    g_WeaponFrameCount = 0;
    grids_ = g_WeaponTiles.get();
    g_FacePat = face0_;
    g_FaceCount = 2;
    g_WeaponSheetPat = weapon_;
    const uint16_t one[] = {1}, two[] = {1, 2, 3, 4};
    grids_[0].Create(1, 1, one);
    grids_[1].Create(2, 2, two);
    Clear();
  }
  void TearDown() override {
    FreeCheerGirls();
    g_Screen.ReleasePat(base_);
  }

  // Cheer girls from a text, with the bout-ranking script their loader reads.
  static void LoadGirls(const std::string& girls) {
    static const std::string SCRIPT =
        "#MOVE\r\n*start\r\n1 0 10\r\n*1st 1 0 20\r\n*2nd 1 0 20\r\n*3rd 1 0 20\r\n*Biri 1 0 20\r\n#MOVEEND\r\n";
    TextReader data, script;
    ASSERT_EQ(data.OpenMemory(girls.data(), girls.size()), 1);
    ASSERT_EQ(script.OpenMemory(SCRIPT.data(), SCRIPT.size()), 1);
    ASSERT_EQ(LoadCheerGirlsFrom(data, &script), 1);
  }
  uint16_t& Pixel(int32_t pattern, int x, int y) { return g_Screen.GetPattern(pattern)->GetSurface()->At(x, y); }
  int32_t Sheet8(Sheet s, int cells) {
    const int32_t n = g_Screen.CreatePat(-1, cells * 8, 8, 0, 0);
    for (int c = 0; c < cells; ++c)
      for (int cy = 0; cy < 8; ++cy)
        for (int cx = 0; cx < 8; ++cx) Pixel(n, c * 8 + cx, cy) = Px(s, c, cx, cy);
    return n;
  }
  void Clear() {
    Surface& b = g_Screen.DrawBuffer();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.At(x, y) = BACKGROUND;
  }
  static uint16_t At(int x, int y) { return g_Screen.DrawBuffer().At(x, y); }
  static Seen SeenAt(int x, int y) {
    const uint16_t v = At(x, y);
    if (v == BACKGROUND) return Seen{};
    return Seen{v >> 11, v >> 6 & 31, v & 7, v >> 3 & 7};
  }
  static int Drawn() {
    int n = 0;
    const Surface& b = g_Screen.DrawBuffer();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) n += b.At(x, y) != BACKGROUND;
    return n;
  }
  static DrawPatInfo Info(int x, int y, int mirror = 0, int flip = 0) {
    DrawPatInfo info;
    info.x = x;
    info.y = y;
    info.mirrorX = mirror;
    info.mirrorY = flip;
    return info;
  }

  int32_t base_ = 0, face0_ = -1, head_ = -1, body_ = -1, weapon_ = -1, cheer_ = -1;
  TilePat* grids_ = nullptr;  // two grids, owned by the weapon grid table
};

// Every layout puts its cells, row by row and left to right, 8 pixels apart;
// the empty cells of a 2 x 2 layout keep their places.
TEST_F(CharFrameDraw, EveryHeadLayoutDrawsItsCells) {
  struct Case {
    uint8_t kind;
    Sheet sheet;
    int cells[4];  // top-left, top-right, bottom-left, bottom-right; -1 none
  };
  const Case cases[] = {
      {1, FACE1, {0, 1, -1, -1}},      {2, FACE1, {2, 3, -1, -1}},     {3, FACE1, {4, 5, -1, -1}},
      {4, FACE1, {6, 3, -1, -1}},      {5, FACE1, {7, 8, -1, -1}},     {6, FACE1, {10, -1, 9, -1}},
      {7, FACE1, {11, -1, 12, -1}},    {8, FACE1, {13, 14, -1, -1}},   {9, FACE1, {15, 3, -1, -1}},
      {0x80, HEAD, {0, 1, 2, 3}},      {0x81, HEAD, {4, 5, -1, -1}},   {0x82, HEAD, {6, 7, -1, -1}},
      {0x83, HEAD, {8, 9, 10, 11}},    {0x84, HEAD, {12, 13, 14, 15}}, {0x85, HEAD, {16, 17, 18, 19}},
      {0x86, HEAD, {0, 1, -1, -1}},    {0x87, HEAD, {20, 21, 22, 23}}, {0x88, HEAD, {24, 25, -1, -1}},
      {0x89, HEAD, {26, 27, 28, 29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
    Clear();
    DrawPatInfo info = Info(X0, Y0);
    DrawHead(info, c.kind, 1, head_, -1, -1);
    for (int i = 0; i < 4; ++i) {
      const int x = X0 + i % 2 * 8, y = Y0 + i / 2 * 8;
      const Seen want = c.cells[i] < 0 ? Seen{} : Seen{c.sheet, c.cells[i], 0, 0};
      EXPECT_EQ(SeenAt(x, y), want) << "place " << i;
    }
    EXPECT_EQ(Drawn(), 64 * static_cast<int>(std::count_if(c.cells, c.cells + 4, [](int v) { return v >= 0; })));
  }
  // Kinds outside the table draw nothing.
  for (uint8_t kind : {0, 10, 0x7F, 0x8A, 0xFF}) {
    Clear();
    DrawPatInfo info = Info(X0, Y0);
    DrawHead(info, kind, 0, head_, -1, -1);
    EXPECT_EQ(Drawn(), 0) << int(kind);
  }
}

// A two-row face layout: cell 10 above cell 9; flipped, the rows run upwards
// so that cell 9's row lies 8 pixels above cell 10's, each cell upside down.
TEST_F(CharFrameDraw, TwoCellHeadAndItsFlippedOrder) {
  DrawPatInfo info = Info(X0, Y0);
  DrawHead(info, 6, 0, 0, -1, -1);
  EXPECT_EQ(SeenAt(X0, Y0), (Seen{FACE0, 10, 0, 0}));
  EXPECT_EQ(SeenAt(X0 + 7, Y0 + 8), (Seen{FACE0, 9, 7, 0}));
  EXPECT_EQ(info.x, X0);  // the caller's info ends below the last row
  EXPECT_EQ(info.y, Y0 + 16);

  Clear();
  info = Info(X0, Y0, 0, 1);
  DrawHead(info, 6, 0, 0, -1, -1);
  EXPECT_EQ(SeenAt(X0, Y0), (Seen{FACE0, 10, 0, 7}));
  EXPECT_EQ(SeenAt(X0, Y0 - 8), (Seen{FACE0, 9, 0, 7}));
  EXPECT_EQ(SeenAt(X0, Y0 - 1), (Seen{FACE0, 9, 0, 0}));
  EXPECT_EQ(SeenAt(X0, Y0 + 8), Seen{});
  EXPECT_EQ(info.y, Y0 - 16);

  // Mirrored, the columns run leftwards from x and each cell is mirrored.
  Clear();
  info = Info(X0, Y0, 1, 0);
  DrawHead(info, 0x80, 0, head_, -1, -1);
  EXPECT_EQ(SeenAt(X0, Y0), (Seen{HEAD, 0, 7, 0}));
  EXPECT_EQ(SeenAt(X0 - 8, Y0), (Seen{HEAD, 1, 7, 0}));
  EXPECT_EQ(SeenAt(X0 - 1, Y0 + 8), (Seen{HEAD, 3, 0, 0}));
}

// Visible counts pixel rows from the top of the head as it shows on the
// screen, flipped or not.
TEST_F(CharFrameDraw, VisibleRows) {
  struct Case {
    int visible, flip;
    int firstHidden;  // screen row offset from the head's top where the hiding starts; 16 none
  };
  const Case cases[] = {{4, 0, 4}, {8, 0, 8}, {12, 0, 12}, {-1, 0, 16}, {-7, 0, 16}, {40, 0, 16},
                        {4, 1, 4}, {12, 1, 12}, {-1, 1, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "visible " << c.visible << " flip " << c.flip);
    Clear();
    // Flipped, row 0 of the layout is drawn at y and row 1 above it.
    DrawPatInfo info = Info(X0, c.flip ? Y0 + 8 : Y0, 0, c.flip);
    DrawHead(info, 0x80, 0, head_, -1, c.visible);
    for (int dy = 0; dy < 16; ++dy) {
      const bool shown = SeenAt(X0, Y0 + dy).sheet == HEAD;
      EXPECT_EQ(shown, dy < c.firstHidden) << "row " << dy;
    }
    EXPECT_EQ(SeenAt(X0, Y0 + 16), Seen{});
    EXPECT_EQ(SeenAt(X0, Y0 - 1), Seen{});
  }
  // With visible 4 and no flip the top rows of the first cells are their own
  // top rows; flipped, the top screen rows are the last rows of the upper cells.
  Clear();
  DrawPatInfo info = Info(X0, Y0);
  DrawHead(info, 0x80, 0, head_, -1, 4);
  EXPECT_EQ(SeenAt(X0, Y0 + 3), (Seen{HEAD, 0, 0, 3}));
  Clear();
  info = Info(X0, Y0 + 8, 0, 1);
  DrawHead(info, 0x80, 0, head_, -1, 4);
  EXPECT_EQ(SeenAt(X0, Y0), (Seen{HEAD, 2, 0, 7}));
  EXPECT_EQ(SeenAt(X0, Y0 + 3), (Seen{HEAD, 2, 0, 4}));

  Clear();
  info = Info(X0, Y0);
  DrawHead(info, 0x80, 0, head_, -1, 0);  // nothing at all
  EXPECT_EQ(Drawn(), 0);
}

// Head patterns are only there once a battle built them: the head table's
// markers 0 and 1 draw nothing, as does a face beyond the face rows; the
// roster heads of the panels therefore show face kinds only.
TEST_F(CharFrameDraw, AHeadKindWithoutABuiltHeadPatternDrawsNothing) {
  for (int32_t pattern : {0, 1, -1}) {
    DrawPatInfo info = Info(X0, Y0);
    DrawHead(info, 0x83, 0, pattern, -1, -1);
    EXPECT_EQ(Drawn(), 0) << pattern;
  }
  DrawPatInfo info = Info(X0, Y0);
  DrawHead(info, 1, 2, head_, -1, -1);  // face 2 of 2
  EXPECT_EQ(Drawn(), 0);

  g_Roster = std::make_unique<CharProfile[]>(2);
  g_RosterCount = 2;
  g_Roster[1].SetFace(1);
  info = Info(X0, Y0);
  DrawRosterHead(info, 0x80, 1, -1);
  EXPECT_EQ(Drawn(), 0);
  info = Info(X0, Y0);
  DrawRosterHead(info, 2, 1, -1);
  EXPECT_EQ(SeenAt(X0 + 8, Y0), (Seen{FACE1, 3, 0, 0}));
  // Story characters: -1 and -2; anything further is no one.
  Clear();
  info = Info(X0, Y0);
  DrawRosterHead(info, 1, -1, -1);
  EXPECT_EQ(SeenAt(X0, Y0), (Seen{FACE0, 0, 0, 0}));
  Clear();
  for (int32_t who : {-3, 2, 99}) {
    info = Info(X0, Y0);
    DrawRosterHead(info, 1, who, -1);
  }
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(CharFrameDraw, CheerFaceKindThreeOfRowTwo) {
  LoadGirls("#START\r\n#DEF\r\n#BASIC A 0\r\n#DEFEND\r\n#DEF\r\n#BASIC B 2\r\n#DEFEND\r\n#END\r\n");
  ASSERT_EQ(g_CheerGirlCount, 2);

  DrawPatInfo info = Info(X0, Y0);
  DrawCheerFace(info, 3, 1, cheer_, -1);
  // The cell at (64, 32): column 2 of row 2, 32 x 16 pixels.
  EXPECT_EQ(At(X0, Y0), CheerPx(2 + 3 * 2, 0, 0));
  EXPECT_EQ(At(X0 + 31, Y0 + 15), CheerPx(2 + 3 * 2, 31, 15));
  EXPECT_EQ(At(X0 + 32, Y0), BACKGROUND);
  EXPECT_EQ(At(X0, Y0 + 16), BACKGROUND);
  EXPECT_EQ(info.PatNum, cheer_);

  Clear();
  for (int32_t girl : {-1, 2}) {
    info = Info(X0, Y0);
    DrawCheerFace(info, 1, girl, cheer_, -1);
  }
  info = Info(X0, Y0);
  DrawCheerFace(info, 0, 0, cheer_, -1);
  EXPECT_EQ(Drawn(), 0);
}

// A frame of two parts: the 2 x 2 grid at (-8, -16) from the anchor and the
// 1 x 1 grid over the head's place, the head (kind 0x80) 2 pixels right of
// part 0's corner and 12 above it.
class ComposedFrame : public CharFrameDraw {
 protected:
  void SetUp() override {
    CharFrameDraw::SetUp();
    qvtest::SetParts(frame_.parts, {{1, -8, -16}, {0, -6, -28}});
    frame_.SetHead(0x80, 2, -12, 0, 0, 0);
    MirrorGraphicFrame(frame_, grids_);
  }
  void Draw(int mirror = 0, uint8_t weapon = 0, int flip = 0) {
    Clear();
    DrawPatInfo info = Info(X0, Y0, mirror, flip);
    info.PatNum = body_;
    DrawCharFrame(info, frame_, grids_, 0, head_, weapon);
  }
  GraphicFrame frame_;
};

TEST_F(ComposedFrame, HeadLayerBeforeAndAfterTheParts) {
  // The head covers (X0 - 6, Y0 - 28) to (X0 + 10, Y0 - 12); part 1 covers
  // (X0 - 6, Y0 - 28) to (X0 + 2, Y0 - 20).
  frame_.headLayer = 0;  // beneath every part
  Draw();
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 28), (Seen{BODY, 0, 0, 0}));
  EXPECT_EQ(SeenAt(X0 + 2, Y0 - 28), (Seen{HEAD, 1, 0, 0}));
  EXPECT_EQ(SeenAt(X0 - 8, Y0 - 16), (Seen{BODY, 0, 0, 0}));  // part 0 is the 2 x 2 grid
  EXPECT_EQ(SeenAt(X0 + 7, Y0 - 1), (Seen{BODY, 3, 7, 7}));

  frame_.headLayer = 1;  // between the two parts
  Draw();
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 28), (Seen{BODY, 0, 0, 0}));
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 16), (Seen{HEAD, 2, 0, 4}));  // over part 0

  frame_.headLayer = 2;  // the part count: over every part
  Draw();
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 28), (Seen{HEAD, 0, 0, 0}));
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 16), (Seen{HEAD, 2, 0, 4}));
}

// Facing 1: the head's first column lies at x0 - (part 0's x + head x) - 8,
// the mirror of the 8-pixel column at x0 + part 0's x + head x; with the
// head-mirrored flag the head turns back and moves 8 pixels further left.
TEST_F(ComposedFrame, HeadOfFacingOne) {
  frame_.headLayer = 2;
  Draw(1);
  const int first = X0 - (-8 + 2) - 8;  // = X0 - 2
  EXPECT_EQ(SeenAt(first, Y0 - 28), (Seen{HEAD, 0, 7, 0}));
  EXPECT_EQ(SeenAt(first + 7, Y0 - 28), (Seen{HEAD, 0, 0, 0}));
  EXPECT_EQ(SeenAt(first - 8, Y0 - 28), (Seen{HEAD, 1, 7, 0}));

  frame_.headMirrored = 1;
  Draw(1);
  EXPECT_EQ(SeenAt(first - 8, Y0 - 28), (Seen{HEAD, 0, 0, 0}));  // unmirrored, from 8 further left
  EXPECT_EQ(SeenAt(first, Y0 - 28), (Seen{HEAD, 1, 0, 0}));
  Draw(0);  // facing 0 with the flag: the same box, mirrored
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 28), (Seen{HEAD, 1, 7, 0}));
  EXPECT_EQ(SeenAt(X0 + 2, Y0 - 28), (Seen{HEAD, 0, 7, 0}));

  // The head-flipped flag belongs to the fighter's own head drawing.
  frame_.headMirrored = 0;
  frame_.headFlipped = 1;
  Draw(0);
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 28), (Seen{HEAD, 0, 0, 0}));
}

TEST_F(ComposedFrame, OnlyTheFlaggedPartIsUpsideDown) {
  frame_.headKind = 0;
  frame_.GetParts().GetParts()[1].flip = 1;
  Draw();
  EXPECT_EQ(SeenAt(X0 - 8, Y0 - 16), (Seen{BODY, 0, 0, 0}));
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 28), (Seen{BODY, 0, 0, 7}));
  // The drawing's own vertical flip does not turn the parts.
  Draw(0, 0, 1);
  EXPECT_EQ(SeenAt(X0 - 8, Y0 - 16), (Seen{BODY, 0, 0, 0}));
}

TEST_F(ComposedFrame, HeldWeaponAtItsLayerAndAnchor) {
  g_WeaponFrames = std::make_unique<WeaponFrame[]>(1);
  qvtest::SetParts(g_WeaponFrames[0].parts, {{0, 0, -8}});
  MirrorWeaponFrame(g_WeaponFrames[0], grids_);
  g_WeaponTileCount = 2;
  g_WeaponFrameCount = 1;
  frame_.headKind = 0;
  frame_.SetWeapon(1, -10, -20, 1);  // pose 1 of kind 0 is weapon frame 0
  frame_.weaponX[1] = 10;
  ASSERT_EQ(WeaponFrameOf(0, 1), 0);

  Draw(0, 0);  // no weapon kind: no weapon
  EXPECT_EQ(SeenAt(X0 - 10, Y0 - 28), Seen{});
  Draw(0, 1);
  EXPECT_EQ(SeenAt(X0 - 10, Y0 - 28), (Seen{WEAPON, 0, 0, 0}));
  EXPECT_EQ(SeenAt(X0 - 6, Y0 - 28), (Seen{BODY, 0, 0, 0}));  // part 1 drawn after it
  Draw(1, 1);
  EXPECT_EQ(SeenAt(X0 + 10 - 1, Y0 - 28), (Seen{WEAPON, 0, 0, 0}));  // weapon x of facing 1, mirrored

  frame_.weaponPose = 2;  // kind 0's pose 2 is weapon frame 2, which is not loaded
  Draw(0, 1);
  EXPECT_EQ(SeenAt(X0 - 10, Y0 - 28), Seen{});
  frame_.weaponPose = 1;
  Draw(0, 15);  // no such weapon kind
  EXPECT_EQ(SeenAt(X0 - 10, Y0 - 28), Seen{});
}

// A frame without parts or without grids draws its head at the anchor plus
// its head offset, and nothing else.
TEST_F(CharFrameDraw, AFrameWithoutPartsOrGridsPlacesTheHeadAtTheAnchor) {
  GraphicFrame empty;
  empty.SetHead(0x80, -8, -20, 0, 0, 0);
  DrawPatInfo info = Info(X0, Y0);
  info.PatNum = body_;
  DrawCharFrame(info, empty, nullptr, 0, head_, 0);
  EXPECT_EQ(SeenAt(X0 - 8, Y0 - 20), (Seen{HEAD, 0, 0, 0}));
  EXPECT_EQ(Drawn(), 4 * 64);

  GraphicFrame parts;
  qvtest::SetParts(parts.parts, {{1, -8, -16}});
  parts.SetHead(0x80, 0, 0, 1, 0, 0);
  Clear();
  info = Info(X0, Y0, 1);
  DrawCharFrame(info, parts, nullptr, 0, head_, 0);
  EXPECT_EQ(SeenAt(X0 - 8, Y0), (Seen{HEAD, 0, 7, 0}));
  EXPECT_EQ(Drawn(), 4 * 64);
}

// The request form: the parts through info's colour table from the
// request's sheet, the head by head mode.
TEST_F(ComposedFrame, RequestHeadModes) {
  LoadGirls("#START\r\n#DEF\r\n#BASIC A 1\r\n#DEFEND\r\n#END\r\n");
  ASSERT_EQ(g_CheerGirlCount, 1);
  frame_.headLayer = 2;
  frame_.headKind = 1;

  CharDrawRequest r;
  r.frame = &frame_;
  r.grids = grids_;
  r.sheetPattern = body_;
  r.headPattern = head_;
  r.secondSheetPattern = cheer_;
  r.face = 1;
  DrawPatInfo info = Info(X0, Y0);
  info.PatNum = 999;  // the request's sheet counts
  const int headX = X0 - 8 + 2, headY = Y0 - 16 - 12;

  r.headMode = 0;
  Clear();
  DrawCharFrameRequest(info, r);
  EXPECT_EQ(SeenAt(headX, headY), (Seen{FACE1, 0, 0, 0}));
  EXPECT_EQ(SeenAt(X0 + 7, Y0 - 1), (Seen{BODY, 3, 7, 7}));

  r.headMode = 1;
  r.who = 0;  // the girl of face row 1
  Clear();
  DrawCharFrameRequest(info, r);
  EXPECT_EQ(At(headX, headY), CheerPx(0 + 3 * 1, 0, 0));

  r.headMode = 2;
  Clear();
  DrawCharFrameRequest(info, r);
  EXPECT_EQ(SeenAt(headX + 8, headY), Seen{});
  EXPECT_EQ(SeenAt(X0 + 7, Y0 - 1), (Seen{BODY, 3, 7, 7}));
}

}  // namespace
