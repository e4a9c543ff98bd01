// The battle stages: "Stage\StageNN.dat" maps, their back pictures drawn as
// places whose floor follows the map's cells, the name and help files and the
// one select picture. The music is Music.cpp's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/ByteStream.h"
#include "data/StageMap.h"
#include "mkdata/BmpWriter.h"
#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"
#include "mkdata/StageThemes.h"

namespace mkdata {

namespace {

// Channels run from 0 to 255 but are kept as doubles and never clamped here, so noise and shading
// may push them past either end. Canvas::ToIndexed clamps them when the picture is written. The
// default is black, which is what an unpainted canvas pixel comes out as.
struct Col {
  double r = 0, g = 0, b = 0;
};
// t is not clamped: 0 gives a, 1 gives b, and anything outside extrapolates. The callers build t
// so that it stays between 0 and 1.
Col Mix(Col a, Col b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Col Scale(Col a, double k) { return {a.r * k, a.g * k, a.b * k}; }

// Small deterministic noise for textures.
double Hash(int x, int y, int s = 0) {
  // Unsigned arithmetic wraps on overflow, so large or negative coordinates are fine and the same
  // input gives the same value on every run.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(s) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Both ends, 0 and 1, can come up. Scaling the result by a width can therefore give the width
  // itself, one pixel past the edge, which Canvas::Set drops.
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// A true-colour canvas, turned into an 8-bit picture with the 256 colours it
// uses most.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
  int W() const { return w_; }
  int H() const { return h_; }
  void Set(int x, int y, Col c) {
    // Pixels outside the canvas are dropped silently. The drawing code leans on this for trees,
    // cranes and buildings that run over the picture's edge.
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = c;
  }
  // Reading clamps to the nearest edge pixel, where writing ignores what lies outside.
  Col At(int x, int y) const { return px_[static_cast<size_t>(std::clamp(y, 0, h_ - 1)) * w_ + std::clamp(x, 0, w_ - 1)]; }
  void Rect(int x, int y, int w, int h, Col c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, c);
  }
  void Disc(double cx, double cy, double rad, Col c) {
    for (int j = static_cast<int>(cy - rad); j <= cy + rad; ++j)
      for (int i = static_cast<int>(cx - rad); i <= cx + rad; ++i)
        if ((i - cx) * (i - cx) + (j - cy) * (j - cy) <= rad * rad) Set(i, j, c);
  }
  // y1 is exclusive and the last row gets exactly `bottom`: from 0 to 80, row 79 mixes at 79/79.
  // The max with 1 keeps a band of a single row from dividing by zero.
  void VGradient(int y0, int y1, Col top, Col bottom) {
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < w_; ++x) Set(x, y, Mix(top, bottom, (y - y0) / std::max(1.0, y1 - y0 - 1.0)));
  }

  // Works in three steps: colours are cut to 5 bits a channel and counted, the 256 most used
  // become the palette, and each pixel then takes its nearest palette entry. Rare colours, such as
  // a few small details, may shift to a neighbour.
  IndexedImage ToIndexed() const {
    auto key = [](Col c) {
      // Clamping comes before the shift because shaded channels can exceed 255. A channel of 200
      // becomes 25 and is widened back to 25 * 255 / 31 = 205, while 31 gives 255, so white stays
      // white.
      auto q = [](double v) { return std::clamp(static_cast<int>(v), 0, 255) >> 3; };
      return (q(c.r) << 10) | (q(c.g) << 5) | q(c.b);
    };
    std::map<int, int> counts;
    for (const Col& c : px_) ++counts[key(c)];
    std::vector<std::pair<int, int>> byUse(counts.begin(), counts.end());
    // Equal counts are ordered by the smaller key. That makes the palette order fully determined,
    // which std::sort alone does not promise for ties.
    std::sort(byUse.begin(), byUse.end(), [](auto& a, auto& b) { return a.second > b.second || (a.second == b.second && a.first < b.first); });
    if (byUse.size() > 256) byUse.resize(256);
    IndexedImage img(w_, h_);
    std::vector<Rgb> colours;
    for (size_t i = 0; i < byUse.size(); ++i) {
      const int k = byUse[i].first;
      Rgb c{static_cast<uint8_t>(((k >> 10) & 31) * 255 / 31), static_cast<uint8_t>(((k >> 5) & 31) * 255 / 31),
            static_cast<uint8_t>((k & 31) * 255 / 31)};
      img.palette[i] = c;
      colours.push_back(c);
    }
    // Remembers the answer per quantised colour, so the palette is searched once for each distinct
    // key and not once per pixel. A key that made it into the palette finds itself at distance 0.
    std::map<int, uint8_t> nearest;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const int k = key(px_[static_cast<size_t>(y) * w_ + x]);
        auto it = nearest.find(k);
        if (it == nearest.end()) {
          const int r = ((k >> 10) & 31) * 255 / 31, g = ((k >> 5) & 31) * 255 / 31, b = (k & 31) * 255 / 31;
          int best = 0, bestD = 1 << 30;
          for (size_t i = 0; i < colours.size(); ++i) {
            const int d = (colours[i].r - r) * (colours[i].r - r) + (colours[i].g - g) * (colours[i].g - g) +
                          (colours[i].b - b) * (colours[i].b - b);
            if (d < bestD) bestD = d, best = static_cast<int>(i);
          }
          // The index fits a byte because the palette was cut to 256 entries above.
          it = nearest.emplace(k, static_cast<uint8_t>(best)).first;
        }
        img.Set(x, y, it->second);
      }
    return img;
  }

 private:
  int w_, h_;
  std::vector<Col> px_;
};


