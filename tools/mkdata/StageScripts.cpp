// The stage scripts of the generated stages: a drifting far layer, an animal
// that walks (or flies) to and fro among the fighters, decorations that
// loop, a hazard that strikes with its own sound, the waves where there is
// water, the sign on the factory's crates that goes with them when they
// break, and the castle's warp circles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "data/StageMap.h"
#include "mkdata/DataWriter.h"
#include "mkdata/ScriptWriter.h"
#include "mkdata/StageThemes.h"

namespace mkdata {

namespace {

enum SkyKind { CLOUDS, SMOKE, MIST, SNOW, LANTERNS };
enum CritterKind { CAT, GULL, CRAB, BAT };
enum DecoKind { FLAG, SIGN };

// What sets one theme's stage objects apart; the script's structure is shared by all themes. X
// values are pixels, while critterRow and hazardRow count map rows of 8 pixels. Each entry of
// decoX becomes one decoration, so a theme may have as many as it lists.
struct Look {
  SkyKind sky;
  int skyY;
  CritterKind critter;
  int critterX, critterRow, critterZ;  // z in pixels above the ground
  DecoKind deco;
  Rgb decoColour;
  std::vector<int> decoX;
  Rgb hazard;
  int hazardX, hazardRow;
  const char* hazardSound;
};

// The values follow the order of Look's members, so moving a member means reordering every entry
// here. A theme without a case of its own gets the MARKET look.
Look LookOf(Theme t) {
  switch (t) {
    case STREET:
      return {CLOUDS, 14, CAT, 290, 3, 0, SIGN, {255, 60, 160}, {96, 300, 520}, {230, 230, 235}, 408, 7,
              "Sound\\Explosion01.wav"};
    case HARBOUR:
      return {CLOUDS, 12, GULL, 300, 9, 40, FLAG, {230, 40, 40}, {120, 460}, {220, 220, 230}, 300, 4,
              "Sound\\Explosion01.wav"};
    case DOJO:
      return {MIST, 30, CAT, 150, 4, 0, FLAG, {240, 240, 230}, {60, 240, 420}, {140, 200, 255}, 240, 8,
              "Sound\\Special01.wav"};
    case ROOFTOP:
      return {CLOUDS, 10, GULL, 120, 3, 36, SIGN, {255, 40, 40}, {200, 420}, {255, 240, 120}, 432, 3,
              "Sound\\Hit05.wav"};
    case FOREST:
      return {CLOUDS, 16, CAT, 216, 3, 0, FLAG, {60, 160, 240}, {100, 560}, {250, 200, 40}, 240, 8,
              "Sound\\Hit05.wav"};
    case ICEFIELD:
      return {SNOW, 8, CAT, 100, 3, 0, FLAG, {40, 120, 255}, {150, 500}, {235, 245, 255}, 300, 6,
              "Sound\\Explosion02.wav"};
    case FACTORY:
      return {SMOKE, 6, CAT, 100, 3, 0, SIGN, {255, 170, 0}, {120, 320, 560}, {210, 210, 215}, 244, 9,
              "Sound\\Explosion01.wav"};
    case CASTLE:
      return {CLOUDS, 12, CAT, 300, 3, 0, FLAG, {160, 30, 200}, {70, 250, 390, 570}, {255, 120, 30}, 320, 8,
              "Sound\\Special02.wav"};
    case BEACH:
      return {CLOUDS, 14, CRAB, 250, 4, 0, FLAG, {255, 220, 0}, {160, 520}, {240, 220, 160}, 360, 6,
              "Sound\\Explosion02.wav"};
    case SHRINE:
      return {MIST, 24, CAT, 200, 4, 0, SIGN, {255, 150, 60}, {180, 380}, {120, 160, 255}, 120, 6,
              "Sound\\Special03.wav"};
    case CAVE:
      return {MIST, 48, BAT, 270, 2, 50, SIGN, {80, 220, 255}, {90, 330, 500}, {150, 140, 130}, 300, 8,
              "Sound\\Explosion02.wav"};
    case MARKET:
    default:
      return {LANTERNS, 18, CAT, 320, 4, 0, SIGN, {255, 90, 40}, {140, 300, 460}, {255, 110, 30}, 208, 9,
              "Sound\\Explosion01.wav"};
  }
}

// Scales a colour and clamps each channel before the cast, since a value above 255 would not fit
// the byte. {255, 60, 160} at 1.25 gives {255, 75, 200}: the red stops at 255 instead of reaching
// 318.
Rgb Shade(Rgb c, double k) {
  auto f = [k](uint8_t v) { return static_cast<uint8_t>(std::fmin(255.0, std::fmax(0.0, v * k))); };
  return {f(c.r), f(c.g), f(c.b)};
}

// ---- the pictures -----------------------------------------------------------------------------------

void PaintSky(SkyKind kind, SpriteSheet::Painter& p) {
  // The picture is repeated sideways, so each kind has to look right where column 159 meets column
  // 0. The clouds keep clear of both edges; mist and lanterns use curves that come close to a
  // whole number of periods over 160 columns.
  switch (kind) {
    case CLOUDS:
      for (int i = 0; i < 4; ++i) {
        const double cx = 18 + i * 40, cy = 12 + (i % 2) * 3;
        for (int k = 0; k < 4; ++k) p.Disc(cx - 9 + k * 6, cy - (k == 1 || k == 2 ? 3 : 0), 6, {235, 240, 248});
        p.Rect(static_cast<int>(cx) - 12, static_cast<int>(cy) + 3, 24, 2, {200, 208, 222});
      }
      break;
    case SMOKE:
      for (int i = 0; i < 6; ++i) p.Disc(12 + i * 26, 12 + (i % 3) * 2, 5 + i % 3, Rgb{static_cast<uint8_t>(120 + 10 * (i % 2)), 118, 116});
      break;
    case MIST:
      // The checkerboard leaves every other pixel on the key colour, so the background shows
      // through the mist. The band is centred on row 12 and reaches between 4 and 16 rows to
      // either side, cut off by the cell: at column 0 it covers rows 3 to 21.
      for (int y = 0; y < p.H(); ++y)
        for (int x = 0; x < p.W(); ++x)
          if ((x + y) % 2 == 0 && std::sin(x * 0.08) * 6 + 10 > std::abs(y - 12)) p.Set(x, y, {150, 160, 176});
      break;
    case SNOW:
      // 37 shares no factor with the width of 160, so the 40 flakes all fall in different columns.
      for (int i = 0; i < 40; ++i) p.Set((i * 37) % p.W(), (i * 11) % p.H(), {255, 255, 255});
      break;
    case LANTERNS:
      // The rope sags by the same formula that places the lanterns below, so each lantern hangs
      // two rows under it. At column 10 the sag is 1: the rope is at row 5 and the lantern starts
      // at row 7. Changing one formula without the other parts them.
      for (int x = 0; x < p.W(); ++x) p.Set(x, 4 + static_cast<int>(3 * std::fabs(std::sin(x * 0.04))), {40, 30, 20});
      for (int x = 10; x < p.W(); x += 20) {
        const int y = 6 + static_cast<int>(3 * std::fabs(std::sin(x * 0.04)));
        p.Rect(x - 2, y, 5, 7, {230, 60, 40});
        p.Rect(x - 1, y + 2, 3, 3, {255, 200, 90});
      }
      break;
  }
}

// Two frames per animal in a 16 x 12 cell, with the feet of the walking ones towards the bottom
// edge, because the script places the picture by the middle of that edge.
void PaintCritter(CritterKind kind, int frame, SpriteSheet::Painter& p) {
  switch (kind) {
    case CAT: {
      const Rgb fur{90, 80, 76}, dark{40, 36, 34};
      p.Rect(3, 5, 9, 4, fur);             // body
      p.Rect(11, 2, 4, 4, fur);            // head
      p.Set(11, 1, fur), p.Set(14, 1, fur);  // ears
      p.Set(13, 3, {250, 230, 60});        // eye
      p.Rect(0, 3 + frame, 3, 1, fur);     // tail
      // Frame 0 has four legs at columns 4, 6, 8 and 10. In frame 1 they close up in pairs at
      // columns 5 and 9, where the fur legs, drawn last, cover the dark ones, so the near legs
      // appear to pass the far ones.
      const int a = frame ? 1 : 0;
      p.Rect(4 + a, 9, 1, 3, dark), p.Rect(10 - a, 9, 1, 3, dark);
      p.Rect(6 - a, 9, 1, 3, fur), p.Rect(8 + a, 9, 1, 3, fur);
      break;
    }
    case GULL: {
      const Rgb white{245, 245, 245}, grey{150, 155, 165};
      p.Rect(5, 6, 7, 3, white);
      p.Rect(11, 5, 3, 2, white);
      p.Set(14, 6, {240, 170, 40});
      for (int i = 0; i < 6; ++i) {
        // The wing heights across the six columns are 0 1 2 2 1 0 in frame 0, an arch, and 2 1 0 0
        // 1 2 in frame 1, a V. Alternating them makes the flap.
        const int dy = frame ? (i < 3 ? 2 - i : i - 3) : (i < 3 ? i : 5 - i);
        p.Set(3 + i, 5 - dy, grey);
        p.Set(3 + i, 4 - dy, grey);
      }
      break;
    }
    case CRAB: {
      const Rgb red{220, 60, 40}, dark{150, 30, 20};
      p.Rect(4, 5, 8, 4, red);
      p.Set(6, 4, {20, 20, 20}), p.Set(9, 4, {20, 20, 20});
      p.Rect(1, 3 - frame, 3, 3, red), p.Rect(12, 3 - frame, 3, 3, red);
      // The frame swaps the two leg rows sideways: row 10 has columns 4, 6, 8 and row 11 has 5, 7,
      // 9 in frame 0, and the other way round in frame 1.
      for (int i = 0; i < 3; ++i) p.Set(4 + i * 2 + frame, 10, dark), p.Set(5 + i * 2 - frame, 11, dark);
      break;
    }
    case BAT: {
      const Rgb body{60, 40, 70}, wing{90, 60, 110};
      p.Rect(6, 4, 4, 4, body);
      p.Set(7, 5, {255, 60, 60}), p.Set(8, 5, {255, 60, 60});
      for (int i = 0; i < 6; ++i) {
        // Integer division drops the wing one row for every two columns outwards in frame 1 and
        // lifts it likewise in frame 0, starting two rows lower at the body.
        const int dy = frame ? i / 2 : -i / 2 + 2;
        p.Set(5 - i, 5 + dy, wing), p.Set(10 + i, 5 + dy, wing);
        p.Set(5 - i, 6 + dy, wing), p.Set(10 + i, 6 + dy, wing);
      }
      break;
    }
  }
}

// Both kinds fill four frames of the same 16 x 24 cell and stand on its bottom row, so the script
// can place either one with the same sum.
void PaintDeco(DecoKind kind, Rgb colour, int frame, SpriteSheet::Painter& p) {
  if (kind == FLAG) {
    p.Rect(1, 0, 1, 24, {170, 170, 175});  // the pole
    p.Set(1, 0, {250, 220, 60});
    // Frame 3 repeats frame 1, so the four frames played in order run through phases 0, 2.1, 4.2
    // and 2.1 and swing back without a jump at the loop.
    const double phase = (frame == 3 ? 1 : frame) * 2.1;
    for (int x = 2; x < 15; ++x) {
      // The swing grows with the distance from the pole: at most a seventh of a pixel at column 2,
      // which rounds to none, and nearly two pixels at column 14. The cloth of rows 2 to 9 thus
      // stays within rows 0 to 11.
      const int dy = static_cast<int>(std::lround(std::sin(x * 0.6 + phase) * (x - 1) / 7.0));
      // The stripe is chosen from y before the shift, so the pattern moves with the cloth.
      for (int y = 2; y < 10; ++y) p.Set(x, y + dy, (x + y) % 5 == 0 ? Shade(colour, 0.8) : colour);
    }
    return;
  }
  // A lamp on a short post: bright, dim, brightest and out.
  const double k = frame == 0 ? 1.0 : frame == 1 ? 0.55 : frame == 2 ? 1.25 : 0.0;
  p.Rect(7, 12, 2, 12, {70, 70, 76});
  p.Rect(3, 2, 10, 10, {50, 50, 56});
  if (k > 0) {
    p.Rect(4, 3, 8, 8, Shade(colour, k));
    // The core is capped at full strength even in the brightest frame, since 1.25 would push its
    // blue from 230 to 255 and lose the warm tint.
    p.Rect(6, 5, 4, 4, Shade({255, 255, 230}, std::fmin(1.0, k)));
  } else {
    p.Rect(4, 3, 8, 8, {30, 30, 34});
  }
}

// Frame 0 is the bare vent, shown while the hazard idles. Frames 1 to 3 add a growing plume, and
// the script plays them up and down again.
void PaintHazard(Rgb colour, int frame, SpriteSheet::Painter& p) {
  p.Rect(4, 20, 16, 4, {60, 60, 64});  // the vent
  for (int x = 5; x < 19; x += 3) p.Rect(x, 21, 1, 2, {25, 25, 28});
  if (frame == 0) return;
  const int h = frame * 6;
  // Each frame has one disc more than its number, stacked upwards, each larger than the one below
  // and set to alternate sides. Frame 3 has radii 6, 7, 8 and 9 with centres at rows 17, 12, 7 and
  // 2.
  for (int i = 0; i < frame + 1; ++i) {
    const double r = 3 + frame + i;
    p.Disc(12 + ((i % 2) ? 2 : -2), 20 - i * h / (frame + 1.0) - r / 2, r, i % 2 ? Shade(colour, 0.85) : colour);
  }
}

void PaintWave(int frame, SpriteSheet::Painter& p) {
  for (int x = 0; x < p.W(); ++x) {
    // Two whole periods fit the cell's width, so repeated cells join without a step. Frame 1 is
    // shifted by half a period, which turns crests into troughs.
    const double s = std::sin(x * 2 * M_PI / p.W() * 2 + frame * M_PI);
    // The line stays between rows 1 and 5, which leaves room for the second row beneath it in the
    // 8-row cell.
    const int y = 3 + static_cast<int>(std::lround(s * 2));
    p.Set(x, y, {240, 248, 255});
    if (s > 0.3) p.Set(x, y + 1, {190, 215, 240});
  }
}

// The board takes rows 0 to 9 and the post rows 10 and 11, so the bottom of the cell is what rests
// on the crate.
void PaintCrateSign(SpriteSheet::Painter& p) {
  p.Rect(0, 0, 16, 10, {240, 200, 0});
  for (int x = 0; x < 16; ++x)
    if ((x / 2) % 2 == 0) p.Set(x, 9, {20, 20, 20}), p.Set(x, 0, {20, 20, 20});
  p.Rect(7, 2, 2, 4, {20, 20, 20});
  p.Rect(7, 7, 2, 1, {20, 20, 20});
  p.Rect(7, 10, 2, 2, {90, 90, 96});
}

void PaintWarpGlow(int frame, SpriteSheet::Painter& p) {
  const Rgb c = frame ? Rgb{250, 170, 255} : Rgb{170, 80, 230};
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Stretching y by 1.6 flattens the ring into an ellipse, 16 columns wide and 10 rows tall,
      // so that it seems to lie on the ground.
      const double d = std::hypot(x - 7.5, (y - 7.5) * 1.6);
      if (d > 6.0 && d < 7.6) p.Set(x, y, c);
      if (frame && d < 2.2) p.Set(x, y, {255, 240, 255});
    }
}

// Ground height in pixels at pixel column x of a map row. Cell heights count steps of 4 pixels, so
// 6 gives 24. A null cell and the height 255 both count as 0, so callers need not test for them.
int GroundZ(const StageMap& map, int x, int row) {
  const MapCell* cell = map.GetCell(x / 8, row);
  return cell && cell->GetHeight() != 255 ? cell->GetHeight() * 4 : 0;
}

}  // namespace

