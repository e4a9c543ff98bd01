#include "data/CharFrameDraw.h"

#include "data/CheerGirl.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "data/WeaponFrameTable.h"
#include "platform/Screen.h"

namespace {

constexpr int8_t N = HEAD_NONE;

// Kinds 1 to 9 take cells of the face row, 0x80 to 0x89 cells of the head
// pattern; the 2 x 2 layouts keep their empty cells' places.
constexpr HeadLayout FACE_LAYOUTS[9] = {
    {2, 1, {0, 1, N, N}},  {2, 1, {2, 3, N, N}},   {2, 1, {4, 5, N, N}},    {2, 1, {6, 3, N, N}},   {2, 1, {7, 8, N, N}},
    {1, 2, {10, 9, N, N}}, {1, 2, {11, 12, N, N}}, {2, 1, {13, 14, N, N}}, {2, 1, {15, 3, N, N}},
};
constexpr HeadLayout PATTERN_LAYOUTS[10] = {
    {2, 2, {0, 1, 2, 3}},     {2, 2, {4, 5, N, N}},     {2, 2, {6, 7, N, N}},   {2, 2, {8, 9, 10, 11}},
    {2, 2, {12, 13, 14, 15}}, {2, 2, {16, 17, 18, 19}}, {2, 2, {0, 1, N, N}},   {2, 2, {20, 21, 22, 23}},
    {2, 2, {24, 25, N, N}},   {2, 2, {26, 27, 28, 29}},
};

constexpr int32_t CHEER_FACE_WIDTH = 32, CHEER_FACE_HEIGHT = 16;

// Where a frame's head goes and with which of the head drawers.
struct HeadSource {
  uint8_t mode = 0;  // 0 face row or head pattern, 1 cheer-girl face, other none
  uint16_t face = 0;
  int32_t headPattern = 0;
  int32_t girl = 0;
  int32_t cheerSheet = 0;
};

void DrawFrameHead(int32_t x0, int32_t y0, int32_t m, const GraphicFrame& frame, const TilePat* grids,
                   const HeadSource& head) {
  // The head hangs on part 0; a frame without one places it at the anchor as
  // if part 0 were an empty grid there.
  int32_t partX0 = 0, partX1 = 0, partY = 0, gridWidth = 0;
  if (const FramePart* p0 = frame.GetParts().GetPart(0); p0 && grids) {
    partX0 = p0->x[0];
    partX1 = p0->x[1];
    partY = p0->y;
    gridWidth = grids[p0->tile].GetWidth();
  }
  DrawPatInfo h;
  h.mirrorX = m;
  h.x = x0 + frame.GetHeadX() + partX0;
  h.y = y0 + frame.GetHeadY() + partY;
  int32_t step = 8;
  if (m) {
    h.x = x0 + partX1 + gridWidth * 8 - frame.GetHeadX() - 8;
    step = -8;
  }
  if (frame.GetHeadMirrored()) {
    h.mirrorX = !m;
    h.x += step;
  }
  if (head.mode == 0) {
    DrawHead(h, frame.GetHeadKind(), head.face, head.headPattern, -1, -1);
  } else if (head.mode == 1) {
    DrawCheerFace(h, frame.GetHeadKind(), head.girl, head.cheerSheet, -1);
  }
}

void DrawHeldWeapon(int32_t x0, int32_t y0, int32_t m, int32_t flip, const GraphicFrame& frame, uint8_t weaponKind) {
  const int32_t n = WeaponFrameOf(weaponKind - 1, frame.GetWeaponPose());
  if (n < 0 || n >= g_WeaponFrameCount || !g_WeaponFrames) return;
  DrawPatInfo w;
  w.mirrorX = m;
  w.x = x0 + frame.GetWeaponX(m);
  w.y = y0 + frame.GetWeaponY(flip);
  g_WeaponFrames[n].Draw(w);
}

// Part by part, the head just before the part of its layer and the weapon
// just before the part of its own; the pass after the last part draws no
// part, so a layer equal to the part count draws on top of them all.
void DrawComposed(const DrawPatInfo& info, const GraphicFrame& frame, const TilePat* grids, int32_t sheet,
                  ColorTable* colours, const HeadSource& head, uint8_t weaponKind) {
  const int32_t x0 = info.x, y0 = info.y;
  const int32_t m = info.mirrorX ? 1 : 0;
  const int32_t flip = info.mirrorY ? 1 : 0;
  DrawPatInfo p;
  p.PatNum = sheet;
  p.colorTable = colours;
  const uint8_t count = frame.GetPartCount();
  for (int32_t i = 0; i <= count; ++i) {
    if (i == frame.GetHeadLayer() && frame.GetHeadKind() != 0) DrawFrameHead(x0, y0, m, frame, grids, head);
    if (weaponKind != 0 && i == frame.GetWeaponLayer() && frame.GetWeaponPose() != 0)
      DrawHeldWeapon(x0, y0, m, flip, frame, weaponKind);
    if (i == count || !grids) continue;
    const FramePart& part = frame.GetParts().GetParts()[i];
    p.x = x0 + part.x[m];
    p.y = y0 + part.y;
    p.mirrorX = part.mirror ? !m : m;
    p.mirrorY = part.flip ? 1 : 0;
    grids[part.tile].Draw(&g_Screen, &p, 0);
  }
}

}  // namespace