// One row of the stage table. If name is set, help must be set too, since WriteStages joins both
// into the data file after testing name alone.
struct StageDesc {
  Theme theme;
  // Width and rows count cells of 8 by 8 pixels. Base is handed to the map as its base level and
  // also lowers the drawn floor by 4 pixels a step.
  int width, rows, base;
  const char* name;  // nullptr: the stage without a data file
  const char* help;
};

// The position in this table is the stage number, counted from 1, and so decides the file names.
// Inserting or moving a row renumbers the stages after it.
const StageDesc STAGES[] = {
    {STREET, 80, 12, 0, "うらどおり", "くるまの　こない　うらどおり。マンホールに　ちゅうい。"},
    {HARBOUR, 80, 12, 0, "みなとのさんばし", "てまえは　うみ。おちると　しずむ。みぎはしの　さきは　うみの　そこ。"},
    {DOJO, 60, 11, 2, "どうじょう", "いたばりの　どうじょう。はしらが　たっている。"},
    {ROOFTOP, 70, 12, 0, "ビルのおくじょう", "ビルの　すきまと　ひだりはしに　おちないように。"},
    {FOREST, 90, 12, 0, "もりのおか", "きふくの　おおい　もり。きゅうな　おかも　ある。"},
    {ICEFIELD, 80, 12, 0, "ひょうげん", "よく　すべる　こおりの　うえで　たたかえ。"},
    {FACTORY, 80, 12, 0, "こうじょう", "ベルトコンベアと　プレスき、こわれる　きばこ。"},
    {CASTLE, 80, 12, 0, "こじょうのなかにわ", "まほうじんに　おちると　どこかへ　とばされる。"},
    {BEACH, 90, 12, 0, "すなはま", "なみうちぎわと　すなの　おか。"},
    {SHRINE, 70, 12, 0, nullptr, nullptr},
    {CAVE, 70, 11, 0, "どうくつ", "くらい　どうくつ。そこなしの　あなが　ある。"},
    {MARKET, 80, 12, 0, "よいち", "やたいの　ならぶ　よるの　とおり。すみびに　ちゅうい。"},
};

// ---- maps -------------------------------------------------------------------------------

void Cell(StageMap& m, int c, int r, uint8_t kind, uint8_t height = 0, uint8_t slope = 0) {
  // Cells outside the map are skipped. Kind, height and slope are replaced together, while trap
  // number, push and the other settings are not touched, so those can be set before or after this
  // call.
  if (MapCell* cell = m.GetCell(c, r)) {
    cell->SetKind(kind);
    cell->SetHeight(height);
    cell->SetSlope(slope);
  }
}
void Column(StageMap& m, int c, uint8_t kind, uint8_t height = 0, uint8_t slope = 0) {
  for (int r = 0; r < m.GetRowCount(); ++r) Cell(m, c, r, kind, height, slope);
}
// Kind 7 together with height 255 is the pair DrawFloor tests for a pit. Height 255 with another
// kind is drawn as a wall.
void Pit(StageMap& m, int c, int r) { Cell(m, c, r, 7, 255); }
void Wall(StageMap& m, int c, int r) { Cell(m, c, r, 0, 255); }  // never sloped: see the ground queries
// Sets more than Cell does, so it fetches the cell itself and must check for null. A push does not
// make it look like a conveyor, because TopColour tests kind 11 first.
void Water(StageMap& m, int c, int r, int16_t push = 0) {
  MapCell* cell = m.GetCell(c, r);
  if (!cell) return;
  cell->SetKind(11);
  cell->SetHeight(0);
  cell->SetSlope(0);
  cell->SetSinkPixels(8);
  cell->SetShadowMode(2);
  cell->SetDeepFlag(true);
  cell->SetPushX(push);
}
// The column and row must lie inside the map: Cell would skip an outside one, but the two settings
// after it use the pointer unchecked.
void Ice(StageMap& m, int c, int r, uint8_t height = 0, uint8_t slope = 0) {
  Cell(m, c, r, 13, height, slope);
  m.GetCell(c, r)->SetSkid(90);
  m.GetCell(c, r)->SetGrip(10);
}
// A hill across every row: up over `up` cells with the slope code, a top, down again.
void Hill(StageMap& m, int c0, uint8_t rise, uint8_t fall, int steps, int top) {
  // Slope codes come in pairs, odd rising and even falling to the right: 1 and 2 climb one height
  // step per cell, 3 and 4 two, 5 and 6 four. GroundAt holds the same table, and the two must
  // agree or the drawn ground breaks at cell borders. `fall` has to belong to the same pair as
  // `rise`.
  const int k = rise <= 2 ? 1 : rise <= 4 ? 2 : 4;  // height steps of 4 pixels per cell
  int c = c0;
  // With rise 3, four steps and c0 10, cells 10 to 13 get heights 0, 2, 4 and 6. The last one
  // climbs to 8, the height of the flat top.
  for (int i = 0; i < steps; ++i, ++c) Column(m, c, 0, static_cast<uint8_t>(i * k), rise);
  for (int i = 0; i < top; ++i, ++c) Column(m, c, 0, static_cast<uint8_t>(steps * k));
  // A falling cell stores the height of its low, right-hand end, so the descent begins one step
  // below the top: 6, 4, 2, 0 in the same example.
  for (int i = steps - 1; i >= 0; --i, ++c) Column(m, c, 0, static_cast<uint8_t>(i * k), fall);
}

