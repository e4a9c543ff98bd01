#include "app/ContactSheet.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/CharFrameDraw.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "data/WeaponFrameTable.h"
#include "game/TextDraw.h"
#include "platform/PixelFormat.h"
#include "app/ProgramMain.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t PAD = 6;          // around each facing's drawing
constexpr int32_t LABEL = 10;       // the number's band above it
constexpr int32_t SHEET_WIDTH = 800;   // before the zoom
constexpr int32_t ZOOM = 2;            // pixels a drawn pixel becomes, for looking closely
constexpr int32_t WEAPON_SET = 8;

struct Extent {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // around the anchor, facing 0
  void Add(int32_t l, int32_t t, int32_t r, int32_t b) {
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, r);
    bottom = std::max(bottom, b);
  }
  void Add(const Rect& r) {
    if (r.left != 0 || r.top != 0 || r.right != 0 || r.bottom != 0) Add(r.left, r.top, r.right, r.bottom);
  }
};

// One set as the sheet draws it.
struct SetView {
  const GraphicFrame* frames = nullptr;
  const WeaponFrame* weapons = nullptr;
  uint16_t count = 0;
  const TilePat* grids = nullptr;
  int32_t sheet = -1;
  uint16_t face = 0;
  int32_t headPattern = 0;
  int32_t commonBase = -1;  // where the copies of the common frames begin, -1 none
};

struct Colours {
  uint16_t back, ground, anchor, body, attack, weapon;
};

int LoadPicture(const char* file, EntryPatParam& param) { return g_Screen.LoadBmpEntryPat(file, param); }

// The rows of the head picture coloured with palette file 01 and a skin: the
// slot of head 0, or -1.
int32_t LoadHeadRows(int32_t skin) {
  RgbQuad quads[256] = {};
  ReadPaletteNumber(1, quads);
  if (skin >= 0 && skin < g_SkinCount) g_Skins[skin].CopyTo(quads);
  EntryPatParam p;
  p.cellHeight = 8;
  p.palette = quads;
  if (g_Screen.LoadBmpEntryPat("Graphic\\Head.bmp", p) < 1) return -1;
  return p.first;
}

// A style's sheet coloured with a team palette and a skin set; the slot or -1.
int32_t LoadStyleSheet(int32_t style, int32_t palette, int32_t skin) {
  char sheet[32];
  std::snprintf(sheet, sizeof sheet, "stage\\hitwav%02d.wav", style + 1);
  return LoadPatternWithPalette(sheet, palette, skin);
}

// The first roster entry of a style; entry 0 when none has it.
int32_t RosterEntryOfStyle(int32_t style) {
  for (int32_t i = 0; i < g_RosterCount; ++i)
    if (g_Roster[i].GetStyle() == style) return i;
  return 0;
}

struct Look {
  uint16_t face = 0;
  int32_t headPattern = 0;
};

Look LookOf(int32_t who, int32_t skinOverride, std::vector<int32_t>& headRows) {
  Look look;
  if (who < 0 || who >= g_RosterCount) return look;
  const CharProfile& c = g_Roster[who];
  const int32_t skin = skinOverride >= 0 ? skinOverride : c.GetSkinIndex();
  if (skin < 0 || skin >= static_cast<int32_t>(headRows.size())) return look;
  if (headRows[skin] < 0) headRows[skin] = LoadHeadRows(skin);
  look.face = c.GetFace();
  if (headRows[skin] >= 0 && c.GetHead() < g_HeadCount) look.headPattern = headRows[skin] + c.GetHead();
  return look;
}

// The weapon a common frame is drawn holding: the ones that exist only for a
// held weapon show it; the others only mark where it would go.
uint8_t ShownWeapon(int32_t common) {
  if (common >= 135 && common <= 144) return 3 + 1;  // a crate held overhead
  if (common == 154 || common == 155 || common == 157) return 3 + 1;
  if (common >= 194 && common <= 196) return 1 + 1;  // the knife
  if (common >= 215 && common <= 233) return 12 + 1;  // the ball
  if ((common >= 129 && common <= 134) || (common >= 145 && common <= 153) || common == 156 || common == 158 ||
      (common >= 208 && common <= 211))
    return 0 + 1;
  return 0;
}

Extent WeaponExtent(const WeaponFrame& w, const TilePat* grids, uint16_t gridCount) {
  Extent e;
  const FramePartList& parts = w.GetParts();
  for (uint8_t i = 0; i < parts.GetCount(); ++i) {
    const FramePart& p = parts.GetParts()[i];
    if (!grids || p.tile >= gridCount) continue;
    e.Add(p.x[0], p.y, p.x[0] + 8 * grids[p.tile].GetWidth(), p.y + 8 * grids[p.tile].GetHeight());
  }
  e.Add(w.GetBodyBox(0));
  e.Add(w.GetAttackBox(0));
  return e;
}