const HeadLayout* FindHeadLayout(uint8_t kind) {
  if (kind >= 1 && kind <= 9) return &FACE_LAYOUTS[kind - 1];
  if (kind >= HEAD_KIND_FIRST_PATTERN && kind < HEAD_KIND_FIRST_PATTERN + 10)
    return &PATTERN_LAYOUTS[kind - HEAD_KIND_FIRST_PATTERN];
  return nullptr;
}

void DrawHead(DrawPatInfo& info, uint8_t kind, uint16_t face, int32_t headPattern, int32_t target, int32_t visible) {
  if (visible == 0 || kind == 0) return;
  const HeadLayout* layout = FindHeadLayout(kind);
  if (!layout) return;
  info.target = target;
  if (kind < HEAD_KIND_FIRST_PATTERN) {
    // Slots past the face rows hold other pictures.
    if (face >= g_FaceCount) return;
    info.PatNum = g_FacePat + face;
  } else {
    // The head table holds 0 or 1 until a battle builds its heads.
    if (!IsBuiltHeadPattern(headPattern)) return;
    info.PatNum = headPattern;
  }
  // The layout as a grid of cell numbers from 1 (0 empty). Its rows run up
  // from y when flipped and its columns left from x when mirrored, so the
  // grid's top-left corner lies that many cells back; the rows hidden below
  // `visible` are the grid's cut.
  uint16_t cells[4] = {};
  for (int32_t i = 0; i < layout->columns * layout->rows; ++i)
    cells[i] = layout->cells[i] == HEAD_NONE ? 0 : static_cast<uint16_t>(layout->cells[i] + 1);
  DrawPatInfo grid = info;
  if (info.mirrorX) grid.x -= (layout->columns - 1) * 8;
  if (info.mirrorY) grid.y -= (layout->rows - 1) * 8;
  g_Screen.DrawCellGrid(grid, cells, layout->columns, layout->rows, visible > 0 ? layout->rows * 8 - visible : 0);
  info.y += layout->rows * (info.mirrorY ? -8 : 8);
}

void DrawCheerFace(DrawPatInfo& info, uint8_t kind, int32_t girl, int32_t sheet, int32_t target) {
  if (kind == 0) return;
  if (girl < 0 || girl >= g_CheerGirlCount || !g_CheerGirls) return;
  const int32_t row = g_CheerGirls[girl].GetFaceRow();
  if (row < 0) return;
  info.PatNum = sheet;
  info.target = target;
  const Rect cell{(kind - 1) * CHEER_FACE_WIDTH, row * CHEER_FACE_HEIGHT, CHEER_FACE_WIDTH, CHEER_FACE_HEIGHT};
  g_Screen.DrawPatRect(info, cell);
}

namespace {
StoryFaceLookup g_storyFaceLookup = nullptr;
}  // namespace

void SetStoryFaceLookup(StoryFaceLookup lookup) { g_storyFaceLookup = lookup; }

void DrawRosterHead(DrawPatInfo& info, uint8_t kind, int32_t who, int32_t target) {
  uint16_t face = 0;
  if (who >= 0) {
    if (who >= g_RosterCount || !g_Roster) return;
    face = g_Roster[who].GetFace();
  } else {
    const int32_t storyFace = g_storyFaceLookup ? g_storyFaceLookup(-(who + 1)) : -1;
    if (storyFace < 0) return;
    face = static_cast<uint16_t>(storyFace);
  }
  // Head pattern 0: the panels that call this have no battle heads built.
  DrawHead(info, kind, face, 0, target, -1);
}

void DrawCharFrame(const DrawPatInfo& info, const GraphicFrame& frame, const TilePat* grids, uint16_t face,
                   int32_t headPattern, uint8_t weaponKind) {
  HeadSource head;
  head.face = face;
  head.headPattern = headPattern;
  DrawComposed(info, frame, grids, info.PatNum, nullptr, head, weaponKind);
}

void DrawCharFrameRequest(const DrawPatInfo& info, const CharDrawRequest& request) {
  if (!request.frame) return;
  HeadSource head;
  head.mode = request.headMode;
  head.face = request.face;
  head.headPattern = request.headPattern;
  head.girl = request.who;
  head.cheerSheet = request.secondSheetPattern;
  DrawComposed(info, *request.frame, request.grids, request.sheetPattern, info.colorTable, head, request.weaponKind);
}