// Blows a fighter up and back against its facing, so that it comes down off
// the trap rather than on it again.
TrapRecord FloorTrap(int16_t damage, uint16_t sound) {
  TrapRecord t;
  t.reactionKind = 1;
  t.axisModes[TRAP_VX] = 31;
  t.axisValues[TRAP_VX] = -300;
  t.soundIndex = sound;
  t.baseDamage = damage;
  t.levelDivisor = 1;
  // A default for the plain floor traps. The factory overwrites the flags on its own copies.
  t.flags = TRAP_FLOOR;
  t.axisModes[TRAP_VZ] = 11;
  t.axisValues[TRAP_VZ] = -600;
  t.axisModes[TRAP_GRAVITY] = 11;
  t.axisValues[TRAP_GRAVITY] = FALL_GRAVITY;
  return t;
}

// Fills the cells by theme and gathers the traps in a vector, which is copied into the map at the
// end. A cell's trap number is the position in that vector counted from 1, and 0 means none, so
// the order of the push_back calls must match the numbers given to SetTrapNo.
void BuildMap(const StageDesc& d, StageMap& m) {
  m.Create(d.width, d.rows);
  m.SetBaseLevel(static_cast<int8_t>(d.base));
  const int W = d.width, R = d.rows;
  std::vector<TrapRecord> traps;
  switch (d.theme) {
    case STREET:
      for (int c = 0; c < W; ++c) Cell(m, c, 0, 1, 2);  // the pavement at the back: kind 1, raised kerb
      for (int c = 30; c < 34; ++c) Cell(m, c, 1, 0, 1, 2);  // a ramp down from it
      // The steaming manhole, in front of the places where fighters start.
      traps.push_back(FloorTrap(8, 19));
      // Number 1 is the trap pushed just above. The two loops cover a square of 2 by 2 cells, 16
      // pixels a side.
      for (int c = 36; c < 38; ++c)
        for (int r = 8; r < 10; ++r) m.GetCell(c, r)->SetTrapNo(1);
      break;
    case HARBOUR:
      for (int c = 0; c < W; ++c)
        for (int r = R - 3; r < R; ++r) Water(m, c, r);
      // Comes after the water so that the pit's kind and height replace those of the sea in the
      // front corner.
      for (int r = 0; r < R; ++r) Pit(m, W - 1, r), Pit(m, W - 2, r);  // the pier's end: the sea bed
      for (int c = 20; c < 24; ++c) Cell(m, c, 3, 0, 3);              // a stack of cargo
      break;
    case DOJO:
      for (int c : {12, 47})
        for (int r : {1, 2}) Wall(m, c, r);
      break;
    case ROOFTOP:
      for (int r = 0; r < R; ++r) Pit(m, 0, r), Pit(m, 1, r);  // off the left edge
      // The gap between the buildings: pixels 248 to 271, in the one stretch
      // between the start places (152 to 392 on a 560-pixel map) that is
      // wide enough for it, left of the middle where five or six begin.
      for (int c = 31; c < 34; ++c) Column(m, c, 7, 255);
      for (int c = 52; c < 56; ++c)
        for (int r = 1; r < 3; ++r) Cell(m, c, r, 0, 4);  // the air conditioner
      break;
    case FOREST:
      // A hill takes twice its steps plus its top in cells: these cover 10 to 23, 40 to 47 and 64
      // to 80. They must not overlap, since a later column overwrites an earlier one.
      Hill(m, 10, 3, 4, 4, 6);
      Hill(m, 40, 5, 6, 2, 4);
      Hill(m, 64, 1, 2, 6, 5);
      break;
    case ICEFIELD:
      // The whole floor is iced first, and the snow and the ridge are then written over it.
      for (int c = 0; c < W; ++c)
        for (int r = 0; r < R; ++r) Ice(m, c, r);
      for (int i = 0; i < 4; ++i) Column(m, 30 + i, 0, 0, 0);  // a patch of snow
      // The ridge is built by hand because Hill lays kind 0. Heights 0, 2, 4, 6 rise with slope 3
      // and the next loop mirrors them with slope 4, meeting in a crest 32 pixels high with no
      // flat top.
      for (int i = 0; i < 4; ++i)
        for (int r = 0; r < R; ++r) Ice(m, 50 + i, r, static_cast<uint8_t>(i * 2), 3);
      for (int i = 0; i < 4; ++i)
        for (int r = 0; r < R; ++r) Ice(m, 54 + i, r, static_cast<uint8_t>(6 - i * 2), 4);
      break;
    case FACTORY: {
      // The belt lies one height step, 4 pixels, above the floor. Cell does not write the push, so
      // setting it first is fine.
      for (int c = 20; c < 44; ++c)
        for (int r = 5; r < 8; ++r) m.GetCell(c, r)->SetPushX(-30), Cell(m, c, r, 0, 1);
      // The press: a wall trap at its foot. The crates: a breakable run that
      // throws back whoever runs into it and gives way under whoever lands
      // on it (a trap breaks the run under the fighter's own feet).
      TrapRecord press = FloorTrap(20, 14);
      // FloorTrap supplies the common values; the flags and reaction are changed before the copy
      // goes into the vector, where it becomes trap 1.
      press.flags = TRAP_WALL;
      press.reactionKind = 2;
      traps.push_back(press);
      for (int r = 1; r < 3; ++r) Cell(m, 60, r, 0, 8), m.GetCell(60, r)->SetTrapNo(1);
      // Both records share their values and differ in the flags alone. Pushed after the press,
      // they become traps 2 and 3.
      TrapRecord start = FloorTrap(10, 14), more = start;
      start.flags = TRAP_FLOOR | TRAP_WALL | TRAP_RUN_START;
      more.flags = TRAP_FLOOR | TRAP_WALL | TRAP_RUN_CONTINUE;
      traps.push_back(start);
      traps.push_back(more);
      // The first cell of the run, column 66, takes the start record and columns 67 and 68 take
      // the continuing one.
      for (int c = 66; c < 69; ++c) Cell(m, c, 8, 0, 4), m.GetCell(c, 8)->SetTrapNo(c == 66 ? 2 : 3);
      break;
    }
    case CASTLE:
      // Walls fill columns 0 to 11 and 68 to 79 of the back row. DrawFloor paints a wall up to the
      // top of the picture, so the towers of the backdrop show just in the gap between.
      for (int c = 0; c < W; ++c)
        if (c < 12 || c >= W - 12) Wall(m, c, 0);  // the curtain wall each side of the keep
      for (int c : {24, 25, 54, 55})
        for (int r = 5; r < 7; ++r) Cell(m, c, r, 10);
      // The circle in the middle, between the start lines, shoots its
      // fighter off either way; the stone pillars stop whatever flies into them.
      for (int c : {39, 40})
        for (int r = 7; r < 9; ++r) Cell(m, c, r, 10);
      // Columns 16 and 63 mirror each other on the 80-cell map, as 79 - 16 = 63.
      for (int c : {16, 63})
        for (int r = 7; r < 10; ++r) Wall(m, c, r);
      break;
    case BEACH:
      Hill(m, 18, 1, 2, 4, 3);
      Hill(m, 56, 1, 2, 5, 2);
      // Must run after the hills: Water sets height and slope to 0 in the two front rows, which
      // cuts the dunes off there.
      for (int c = 0; c < W; ++c)  // the surf: the dunes end at the waterline
        for (int r = R - 2; r < R; ++r) Water(m, c, r, 20);
      break;
    case SHRINE: {
      // Steps up to the hall at every slope code.
      int c = 18;
      uint8_t h = 0;
      // Each step starts where the one before ended. Heights 0, 1 and 3 with climbs of 1, 2 and 4
      // lead to 7, so the platform stands 28 pixels high over columns 21 to 50.
      for (uint8_t s : {1, 3, 5}) {
        const int k = s == 1 ? 1 : s == 3 ? 2 : 4;
        Column(m, c++, 0, h, s);
        h = static_cast<uint8_t>(h + k);
      }
      for (int i = 0; i < 30; ++i, ++c) Column(m, c, 0, h);
      for (uint8_t s : {6, 4, 2}) {
        const int k = s == 2 ? 1 : s == 4 ? 2 : 4;
        // Subtracted before the column is written, because a falling cell stores its low end. From
        // 7 the heights go 3, 1, 0, back to the ground.
        h = static_cast<uint8_t>(h - k);
        Column(m, c++, 0, h, s);
      }
      break;
    }
    case CAVE:
      // A hole in the middle between the start places (152 to 392 of this
      // 560-pixel map, none of them at pixels 240 to 279), and the chasm
      // right of them all, so that nobody begins a battle over either.
      for (int c = 30; c < 34; ++c)
        for (int r = 3; r < 8; ++r) Pit(m, c, r);
      for (int c = 54; c < 57; ++c) Column(m, c, 7, 255);
      // Written after the chasm, so the shelf runs on across it in the back row.
      for (int c = 0; c < W; ++c) Cell(m, c, 0, 0, 6);  // the rock shelf at the back
      break;
    case MARKET:
      for (int c = 0; c < W; ++c) Cell(m, c, 0, 1, 3), Cell(m, c, 1, 1, 3);  // the stall counters
      traps.push_back(FloorTrap(12, 19));
      for (int c : {25, 26, 55, 56}) m.GetCell(c, 9)->SetTrapNo(1);  // the braziers
      break;
  }
  // The number of traps is known only once the theme has been built, so the table is allocated
  // here. GetTrap counts from 0 while the cells count from 1.
  m.AllocTraps(static_cast<uint16_t>(traps.size()));
  for (size_t i = 0; i < traps.size(); ++i) *m.GetTrap(static_cast<int32_t>(i)) = traps[i];
  // Left to the end, when the skid values of the cells are in place.
  m.ComputeMaxSkid();
}

