// How a figure is dressed: the colour ramps and thicknesses of its body
// parts, and the extras some characters wear. Skin uses the skin ramp that
// the skin sets recolour, clothes the team ramps that the team palettes
// change, so fighters of different teams and skins look different.
#pragma once

#include <cstdint>

#include "mkdata/BmpWriter.h"
#include "mkdata/FigureSkeleton.h"

namespace mkdata {

enum class Extra : uint8_t { None, Coat, Cape, Scarf };

struct FigureLook {
  double scale = 1.0;  // bone lengths
  // Ramps of the body parts.
  uint8_t torso = 0, pelvis = 0, upperArm = 0, foreArm = 0, hand = 0;
  uint8_t thigh = 0, shin = 0, foot = 0;
  uint8_t belt = 0;     // 0: none
  uint8_t boot = 0;     // 0: none; else the lower shin and the foot
  uint8_t collar = 0;   // 0: none; else a band at the top of the torso
  uint8_t pads = 0;     // 0: none; else pads on the shoulders
  double shorts = 0;    // how far down the thighs the pelvis's ramp reaches
  double bootFrom = 0.5;  // where on the shin a boot begins
  Extra extra = Extra::None;
  uint8_t extraRamp = 0;
  // Radii in pixels.
  double chest = 4.8, waist = 3.8, hips = 4.0;
  double thighR = 2.8, shinR = 2.3, footR = 1.7;
  double upperR = 2.1, foreR = 1.9, handR = 2.1, neckR = 1.6;
};

// The five styles' looks (style 0 to 4) and the two special sets' looks.
FigureLook StyleLook(int style);
FigureLook SpecialCharacterLook();
FigureLook SpecialTeamLook();

// Two pictures per figure: layer 0 the body under the head, layer 1 the near
// arm, drawn over the head and the held weapon. (Arms are too short to raise
// a hand above the head, so raised arms go up over the back of the head and
// leave the face clear.)
constexpr int FIGURE_LAYERS = 2;
struct FigureLayers {
  explicit FigureLayers(int w, int h) : layer{IndexedImage(w, h), IndexedImage(w, h)} {}
  IndexedImage layer[FIGURE_LAYERS];
};

// Draws the figure of the skeleton in the look with the anchor at `origin`
// of the pictures. `flow` is the direction a cape or scarf trails in, in
// degrees from the body's downward direction, negative to the back.
void DrawFigure(FigureLayers& out, Vec2 origin, const Skeleton& s, const FigureLook& look, double flow);

}  // namespace mkdata
