// Rasterising figures into 8-bit pictures: round-ended strokes whose radius
// runs from one end to the other, filled from an eight-shade colour ramp lit
// from the front and above, with a dark outline around each shape.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "mkdata/BmpWriter.h"
#include "mkdata/FigureSkeleton.h"

namespace mkdata {

struct Stroke {
  Vec2 a, b;
  double ra = 1, rb = 1;
  uint8_t ramp = 0;
  // A band of another ramp across the stroke, from bandFrom to bandTo of the
  // way from a to b (a belt, the top of a boot); none when bandRamp is 0.
  uint8_t bandRamp = 0;
  double bandFrom = 0, bandTo = 0;
};

// How a shape joins what is drawn already.
enum class Join : uint8_t {
  Outlined,    // an outline all round
  FromParent,  // no outline where the chain's first point lies over earlier drawing
  Inside,      // no outline at all: a patch over earlier drawing
};

// Draws the strokes as one shape at `origin` (where stroke point (0, 0) lies
// on the picture): one outline around them all, then the fill, each pixel
// shaded from the stroke it lies deepest in. `darken` shades the whole shape
// down (limbs on the far side).
void DrawShape(IndexedImage& image, Vec2 origin, std::initializer_list<Stroke> strokes, int darken = 0,
               Join join = Join::Outlined);
// One round-ended stroke of constant radius between two picture points.
void DrawLimb(IndexedImage& image, double x0, double y0, double x1, double y1, double radius, uint8_t ramp);

}  // namespace mkdata