// ---- pictures -------------------------------------------------------------------------------

int GroundAt(const StageMap& m, int px, int r) {
  // Gives the ground's height in pixels above height 0 at one pixel column. Columns or rows
  // outside the map count as 0.
  const MapCell* cell = m.GetCell(px / 8, r);
  if (!cell) return 0;
  // A height step is 4 pixels, and f is the pixel within the cell, 0 to 7.
  const int base = cell->GetHeight() * 4, s = cell->GetSlope(), f = px % 8;
  const int k = (s == 3 || s == 4) ? 2 : (s == 5 || s == 6) ? 4 : 1;
  if (s == 0) return base;
  // At height 2 and f = 5, slope 3 gives 8 + 5 * 2 / 2 = 13 and slope 4 gives 8 + 3 * 2 / 2 = 11.
  // Halving k turns its 4-pixel steps per 8-pixel cell into a rise per pixel.
  return s & 1 ? base + f * k / 2 : base + (8 - f) * k / 2;
}

// Base colours of a stage's ground: the walked-on surface and the front face seen below a raised
// cell.
struct Floor {
  Col top, side;
};

Floor FloorLook(Theme t) {
  switch (t) {
    case STREET: return {{92, 94, 100}, {60, 60, 66}};
    case HARBOUR: return {{140, 104, 70}, {90, 62, 40}};
    case DOJO: return {{196, 150, 96}, {130, 92, 54}};
    case ROOFTOP: return {{150, 150, 140}, {96, 96, 92}};
    case FOREST: return {{86, 150, 64}, {110, 80, 50}};
    case ICEFIELD: return {{236, 240, 248}, {170, 186, 210}};
    case FACTORY: return {{120, 120, 110}, {76, 76, 70}};
    case CASTLE: return {{160, 150, 130}, {104, 96, 84}};
    case BEACH: return {{232, 210, 150}, {190, 160, 104}};
    case SHRINE: return {{180, 170, 150}, {120, 110, 96}};
    case CAVE: return {{96, 84, 76}, {60, 52, 48}};
    case MARKET: return {{110, 90, 80}, {70, 56, 50}};
  }
  // Reached for a value outside the enum, which gets a black floor.
  return {};
}

