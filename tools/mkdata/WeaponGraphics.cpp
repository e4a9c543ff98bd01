// The weapons' graphics: "Data\WeaponTP.dat", "Data\WeaponCG.dat" and their
// sheet "Graphic\Weapon.bmp". Frame numbers follow the held-weapon table: per
// kind its held poses, its lying frame, and between them the frames its
// flights, rolls, fuses and blasts step through.
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"
#include "data/WeaponFrameTable.h"
#include "data/WeaponKinds.h"
#include "mkdata/BmpWriter.h"
#include "mkdata/CellAtlas.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/FigureRaster.h"
#include "mkdata/Generators.h"

namespace mkdata {

namespace {

constexpr int WEAPON_FRAMES = 186;
constexpr int CANVAS = 48, ORIGIN_X = 24, ORIGIN_Y = 32;
constexpr double PI = 3.14159265358979323846;

constexpr int LYING_COLUMN = WEAPON_POSE_LYING;
constexpr int BURST_FIRST = 153, BURST_LAST = 155;

// The first frame of each kind's own run of numbers; frames 0 to 22 are
// shared among kinds 0, 1 and 2 as the table names them.
constexpr int KIND_STARTS[WEAPON_KIND_COUNT] = {0, 3, 7, 23, 34, 48, 57, 65, 69, 80, 96, 111, 157, 180};

enum class Shape : uint8_t { Stick, Knife, Sword, Crate, Bat, Club, Spear, Chain, Barrel, Rock, Drum, Bomb, Ball, BigBomb };

// The weapon sheet has no hair: its hair ramp is the club's dark wood.
constexpr uint8_t PAL_DARK_WOOD = PAL_HAIR;

struct WeaponLook {
  Shape shape;
  uint8_t ramp;
  int length;  // of long weapons; the size of round and square ones
};

// By weapon kind, in the order of WeaponKind.
constexpr WeaponLook LOOKS[WEAPON_KIND_COUNT] = {
    {Shape::Stick, PAL_WOOD, 20},  {Shape::Knife, PAL_METAL, 10},  {Shape::Sword, PAL_METAL, 22},
    {Shape::Crate, PAL_WOOD, 14},  {Shape::Bat, PAL_WOOD, 18},     {Shape::Club, PAL_DARK_WOOD, 12},
    {Shape::Spear, PAL_WOOD, 28},  {Shape::Chain, PAL_METAL, 20},  {Shape::Barrel, PAL_WOOD, 14},
    {Shape::Rock, PAL_GREY, 12},   {Shape::Drum, PAL_ACCENT, 14},  {Shape::Bomb, PAL_GREY, 9},
    {Shape::Ball, PAL_TEAM, 12},   {Shape::BigBomb, PAL_GREY, 13},
};

// The frame the ball's split throw shows, numbered among the big bomb's.
constexpr int BALL_SPLITTING = 185;

// What the ball looks like beyond turning: the frames its throws by
// technique step through.
enum class BallForm : uint8_t { Round, Streaking, Squeezed, Pressed, Hard, Tall, Wide, Splitting };
struct BallFrame {
  int frame;
  BallForm form;
};
constexpr BallFrame BALL_FORMS[] = {
    {174, BallForm::Streaking},  // the piercing throw
    {176, BallForm::Squeezed},   {177, BallForm::Pressed}, {175, BallForm::Hard},  // the compressed throw, in turn
    {178, BallForm::Tall},       {179, BallForm::Wide},    // the wobbling throw
    {BALL_SPLITTING, BallForm::Splitting},
};

BallForm BallFormOf(int n) {
  for (const BallFrame& b : BALL_FORMS)
    if (b.frame == n) return b.form;
  return BallForm::Round;
}

// The boxes the battle knows the club and the ball by, whatever their
// pictures show: a fight (and every replay recorded before) hits and misses
// by them, so they stay as they are when the pictures change. Each kind's
// other frames take the box of their ink.
struct FixedBox {
  int first, last;
  int left, top, right, bottom;
};
constexpr FixedBox FIXED_BOXES[] = {
    {53, 56, -5, -10, 4, -1},                          // the club lying and tumbling
    {157, 179, -7, -14, 6, -1},                        // the ball
    {BALL_SPLITTING, BALL_SPLITTING, -8, -15, 9, 2},   // the ball splitting
};
const FixedBox* FixedBoxOf(int n) {
  for (const FixedBox& b : FIXED_BOXES)
    if (n >= b.first && n <= b.last) return &b;
  return nullptr;
}

int KindOfFrame(int n) {
  if (n == BALL_SPLITTING) return WEAPON_KIND_BALL;
  for (int k = 0; k < WEAPON_KIND_COUNT; ++k)
    for (int c = 0; c < 11; ++c)
      if (WeaponFrameTable[k][c] == n && !(n == 0 && k != 0)) return k;
  for (int k = WEAPON_KIND_COUNT - 1; k >= 0; --k)
    if (n >= KIND_STARTS[k] && KIND_STARTS[k] >= 23) return k;
  return 0;  // the spare numbers among the first kinds' frames
}

int HeldColumn(int kind, int n) {
  for (int c = 0; c < 11; ++c)
    if (WeaponFrameTable[kind][c] == n) return c + 1;
  return 0;
}

bool LiesInSomeKind(int n) {
  for (int k = 0; k < WEAPON_KIND_COUNT; ++k)
    if (WeaponFrameTable[k][LYING_COLUMN - 1] == n) return true;
  return false;
}

void FillDisc(IndexedImage& img, double cx, double cy, double r, uint8_t ramp) {
  DrawLimb(img, cx, cy, cx, cy, r, ramp);
}

void FillBox(IndexedImage& img, int cx, int bottom, int size, uint8_t ramp) {
  const int left = cx - size / 2, top = bottom - size;
  img.FillRect(left - 1, top - 1, size + 2, size + 2, PAL_OUTLINE);
  img.FillRect(left, top, size, size, static_cast<uint8_t>(ramp + 4));
  img.FillRect(left, top, size, 2, static_cast<uint8_t>(ramp + 6));
  img.FillRect(left, top + size / 2, size, 1, static_cast<uint8_t>(ramp + 2));
  img.FillRect(left + size / 2, top, 1, size, static_cast<uint8_t>(ramp + 2));
}

// Lightens the pixels of the ramp where a band round a ball crosses them:
// the ball's centre c and half sizes (hx, hy), the band the great circle
// square to n (x, y in the picture, z towards the viewer).
struct Vec3 {
  double x, y, z;
};
void PaintBand(IndexedImage& img, Vec2 c, double hx, double hy, Vec3 n, uint8_t ramp) {
  constexpr double HALF_WIDTH = 0.16;  // of the ball's radius
  for (int y = static_cast<int>(c.y - hy) - 1; y <= static_cast<int>(c.y + hy) + 1; ++y)
    for (int x = static_cast<int>(c.x - hx) - 1; x <= static_cast<int>(c.x + hx) + 1; ++x) {
      if (x < 0 || y < 0 || x >= img.Width() || y >= img.Height()) continue;
      const uint8_t v = img.At(x, y);
      if (v <= ramp || v >= ramp + RAMP) continue;
      const double px = (x + 0.5 - c.x) / hx, py = (y + 0.5 - c.y) / hy, rest = 1 - px * px - py * py;
      if (rest < 0 || std::abs(px * n.x + py * n.y + std::sqrt(rest) * n.z) > HALF_WIDTH) continue;
      img.Set(x, y, static_cast<uint8_t>(std::min(ramp + RAMP - 1, v + 3)));
    }
}

// The ball: a rubber ball with a light band round it, turned by the angle,
// or one of the forms its throws squeeze it into. It sits on (gx, gy).
void DrawBall(IndexedImage& img, const WeaponLook& look, double angle, double gx, double gy, BallForm form) {
  const double r = look.length / 2.0;
  const Vec2 c{gx, gy - r - 1};
  // The band's circle leans towards the viewer and turns with the ball.
  constexpr double LEAN = 50 * PI / 180;
  const double a = angle * PI / 180;
  const Vec3 n{std::cos(a) * std::sin(LEAN), -std::sin(a) * std::sin(LEAN), std::cos(LEAN)};
  switch (form) {
    case BallForm::Round:
      FillDisc(img, c.x, c.y, r, look.ramp);
      PaintBand(img, c, r, r, n, look.ramp);
      break;
    case BallForm::Squeezed:
    case BallForm::Pressed:
    case BallForm::Hard: {
      // Pressed smaller and harder where it flies.
      const double k = form == BallForm::Squeezed ? 0.8 : form == BallForm::Pressed ? 0.65 : 0.5;
      DrawShape(img, c, {Stroke{.ra = r * k, .rb = r * k, .ramp = look.ramp}}, form == BallForm::Hard ? 1 : 0);
      PaintBand(img, c, r * k, r * k, n, look.ramp);
      break;
    }
    case BallForm::Tall:
    case BallForm::Wide: {
      // Wobbling: drawn out upwards, then flattened over its bottom.
      const bool tall = form == BallForm::Tall;
      const Vec2 off = tall ? Vec2{0, 1.5} : Vec2{1.5, 0};
      const Vec2 mid = tall ? c : c + Vec2{0, 1.5};
      DrawShape(img, Vec2{0, 0}, {Stroke{.a = mid - off, .b = mid + off, .ra = r - 1.5, .rb = r - 1.5, .ramp = look.ramp}});
      PaintBand(img, mid, tall ? r - 1.5 : r, tall ? r : r - 1.5, n, look.ramp);
      break;
    }
    case BallForm::Streaking:
      // Drawn out behind (+x) into a tail, with the rush of air past it.
      DrawShape(img, c, {Stroke{.a = {-1, 0}, .b = {4, 0}, .ra = r - 0.5, .rb = r * 0.45, .ramp = look.ramp}});
      PaintBand(img, c + Vec2{-1, 0}, r - 0.5, r - 0.5, n, look.ramp);
      for (double dy : {-r * 0.55, r * 0.05, r * 0.6})
        DrawShape(img, c, {Stroke{.a = {r + 2, dy}, .b = {r + 7 - std::abs(dy), dy}, .ra = 0.6, .rb = 0.4, .ramp = PAL_GREY}},
                  -2, Join::Inside);
      break;
    case BallForm::Splitting:
      // Pinched in its middle into two halves about to part.
      DrawShape(img, c, {Stroke{.a = {-3, 0}, .b = {-3, 0}, .ra = r * 0.7, .rb = r * 0.7, .ramp = look.ramp},
                         Stroke{.a = {3, 0}, .b = {3, 0}, .ra = r * 0.7, .rb = r * 0.7, .ramp = look.ramp}});
      PaintBand(img, c + Vec2{-3, 0}, r * 0.7, r * 0.7, n, look.ramp);
      PaintBand(img, c + Vec2{3, 0}, r * 0.7, r * 0.7, Vec3{-n.x, n.y, n.z}, look.ramp);
      break;
  }
}

// The club: a short cudgel, its grip wrapped in leather, its head swelling
// to a blunt end and set with iron studs; held at g, pointing along d.
void DrawClub(IndexedImage& img, const WeaponLook& look, Vec2 g, Vec2 d) {
  const double len = look.length;
  DrawShape(img, g,
            {Stroke{.a = d * -3, .b = d * (len * 0.5), .ra = 1.2, .rb = 1.4, .ramp = look.ramp, .bandRamp = PAL_WOOD,
                    .bandFrom = 0.05, .bandTo = 0.55},
             Stroke{.a = d * (len * 0.3), .b = d * (len * 0.75), .ra = 1.7, .rb = 3.2, .ramp = look.ramp}});
  const Vec2 across{d.y, -d.x};
  const double studs[][2] = {{0.5, 1.3}, {0.68, -1.8}, {0.86, 1.6}};
  for (const auto& st : studs) {
    const Vec2 p = g + d * (len * st[0]) + across * st[1];
    img.Set(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), PAL_METAL + 7);
  }
}

// Draws the weapon at the angle (degrees from pointing up, positive to the
// front, -x), its grip or its resting point at (gx, gy) of the canvas.
void DrawWeapon(IndexedImage& img, const WeaponLook& look, double angle, double gx, double gy, bool lying, int burst,
                BallForm form) {
  const double a = angle * PI / 180;
  const double dx = -std::sin(a), dy = -std::cos(a);
  const double len = look.length;
  auto line = [&](double from, double to, double r, uint8_t ramp) {
    DrawLimb(img, gx + dx * from, gy + dy * from, gx + dx * to, gy + dy * to, r, ramp);
  };
  switch (look.shape) {
    case Shape::Stick: line(-3, len, 1.6, look.ramp); break;
    case Shape::Spear:
      line(-6, len, 1.3, look.ramp);
      line(len - 1, len + 4, 1.6, PAL_METAL);
      break;
    case Shape::Knife:
      line(-2, 3, 1.6, PAL_OUTLINE + 1);
      line(3, len, 1.4, look.ramp);
      break;
    case Shape::Sword:
      line(-3, 3, 1.5, PAL_WOOD);
      line(2, 3, 3.0, PAL_ACCENT);
      line(4, len, 1.7, look.ramp);
      break;
    case Shape::Bat:
      line(-2, len * 0.5, 1.5, look.ramp);
      line(len * 0.5, len, 2.6, look.ramp);
      break;
    case Shape::Chain:
      for (int i = 0; i * 3 < len; ++i) FillDisc(img, gx + dx * i * 3, gy + dy * i * 3 + (i % 2), 1.3, look.ramp);
      break;
    case Shape::Crate:
    case Shape::Barrel:
    case Shape::Drum: {
      // Heavy things sit on the grip (held overhead) or on the ground.
      const int size = look.length;
      if (look.shape == Shape::Crate) {
        FillBox(img, static_cast<int>(gx), static_cast<int>(gy), size, look.ramp);
      } else {
        const double r = size / 2.0;
        if (lying && look.shape == Shape::Barrel) {
          DrawLimb(img, gx - r * 0.6, gy - r, gx + r * 0.6, gy - r, r - 1, look.ramp);
        } else {
          DrawLimb(img, gx, gy - size + r * 0.8, gx, gy - r * 0.8, r - 1, look.ramp);
          img.FillRect(static_cast<int>(gx - r + 1), static_cast<int>(gy - size / 2), size - 2, 1, PAL_METAL + 2);
        }
      }
      break;
    }
    case Shape::Club: DrawClub(img, look, Vec2{gx, gy}, Vec2{dx, dy}); break;
    case Shape::Rock: FillDisc(img, gx, gy - look.length / 2.0 - 1, look.length / 2.0, look.ramp); break;
    case Shape::Ball: DrawBall(img, look, angle, gx, gy, form); break;
    case Shape::Bomb:
    case Shape::BigBomb: {
      // The fuse points the way the bomb is turned.
      const double r = look.length / 2.0, cx = gx, cy = gy - r - 1;
      DrawLimb(img, cx + dx * r, cy + dy * r, cx + dx * (r + 4), cy + dy * (r + 4), 0.8, PAL_WOOD);
      FillDisc(img, cx, cy, r, look.ramp);
      FillDisc(img, cx + dx * (r + 5), cy + dy * (r + 5), 1.2, PAL_ACCENT);
      break;
    }
  }
  // A blast: rays around the weapon, growing with the frame.
  if (burst > 0) {
    for (int i = 0; i < 8; ++i) {
      const double ra = (i * 45 + burst * 10) * PI / 180;
      const double r0 = 4 + burst, r1 = 8 + burst * 2;
      DrawLimb(img, gx + std::cos(ra) * r0, gy - 8 + std::sin(ra) * r0, gx + std::cos(ra) * r1, gy - 8 + std::sin(ra) * r1,
               1.2, PAL_ACCENT);
    }
  }
}

// The inked pixels' bounds, last row and column included.
struct Ink {
  int minX = CANVAS, minY = CANVAS, maxX = -1, maxY = -1;
};

Ink InkOf(const IndexedImage& img) {
  Ink ink;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (img.At(x, y)) {
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
  return ink;
}

// A lying weapon is also the picture of its kind in the weapon rates: a
// 24x24 box with the anchor 12 pixels from its left and 20 from its top. It
// is centred over the anchor, and a weapon too long for the box lies there
// shorter than it is held.
template <typename Render>
IndexedImage FitLyingBox(WeaponLook shown, Render render) {
  constexpr int BOX = 24, LEFT = ORIGIN_X - 12, TOP = ORIGIN_Y - 20;
  for (;;) {
    IndexedImage image = render(shown, 0);
    const Ink ink = InkOf(image);
    const int width = ink.maxX - ink.minX + 1;
    const bool fits = width <= BOX && ink.minY >= TOP && ink.maxY < TOP + BOX;
    if (fits || shown.length <= 4) {
      const int shift = LEFT + (BOX - width) / 2 - ink.minX;
      return shift == 0 ? image : render(shown, shift);
    }
    --shown.length;
  }
}

// The held poses' angles by column: down in front, raised, swung forward,
// held back, low, and (8 to 11) the swings and throws.
constexpr double COLUMN_ANGLES[11] = {120, 20, 80, -40, 150, 120, 90, 60, 100, 10, 130};

}  // namespace

void WriteWeaponGraphics(DataWriter& out) {
  CellAtlas atlas(32);
  auto grids = std::make_unique<TilePat[]>(WEAPON_FRAMES);
  auto frames = std::make_unique<WeaponFrame[]>(WEAPON_FRAMES);
  for (int n = 0; n < WEAPON_FRAMES; ++n) {
    const int kind = KindOfFrame(n);
    const int column = HeldColumn(kind, n);
    const WeaponLook& look = LOOKS[kind];
    const bool heavy = look.shape == Shape::Crate || look.shape == Shape::Barrel || look.shape == Shape::Drum ||
                       look.shape == Shape::Ball || look.shape == Shape::Rock || look.shape == Shape::Bomb ||
                       look.shape == Shape::BigBomb;
    const bool lying = column == LYING_COLUMN;
    const bool held = column != 0 && !lying;
    // Held weapons hang from the hand at the anchor (heavy things sit on it);
    // lying ones rest on the anchor, long ones flat with their middle over it;
    // in flight a long weapon turns about its middle above the anchor.
    // A club lies on its grip's end and its head, which is thicker.
    const double lieAngle = look.shape == Shape::Club ? 84 : 90;
    // The club tumbles through its three flight frames in thirds of a turn.
    const double turn = look.shape == Shape::Club ? 120.0 : 45.0;
    const double angle = held ? COLUMN_ANGLES[column - 1] : lying ? lieAngle : (n - KIND_STARTS[kind]) * turn;
    // Frames 153 to 155 are the burst of both fused kinds (three sizes).
    const bool burst = n >= BURST_FIRST && n <= BURST_LAST;
    const bool blast = burst || ((look.shape == Shape::Bomb || look.shape == Shape::BigBomb || look.shape == Shape::Drum) &&
                                 !held && !lying && (n - KIND_STARTS[kind]) % 4 == 3);
    auto render = [&](const WeaponLook& shown, double shiftX) {
      double gx = ORIGIN_X, gy = ORIGIN_Y;
      if (!held && !heavy) {
        const double a = angle * PI / 180, half = shown.length / 2.0;
        // The club tumbles low, over the middle of its box.
        const double midY = lying ? ORIGIN_Y - 3 : look.shape == Shape::Club ? ORIGIN_Y - 8 : ORIGIN_Y - 12;
        gx = ORIGIN_X + std::sin(a) * half;
        gy = midY + std::cos(a) * half;
      }
      IndexedImage image(CANVAS, CANVAS);
      DrawWeapon(image, shown, angle, gx + shiftX, gy, lying, burst ? 3 + 2 * (n - BURST_FIRST) : blast ? 1 + (n % 3) : 0,
                 BallFormOf(n));
      return image;
    };
    IndexedImage canvas = render(look, 0);
    if (lying) canvas = FitLyingBox(look, render);
    const Ink ink = InkOf(canvas);
    int c0 = 0, r0 = 0, w = 0, h = 0;
    InkedCells(canvas, c0, r0, w, h);
    atlas.CutGrid(canvas, c0, r0, w, h, grids[n]);
    grids[n].SetId(static_cast<uint8_t>(kind));
    WeaponFrame& f = frames[n];
    f.parts.Allocate(1);
    FramePart& part = f.parts.GetParts()[0];
    part.tile = static_cast<uint16_t>(n);
    part.x[0] = static_cast<int8_t>(c0 * 8 - ORIGIN_X);
    part.y = static_cast<int8_t>(r0 * 8 - ORIGIN_Y);
    // A weapon in the hand has no body of its own: the holder's swing would
    // knock it out of the hand, and so would any blow meant for the holder.
    // Attacks strike it where it lies or flies.
    if (!held || LiesInSomeKind(n)) {
      if (const FixedBox* box = FixedBoxOf(n))
        f.SetBodyBox(box->left, box->top, box->right, box->bottom, 0);
      else
        f.SetBodyBox(ink.minX - ORIGIN_X, ink.minY - ORIGIN_Y, ink.maxX - ORIGIN_X, ink.maxY - ORIGIN_Y, 0);
    }
    // A weapon in a held or lying pose hits only through its holder's frame;
    // the frames of its flights and blasts hit with the whole weapon.
    if (column == 0) f.attackBox[0] = f.bodyBox[0];
  }
  IndexedImage sheet = atlas.Sheet();
  SetFighterPalette(sheet, Rgb{200, 50, 40}, Rgb{40, 120, 200}, Rgb{236, 188, 150}, Rgb{112, 64, 34});
  out.Write("Data\\WeaponTP.dat", WriteTilePatFile(grids.get(), WEAPON_FRAMES));
  out.Write("Data\\WeaponCG.dat", WriteWeaponGraphicFile(frames.get(), WEAPON_FRAMES, 1));
  out.Write("Graphic\\Weapon.bmp", EncodeBmp8(sheet));
}

}  // namespace mkdata
