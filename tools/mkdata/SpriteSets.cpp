#include "mkdata/SpriteSets.h"

#include <algorithm>
#include <cmath>

#include "data/GraphicFiles.h"

namespace mkdata {

namespace {

// The canvas every frame is drawn on, and where its anchor lies.
constexpr int CANVAS_W = 64, CANVAS_H = 64;
constexpr int ANCHOR_X = 32, ANCHOR_Y = 56;
constexpr uint8_t HEAD_KIND = 0x80;  // the 2 x 2 head of the recoloured head row

struct Extent {
  int minX = 1 << 20, minY = 1 << 20, maxX = -(1 << 20), maxY = -(1 << 20);
};

Extent InkExtent(const IndexedImage& canvas) {
  Extent e;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (canvas.At(x, y) != 0) {
        e.minX = std::min(e.minX, x - ANCHOR_X);
        e.maxX = std::max(e.maxX, x - ANCHOR_X);
        e.minY = std::min(e.minY, y - ANCHOR_Y);
        e.maxY = std::max(e.maxY, y - ANCHOR_Y);
      }
  return e;
}

}  // namespace

Pose PoseOf(const FrameSpec& spec) {
  Pose p;
  const int ph = spec.phase;
  const double wobble = (ph % 3 - 1) * 3.0;
  switch (spec.kind) {
    case PoseKind::Stand:
      p.frontUpper = 15 + wobble;
      p.frontFore = 60;
      break;
    case PoseKind::Idle:
      p.hipY = ph % 2 ? 17.5 : 18;
      p.frontUpper = 25 + wobble;
      p.frontFore = 95;
      p.backUpper = 5;
      p.backFore = 80;
      break;
    case PoseKind::Walk: {
      const double swing = (ph % 3 - 1) * -24.0;
      p.frontThigh = swing;
      p.backThigh = -swing;
      p.frontShin = swing > 0 ? -12 : swing;
      p.backShin = swing < 0 ? -12 : -swing;
      p.frontUpper = 12 - swing * 0.8;
      p.backUpper = -8 + swing * 0.8;
      break;
    }
    case PoseKind::Run: {
      const double swing = 38 * std::cos(ph * 3.14159265358979 / 3);
      p.lean = 16;
      p.hipY = 17;
      p.frontThigh = swing + 12;
      p.frontShin = swing - 35;
      p.backThigh = -swing + 12;
      p.backShin = -swing - 35;
      p.frontUpper = -swing + 25;
      p.frontFore = 105;
      p.backUpper = swing - 5;
      p.backFore = 70;
      break;
    }
    case PoseKind::Jump:
      p.lift = 5;
      p.frontThigh = 62;
      p.frontShin = -8;
      p.backThigh = 12;
      p.backShin = -62;
      p.frontUpper = 150;
      p.frontFore = 165;
      p.backUpper = 125 + wobble;
      p.backFore = 150;
      break;
    case PoseKind::Fall:
      p.lift = 4;
      p.frontThigh = 30;
      p.frontShin = -20;
      p.backThigh = -18;
      p.backShin = -45;
      p.frontUpper = 110;
      p.frontFore = 100;
      p.backUpper = -100;
      p.backFore = -90;
      break;
    case PoseKind::Crouch:
      p.hipY = 11;
      p.lean = 22 + wobble;
      p.frontThigh = 82;
      p.frontShin = -8;
      p.backThigh = 40;
      p.backShin = -62;
      p.frontUpper = 50;
      p.frontFore = 85;
      p.backUpper = 20;
      p.backFore = 60;
      break;
    case PoseKind::Flinch:
      p.lean = -18 - (ph % 3) * 5;
      p.hipY = 17;
      p.frontThigh = -4;
      p.backThigh = -20;
      p.frontShin = 6;
      p.frontUpper = 45;
      p.frontFore = -20;
      p.backUpper = -55;
      p.backFore = -40;
      break;
    case PoseKind::Dizzy:
      p.lean = ph % 2 ? 14 : -12;
      p.frontUpper = 8;
      p.frontFore = 4;
      p.backUpper = -6;
      p.backFore = 0;
      break;
    case PoseKind::Down:
      p.turn = -90;
      p.hipY = 4;
      p.lean = 0;
      p.frontThigh = 4;
      p.backThigh = -4;
      p.frontShin = 0;
      p.backShin = 0;
      p.frontUpper = 170 - ph % 2 * 40;
      p.frontFore = 175;
      p.backUpper = -160;
      p.backFore = -170;
      break;
    case PoseKind::Flying:
      p.turn = -55 - (ph % 3) * 12;
      p.lift = 12;
      p.frontThigh = 12;
      p.backThigh = -12;
      p.frontShin = 0;
      p.backShin = -10;
      p.frontUpper = 120;
      p.frontFore = 110;
      p.backUpper = -120;
      p.backFore = -110;
      break;
    case PoseKind::Grab:
      p.lean = 10;
      p.frontUpper = 75 + wobble;
      p.frontFore = 85;
      p.backUpper = 65;
      p.backFore = 80;
      p.frontThigh = 18;
      p.backThigh = -16;
      break;
    case PoseKind::Guard:
      p.lean = 6;
      p.frontUpper = 45;
      p.frontFore = 165;
      p.backUpper = 30;
      p.backFore = 150;
      break;
    case PoseKind::Punch:
      p.lean = 12;
      p.frontUpper = 86 + wobble;
      p.frontFore = 90;
      p.backUpper = -25;
      p.backFore = 45;
      p.frontThigh = 26;
      p.backThigh = -26;
      p.backShin = -6;
      break;
    case PoseKind::Kick:
      p.lean = -16;
      p.frontThigh = 92 + wobble;
      p.frontShin = 90;
      p.backThigh = -6;
      p.backShin = 0;
      p.frontUpper = 40;
      p.frontFore = 85;
      p.backUpper = -60;
      p.backFore = -30;
      break;
    case PoseKind::Victory:
      p.frontUpper = ph % 2 ? 165 : 60;
      p.frontFore = ph % 2 ? 175 : 150;
      p.backUpper = 150;
      p.backFore = 170;
      break;
    case PoseKind::Carry:
      p.frontUpper = 158;
      p.frontFore = 130;
      p.backUpper = 148;
      p.backFore = 120;
      p.hipY = 17;
      p.frontThigh = 14 + wobble * 2;
      p.backThigh = -14 - wobble * 2;
      break;
    case PoseKind::Dodge:
      p.lean = -30;
      p.hipY = 15;
      p.frontThigh = 32;
      p.frontShin = -28;
      p.backThigh = -28;
      p.backShin = -12;
      p.frontUpper = -30;
      p.frontFore = 20;
      p.backUpper = -60;
      p.backFore = -20;
      break;
    case PoseKind::Throw:
      p.lean = 20 - (ph % 3) * 10;
      p.frontUpper = 140 - (ph % 3) * 40;
      p.frontFore = 150 - (ph % 3) * 40;
      p.backUpper = 100;
      p.backFore = 120;
      p.frontThigh = 22;
      p.backThigh = -22;
      break;
    case PoseKind::Spin:
      p.lean = 0;
      p.frontUpper = 90;
      p.frontFore = 90;
      p.backUpper = -90;
      p.backFore = -90;
      break;
    case PoseKind::WindUp:
      p.lean = -10;
      p.frontUpper = -40;
      p.frontFore = 50;
      p.backUpper = 30;
      p.backFore = 80;
      p.frontThigh = 20;
      p.backThigh = -22;
      break;
  }
  return p;
}

SpriteSet BuildSpriteSet(CellAtlas& atlas, const std::vector<FrameSpec>& specs, const Build& build) {
  SpriteSet set;
  set.count = static_cast<uint16_t>(specs.size());
  set.grids = std::make_unique<TilePat[]>(set.count);
  set.frames = std::make_unique<GraphicFrame[]>(set.count);
  for (uint16_t i = 0; i < set.count; ++i) {
    const FrameSpec& spec = specs[i];
    IndexedImage canvas(CANVAS_W, CANVAS_H);
    const FigurePoints pts = DrawFigure(canvas, ANCHOR_X, ANCHOR_Y, PoseOf(spec), build);
    int c0 = 0, r0 = 0, w = 0, h = 0;
    InkedCells(canvas, c0, r0, w, h);
    TilePat& grid = set.grids[i];
    atlas.CutGrid(canvas, c0, r0, w, h, grid);
    grid.SetId(static_cast<uint8_t>(i));

    GraphicFrame& f = set.frames[i];
    f.parts.Allocate(1);
    FramePart& part = f.parts.GetParts()[0];
    part.tile = i;
    part.x[0] = static_cast<int8_t>(c0 * 8 - ANCHOR_X);
    part.y = static_cast<int8_t>(r0 * 8 - ANCHOR_Y);
    const int headLeft = pts.headX - 8, headTop = pts.headY - 8;
    f.SetHead(HEAD_KIND, headLeft - part.x[0], headTop - part.y, 1, 0, 0);

    const Extent e = InkExtent(canvas);
    f.SetBodyBox(std::min(e.minX, headLeft) + 1, std::min(e.minY, headTop) + 1, std::max(e.maxX, headLeft + 15) - 1,
                 e.maxY, 0);
    if (spec.attack) {
      if (spec.kind == PoseKind::Kick) {
        f.SetAttackBox(pts.footX - 5, pts.footY - 5, std::min(pts.footX + 9, -2), pts.footY + 4, 0);
      } else if (spec.kind == PoseKind::Punch) {
        f.SetAttackBox(pts.handX - 5, pts.handY - 5, std::min(pts.handX + 9, -2), pts.handY + 5, 0);
      } else {  // a body flying into others, or a reaction that spreads
        f.attackBox[0] = f.bodyBox[0];
      }
    }
    if (spec.weaponPose) f.SetWeapon(spec.weaponPose, pts.handX, pts.handY, 1);
  }
  return set;
}

std::vector<uint8_t> SpriteSet::TilePatBytes() const { return WriteTilePatFile(grids.get(), count); }
std::vector<uint8_t> SpriteSet::CharGraphicBytes() const {
  return WriteCharGraphicFile(frames.get(), count, CG_FORMAT_WITH_WEAPON);
}

}  // namespace mkdata