// The colour of the floor's top at world pixel (px, py) of the cell.
Col TopColour(Theme t, const MapCell& cell, int px, int py, uint32_t frame) {
  Col c = FloorLook(t).top;
  // Varies the brightness by up to 6 percent either way. The theme serves as the salt, so the
  // grain differs between stages.
  const double n = Hash(px, py, t) * 0.12 - 0.06;
  c = Scale(c, 1 + n);
  const bool ice = cell.GetKind() == 13;
  if (ice) {
    // Blocks of 3 by 3 pixels add up to 0.5, and slanted streaks two pixels wide in every 23 add
    // another 0.5, which keeps the mix at 1 or below.
    c = Mix({200, 230, 250}, {250, 253, 255}, Hash(px / 3, py / 3, 7) * 0.5 + ((px + py * 2) % 23 < 2 ? 0.5 : 0));
  } else if (cell.GetKind() == 11) {
    // The sine is moved into the range 0 to 1, and `frame` shifts its phase so that the waves can
    // move. DrawFloor passes 0.
    const double w = std::sin(px * 0.35 + py * 0.9 + frame) * 0.5 + 0.5;
    c = Mix({24, 70, 140}, {70, 140, 210}, w * 0.6 + (Hash(px, py, 3) > 0.93 ? 0.4 : 0));
  } else if (cell.GetKind() == 10) {
    const double dx = (px % 16) - 7.5, dy = (py % 16) - 7.5, d = std::sqrt(dx * dx + dy * dy);
    // Brightest at distance 5 from the middle of a 16-pixel tile and faded out at 3 and 7, which
    // leaves a ring.
    c = Mix({60, 20, 90}, {220, 120, 255}, std::max(0.0, 1 - std::fabs(d - 5) / 2));
  } else if (cell.GetPushX() != 0 && cell.GetSinkPixels() == 0) {
    // A conveyor belt: dark rubber with chevrons pointing the way it moves.
    const int q = ((cell.GetPushX() < 0 ? px : -px) + std::abs(py % 8 - 4)) & 7;
    // q stays within 0 to 7 even when the sum is negative, thanks to the mask, so two pixels in
    // eight are yellow.
    c = q < 2 ? Col{200, 170, 40} : Col{40, 40, 44};
  } else {
    // Reached by cells that none of the kinds above claimed, so the theme's texture never covers
    // ice, water, circles or belts.
    switch (t) {
      case STREET:
        if (cell.GetKind() == 1) c = ((px % 16 == 0) || (py % 8 == 0)) ? Col{120, 118, 116} : Col{170, 166, 158};
        else if (py % 48 == 40 && (px / 12) % 2 == 0) c = {230, 230, 220};
        break;
      case HARBOUR:
      case DOJO:
        if (py % 6 == 0) c = Scale(c, 0.7);
        // Each plank is 6 pixels deep and shifts its joints by 37, so that they do not line up:
        // plank 0 has them at 0 and 64, plank 1 at 27 and 91.
        if ((px + (py / 6) * 37) % 64 == 0) c = Scale(c, 0.75);
        break;
      case ROOFTOP:
      case CASTLE:
      case SHRINE:
        if (px % 16 == 0 || py % 16 == 0) c = Scale(c, 0.78);
        break;
      case FOREST:
        if (Hash(px, py, 11) > 0.9) c = {60, 120, 44};
        if (Hash(px, py, 12) > 0.985) c = {230, 220, 90};
        break;
      case FACTORY:
        if ((px + py) % 6 == 0) c = Scale(c, 1.2);
        if (py % 32 == 0) c = {200, 170, 40};
        break;
      case BEACH:
        if (Hash(px, py, 5) > 0.96) c = Scale(c, 0.85);
        break;
      case CAVE:
        c = Scale(c, 0.85 + Hash(px / 4, py / 4, 9) * 0.25);
        break;
      case MARKET:
        if ((px / 8 + py / 8) % 2 == 0) c = Scale(c, 0.88);
        break;
      default:
        break;
    }
  }
  if (cell.GetTrapNo() != 0 && cell.GetKind() != 11) {
    // Floor traps show what hurts: grates glowing hot.
    if ((px + py) % 4 == 0) c = {250, 120, 40};
    else c = Mix(c, {60, 30, 20}, 0.6);
  }
  return c;
}

