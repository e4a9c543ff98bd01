#include "mkdata/FigureLooks.h"

#include <algorithm>
#include <cmath>

#include "mkdata/FighterPalette.h"
#include "mkdata/FigureRaster.h"

namespace mkdata {

namespace {

constexpr double kPi = 3.14159265358979323846;

Stroke Bone(Vec2 a, Vec2 b, double ra, double rb, uint8_t ramp) {
  Stroke s;
  s.a = a;
  s.b = b;
  s.ra = ra;
  s.rb = rb;
  s.ramp = ramp;
  return s;
}

Stroke Banded(Stroke s, uint8_t ramp, double from, double to) {
  s.bandRamp = ramp;
  s.bandFrom = from;
  s.bandTo = to;
  return s;
}

}  // namespace

FigureLook StyleLook(int style) {
  FigureLook l;
  switch (style) {
    case 0:  // a fighting suit with a belt: the team colour over the second
      l.torso = l.upperArm = l.foreArm = PAL_TEAM;
      l.pelvis = l.thigh = l.shin = PAL_TEAM2;
      l.hand = l.foot = PAL_SKIN;
      l.belt = PAL_WOOD;
      l.collar = PAL_SKIN;
      break;
    case 1:  // a boxer: bare chest, gloves, shorts and boots
      l.torso = l.upperArm = l.foreArm = l.thigh = l.shin = PAL_SKIN;
      l.pelvis = PAL_TEAM;
      l.hand = PAL_TEAM;
      l.belt = PAL_TEAM2;
      l.boot = PAL_TEAM2;
      l.shorts = 0.55;
      l.bootFrom = 0.45;
      l.chest = 5.0;
      l.upperR = 2.3;
      l.foreR = 2.1;
      l.handR = 2.9;
      break;
    case 2:  // a kicker: slim, a vest, long trousers and shoes
      l.torso = PAL_TEAM;
      l.upperArm = l.foreArm = l.hand = PAL_SKIN;
      l.pelvis = l.thigh = l.shin = PAL_TEAM2;
      l.foot = PAL_METAL;
      l.belt = PAL_TEAM;
      l.chest = 4.3;
      l.waist = 3.4;
      l.hips = 3.6;
      l.thighR = 2.5;
      l.shinR = 2.1;
      l.upperR = 1.9;
      l.foreR = 1.75;
      l.handR = 1.9;
      break;
    case 3:  // a wrestler: broad, a singlet and high boots
      l.torso = l.pelvis = PAL_TEAM;
      l.upperArm = l.foreArm = l.hand = l.thigh = l.shin = PAL_SKIN;
      l.collar = PAL_SKIN;
      l.shorts = 0.35;
      l.boot = PAL_TEAM2;
      l.bootFrom = 0.25;
      l.chest = 5.8;
      l.waist = 4.8;
      l.hips = 4.7;
      l.thighR = 3.2;
      l.shinR = 2.7;
      l.upperR = 2.7;
      l.foreR = 2.4;
      l.handR = 2.4;
      l.neckR = 2.2;
      break;
    default:  // the fixed class: a long coat over trousers
      l.torso = l.pelvis = l.upperArm = l.foreArm = PAL_TEAM2;
      l.hand = PAL_SKIN;
      l.thigh = l.shin = PAL_TEAM;
      l.foot = PAL_METAL;
      l.collar = PAL_TEAM;
      l.belt = PAL_METAL;
      l.extra = Extra::Coat;
      l.extraRamp = PAL_TEAM2;
      break;
  }
  return l;
}

FigureLook SpecialCharacterLook() {
  FigureLook l;
  l.scale = 1.12;
  l.torso = PAL_TEAM;
  l.pelvis = l.thigh = PAL_TEAM2;
  l.upperArm = l.foreArm = PAL_TEAM;
  l.hand = l.shin = l.foot = PAL_METAL;
  l.boot = PAL_METAL;
  l.bootFrom = 0.2;
  l.belt = PAL_ACCENT;
  l.pads = PAL_METAL;
  l.extra = Extra::Cape;
  l.extraRamp = PAL_ACCENT;
  l.chest = 6.0;
  l.waist = 4.7;
  l.hips = 4.7;
  l.thighR = 3.2;
  l.shinR = 2.8;
  l.upperR = 2.8;
  l.foreR = 2.6;
  l.handR = 2.8;
  l.neckR = 2.2;
  return l;
}

FigureLook SpecialTeamLook() {
  FigureLook l;
  l.torso = l.pelvis = l.upperArm = l.thigh = PAL_TEAM;
  l.foreArm = l.hand = l.shin = l.foot = PAL_TEAM2;
  l.belt = PAL_TEAM2;
  l.extra = Extra::Scarf;
  l.extraRamp = PAL_ACCENT;
  l.chest = 4.4;
  l.waist = 3.4;
  l.hips = 3.7;
  l.thighR = 2.5;
  l.shinR = 2.1;
  l.upperR = 1.95;
  l.foreR = 1.8;
  l.handR = 1.9;
  return l;
}

void DrawFigure(FigureLayers& out, Vec2 o, const Skeleton& s, const FigureLook& l, double flow) {
  IndexedImage& body = out.layer[0];
  IndexedImage& near = out.layer[1];
  const Vec2 up = s.spineUp;
  const Vec2 back{-up.y, up.x};  // at right angles to the spine, away from the front
  // The trailing direction of a cape or scarf: the body's downward direction
  // swung to the back by `flow`.
  const double f = -flow * kPi / 180;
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
    // The coat's skirt hangs between the thighs, never further out than the
    // body's downward direction allows.
    Vec2 down = (s.knee[FRONT] - s.pelvis) + (s.knee[BACK] - s.pelvis);
    const double len = Length(down);
    down = len > 0 ? down * (1.0 / len) : up * -1.0;
    const double along = Dot(down, up * -1.0);
    if (along < 0.75) down = (up * -0.75) + (back * (Dot(down, back) >= 0 ? 0.66 : -0.66));
    DrawShape(body, o, {Bone(s.pelvis, s.pelvis + down * (8.5 * l.scale), l.hips + 0.3, l.hips + 1.8, l.extraRamp)},
              0, Join::FromParent);
  } else if (l.extra == Extra::Scarf) {
    DrawShape(body, o, {Bone(s.neckTop - up * 0.8, s.neckTop - up * 0.8, 1.9, 1.9, l.extraRamp)});
  }

  arm(FRONT, near, 0);
  if (l.pads) DrawShape(near, o, {Bone(s.shoulder, s.shoulder + up * 0.8, 2.8, 2.6, l.pads)});
}

}  // namespace mkdata
