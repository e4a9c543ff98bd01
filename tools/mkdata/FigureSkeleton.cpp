#include "mkdata/FigureSkeleton.h"

#include <algorithm>
#include <initializer_list>

namespace mkdata {

namespace {

constexpr double PI = 3.14159265358979323846;

double Foot(double foot, double shin) {
  if (foot != FOOT_AUTO) return foot;
  return std::fabs(shin) <= 45 ? 90 : shin + 90;
}

}  // namespace

Vec2 BoneDirection(double degrees) {
  const double a = degrees * PI / 180;
  return {-std::sin(a), std::cos(a)};
}

Vec2 TurnAbout(Vec2 p, Vec2 about, double degrees) {
  const double a = degrees * PI / 180;
  const Vec2 d = p - about;
  return {about.x + d.x * std::cos(a) + d.y * std::sin(a), about.y - d.x * std::sin(a) + d.y * std::cos(a)};
}

Skeleton PlaceSkeleton(const Angles& a, const BoneLengths& b, double k, double reach, double headHalf) {
  Skeleton s;
  const Vec2 up = BoneDirection(180 - a.lean);
  s.pelvis = {0, 0};
  s.chest = s.pelvis + up * (b.spine * k);
  s.neckTop = s.chest + up * (b.neck * k);
  const double thigh[2] = {a.frontThigh, a.backThigh}, shin[2] = {a.frontShin, a.backShin};
  const double foot[2] = {a.frontFoot, a.backFoot};
  const double upper[2] = {a.frontUpper, a.backUpper}, fore[2] = {a.frontFore, a.backFore};
  // The hip joints sit a little apart along the facing, the shoulders too, so
  // that the two limbs of a pair do not hide each other completely.
  const Vec2 hipOffset[2] = {{-0.8 * k, 0}, {0.8 * k, 0}};
  s.shoulder = s.chest + up * (-1.2 * k);
  for (int i = 0; i < 2; ++i) {
    s.hip[i] = s.pelvis + hipOffset[i];
    s.knee[i] = s.hip[i] + BoneDirection(thigh[i]) * (b.thigh * k);
    s.ankle[i] = s.knee[i] + BoneDirection(shin[i]) * (b.shin * k);
    s.toe[i] = s.ankle[i] + BoneDirection(Foot(foot[i], shin[i])) * (b.foot * k);
    s.elbow[i] = s.shoulder + BoneDirection(upper[i]) * (b.upperArm * k);
    s.hand[i] = s.elbow[i] + BoneDirection(fore[i]) * (b.foreArm * k);
  }

  Vec2* joints[] = {&s.chest,    &s.neckTop,  &s.hip[0],  &s.hip[1],  &s.knee[0],  &s.knee[1],
                    &s.ankle[0], &s.ankle[1], &s.toe[0],  &s.toe[1],  &s.shoulder, &s.elbow[0],
                    &s.elbow[1], &s.hand[0],  &s.hand[1]};
  if (a.turn != 0) {
    for (Vec2* j : joints) *j = TurnAbout(*j, s.pelvis, a.turn);
  }
  s.spineUp = (s.chest - s.pelvis) * (1.0 / std::max(1e-9, Length(s.chest - s.pelvis)));
  // The head's middle over the neck; a head lying on its side rests nearer.
  s.headCentre = s.neckTop + s.spineUp * (headHalf < 8 ? 6.0 : 6.5) + Vec2{-0.5, 0};

  // Stand the figure on the ground line.
  double lowest = std::max(s.pelvis.y + reach, s.headCentre.y + headHalf);
  for (Vec2* j : joints) lowest = std::max(lowest, j->y + reach);
  // Upright figures stand over their pelvis; the more a figure is turned,
  // the nearer to the middle of its body the anchor comes.
  const double w = std::clamp((std::fabs(std::remainder(a.turn, 360.0)) - 20) / 70, 0.0, 1.0) * 0.5;
  const Vec2 shift{-(s.pelvis.x + (s.neckTop.x - s.pelvis.x) * w), -lowest - a.lift};
  s.pelvis = s.pelvis + shift;
  s.headCentre = s.headCentre + shift;
  for (Vec2* j : joints) *j = *j + shift;
  return s;
}

}  // namespace mkdata