// Works from the back row to the front, so nearer cells cover what stands behind them. Each cell
// is a band 8 pixels deep, lifted by its height, with a front face below it. The order of the rows
// must stay as it is.
void DrawFloor(Canvas& cv, const StageMap& m, Theme t, int scrollY) {
  const Floor look = FloorLook(t);
  const int R = m.GetRowCount();
  for (int r = 0; r < R; ++r) {
    for (int px = 0; px < m.GetWidth() * 8; ++px) {
      const MapCell& cell = *m.GetCell(px / 8, r);
      const int groundY = r * 8 + scrollY;           // the top of height 0 at this depth
      const int frontY = groundY + 8;                 // its front edge
      // The front row has nothing before it, so its faces and pits go on to the bottom of the
      // picture.
      const int faceBottom = r == R - 1 ? cv.H() : frontY;
      // Tested before the wall, because both have height 255 and the kind alone tells them apart.
      if (cell.GetKind() == 7 && cell.GetHeight() == 255) {
        for (int y = groundY; y < faceBottom + (r == R - 1 ? 0 : 8); ++y)
          cv.Set(px, y, Mix({24, 18, 30}, {2, 2, 4}, std::min(1.0, (y - groundY) / 12.0)));
        continue;
      }
      if (cell.GetHeight() == 255) {  // a wall stands up to the top of the picture
        for (int y = 0; y < frontY; ++y) {
          Col w = (t == DOJO) ? Col{90, 56, 30} : Col{130, 124, 112};
          if (t != DOJO && ((y % 10 == 0) || ((px + (y / 10) * 6) % 14 == 0))) w = Scale(w, 0.7);
          if (px % 8 == 0 || px % 8 == 7) w = Scale(w, 0.6);
          cv.Set(px, y, w);
        }
        continue;
      }
      const int g = GroundAt(m, px, r);
      const int topY = groundY - g;
      // The texture is looked up by depth in the map, not by screen row, so its pattern stays with
      // the cell however high the cell is lifted.
      for (int y = topY; y < topY + 8; ++y) cv.Set(px, y, TopColour(t, cell, px, r * 8 + (y - topY), 0));
      // The front face down to the ground, or to the picture's edge in the front row.
      for (int y = topY + 8; y < faceBottom; ++y) {
        Col side = cell.GetKind() == 11 ? Col{16, 50, 110} : cell.GetKind() == 13 ? Col{150, 180, 220} : look.side;
        // Darkens with the distance below the top, down to half brightness after 60 pixels.
        side = Scale(side, 1 - std::min(0.5, (y - topY - 8) / 120.0));
        if (t == FACTORY && cell.GetTrapNo() && ((y / 4 + px / 4) % 2 == 0)) side = {200, 170, 40};
        cv.Set(px, y, side);
      }
      // Level ground ends exactly at faceBottom and gets no edge, except in the front row, where a
      // face always shows.
      if (topY + 8 < faceBottom) cv.Set(px, topY + 8, Scale(look.side, 1.3));  // the lit edge
    }
  }
}

// ---- the places behind the floor -----------------------------------------------------------

void Building(Canvas& cv, int x, int w, int top, int bottom, Col wall, Col window, uint32_t seed) {
  // Windows of 4 by 5 pixels sit on a grid of 8 by 9. The hash lights a little under half of them,
  // and the rest are a darker shade of the wall.
  cv.Rect(x, top, w, bottom - top, wall);
  for (int y = top + 4; y + 5 < bottom; y += 9)
    for (int i = x + 3; i + 4 < x + w; i += 8)
      cv.Rect(i, y, 4, 5, Hash(i, y, static_cast<int>(seed)) > 0.55 ? window : Scale(wall, 0.6));
}

void Tree(Canvas& cv, int x, int ground, int h, Col leaf) {
  // The trunk fills the lower half of the height, and five overlapping discs form the crown, each
  // a little brighter than the last.
  cv.Rect(x - 2, ground - h / 2, 4, h / 2, {90, 60, 36});
  for (int i = 0; i < 5; ++i)
    cv.Disc(x + (i - 2) * h * 0.12, ground - h * 0.55 - (i % 2) * h * 0.15, h * 0.28, Scale(leaf, 0.8 + 0.1 * i));
}

