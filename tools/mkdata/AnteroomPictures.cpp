// The story's anteroom: the room "Graphic\Anteroom.bmp" with its coach, and
// the players' pair animated over it from "Data\AnteroomTilePat.dat" and
// "Data\AnteroomCG.dat" (17 frames) on the body sheets
// "Graphic\AnteroomBody01.bmp" to "...04.bmp", one per style 0 to 3 in one
// cell layout. Frames 7 to 10 show the head icon; the others a face from the
// face sheet, as the anteroom draws them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/CharFrameDraw.h"
#include "mkdata/BmpWriter.h"
#include "mkdata/CellAtlas.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/FigureLooks.h"
#include "mkdata/FigurePoses.h"
#include "mkdata/FrameCatalog.h"
#include "mkdata/Generators.h"
#include "mkdata/SkinSets.h"
#include "mkdata/SpriteSets.h"

namespace mkdata {

namespace {

constexpr int SHEET_CELLS_PER_ROW = 32;
constexpr int BODY_STYLES = 4;  // style 4 has no body of its own: it uses style 0's
constexpr int ROOM_W = 110, ROOM_H = 78;

// Face kinds of the face sheet: smiling, eyes shut, shouting.
constexpr uint8_t FACE_SMILE = 8, FACE_SHUT = 2, FACE_SHOUT = 3;

struct AnteroomFrame {
  FrameArt art;
  uint8_t face;  // 0: the pose's head, drawn from the head icon
};

// By frame: 0-1 side by side at ease, 2-4 arm in arm jumping (4 the arm laid
// over the partner's shoulder), 5-6 cheering, 7-10 the one slumped behind the
// other, 11-12 shaken, 13-14 showing the carried weapon, 15-16 sulking.
std::vector<AnteroomFrame> Frames() {
  return {
      {{P::Ready}, FACE_SMILE},         {{P::Ready2}, FACE_SMILE},       {{P::Victory}, FACE_SMILE},
      {{P::HandRaised}, FACE_SMILE},    {{P::HandRaised}, 0},            {{P::Victory}, FACE_SHOUT},
      {{P::Dance}, FACE_SMILE},         {{P::Crouch}, 0},                {{P::Dazed1}, 0},
      {{P::Dizzy1}, 0},                 {{P::Dizzy2}, 0},                {{P::Stagger0}, FACE_SHUT},
      {{P::Stagger1}, FACE_SHUT},       {{P::WeaponReady, 0, 0, true}, FACE_SHOUT},
      {{P::WeaponStance, 0, 0, true}, FACE_SHOUT},                       {{P::ArmsCrossed}, FACE_SHUT},
      {{P::Idle}, FACE_SHUT},
  };
}

constexpr int ARM_OVER_SHOULDER = 4;

SpriteSet BuildPairSet(CellAtlas& atlas) {
  const std::vector<AnteroomFrame> frames = Frames();
  std::vector<FrameArt> art;
  for (const AnteroomFrame& f : frames) art.push_back(f.art);
  std::vector<FigureLook> looks;
  for (int s = 0; s < BODY_STYLES; ++s) looks.push_back(StyleLook(s));
  SpriteSet set = BuildSpriteSet(atlas, art, looks);
  for (size_t i = 0; i < frames.size(); ++i) {
    GraphicFrame& f = set.frames[i];
    if (frames[i].face == 0) continue;
    // A face is a head's width and half its height: it takes the lower half
    // of the head's place, under the hair the face sheet draws.
    f.SetHead(frames[i].face, f.GetHeadX(), f.GetHeadY() + 4, f.GetHeadLayer(), 0, f.GetHeadFlipped());
  }
  // The arm over the partner's shoulder is the near arm alone, without a head.
  GraphicFrame& arm = set.frames[ARM_OVER_SHOULDER];
  if (arm.GetPartCount() > 1) {
    const FramePart near = arm.parts.GetParts()[arm.GetPartCount() - 1];
    arm.parts.Allocate(1);
    arm.parts.GetParts()[0] = near;
  }
  arm.SetHead(0, 0, 0, 0, 0, 0);
  return set;
}

// ---- the room ------------------------------------------------------------------------

void Disc(IndexedImage& img, double cx, double cy, double r, uint8_t index) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x)
      if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) img.Set(x, y, index);
}

