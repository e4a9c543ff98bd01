#include "mkdata/FigureLooks.h"

#include <algorithm>
#include <cmath>

#include "mkdata/FighterPalette.h"
#include "mkdata/FigureRaster.h"

namespace mkdata {

namespace {

constexpr double PI = 3.14159265358979323846;

Stroke Bone(Vec2 a, Vec2 b, double ra, double rb, uint8_t ramp) {
  return Stroke{.a = a, .b = b, .ra = ra, .rb = rb, .ramp = ramp};
}

Stroke Banded(Stroke s, uint8_t ramp, double from, double to) {
  s.bandRamp = ramp;
  s.bandFrom = from;
  s.bandTo = to;
  return s;
}

// The styles' looks, style 0 to 4.
constexpr FigureLook STYLE_LOOKS[5] = {
    // a fighting suit with a belt: the team colour over the second
    {.torso = PAL_TEAM, .pelvis = PAL_TEAM2, .upperArm = PAL_TEAM, .foreArm = PAL_TEAM, .hand = PAL_SKIN,
     .thigh = PAL_TEAM2, .shin = PAL_TEAM2, .foot = PAL_SKIN, .belt = PAL_WOOD, .collar = PAL_SKIN},
    // a boxer: bare chest, gloves, shorts and boots
    {.torso = PAL_SKIN, .pelvis = PAL_TEAM, .upperArm = PAL_SKIN, .foreArm = PAL_SKIN, .hand = PAL_TEAM,
     .thigh = PAL_SKIN, .shin = PAL_SKIN, .belt = PAL_TEAM2, .boot = PAL_TEAM2, .shorts = 0.55, .bootFrom = 0.45,
     .chest = 5.0, .upperR = 2.3, .foreR = 2.1, .handR = 2.9},
    // a kicker: slim, a vest, long trousers and shoes
    {.torso = PAL_TEAM, .pelvis = PAL_TEAM2, .upperArm = PAL_SKIN, .foreArm = PAL_SKIN, .hand = PAL_SKIN,
     .thigh = PAL_TEAM2, .shin = PAL_TEAM2, .foot = PAL_METAL, .belt = PAL_TEAM, .chest = 4.3, .waist = 3.4,
     .hips = 3.6, .thighR = 2.5, .shinR = 2.1, .upperR = 1.9, .foreR = 1.75, .handR = 1.9},
    // a wrestler: broad, a singlet and high boots
    {.torso = PAL_TEAM, .pelvis = PAL_TEAM, .upperArm = PAL_SKIN, .foreArm = PAL_SKIN, .hand = PAL_SKIN,
     .thigh = PAL_SKIN, .shin = PAL_SKIN, .boot = PAL_TEAM2, .collar = PAL_SKIN, .shorts = 0.35, .bootFrom = 0.25,
     .chest = 5.8, .waist = 4.8, .hips = 4.7, .thighR = 3.2, .shinR = 2.7, .upperR = 2.7, .foreR = 2.4,
     .handR = 2.4, .neckR = 2.2},
    // the fixed class: a long coat over trousers
    {.torso = PAL_TEAM2, .pelvis = PAL_TEAM2, .upperArm = PAL_TEAM2, .foreArm = PAL_TEAM2, .hand = PAL_SKIN,
     .thigh = PAL_TEAM, .shin = PAL_TEAM, .foot = PAL_METAL, .belt = PAL_METAL, .collar = PAL_TEAM,
     .extra = Extra::Coat, .extraRamp = PAL_TEAM2},
};

}  // namespace

FigureLook StyleLook(int style) { return STYLE_LOOKS[style >= 0 && style < 5 ? style : 4]; }

// The special character: big, in armour with a cape.
FigureLook SpecialCharacterLook() {
  return {.scale = 1.12, .torso = PAL_TEAM, .pelvis = PAL_TEAM2, .upperArm = PAL_TEAM, .foreArm = PAL_TEAM,
          .hand = PAL_METAL, .thigh = PAL_TEAM2, .shin = PAL_METAL, .foot = PAL_METAL, .belt = PAL_ACCENT,
          .boot = PAL_METAL, .pads = PAL_METAL, .bootFrom = 0.2, .extra = Extra::Cape, .extraRamp = PAL_ACCENT,
          .chest = 6.0, .waist = 4.7, .hips = 4.7, .thighR = 3.2, .shinR = 2.8, .upperR = 2.8, .foreR = 2.6,
          .handR = 2.8, .neckR = 2.2};
}

// The special team: slim, a dark suit with wrapped arms and legs and a scarf.
FigureLook SpecialTeamLook() {
  return {.torso = PAL_TEAM, .pelvis = PAL_TEAM, .upperArm = PAL_TEAM, .foreArm = PAL_TEAM2, .hand = PAL_TEAM2,
          .thigh = PAL_TEAM, .shin = PAL_TEAM2, .foot = PAL_TEAM2, .belt = PAL_TEAM2, .extra = Extra::Scarf,
          .extraRamp = PAL_ACCENT, .chest = 4.4, .waist = 3.4, .hips = 3.7, .thighR = 2.5, .shinR = 2.1,
          .upperR = 1.95, .foreR = 1.8, .handR = 1.9};
}

void DrawFigure(FigureLayers& out, Vec2 o, const Skeleton& s, const FigureLook& l, double flow) {
  IndexedImage& body = out.layer[0];
  IndexedImage& near = out.layer[1];
  const Vec2 up = s.spineUp;
  const Vec2 back{-up.y, up.x};  // at right angles to the spine, away from the front
  // The trailing direction of a cape or scarf: the body's downward direction
  // swung to the back by `flow`.
  const double f = -flow * PI / 180;
  const Vec2 trail = (up * -std::cos(f)) + (back * std::sin(f));

  auto leg = [&](int i, IndexedImage& img, int darken, Join join) {
    Stroke thigh = Bone(s.hip[i], s.knee[i], l.thighR, (l.thighR + l.shinR) / 2, l.thigh);
    if (l.shorts > 0) thigh = Banded(thigh, l.pelvis, 0, l.shorts);
    Stroke shin = Bone(s.knee[i], s.ankle[i], l.shinR, l.shinR * 0.85, l.shin);
    if (l.boot) shin = Banded(shin, l.boot, l.bootFrom, 1);
    const Stroke foot = Bone(s.ankle[i], s.toe[i], l.footR, l.footR * 0.9, l.boot ? l.boot : l.foot);
    DrawShape(img, o, {thigh, shin, foot}, darken, join);
  };
  auto arm = [&](int i, IndexedImage& img, int darken) {
    const Stroke upper = Bone(s.shoulder, s.elbow[i], l.upperR, l.upperR * 0.92, l.upperArm);
    const Stroke fore = Bone(s.elbow[i], s.hand[i], l.foreR, l.foreR * 0.9, l.foreArm);
    const Stroke fist = Bone(s.hand[i], s.hand[i], l.handR, l.handR, l.hand);
    DrawShape(img, o, {upper, fore, fist}, darken);
  };

  if (l.extra == Extra::Cape) {
    const Vec2 top = s.shoulder + back * 2.0 + up * 1.5;
    DrawShape(body, o, {Bone(top, top + trail * (15 * l.scale), 2.4, 4.6, l.extraRamp)}, 1);
  } else if (l.extra == Extra::Scarf) {
    const Vec2 knot = s.neckTop - up * 0.5 + back * 1.0;
    DrawShape(body, o, {Bone(knot, knot + trail * 15, 1.9, 1.3, l.extraRamp)}, 1);
  }
  arm(BACK, body, 1);
  leg(BACK, body, 1, Join::Outlined);

  // The trunk: hips, then the chest widening to the shoulders, then the neck.
  const Vec2 waist = s.pelvis + up * 2.5;
  Stroke hips = Bone(s.pelvis, s.pelvis + up * 1.0, l.hips, l.hips, l.pelvis);
  Stroke chest = Bone(waist, s.chest, l.waist, l.chest, l.torso);
  if (l.belt) chest = Banded(chest, l.belt, 0, 0.16);
  const Stroke neck = Bone(s.chest, s.neckTop, l.neckR, l.neckR, PAL_SKIN);
  DrawShape(body, o, {hips, chest, neck});
  // An open collar: the skin at the top of the chest, on the front side.
  if (l.collar) {
    const Vec2 front = back * -1.0;
    const Vec2 c = s.chest + front * (l.chest * 0.35) - up * 0.6;
    DrawShape(body, o, {Bone(c, c - up * 1.6, 1.6, 0.8, l.collar)}, 0, Join::Inside);
  }

  leg(FRONT, body, 0, Join::FromParent);
  if (l.extra == Extra::Coat) {
    // The coat's skirt hangs between the thighs, swinging no more than a
    // little from the body's downward direction (a raised knee comes out
    // from under it).
    Vec2 down = (s.knee[FRONT] - s.pelvis) + (s.knee[BACK] - s.pelvis);
    const double len = Length(down);
    down = len > 0 ? down * (1.0 / len) : up * -1.0;
    const double along = Dot(down, up * -1.0);
    if (along < 0.9) down = (up * -0.9) + (back * (Dot(down, back) >= 0 ? 0.44 : -0.44));
    // It never reaches below the feet: the coat would stand the figure on it.
    const double hem = l.hips + 1.8;
    const double ground = std::max(s.toe[FRONT].y, s.toe[BACK].y) + l.footR;
    Vec2 end = s.pelvis + down * (8.5 * l.scale);
    if (end.y + hem > ground) end = s.pelvis + down * (std::max(0.0, ground - hem - s.pelvis.y) / std::max(0.3, down.y));
    DrawShape(body, o, {Bone(s.pelvis, end, l.hips + 0.3, hem, l.extraRamp)}, 0, Join::FromParent);
  } else if (l.extra == Extra::Scarf) {
    DrawShape(body, o, {Bone(s.neckTop - up * 0.8, s.neckTop - up * 0.8, 1.9, 1.9, l.extraRamp)});
  }

  arm(FRONT, near, 0);
  if (l.pads) DrawShape(near, o, {Bone(s.shoulder, s.shoulder + up * 0.8, 2.8, 2.6, l.pads)});
}

}  // namespace mkdata