// Paints the picture above `horizon`, the line where the back row of the floor begins. Some shapes
// reach a few pixels below it, such as the tree trunks and the towers, so DrawFloor has to come
// afterwards and cover them.
void DrawBackdrop(Canvas& cv, Theme t, int horizon) {
  const int W = cv.W();
  switch (t) {
    case STREET:
      cv.VGradient(0, horizon, {120, 170, 230}, {220, 230, 240});
      // x counts pixels and i counts buildings, so each building gets its own width, height and
      // tint from the hash. The next one starts 4 pixels after the wall ends.
      for (int x = 0, i = 0; x < W; ++i) {
        const int w = 40 + static_cast<int>(Hash(i, 1) * 40);
        Building(cv, x, w - 4, 10 + static_cast<int>(Hash(i, 2) * 40), horizon,
                 Mix({150, 110, 90}, {110, 120, 140}, Hash(i, 3)), {250, 240, 170}, 1);
        cv.Rect(x, horizon - 14, w - 4, 3, {60, 60, 70});  // awnings
        x += w;
      }
      break;
    case HARBOUR:
      cv.VGradient(0, horizon - 30, {150, 200, 240}, {240, 230, 210});
      cv.VGradient(horizon - 30, horizon, {40, 100, 160}, {30, 80, 140});
      for (int x = 30; x < W; x += 170) {  // cranes
        cv.Rect(x, 20, 5, horizon - 50, {200, 80, 40});
        cv.Rect(x - 30, 20, 70, 4, {200, 80, 40});
        cv.Rect(x + 30, 24, 1, 30, {40, 40, 40});
      }
      for (int x = 90; x < W; x += 150) {  // a ship at anchor
        cv.Rect(x, horizon - 38, 60, 8, {60, 60, 80});
        cv.Rect(x + 14, horizon - 48, 24, 10, {230, 230, 230});
      }
      break;
    case DOJO:
      cv.Rect(0, 0, W, horizon, {200, 180, 140});
      for (int x = 0; x < W; x += 48) {
        cv.Rect(x, 0, 6, horizon, {100, 64, 36});  // posts
        for (int y = 20; y < horizon - 10; y += 12)
          for (int i = x + 10; i < x + 44; i += 12) cv.Rect(i, y, 10, 10, {240, 236, 220});  // paper screens
      }
      cv.Rect(0, 10, W, 6, {100, 64, 36});
      cv.Rect(W / 2 - 30, 24, 60, 18, {250, 246, 236});  // the scroll with its motto
      for (int i = 0; i < 4; ++i) cv.Rect(W / 2 - 20 + i * 12, 28, 6, 10, {30, 30, 30});
      break;
    case ROOFTOP:
      cv.VGradient(0, horizon, {20, 20, 60}, {120, 60, 90});
      for (int i = 0; i < 60; ++i) cv.Set(static_cast<int>(Hash(i, 9) * W), static_cast<int>(Hash(i, 8) * horizon / 2), {255, 255, 230});
      for (int x = 0, i = 0; x < W; ++i) {
        const int w = 24 + static_cast<int>(Hash(i, 4) * 30);
        Building(cv, x, w - 2, 20 + static_cast<int>(Hash(i, 5) * 50), horizon, {40, 40, 60}, {250, 220, 120}, 2);
        x += w;
      }
      cv.Rect(0, horizon - 6, W, 6, {90, 90, 90});  // the parapet
      break;
    case FOREST:
      cv.VGradient(0, horizon, {140, 200, 240}, {210, 235, 220});
      for (int x = 0; x < W; x += 3) {
        const int h = static_cast<int>(20 + 10 * std::sin(x * 0.02) + 6 * std::sin(x * 0.07));
        cv.Rect(x, horizon - h - 10, 3, h + 10, {110, 150, 120});
      }
      // The tree and the gap after it use the same i, since the comma advances x before i.
      for (int x = 10, i = 0; x < W; x += 26 + static_cast<int>(Hash(i, 6) * 20), ++i)
        Tree(cv, x, horizon + 4, 50 + static_cast<int>(Hash(i, 7) * 30), {50, 120, 50});
      break;
    case ICEFIELD:
      cv.VGradient(0, horizon, {170, 200, 240}, {235, 240, 250});
      for (int x = 0; x < W; ++x) {
        const int peak = static_cast<int>(40 * std::fabs(std::sin(x * 0.012)) + 16 * std::fabs(std::sin(x * 0.05)));
        for (int y = horizon - peak; y < horizon; ++y)
          cv.Set(x, y, y < horizon - peak + 10 ? Col{250, 250, 255} : Col{130, 150, 190});
      }
      break;
    case FACTORY:
      cv.Rect(0, 0, W, horizon, {70, 72, 80});
      for (int x = 0; x < W; x += 64) {
        cv.Rect(x, 0, 4, horizon, {50, 50, 56});
        cv.Rect(x + 12, 10, 40, 22, {120, 170, 200});  // windows
        cv.Rect(x + 31, 10, 2, 22, {50, 50, 56});
      }
      cv.Rect(0, horizon - 30, W, 6, {150, 90, 40});  // pipes
      cv.Rect(0, horizon - 20, W, 4, {110, 120, 130});
      for (int x = 20; x < W; x += 100) cv.Disc(x, horizon - 12, 8, {160, 40, 30});  // valves
      break;
    case CASTLE:
      cv.VGradient(0, horizon, {90, 110, 170}, {190, 170, 200});
      for (int x = 0; x < W; x += 120) {
        cv.Rect(x + 40, 6, 30, horizon, {120, 114, 104});  // towers
        for (int i = 0; i < 30; i += 8) cv.Rect(x + 40 + i, 0, 5, 6, {120, 114, 104});
        cv.Rect(x + 52, 20, 6, 10, {30, 30, 40});
      }
      break;
    case BEACH:
      cv.VGradient(0, horizon - 24, {90, 170, 240}, {200, 230, 250});
      cv.Disc(W * 0.7, 26, 12, {255, 240, 180});
      cv.VGradient(horizon - 24, horizon, {40, 140, 200}, {90, 190, 220});
      for (int x = 40; x < W; x += 140) {  // palms
        // The trunk leans one pixel to the right every 8 rows, reaching x + 6 at its top, where
        // the six fronds start.
        for (int y = 0; y < 50; ++y) cv.Rect(x + y / 8, horizon - y, 3, 1, {130, 90, 50});
        // Steps of 1.05 radians spread six fronds round the full circle, and the squared term
        // makes their tips droop.
        for (int a = 0; a < 6; ++a)
          for (int i = 0; i < 22; ++i)
            cv.Disc(x + 6 + std::cos(a * 1.05) * i, horizon - 50 + std::sin(a * 1.05) * i * 0.5 + i * i * 0.02, 2, {50, 140, 60});
      }
      break;
    case SHRINE:
      cv.VGradient(0, horizon, {230, 150, 110}, {250, 220, 170});
      for (int x = 0; x < W; x += 3) cv.Rect(x, horizon - 20 - static_cast<int>(8 * std::sin(x * 0.03)), 3, 30, {150, 110, 120});
      {
        const int cx = W / 2;  // the hall on its platform and the gate before it
        cv.Rect(cx - 70, horizon - 60, 140, 60, {170, 40, 30});
        for (int i = 0; i < 30; ++i) cv.Rect(cx - 90 + i, horizon - 76 + i / 2, 180 - 2 * i, 1, {60, 50, 50});
        cv.Rect(cx - 50, horizon - 46, 100, 40, {230, 210, 170});
        cv.Rect(cx - 140, horizon - 50, 6, 50, {210, 50, 30});
        cv.Rect(cx + 134, horizon - 50, 6, 50, {210, 50, 30});
        cv.Rect(cx - 150, horizon - 54, 300, 5, {210, 50, 30});
      }
      break;
    case CAVE:
      for (int x = 0; x < W; ++x)
        for (int y = 0; y < horizon; ++y)
          cv.Set(x, y, Scale({70, 60, 56}, 0.5 + Hash(x / 5, y / 5, 4) * 0.4));
      for (int x = 6; x < W; x += 22) {  // stalactites
        const int h = 10 + static_cast<int>(Hash(x, 1, 2) * 30);
        // Narrows downwards: a stalactite 30 pixels long is 11 wide at the ceiling and ends in a
        // single pixel.
        for (int y = 0; y < h; ++y) cv.Rect(x - (h - y) / 6, y, 2 * ((h - y) / 6) + 1, 1, {90, 80, 74});
      }
      for (int x = 40; x < W; x += 160) cv.Disc(x, horizon - 30, 5, {255, 180, 80});  // torches
      break;
    case MARKET:
      cv.VGradient(0, horizon, {10, 10, 40}, {60, 30, 60});
      for (int x = 0, i = 0; x < W; ++i) {
        Building(cv, x, 58, 18 + static_cast<int>(Hash(i, 3) * 20), horizon, {60, 40, 40}, {250, 200, 110}, 3);
        x += 60;
      }
      for (int x = 0; x < W; ++x) {  // strings of lanterns
        const int y = 16 + static_cast<int>(6 * std::fabs(std::sin(x * 0.04)));
        cv.Set(x, y, {40, 30, 20});
        if (x % 14 == 0) cv.Disc(x, y + 4, 3, {240, 80, 50});
      }
      break;
  }
}

