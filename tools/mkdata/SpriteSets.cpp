#include "mkdata/SpriteSets.h"

#include <algorithm>
#include <cmath>

#include "data/GraphicFiles.h"
#include "mkdata/FigureSkeleton.h"

namespace mkdata {

namespace {

// The pictures every frame is drawn on, and where its anchor lies: room for a
// kick or a lying body on either side, a raised weapon above.
constexpr int CANVAS_W = 112, CANVAS_H = 96;
constexpr int ANCHOR_X = 56, ANCHOR_Y = 76;
constexpr double JOINT_REACH = 2.6;  // how far flesh and outline reach past a joint, for standing on the ground

struct PixelBox {
  int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);  // inclusive
  bool Empty() const { return right < left; }
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  void Add(const PixelBox& b) {
    if (b.Empty()) return;
    Add(b.left, b.top);
    Add(b.right, b.bottom);
  }
};

PixelBox Ink(const IndexedImage& img) {
  PixelBox b;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      if (img.At(x, y)) b.Add(x, y);
  return b;
}

int Round(double v) { return static_cast<int>(std::lround(v)); }

// The skeleton looking the other way: every place reflected about the anchor.
Skeleton Mirrored(Skeleton s) {
  Vec2* points[] = {&s.pelvis,   &s.chest,    &s.neckTop, &s.headCentre, &s.hip[0],   &s.hip[1],   &s.knee[0],
                    &s.knee[1],  &s.ankle[0], &s.ankle[1], &s.toe[0],     &s.toe[1],   &s.shoulder, &s.elbow[0],
                    &s.elbow[1], &s.hand[0],  &s.hand[1],  &s.spineUp};
  for (Vec2* p : points) p->x = -p->x;
  return s;
}

// A picture reflected about the anchor's column, pixel for pixel.
void MirrorAboutAnchor(IndexedImage& img) {
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < ANCHOR_X; ++x) {
      const int other = 2 * ANCHOR_X - 1 - x;
      if (other >= img.Width()) continue;
      const uint8_t a = img.At(x, y), b = img.At(other, y);
      img.Set(x, y, b);
      img.Set(other, y, a);
    }
}

// The attack box around the striking point, reaching a little further ahead
// (-x) than behind it; in anchor pixels.
Rect StrikeBox(Vec2 p) { return Rect{Round(p.x) - 7, Round(p.y) - 5, Round(p.x) + 4, Round(p.y) + 5}; }

Rect AttackBox(Strike strike, const Skeleton& s, const Rect& body) {
  switch (strike) {
    case Strike::FrontHand: return StrikeBox(s.hand[FRONT]);
    case Strike::BackHand: return StrikeBox(s.hand[BACK]);
    case Strike::FrontFoot: return StrikeBox((s.ankle[FRONT] + s.toe[FRONT]) * 0.5);
    case Strike::FrontElbow: return StrikeBox(s.elbow[FRONT]);
    case Strike::FrontKnee: return StrikeBox(s.knee[FRONT]);
    case Strike::Head: return StrikeBox(s.headCentre + Vec2{-3, 0});
    case Strike::Weapon: {
      // A held weapon carries on from the forearm.
      const Vec2 hand = s.hand[FRONT];
      Vec2 along = hand - s.elbow[FRONT];
      along = along * (1.0 / std::max(1e-9, Length(along)));
      const Vec2 tip = hand + along * 16;
      return Rect{Round(std::min(hand.x, tip.x)) - 4, Round(std::min(hand.y, tip.y)) - 4,
                  Round(std::max(hand.x, tip.x)) + 4, Round(std::max(hand.y, tip.y)) + 4};
    }
    default: return body;  // a body that hits with all of itself
  }
}

}  // namespace