// Paints the object sheet, then builds the script that refers to it. The ground heights, water,
// breakable runs and warp circles are read from the map, so the objects follow it when it changes.
void WriteStageScript(DataWriter& out, const StageScene& s) {
  const Look look = LookOf(s.theme);
  const StageMap& map = *s.map;
  char bmpName[40], scriptName[40];
  std::snprintf(bmpName, sizeof bmpName, "Stage\\Stage%02d_Obj.bmp", s.number);
  std::snprintf(scriptName, sizeof scriptName, "Stage\\Stage%02d_Obj.txt", s.number);

  // The width is that of the widest cell, the sky. Every group is added whether or not the stage
  // uses it, so the pattern numbers are the same for each theme.
  SpriteSheet sheet(160);
  // Each Add returns the number of the group's first cell, and the script reaches later frames by
  // adding to it, as in critter + 1. The counts given here must cover the highest frame used
  // below.
  const int sky = sheet.Add(160, 24, 1, true, [&](int, SpriteSheet::Painter& p) { PaintSky(look.sky, p); });
  const int critter = sheet.Add(16, 12, 2, true, [&](int i, SpriteSheet::Painter& p) { PaintCritter(look.critter, i, p); });
  const int deco = sheet.Add(16, 24, 4, true, [&](int i, SpriteSheet::Painter& p) { PaintDeco(look.deco, look.decoColour, i, p); });
  const int hazard = sheet.Add(24, 24, 4, true, [&](int i, SpriteSheet::Painter& p) { PaintHazard(look.hazard, i, p); });
  const int wave = sheet.Add(64, 8, 2, true, [&](int i, SpriteSheet::Painter& p) { PaintWave(i, p); });
  const int sign = sheet.Add(16, 12, 1, true, [&](int, SpriteSheet::Painter& p) { PaintCrateSign(p); });
  const int glow = sheet.Add(16, 16, 2, true, [&](int i, SpriteSheet::Painter& p) { PaintWarpGlow(i, p); });
  out.Write(bmpName, sheet.Bmp());

  ScriptWriter w;
  w.Pictures(bmpName, sheet);
  // The one sound in the table; the theme chooses the file while the id stays 1.
  w.Sound(1, look.hazardSound);
  auto n = [](int v) { return std::to_string(v); };

  // The far layer drifts at 40 % of the camera, repeated across the screen.
  w.Label("*sky");
  w.Command("35 1 0");
  w.Command("36 1 40");
  w.Command("3 1 " + n(look.sky == SNOW ? -30 : 12) + " 1 0");
  w.Command("1 " + n(sky) + " 0");
  w.Put(0, 0, look.skyY, 0, "*sky");

  // The animal: across and back, two frames a step, flying ones with a shadow.
  const bool flies = look.critterZ > 0;
  w.Label("*animal");
  // This stands before *turned, the label the loop jumps back to, so it is not repeated at each
  // turn.
  w.Command("28 " + n(flies ? 1 : 0));
  w.Label("*turned");
  w.Command("3 5 60");
  w.Command("11 *step 10 0");
  w.Command("12 -8 -12 1");
  w.Command("17 *turned");
  // The step lies behind the jump to *turned, so the walk does not run into it; it is entered
  // through the reference in command 11.
  w.Label("*step");
  w.Command("1 " + n(critter) + " 8");
  w.Command("1 " + n(critter + 1) + " 8");
  w.Command("255");
  // The middle of the 8-pixel row: row 3 gives 28.
  const int critterY = look.critterRow * 8 + 4;
  // The offsets are half the cell's width and its full height, so x and y name the point between
  // the feet. A flying animal's height is added to the ground under its starting place.
  w.Put(2, look.critterX, critterY, GroundZ(map, look.critterX, look.critterRow) + look.critterZ, "*animal", -8, -12);

  // The decorations: a flag waves, a lamp flickers now and then.
  if (look.deco == FLAG) {
    // Just one branch runs, so *deco is defined once, and the starting labels below can jump to it
    // for either kind.
    w.Label("*deco");
    for (int f : {0, 1, 2, 3}) w.Command("1 " + n(deco + f) + " 7");
    w.Command("255");
  } else {
    w.Label("*deco");
    w.Command("1 " + n(deco) + " 50");
    // Steady light is broken by a flicker: out, brightest, dim, then steady again for longer, and
    // a second, shorter break before the loop closes.
    w.Command("1 " + n(deco + 3) + " 3");
    w.Command("1 " + n(deco + 2) + " 4");
    w.Command("1 " + n(deco + 1) + " 6");
    w.Command("1 " + n(deco) + " 70");
    w.Command("1 " + n(deco + 3) + " 2");
    w.Command("255");
  }
  int k = 0;
  for (int x : look.decoX) {
    const int backHeight = GroundZ(map, x, 0);
    // Each one starts a little later, so that they do not move as one.
    w.Label("*deco" + n(k));
    // A lead-in picture of its own length, after which all join the shared loop. Four decorations
    // wait 1, 10, 19 and 28, and odd ones begin on the second frame.
    w.Command("1 " + n(deco + (k % 2)) + " " + n(1 + k * 9));
    w.Command("17 *deco");
    // The 24-row picture ends 2 pixels below the top of the back row's ground, so its foot does
    // not seem to float.
    w.Put(0, x, s.scrollY - 24 - backHeight + 2, 0, "*deco" + n(k), 0, 0, 1);
    ++k;
  }

  // The hazard: idle, then a burst that strikes whoever stands in it.
  w.Label("*hazard");
  w.Command("42 1 0 0 1 0 30 0 0");
  w.Command("42 3 6 1 2");
  // The hit label is set before the loop starts, so it already holds during the first idle phase.
  w.Command("4 3 *hazhit");
  w.Label("*hazidle");
  // Being inside the loop, this runs before each idle phase, including after *hazhit, and takes
  // the place of the setting made for the burst.
  w.Command("42 0 0");
  w.Command("1 " + n(hazard) + " 150");
  w.Command("16 1 1 0 80 0");
  w.Command("42 0 2 -10 -24 10 0 -6 6");
  // The plume grows and shrinks, 5 frames of 6, so a burst lasts 30 after an idle picture of 150.
  // Frame 0 is left out because the idle phase shows it next.
  for (int f : {1, 2, 3, 2, 1}) w.Command("1 " + n(hazard + f) + " 6");
  w.Command("17 *hazidle");
  // Entered through command 4 rather than from the loop, which jumps away just above. It sets the
  // label again and goes back to the idle phase, so a burst that has hit is not resumed.
  w.Label("*hazhit");
  w.Command("4 3 *hazhit");
  w.Command("17 *hazidle");
  const int hazardY = look.hazardRow * 8 + 4;
  w.Put(2, look.hazardX, hazardY, GroundZ(map, look.hazardX, look.hazardRow), "*hazard", -12, -24);

  // Waves along the water's near edge.
  int waterRow = -1;
  // Column 4 alone is probed, so water has to reach that column to get waves, and the map must be
  // at least five columns wide. The first matching row is the near edge for the script; -1 means
  // no water.
  for (int r = 0; r < map.GetRowCount() && waterRow < 0; ++r)
    if (map.GetCell(4, r)->GetKind() == 11) waterRow = r;
  if (waterRow >= 0) {
    w.Label("*waves");
    w.Command("35 1 0");
    w.Command("3 1 -20");
    // The loop returns here rather than to *waves, so the two set-up commands run once for each
    // object.
    w.Label("*wavestep");
    w.Command("1 " + n(wave) + " 20");
    w.Command("1 " + n(wave + 1) + " 20");
    w.Command("17 *wavestep");
    // The wave line swings about row 3 of its cell, so lifting the cell by 4 centres it one pixel
    // above the water row's edge.
    w.Put(0, 0, waterRow * 8 + s.scrollY - 4, 0, "*waves");
    w.Put(0, 32, map.GetRowCount() * 8 + s.scrollY - 10, 0, "*waves");
  }

  // A sign on every breakable run, gone with it.
  for (int r = 0; r < map.GetRowCount(); ++r)
    for (int c = 0; c < map.GetWidth(); ++c) {
      const MapCell& cell = *map.GetCell(c, r);
      // Trap numbers in the cells start at 1, with 0 for none, while GetTrap counts from 0.
      const TrapRecord* trap = cell.GetTrapNo() ? map.GetTrap(cell.GetTrapNo() - 1) : nullptr;
      // Cells of a run other than its start are passed over, which gives the whole run one sign.
      if (!trap || !(trap->flags & TRAP_RUN_START)) continue;
      // Column and row make the label unique, and the underscore keeps 1 and 23 apart from 12 and
      // 3.
      const std::string label = "*run" + n(c) + "_" + n(r);
      w.Label(label);
      w.Command("1 " + n(sign) + " 40");
      w.Command("1 -1 12");
      w.Command("255");
      // Type 1 keeps its depth in screen pixels: the run's row on the back picture.
      const int top = r * 8 + s.scrollY - cell.GetHeight() * 4;
      // The y offset takes back the depth and stands the 12-row sign on the run's top. With row 5,
      // scrollY 100 and height 6, top is 116, y is 144 and the offset -40, so the sign covers 104
      // up to 116.
      w.Put(1, c * 8 + 8, r * 8 + s.scrollY + 4, 0, label, -8, top - (r * 8 + s.scrollY + 4) - 12);
    }

  // Warp circles: each pair of kind-10 cells glows; those of a side lead to
  // the other side, one in the middle to a shot either way.
  std::vector<std::pair<int, int>> circles;
  // A cell counts when its left neighbour is of another kind, so a circle gives one entry per row
  // it covers, holding its left column.
  for (int r = 0; r < map.GetRowCount(); ++r)
    for (int c = 0; c + 1 < map.GetWidth(); ++c)
      if (map.GetCell(c, r)->GetKind() == 10 && (c == 0 || map.GetCell(c - 1, r)->GetKind() != 10)) circles.push_back({c, r});
  if (!circles.empty()) {
    w.Label("*glow");
    w.Command("1 " + n(glow) + " 12");
    w.Command("1 " + n(glow + 1) + " 12");
    w.Command("255");
    // In a map 80 columns wide, half is 40 and third is 26, so circles starting in columns 26 to
    // 53 count as middle ones.
    const int half = map.GetWidth() / 2, third = map.GetWidth() / 3;
    int middleX = -1, middleRow = 0;
    for (const auto& [c, r] : circles) {
      const bool middle = c >= third && c < map.GetWidth() - third;
      // The numbers follow the order of the Exit calls below: 1 is the left exit, 2 the right, 3
      // the middle. A left circle at column 10 therefore leads to 2, and one at column 70 to 1.
      w.Entrance(c, r, middle ? 3 : c < half ? 2 : 1);
      // The greatest row is kept, so that the middle exit lands in front of the whole circle and
      // not on its lower half.
      if (middle) middleX = c * 8, middleRow = std::max(middleRow, r);
      // Every row needs its entrance, but the 16-pixel glow spans two rows and is placed just at
      // the circle's top one.
      if (r == 0 || map.GetCell(c, r - 1)->GetKind() != 10) w.Put(0, c * 8, r * 8 + s.scrollY, 0, "*glow");
    }
    // Each side's exit faces back into the yard, the arc on the left and the
    // straight shot on the right, on a row behind the circles so that neither
    // shot falls into one on its way.
    w.Exit(half / 2 * 8, 28, 48, 1, 1);
    // The two side exits mirror each other: with 80 columns they lie at 160 and 480.
    w.Exit((map.GetWidth() - half / 2) * 8, 28, 48, 2, 0);
    // The middle one's exit lies right of it and a row in front, facing -x:
    // either shot crosses the yard in front of the circle, not into it.
    if (middleX >= 0) w.Exit(middleX + 120, (middleRow + 1) * 8 + 4, 0, 0, 0);
  }

  std::string text, error;
  // Text checks the whole script at once, so errors in any command above surface here. On failure
  // the reason is reported under the script's name and no script is written, though the picture
  // already has been.
  if (!w.Text(text, error)) {
    out.ReportFailure(std::string(scriptName) + ": " + error);
    return;
  }
  out.WriteText(scriptName, text);
}

}  // namespace mkdata