// Runs after DrawFloor, painting over the trap colouring that TopColour gave these cells.
void Decorate(Canvas& cv, const StageMap& m, Theme t, int scrollY) {
  // Things standing on particular cells: the crates of the breakable run and
  // the press of the wall trap.
  for (int r = 0; r < m.GetRowCount(); ++r)
    for (int c = 0; c < m.GetWidth(); ++c) {
      const MapCell& cell = *m.GetCell(c, r);
      const TrapRecord* trap = cell.GetTrapNo() ? m.GetTrap(cell.GetTrapNo() - 1) : nullptr;
      if (!trap) continue;
      const int x = c * 8, top = r * 8 + scrollY - cell.GetHeight() * 4;
      // Tested first because the crates carry TRAP_WALL as well and would otherwise be drawn as
      // presses.
      if (trap->flags & (TRAP_RUN_START | TRAP_RUN_CONTINUE)) {
        // Covers the top and the whole front face: at height 4 that is 8 + 16 = 24 rows.
        for (int y = top; y < top + 8 + cell.GetHeight() * 4; ++y)
          for (int i = 0; i < 8; ++i) {
            Col wood = {170, 120, 60};
            if (i == 0 || i == 7 || y == top || (y - top) % 8 == 7 || i == (y - top) % 8) wood = {110, 70, 30};
            cv.Set(x + i, y, wood);
          }
      } else if ((trap->flags & TRAP_WALL) && t == FACTORY) {
        cv.Rect(x - 4, 0, 16, 8, {60, 60, 64});
        // Starts under the 8-pixel mount and ends at top - 12, where the head begins. The trapped
        // cell in row 1 has its top at 56, so the ram spans 8 to 43 there.
        cv.Rect(x + 2, 8, 4, top - 20, {180, 180, 190});  // the ram
        cv.Rect(x - 4, top - 12, 16, 12, {200, 60, 40});
      }
    }
}

}  // namespace

// Builds each map once and uses it for the saved data, the picture and the script, so that the
// three agree on where pits, walls and traps are.
void WriteStages(DataWriter& out) {
  int n = 0;
  for (const StageDesc& d : STAGES) {
    ++n;
    StageMap map;
    BuildMap(d, map);
    ByteWriter bytes;
    map.Save(bytes);
    char path[64];
    std::snprintf(path, sizeof path, "Stage\\Stage%02d.dat", n);
    out.Write(path, bytes.Data());

    // Places the floor's front edge at 176 plus 4 pixels per base level: 12 rows at base 0 start
    // at 80 and end at 176, while the 11 rows at base 2 start at 96 and end at 184.
    const int scrollY = 176 - d.rows * 8 + d.base * 4;
    Canvas cv(d.width * 8, 240);
    // The order matters: the floor covers the foot of the backdrop, and the crates and press go
    // over the floor.
    DrawBackdrop(cv, d.theme, scrollY);
    DrawFloor(cv, map, d.theme, scrollY);
    Decorate(cv, map, d.theme, scrollY);
    std::snprintf(path, sizeof path, "Stage\\Stage%02d.bmp", n);
    const IndexedImage img = cv.ToIndexed();
    out.Write(path, EncodeBmp8(img));
    if (n == 1) {
      // The select picture: the back picture reduced around the start place.
      Canvas sel(32, 32);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) sel.Set(x, y, cv.At(d.width * 4 - 120 + x * 240 / 32, 40 + y * 150 / 32));
      out.Write("Stage\\Stage01_Select.bmp", EncodeBmp8(sel.ToIndexed()));
    }
    StageScene scene;
    scene.number = n;
    scene.theme = d.theme;
    scene.scrollY = scrollY;
    // The scene merely points to the map, which lives until the end of this pass of the loop.
    scene.map = &map;
    WriteStageScript(out, scene);
    // A stage without a name gets no data file. The test is also needed because adding a null
    // pointer to a std::string is undefined.
    if (d.name) {
      SjisText text;
      text.Line(std::string("#NAME ") + d.name).Line(std::string("#HELP ") + d.help);
      std::snprintf(path, sizeof path, "Stage\\Stage%02d_data.txt", n);
      out.WriteText(path, text.Str());
    }
  }
}

}  // namespace mkdata
