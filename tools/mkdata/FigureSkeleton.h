// The skeleton of a fighter figure: joints placed from the joint angles of a
// pose. Sprites are drawn for facing 0, looking towards -x, so "front" is -x.
// A bone's angle is its direction from its upper joint in degrees: 0 straight
// down, 90 straight to the front, 180 straight up, -90 straight to the back.
// Angles are absolute, not relative to the parent bone, which keeps a pose
// readable as a list of numbers.
#pragma once

#include <cmath>

namespace mkdata {

struct Vec2 {
  double x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Length(Vec2 a) { return std::sqrt(Dot(a, a)); }

// The unit vector of a bone angle.
Vec2 BoneDirection(double degrees);
// p turned about `about` by `degrees`, positive turning the figure forwards
// (its head towards the front and down).
Vec2 TurnAbout(Vec2 p, Vec2 about, double degrees);

// The foot angle that keeps a foot flat on the floor (90) for a shin near
// upright, and at right angles to the shin otherwise.
constexpr double FOOT_AUTO = 1000;

// The joint angles of one pose.
struct Angles {
  double lean = 0;  // the spine from upright, positive forwards
  double frontThigh = 0, frontShin = 0, backThigh = 0, backShin = 0;
  double frontUpper = 0, frontFore = 0, backUpper = 0, backFore = 0;
  double frontFoot = FOOT_AUTO, backFoot = FOOT_AUTO;
  double turn = 0;  // the whole figure about its pelvis: 90 lies face down head in front, -90 on its back
  double lift = 0;  // pixels between the figure's lowest point and the ground
};

// Bone lengths, the same for every fighter so that the frames the five
// styles share put heads and boxes in the same places.
struct BoneLengths {
  double thigh = 7, shin = 7, foot = 3.2;
  double spine = 10, neck = 2.5;
  double upperArm = 5.5, foreArm = 5.2;
};

// Which limb of a pair: [FRONT] is the near one, drawn over the body.
constexpr int FRONT = 0, BACK = 1;

struct Skeleton {
  Vec2 pelvis, chest, neckTop;
  Vec2 headCentre;  // where the middle of the head picture goes
  Vec2 hip[2], knee[2], ankle[2], toe[2];
  Vec2 shoulder, elbow[2], hand[2];
  Vec2 spineUp;  // unit vector from the pelvis towards the chest
};

// The skeleton of a pose at a scale, its lowest point (radius `reach` around
// the joints, `headHalf` below the head's middle) `lift` pixels above the
// ground line y = 0, and horizontally on the anchor x = 0: the pelvis for an
// upright figure, the middle of the body for a lying one.
Skeleton PlaceSkeleton(const Angles& a, const BoneLengths& bones, double scale, double reach, double headHalf);

}  // namespace mkdata
