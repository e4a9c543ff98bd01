/*
 * Draws body parts as strokes, thick lines with round ends and a radius that may change along the
 * way, into a picture of palette indices. DrawShape visits the pixels around a shape, lets Measure
 * find the stroke each pixel lies deepest in, and has Shade pick a colour from that stroke's ramp.
 * Pixels just outside get the outline, depending on the join. The colours are gathered first and
 * written afterwards, so the strokes of one shape merge into one form. DrawLimb is the short way
 * to draw a single stroke of even width.
 */
#include "mkdata/FigureRaster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "mkdata/FighterPalette.h"

namespace mkdata {

namespace {

// The light comes from the front (-x) and above.
const Vec2 LIGHT{-0.55, -0.835};

struct Nearest {
  // Starts far below any real depth, so the first stroke measured replaces it.
  double depth = -1e9;  // radius minus distance: positive inside
  Vec2 normal;          // from the stroke's axis towards the pixel, radius 1
  double t = 0;
};

// Finds the closest point on the axis and compares its distance with the radius there. With a (0,
// 0), b (10, 0), radii 3 and 1 and the pixel at (5, 1), t is 0.5, the radius 2, the depth 1 and
// the normal (0, 0.5).
Nearest Measure(const Stroke& s, Vec2 p) {
  const Vec2 ab = s.b - s.a;
  const double len2 = Dot(ab, ab);
  // Clamping gives the round ends. A stroke whose two ends coincide becomes a disc of radius ra,
  // and the test avoids dividing by zero.
  const double t = len2 > 0 ? std::clamp(Dot(p - s.a, ab) / len2, 0.0, 1.0) : 0.0;
  const Vec2 c = s.a + ab * t;
  const double r = s.ra + (s.rb - s.ra) * t;
  const Vec2 d = p - c;
  Nearest n;
  n.depth = r - Length(d);
  n.normal = r > 0 ? d * (1.0 / r) : Vec2{};
  n.t = t;
  return n;
}

// The normal is short near the axis and reaches length 1 at the edge, so the middle keeps the base
// level and the rims turn lighter or darker. With darken 1, a lit value of 0.6 gives 4 - 1 + 2 =
// 5.
uint8_t Shade(const Stroke& s, const Nearest& n, int darken) {
  const double lit = Dot(n.normal, LIGHT);
  int level = 4 - darken;
  if (lit > 0.55) level += 2;
  else if (lit > 0.2) level += 1;
  else if (lit < -0.55) level -= 2;
  else if (lit < -0.2) level -= 1;
  // Keeps heavy darkening inside the ramp: darken 3 on a far rim gives -1, which becomes 1.
  level = std::clamp(level, 1, 7);
  const bool band = s.bandRamp != 0 && n.t >= s.bandFrom && n.t <= s.bandTo;
  return static_cast<uint8_t>((band ? s.bandRamp : s.ramp) + level);
}

}  // namespace

void DrawShape(IndexedImage& image, Vec2 origin, std::initializer_list<Stroke> strokes, int darken, Join join) {
  if (strokes.size() == 0) return;
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const Stroke& s : strokes) {
    // The margin leaves room for the outline, which reaches one pixel beyond the radius.
    const double r = std::max(s.ra, s.rb) + 2;
    minX = std::min({minX, s.a.x - r, s.b.x - r});
    maxX = std::max({maxX, s.a.x + r, s.b.x + r});
    minY = std::min({minY, s.a.y - r, s.b.y - r});
    maxY = std::max({maxY, s.a.y + r, s.b.y + r});
  }
  const Stroke& first = *strokes.begin();
  // Clipped to the picture; for a shape wholly outside, the range is empty and the loops write
  // nothing.
  const int x0 = std::max(0, static_cast<int>(std::floor(origin.x + minX)));
  const int x1 = std::min(image.Width() - 1, static_cast<int>(std::ceil(origin.x + maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(origin.y + minY)));
  const int y1 = std::min(image.Height() - 1, static_cast<int>(std::ceil(origin.y + maxY)));
  // Decide every pixel first, then write, so the outline of one stroke never
  // lands on the fill of another of the same shape.
  std::vector<uint8_t> out;
  // A range empty on one axis can make the product negative, which would turn into a huge size
  // without the max.
  out.reserve(static_cast<size_t>(std::max(0, (x1 - x0 + 1) * (y1 - y0 + 1))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // Measured at the pixel's centre and moved into the strokes' own coordinates.
      const Vec2 p{x + 0.5 - origin.x, y + 0.5 - origin.y};
      const Stroke* best = nullptr;
      Nearest deepest;
      for (const Stroke& s : strokes) {
        const Nearest n = Measure(s, p);
        // On equal depth the earlier stroke in the list wins.
        if (n.depth > deepest.depth) {
          deepest = n;
          best = &s;
        }
      }
      uint8_t v = 0;
      if (deepest.depth >= 0) {
        v = Shade(*best, deepest, darken);
      } else if (deepest.depth >= -1.0 && join != Join::Inside) {
        // Leaves the outline out where the limb starts on something already drawn, so no dark line
        // cuts it off from its parent; the first stroke must therefore begin at the joint.
        const bool overParent = join == Join::FromParent && image.At(x, y) != 0 &&
                                Length(p - first.a) <= first.ra + 1.5;
        if (!overParent) v = PAL_OUTLINE;
      }
      out.push_back(v);
    }
  // An entry of 0 means untouched, so what was drawn earlier stays visible there.
  size_t i = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x, ++i)
      if (out[i]) image.Set(x, y, out[i]);
}

void DrawLimb(IndexedImage& image, double x0, double y0, double x1, double y1, double radius, uint8_t ramp) {
  Stroke s;
  s.a = {x0, y0};
  s.b = {x1, y1};
  s.ra = s.rb = radius;
  s.ramp = ramp;
  DrawShape(image, Vec2{0, 0}, {s});
}

}  // namespace mkdata