void Frame(IndexedImage& img, int x, int y, int w, int h, uint8_t index) {
  img.FillRect(x, y, w, 1, index);
  img.FillRect(x, y + h - 1, w, 1, index);
  img.FillRect(x, y, 1, h, index);
  img.FillRect(x + w - 1, y, 1, h, index);
}

void Line(IndexedImage& img, int x0, int y0, int x1, int y1, uint8_t index) {
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= n; ++i)
    img.Set(x0 + (n ? (x1 - x0) * i / n : 0), y0 + (n ? (y1 - y0) * i / n : 0), index);
}

void Wall(IndexedImage& img) {
  for (int y = 0; y < 52; ++y) img.FillRect(0, y, ROOM_W, 1, static_cast<uint8_t>(PAL_GREY + 7 - y / 18));
  img.FillRect(0, 46, ROOM_W, 3, PAL_WOOD + 3);  // the skirting board
  img.FillRect(0, 46, ROOM_W, 1, PAL_WOOD + 5);
  // The tactics board, with its plays chalked up.
  img.FillRect(6, 6, 36, 24, PAL_TEAM2 + 1);
  Frame(img, 5, 5, 38, 26, PAL_WOOD + 2);
  img.FillRect(8, 30, 32, 2, PAL_WOOD + 4);
  for (auto [x, y] : {std::pair{12, 11}, {20, 22}, {33, 14}}) {
    Line(img, x - 2, y - 2, x + 2, y + 2, PAL_GREY + 7);
    Line(img, x - 2, y + 2, x + 2, y - 2, PAL_GREY + 7);
  }
  for (auto [x, y] : {std::pair{16, 16}, {27, 9}, {36, 24}}) Frame(img, x - 2, y - 2, 5, 5, PAL_ACCENT + 6);
  Line(img, 12, 11, 26, 20, PAL_GREY + 6);
  Line(img, 26, 20, 33, 14, PAL_GREY + 6);
  // The lockers along the right wall.
  for (int k = 0; k < 4; ++k) {
    const int x = 62 + 12 * k;
    img.FillRect(x, 4, 11, 42, static_cast<uint8_t>(PAL_TEAM2 + 3));
    Frame(img, x, 4, 11, 42, PAL_TEAM2);
    for (int v = 0; v < 3; ++v) img.FillRect(x + 3, 8 + 2 * v, 5, 1, PAL_TEAM2 + 1);
    img.FillRect(x + 8, 24, 1, 4, PAL_METAL + 6);
    img.FillRect(x + 1, 5, 9, 1, PAL_TEAM2 + 5);
  }
  // A clock between the board and the lockers.
  Disc(img, 52, 13, 5, PAL_GREY + 1);
  Disc(img, 52, 13, 4, PAL_GREY + 7);
  Line(img, 52, 13, 52, 10, PAL_OUTLINE);
  Line(img, 52, 13, 54, 14, PAL_OUTLINE);
}

void Floor(IndexedImage& img) {
  for (int y = 49; y < ROOM_H; ++y) img.FillRect(0, y, ROOM_W, 1, static_cast<uint8_t>(PAL_WOOD + 2 + (y - 49) / 10));
  // Boards running into the room, their seams spreading towards the front.
  for (int k = -6; k <= 6; ++k) Line(img, 55 + 9 * k, 49, 55 + 16 * k, ROOM_H - 1, PAL_WOOD + 1);
  for (int y : {55, 63, 72}) img.FillRect(0, y, ROOM_W, 1, PAL_WOOD + 1);
  // The bench along the back wall, and a towel and a ball left on it.
  img.FillRect(28, 41, 32, 4, PAL_WOOD + 5);
  img.FillRect(28, 41, 32, 1, PAL_WOOD + 7);
  for (int x : {30, 56}) img.FillRect(x, 45, 2, 6, PAL_WOOD + 1);
  img.FillRect(34, 38, 9, 3, PAL_TEAM + 6);
  Disc(img, 52, 38, 3, PAL_ACCENT + 4);
  Disc(img, 51, 37, 1, PAL_ACCENT + 7);
}