Extent FrameExtent(const SetView& v, int32_t n) {
  if (v.weapons) return WeaponExtent(v.weapons[n], g_WeaponTiles.get(), g_WeaponTileCount);
  Extent e;
  const GraphicFrame& f = v.frames[n];
  const FramePartList& parts = f.GetParts();
  for (uint8_t i = 0; i < parts.GetCount(); ++i) {
    const FramePart& p = parts.GetParts()[i];
    e.Add(p.x[0], p.y, p.x[0] + 8 * v.grids[p.tile].GetWidth(), p.y + 8 * v.grids[p.tile].GetHeight());
  }
  if (const HeadLayout* head = FindHeadLayout(f.GetHeadKind())) {
    const FramePart* p0 = parts.GetPart(0);
    const int32_t x = f.GetHeadX() + (p0 ? p0->x[0] : 0), y = f.GetHeadY() + (p0 ? p0->y : 0);
    e.Add(x, y, x + 8 * head->columns, y + 8 * head->rows);
  }
  e.Add(f.GetBodyBox(0));
  e.Add(f.GetAttackBox(0));
  const int32_t common = v.commonBase >= 0 ? n - v.commonBase : -1;
  if (f.GetWeaponPose() && common >= 0 && ShownWeapon(common)) {
    const int32_t w = WeaponFrameOf(ShownWeapon(common) - 1, f.GetWeaponPose());
    if (w >= 0 && w < g_WeaponFrameCount) {
      Extent we = WeaponExtent(g_WeaponFrames[w], g_WeaponTiles.get(), g_WeaponTileCount);
      e.Add(we.left + f.GetWeaponX(0), we.top + f.GetWeaponY(0), we.right + f.GetWeaponX(0),
            we.bottom + f.GetWeaponY(0));
    }
  }
  return e;
}

// A filled rectangle kept inside the screen (the screen's fill refuses any
// rectangle that reaches outside it).
void Fill(int32_t l, int32_t t, int32_t r, int32_t b, uint16_t colour) {
  Rect rect{std::max(l, 0), std::max(t, 0), std::min(r, SCREEN_WIDTH), std::min(b, SCREEN_HEIGHT)};
  if (rect.left < rect.right && rect.top < rect.bottom) g_Screen.FillRect(&rect, colour);
}

// The outline of a box given around an anchor for one facing.
void Outline(int32_t ax, int32_t ay, const Rect& box, uint16_t colour) {
  if (box.left == 0 && box.top == 0 && box.right == 0 && box.bottom == 0) return;
  const int32_t l = ax + std::min(box.left, box.right), r = ax + std::max(box.left, box.right);
  const int32_t t = ay + std::min(box.top, box.bottom), b = ay + std::max(box.top, box.bottom);
  Fill(l, t, r + 1, t + 1, colour);
  Fill(l, b, r + 1, b + 1, colour);
  Fill(l, t, l + 1, b + 1, colour);
  Fill(r, t, r + 1, b + 1, colour);
}

void Cross(int32_t x, int32_t y, int32_t arm, uint16_t colour) {
  Fill(x - arm, y, x + arm + 1, y + 1, colour);
  Fill(x, y - arm, x + 1, y + arm + 1, colour);
}

// One facing of one frame with its anchor at (ax, ay).
void DrawFacing(const SetView& v, int32_t n, int32_t facing, int32_t ax, int32_t ay, const Colours& c) {
  Fill(ax - 40, ay, ax + 41, ay + 1, c.ground);
  DrawPatInfo info;
  info.x = ax;
  info.y = ay;
  info.mirrorX = facing;
  if (v.weapons) {
    v.weapons[n].Draw(info);
    Outline(ax, ay, v.weapons[n].GetBodyBox(facing), c.body);
    Outline(ax, ay, v.weapons[n].GetAttackBox(facing), c.attack);
  } else {
    const GraphicFrame& f = v.frames[n];
    info.PatNum = v.sheet;
    const int32_t common = v.commonBase >= 0 ? n - v.commonBase : -1;
    const uint8_t weapon = common >= 0 ? ShownWeapon(common) : 0;
    DrawCharFrame(info, f, v.grids, v.face, v.headPattern, weapon);
    Outline(ax, ay, f.GetBodyBox(facing), c.body);
    Outline(ax, ay, f.GetAttackBox(facing), c.attack);
    if (f.GetWeaponPose()) {
      const int32_t wx = ax + f.GetWeaponX(facing), wy = ay + f.GetWeaponY(0);
      Fill(wx - 1, wy - 1, wx + 2, wy + 2, c.weapon);
    }
  }
  Cross(ax, ay, 2, c.anchor);
}