SpriteSet BuildSpriteSet(CellAtlas& atlas, const std::vector<FrameArt>& arts, const std::vector<FigureLook>& looks) {
  SpriteSet set;
  set.frameCount = static_cast<uint16_t>(arts.size());
  set.frames = std::make_unique<GraphicFrame[]>(set.frameCount);
  struct Grid {
    int w, h;
    uint8_t id;
    std::vector<uint16_t> cells;
  };
  std::vector<Grid> grids;
  const BoneLengths bones;
  const Vec2 origin{ANCHOR_X, ANCHOR_Y};

  for (uint16_t i = 0; i < set.frameCount; ++i) {
    const FrameArt& art = arts[i];
    const PoseRow& row = PoseOf(art.pose);
    Angles angles = row.angles;
    angles.turn += art.turn;
    const uint8_t head = art.head ? art.head : row.head;
    const bool half = IsHalfHead(head);
    const Skeleton placed = PlaceSkeleton(angles, bones, looks[0].scale, JOINT_REACH, half ? 4 : 8);
    // A mirrored figure is drawn as it is and then reflected, so that its
    // light, cape and collar stay where the drawing puts them.
    const Skeleton s = art.mirror ? Mirrored(placed) : placed;

    std::vector<FigureLayers> drawn;
    drawn.reserve(looks.size());
    for (const FigureLook& look : looks) {
      drawn.emplace_back(CANVAS_W, CANVAS_H);
      DrawFigure(drawn.back(), origin, placed, look, row.flow);
      if (art.mirror)
        for (IndexedImage& layer : drawn.back().layer) MirrorAboutAnchor(layer);
    }

    GraphicFrame& f = set.frames[i];
    PixelBox all;
    FramePart parts[FIGURE_LAYERS];
    int partRows[FIGURE_LAYERS] = {};
    uint8_t partCount = 0;
    for (int layer = 0; layer < FIGURE_LAYERS; ++layer) {
      PixelBox ink;
      std::vector<const IndexedImage*> pictures;
      for (const FigureLayers& d : drawn) {
        ink.Add(Ink(d.layer[layer]));
        pictures.push_back(&d.layer[layer]);
      }
      // Every frame keeps a part 0, since the head hangs on it.
      if (ink.Empty() && layer > 0) continue;
      if (ink.Empty()) ink.Add(ANCHOR_X, ANCHOR_Y - 1);
      all.Add(ink);
      const int c0 = ink.left / 8, r0 = ink.top / 8;
      const int w = ink.right / 8 - c0 + 1, h = ink.bottom / 8 - r0 + 1;
      grids.push_back(Grid{w, h, static_cast<uint8_t>(i), atlas.CutCells(pictures, c0, r0, w, h)});
      partRows[partCount] = r0;
      FramePart& part = parts[partCount++];
      part.tile = static_cast<uint16_t>(grids.size() - 1);
      part.x[0] = static_cast<int8_t>(c0 * 8 - ANCHOR_X);
    }

    // The anchor goes under the lowest pixel of any look or of the head, so
    // that thick and thin figures alike stand on the ground; dy takes the
    // skeleton's places there.
    // A cheer girl's face (head kinds below the roster's) is twice a head's
    // width, centred over the neck.
    const int halfWidth = head != 0 && head < CHEER_FACE_KINDS_END ? 16 : 8;
    const int headLeft = Round(s.headCentre.x - halfWidth), headTop = Round(s.headCentre.y - (half ? 4 : 8));
    const int anchorY = std::max(all.bottom, ANCHOR_Y + headTop + (half ? 7 : 15)) + 1;
    const int dy = ANCHOR_Y - anchorY;
    for (uint8_t p = 0; p < partCount; ++p) parts[p].y = static_cast<int8_t>(partRows[p] * 8 - anchorY);
    f.parts.Allocate(partCount);
    for (uint8_t p = 0; p < partCount; ++p) f.parts.GetParts()[p] = parts[p];

    // The head goes in between the body and the near arm.
    const bool upsideDown = !half && std::fabs(std::remainder(angles.turn, 360.0)) > 110;
    f.SetHead(head, headLeft - parts[0].x[0], headTop + dy - parts[0].y, 1, 0, upsideDown ? 1 : 0);

    // The body box holds the drawing and the face; the attack box the
    // striking limb's end.
    PixelBox body = all;
    body.Add(headLeft + ANCHOR_X + 3, headTop + ANCHOR_Y + 1);
    body.Add(headLeft + ANCHOR_X + 12, headTop + ANCHOR_Y + (half ? 7 : 14));
    const Rect bodyBox{body.left - ANCHOR_X, body.top - anchorY, body.right + 1 - ANCHOR_X, body.bottom + 1 - anchorY};
    f.SetBodyBox(bodyBox.left, bodyBox.top, bodyBox.right, bodyBox.bottom, 0);
    if (art.attack) {
      Rect a = AttackBox(row.strike, s, Rect{bodyBox.left, bodyBox.top - dy, bodyBox.right, bodyBox.bottom - dy});
      f.SetAttackBox(a.left, a.top + dy, a.right, a.bottom + dy, 0);
    }
    if (art.weapon) f.SetWeapon(row.weapon, Round(s.hand[FRONT].x), Round(s.hand[FRONT].y) + dy, 1);
  }

  set.gridCount = static_cast<uint16_t>(grids.size());
  set.grids = std::make_unique<TilePat[]>(set.gridCount);
  for (uint16_t g = 0; g < set.gridCount; ++g) {
    set.grids[g].Create(grids[g].w, grids[g].h, grids[g].cells.data());
    set.grids[g].SetId(grids[g].id);
  }
  return set;
}

std::vector<uint8_t> SpriteSet::TilePatBytes() const { return WriteTilePatFile(grids.get(), gridCount); }
std::vector<uint8_t> SpriteSet::CharGraphicBytes() const {
  return WriteCharGraphicFile(frames.get(), frameCount, CG_FORMAT_WITH_WEAPON);
}

}  // namespace mkdata
