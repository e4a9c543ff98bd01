// A jointed figure drawn from a pose: the body sprites of the fighters and
// actors. Angles are in degrees from straight down, positive towards the
// front; facing 0 looks towards -x, so the front is -x.
#pragma once

#include <cstdint>

#include "mkdata/BmpWriter.h"

namespace mkdata {

struct Pose {
  double lean = 4;  // the spine from upright, positive forwards
  double hipY = 18;  // hip height above the anchor, in pixels
  double frontThigh = 8, frontShin = 0, backThigh = -6, backShin = -2;
  double frontUpper = 20, frontFore = 70, backUpper = -12, backFore = 40;
  double turn = 0;  // the whole body about the hips; -90 lies face up, head behind
  double lift = 0;  // pixels above the ground
};

struct Build {
  double size = 1.0;  // lengths
  double limb = 2.6;  // limb radius
  double trunk = 4.4;  // torso radius
  uint8_t shirt = 0, trousers = 0, skin = 0, shoes = 0;  // ramp starts
  bool bareArms = true;
};

// Where the figure's hand, foot, neck and hips ended up, relative to the anchor.
struct FigurePoints {
  int handX = 0, handY = 0;
  int footX = 0, footY = 0;
  int neckX = 0, neckY = 0;
  int headX = 0, headY = 0;  // where the centre of a 16 x 16 head goes
};

// Draws the figure with its anchor (the point between the feet on the ground)
// at (ax, ay) of the canvas.
FigurePoints DrawFigure(IndexedImage& canvas, int ax, int ay, const Pose& pose, const Build& build);

// A thick round-ended stroke from (x0, y0) to (x1, y1), shaded across its
// width from a ramp (dark edge, middle, light upper side), with an outline.
void DrawLimb(IndexedImage& canvas, double x0, double y0, double x1, double y1, double radius, uint8_t ramp);

}  // namespace mkdata