void CopyFromScreen(ContactSheetImage& out, int32_t dx, int32_t dy, int32_t w, int32_t h) {
  const Surface& screen = g_Screen.DrawBuffer();
  for (int32_t y = 0; y < h && y < screen.Height() && dy + y < out.height; ++y) {
    const uint16_t* src = screen.Row(y);
    uint16_t* dst = out.pixels.data() + static_cast<size_t>(dy + y) * out.width + dx;
    for (int32_t x = 0; x < w && x < screen.Width() && dx + x < out.width; ++x) dst[x] = src[x];
  }
}

void Zoom(ContactSheetImage& image) {
  ContactSheetImage big;
  big.width = image.width * ZOOM;
  big.height = image.height * ZOOM;
  big.pixels.resize(static_cast<size_t>(big.width) * big.height);
  for (int32_t y = 0; y < big.height; ++y)
    for (int32_t x = 0; x < big.width; ++x)
      big.pixels[static_cast<size_t>(y) * big.width + x] =
          image.pixels[static_cast<size_t>(y / ZOOM) * image.width + x / ZOOM];
  image = std::move(big);
}

int Fail(std::string& error, const std::string& why) {
  error = why;
  return 0;
}

// The screen's system pictures and the game data every set draws from; false
// with the reason in `error`.
bool LoadSheetData(std::string& error) {
  if (!g_Screen.IsInitialised()) return Fail(error, "the screen is not initialised");
  g_Screen.SetDrawFrame(1);
  if (g_StartDir.empty()) g_StartDir = ".";
  if (!LoadSystemPictures(&LoadPicture)) return Fail(error, "a system picture did not load");
  if (!LoadGameData()) {
    error = "the game data did not load: ";
    error += GameDataFailure();
    return false;
  }
  MirrorWeaponFrames();
  return true;
}

// The frames, tiles and sheet of one set, and in `who` the roster entry whose
// face and head it is drawn with.
SetView ViewOfSet(int32_t set, int32_t& who) {
  SetView v;
  if (set == WEAPON_SET) {
    v.weapons = g_WeaponFrames.get();
    v.count = g_WeaponFrameCount;
  } else if (set <= 5) {
    const int32_t style = set == 0 ? 0 : set - 1;
    v.frames = g_FrameSets[set].get();
    v.count = g_FrameSetCounts[set];
    v.grids = g_TileSets[set].get();
    v.commonBase = set == 0 ? 0 : -1;
    who = RosterEntryOfStyle(style);
    v.sheet = LoadStyleSheet(style, 0, g_RosterCount ? g_Roster[who].GetSkinIndex() : -1);
  } else {
    const int32_t k = set - 6;
    v.frames = g_SpFrameSets[k].get();
    v.count = g_SpFrameSetCounts[k];
    v.grids = g_SpTileSets[k].get();
    // The copies of the common frames follow the special set's own.
    for (uint16_t a = 0; a < g_FrameSetCounts[0]; ++a)
      if (g_SpFrameRemap[k][a] != 0) {
        v.commonBase = g_SpFrameRemap[k][a] - a;
        break;
      }
    v.sheet = LoadPatternWithPalette(k == 0 ? "Graphic\\norube.bmp" : "stage\\sodoku.wav", -1, -1);
    who = k == 0 ? 0 : std::min<int32_t>(18, g_RosterCount - 1);
  }
  return v;
}

// Every cell is sized for all the set's frames together, both facings side
// by side, so that the frames line up from cell to cell.
struct SheetLayout {
  Extent extent;        // of every frame together
  int32_t half = 0;     // one facing's half of a cell
  int32_t cellW = 0, cellH = 0;
  int32_t columns = 0, rows = 0;
  int32_t headerH = 0;  // the team band above the cells, 0 none
  int32_t anchorY = 0;  // of every drawing, from the top of its cell
};

SheetLayout LayOutSheet(const SetView& v, bool fighterSet) {
  SheetLayout l;
  Extent& e = l.extent;
  for (int32_t n = 0; n < v.count; ++n) {
    const Extent f = FrameExtent(v, n);
    e.Add(f.left, f.top, f.right, f.bottom);
  }
  l.half = std::min(e.right - e.left + 2 * PAD, SCREEN_WIDTH / 2);
  l.cellW = 2 * l.half, l.cellH = std::min(LABEL + e.bottom - e.top + 2 * PAD, SCREEN_HEIGHT);
  l.columns = std::max(1, SHEET_WIDTH / l.cellW);
  l.rows = (v.count + l.columns - 1) / l.columns;
  l.headerH = fighterSet ? l.cellH : 0;
  l.anchorY = LABEL + PAD - e.top;
  return l;
}

Colours SheetColours() {
  Colours c;
  c.back = RGB16(36, 40, 52);
  c.ground = RGB16(70, 76, 92);
  c.anchor = RGB16(250, 220, 60);
  c.body = RGB16(80, 220, 120);
  c.attack = RGB16(255, 60, 60);
  c.weapon = RGB16(60, 200, 255);
  return c;
}