// The coach by the board: tracksuit, cap, whistle, arms folded.
void Coach(IndexedImage& img) {
  const int x = 10, feet = 70;
  Disc(img, x + 3, feet - 1, 3, PAL_OUTLINE);  // shoes
  Disc(img, x + 11, feet - 1, 3, PAL_OUTLINE);
  img.FillRect(x + 1, feet - 20, 5, 19, PAL_TEAM2 + 2);  // legs
  img.FillRect(x + 9, feet - 20, 5, 19, PAL_TEAM2 + 3);
  img.FillRect(x + 6, feet - 20, 3, 3, PAL_TEAM2 + 1);
  img.FillRect(x, feet - 40, 15, 21, PAL_TEAM + 3);  // jacket
  img.FillRect(x + 7, feet - 40, 1, 21, PAL_GREY + 7);  // its zip
  img.FillRect(x, feet - 40, 1, 21, PAL_TEAM + 1);
  img.FillRect(x + 14, feet - 40, 1, 21, PAL_TEAM + 1);
  img.FillRect(x - 2, feet - 32, 19, 5, PAL_TEAM + 5);  // the folded arms
  img.FillRect(x - 2, feet - 28, 19, 1, PAL_TEAM + 1);
  Disc(img, x + 1, feet - 30, 2, PAL_SKIN + 4);
  Disc(img, x + 14, feet - 30, 2, PAL_SKIN + 4);
  Line(img, x + 4, feet - 40, x + 7, feet - 34, PAL_GREY + 6);  // the whistle's cord
  Line(img, x + 11, feet - 40, x + 8, feet - 34, PAL_GREY + 6);
  Disc(img, x + 7, feet - 33, 1.5, PAL_METAL + 6);
  Disc(img, x + 7, feet - 46, 7, PAL_OUTLINE);  // head
  Disc(img, x + 7, feet - 46, 6, PAL_SKIN + 4);
  img.FillRect(x + 4, feet - 47, 2, 1, PAL_OUTLINE);
  img.FillRect(x + 9, feet - 47, 2, 1, PAL_OUTLINE);
  img.FillRect(x + 3, feet - 43, 9, 2, PAL_HAIR + 2);  // moustache
  img.FillRect(x, feet - 54, 15, 5, PAL_TEAM + 2);  // cap
  img.FillRect(x + 7, feet - 50, 11, 2, PAL_TEAM + 1);
  img.FillRect(x + 2, feet - 53, 11, 1, PAL_TEAM + 5);
}

}  // namespace

void WriteAnteroom(DataWriter& out) {
  CellAtlas atlas(SHEET_CELLS_PER_ROW, BODY_STYLES);
  const SpriteSet set = BuildPairSet(atlas);
  out.Write("Data\\AnteroomTilePat.dat", set.TilePatBytes());
  out.Write("Data\\AnteroomCG.dat", set.CharGraphicBytes());
  for (int s = 0; s < BODY_STYLES; ++s) {
    IndexedImage sheet = atlas.Sheet(s);
    sheet.palette = TeamPalette(0);
    out.Write("Graphic\\AnteroomBody0" + std::to_string(s + 1) + ".bmp", EncodeBmp8(sheet));
  }
  IndexedImage room(ROOM_W, ROOM_H, PAL_GREY + 6);
  room.palette = TeamPalette(0);
  Wall(room);
  Floor(room);
  Coach(room);
  out.Write("Graphic\\Anteroom.bmp", EncodeBmp8(room));
}

}  // namespace mkdata
