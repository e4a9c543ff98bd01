/*
 * Turns a pose of joint angles into pixels. DrawFigure walks outwards from the hip, placing each
 * joint from the one before it, then turns the joints about the hip and strokes the bones between
 * them. Later strokes overwrite earlier ones, so the order of the calls decides what hides what.
 * The head is not drawn; its centre is returned with the other points.
 */
#include "mkdata/Figure.h"

#include <algorithm>
#include <cmath>

#include "mkdata/FighterPalette.h"

namespace mkdata {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Point {
  double x = 0, y = 0;
};

// y grows downwards, so 0 degrees goes down, 90 goes towards -x (the front) and 180 goes up.
Point Along(Point from, double degrees, double length) {
  const double a = degrees * kPi / 180;
  return Point{from.x - std::sin(a) * length, from.y + std::cos(a) * length};
}

// Distance from p to the segment a-b, and on which side of it p lies.
double SegmentDistance(Point p, Point a, Point b, double& side) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // A segment of no length keeps t at 0, so its stroke becomes a round dot; the front hand relies
  // on this.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
  side = cx + cy;  // the closest point lies down-right of p: p is on the lit upper-left side
  return std::sqrt(cx * cx + cy * cy);
}

template <typename Plot>
void ForEachPixelNear(IndexedImage& canvas, Point a, Point b, double radius, Plot plot) {
  const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - radius - 1));
  const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + radius + 1));
  const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - radius - 1));
  const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + radius + 1));
  // Clipping to the canvas lets a limb hang over the edge without plotting outside it.
  for (int y = std::max(0, y0); y <= std::min(canvas.Height() - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(canvas.Width() - 1, x1); ++x) {
      double side = 0;
      const double d = SegmentDistance(Point{x + 0.5, y + 0.5}, a, b, side);
      plot(x, y, d, side);
    }
}

// A positive turn tips the body forwards. At -90 a point 14 above the hip lands 14 behind it, at
// +x.
Point Rotate(Point p, Point about, double degrees) {
  const double a = degrees * kPi / 180;
  const double x = p.x - about.x, y = p.y - about.y;
  return Point{about.x + x * std::cos(a) + y * std::sin(a), about.y - x * std::sin(a) + y * std::cos(a)};
}

}  // namespace

void DrawLimb(IndexedImage& canvas, double x0, double y0, double x1, double y1, double radius, uint8_t ramp) {
  const Point a{x0, y0}, b{x1, y1};
  // The outline is a wider solid stroke laid down first; the fill then leaves a one-pixel rim that
  // separates this limb from whatever it crosses.
  ForEachPixelNear(canvas, a, b, radius + 1, [&](int x, int y, double d, double) {
    if (d <= radius + 1) canvas.Set(x, y, PAL_OUTLINE);
  });
  ForEachPixelNear(canvas, a, b, radius, [&](int x, int y, double d, double side) {
    if (d > radius) return;
    uint8_t shade = 4;
    // With radius 2.6, distances above 1.7 are dark edge, 0.65 to 1.7 on the lit side is light,
    // and the rest is the middle shade.
    if (d > radius - 0.9) shade = 2;
    else if (side > 0 && d > radius * 0.25) shade = 6;
    canvas.Set(x, y, static_cast<uint8_t>(ramp + shade));
  });
}

FigurePoints DrawFigure(IndexedImage& canvas, int ax, int ay, const Pose& pose, const Build& build) {
  const double s = build.size;
  // Hip height scales with the build, but lift stays in plain pixels. The feet are not pinned to
  // the ground: the hip height and leg angles together decide where they land.
  const Point hip{ax + 0.5, ay - pose.hipY * s - pose.lift};
  // The joints of the upright figure, then the whole body turned about the hips.
  const Point shoulder = Along(hip, 180 - pose.lean, 14 * s);
  const Point neck = Along(shoulder, 180 - pose.lean, 3 * s);
  const Point head = Along(neck, 180 - pose.lean, 7 * s);
  const Point fKnee = Along(hip, pose.frontThigh, 9.5 * s), fAnkle = Along(fKnee, pose.frontShin, 9 * s);
  const Point bKnee = Along(hip, pose.backThigh, 9.5 * s), bAnkle = Along(bKnee, pose.backShin, 9 * s);
  const Point fElbow = Along(shoulder, pose.frontUpper, 7.5 * s), fHand = Along(fElbow, pose.frontFore, 7 * s);
  const Point bElbow = Along(shoulder, pose.backUpper, 7.5 * s), bHand = Along(bElbow, pose.backFore, 7 * s);
  // The foot points level to the front whatever the shin's angle; only the turn tilts it.
  const Point fToe = Along(fAnkle, 90, 3 * s), bToe = Along(bAnkle, 90, 3 * s);
  auto T = [&](Point p) { return Rotate(p, hip, pose.turn); };

  const double limb = build.limb * s, trunk = build.trunk * s;
  const uint8_t armRamp = build.bareArms ? build.skin : build.shirt;
  auto limbPair = [&](Point a, Point b, Point c, double r, uint8_t upper, uint8_t lower) {
    DrawLimb(canvas, T(a).x, T(a).y, T(b).x, T(b).y, r, upper);
    DrawLimb(canvas, T(b).x, T(b).y, T(c).x, T(c).y, r * 0.92, lower);
  };
  // Back limbs first, darker by their ramps' lower end being used less; then
  // the trunk, then the front limbs over it.
  limbPair(shoulder, bElbow, bHand, limb * 0.9, build.shirt, armRamp);
  DrawLimb(canvas, T(bAnkle).x, T(bAnkle).y, T(bToe).x, T(bToe).y, limb * 0.8, build.shoes);
  limbPair(hip, bKnee, bAnkle, limb, build.trousers, build.trousers);
  DrawLimb(canvas, T(hip).x, T(hip).y, T(shoulder).x, T(shoulder).y, trunk, build.shirt);
  DrawLimb(canvas, T(shoulder).x, T(shoulder).y, T(neck).x, T(neck).y, limb * 0.8, build.skin);
  DrawLimb(canvas, T(fAnkle).x, T(fAnkle).y, T(fToe).x, T(fToe).y, limb * 0.8, build.shoes);
  limbPair(hip, fKnee, fAnkle, limb, build.trousers, build.trousers);
  limbPair(shoulder, fElbow, fHand, limb * 0.9, build.shirt, armRamp);
  DrawLimb(canvas, T(fHand).x, T(fHand).y, T(fHand).x, T(fHand).y, limb * 0.95, build.skin);

  FigurePoints out;
  auto rel = [&](Point p, int& x, int& y) {
    // Takes back the half pixel added to the hip, so an unturned point straight above the anchor
    // gives x = 0. At size 1 with hipY 18, no lean and no lift, the neck is at y = -35 and the
    // head at -42.
    x = static_cast<int>(std::lround(T(p).x - ax - 0.5));
    y = static_cast<int>(std::lround(T(p).y - ay));
  };
  rel(fHand, out.handX, out.handY);
  rel(fToe, out.footX, out.footY);
  rel(neck, out.neckX, out.neckY);
  rel(head, out.headX, out.headY);
  return out;
}

}  // namespace mkdata