// The band above a fighter set's frames: its standing pose in the eight team
// colours and the skins, so that the recolouring can be seen. The common set
// shows its standing pose in every style's build, a style set the common
// standing pose in its own.
void DrawTeamBand(int32_t set, const SheetLayout& l, const Colours& c, std::vector<int32_t>& headRows,
                  ContactSheetImage& out) {
  const int32_t half = l.half;
  const int32_t perScreen = std::max(1, SCREEN_WIDTH / half);
  for (int32_t i = 0; i < 8 && i * half < out.width; ++i) {
    const int32_t slot = i % perScreen;
    if (slot == 0) Fill(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, c.back);
    if (i == 0) DrawAsciiText(2, 2, set == 0 ? "teams 01-08, styles 1-5 in turn" : "teams 01-08", 0, -1);
    const int32_t style = set == 0 ? i % 5 : set - 1;
    const int32_t skin = g_SkinCount ? i % g_SkinCount : -1;
    DrawPatInfo info;
    info.PatNum = LoadStyleSheet(style, i, skin);
    info.x = slot * half + PAD - l.extent.left;
    info.y = l.anchorY;
    const Look look = LookOf(RosterEntryOfStyle(style), skin, headRows);
    DrawCharFrame(info, g_FrameSets[0][0], g_TileSets[0].get(), look.face, look.headPattern, 0);
    if (slot == perScreen - 1 || i == 7 || (i + 1) * half >= out.width)
      CopyFromScreen(out, (i - slot) * half, 0, (slot + 1) * half, l.headerH);
  }
}

// Frame n's number, " A" when it has an attack box and " Wn" when it holds a
// weapon pose.
void WriteFrameLabel(const SetView& v, int32_t n, char (&label)[32]) {
  const bool attack = v.weapons ? v.weapons[n].GetAttackBox(0).right != v.weapons[n].GetAttackBox(0).left
                                : v.frames[n].GetAttackBox(0).right != v.frames[n].GetAttackBox(0).left;
  const uint8_t pose = v.weapons ? 0 : v.frames[n].GetWeaponPose();
  int written = std::snprintf(label, sizeof label, "%d%s", n, attack ? " A" : "");
  if (pose && written > 0) std::snprintf(label + written, sizeof label - written, " W%u", pose);
}

// Frame n's cell: its label and both facings, copied to its place on the sheet.
void DrawFrameCell(const SetView& v, int32_t n, const SheetLayout& l, const Colours& c, ContactSheetImage& out) {
  const int32_t cellW = l.cellW, cellH = l.cellH;
  Fill(0, 0, cellW, cellH, c.back);
  Fill(0, 0, cellW, 1, c.ground);
  Fill(0, 0, 1, cellH, c.ground);
  char label[32];
  WriteFrameLabel(v, n, label);
  DrawAsciiText(2, 2, label, 0, -1);
  DrawFacing(v, n, 0, PAD - l.extent.left, l.anchorY, c);
  DrawFacing(v, n, 1, l.half + PAD + l.extent.right, l.anchorY, c);
  CopyFromScreen(out, n % l.columns * cellW, l.headerH + n / l.columns * cellH, cellW, cellH);
}

}  // namespace

int DrawContactSheet(int32_t set, ContactSheetImage& out, std::string& error) {
  if (set < 0 || set >= CONTACT_SHEET_SETS) return Fail(error, "the set must be 0 to 8");
  if (!LoadSheetData(error)) return 0;

  std::vector<int32_t> headRows(static_cast<size_t>(std::max(g_SkinCount, 0)), -1);
  int32_t who = 0;
  SetView v = ViewOfSet(set, who);
  if (!v.weapons && (v.sheet < 0 || !v.frames)) return Fail(error, "the set's sheet did not load");
  if (v.count == 0) return Fail(error, "the set holds no frames");
  const Look look = LookOf(who, -1, headRows);
  v.face = look.face;
  v.headPattern = look.headPattern;

  const bool fighterSet = set <= 5;
  const SheetLayout l = LayOutSheet(v, fighterSet);
  out.width = l.columns * l.cellW;
  out.height = l.headerH + l.rows * l.cellH;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  const Colours c = SheetColours();
  if (fighterSet) DrawTeamBand(set, l, c, headRows, out);
  for (int32_t n = 0; n < v.count; ++n) DrawFrameCell(v, n, l, c, out);

  Zoom(out);
  out.frames = v.count;
  out.columns = l.columns;
  out.cellWidth = l.cellW * ZOOM;
  out.cellHeight = l.cellH * ZOOM;
  out.header = l.headerH * ZOOM;
  return 1;
}
