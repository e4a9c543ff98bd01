// Drawing a fighter: its frame by pose and kind, the grids of its parts, the
// shadow, the head and the held weapon, the water line and the box marks;
// and loading the sheet it is drawn from.
#include <cstdio>

#include "data/CharFrameDraw.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "platform/ColorTable.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"

namespace {

// Set 0 of the frame and tile tables is the common one and a style's own set sits at style + 1, so
// styles 0 to 4 reach sets 1 to 5.
constexpr int STYLE_COUNT = 5;
constexpr int32_t BOX_MARK_BODY = 0;
constexpr int32_t BOX_MARK_ATTACK = 4;

// Every kind but KIND_SPECIAL_CHARACTER maps to set 1, a normal fighter too, so callers test
// IsSpecialKind first.
int SpecialSetOf(uint8_t kind) { return kind == KIND_SPECIAL_CHARACTER ? 0 : 1; }
// Relies on the special kinds having consecutive values between these two ends.
bool IsSpecialKind(uint8_t kind) { return kind >= KIND_SPECIAL_CHARACTER && kind <= KIND_SPECIAL_TEAM_B; }

// An offset table entry of a skin, 0 where the table has none (-1 or absent).
int32_t SkinOffset(const std::unique_ptr<int16_t[]>& table, uint16_t skin) {
  // Draw adds the result to bodyPattern_, so a negative entry must become 0; added as it is, it
  // would select a pattern before the fighter's own.
  if (!table || skin >= g_SkinCount) return 0;
  const int16_t v = table[skin];
  return v < 0 ? 0 : v;
}

// Points into the shared table so that MarkHead can write the entry and DrawHead can read it; null
// when head or skin is out of range or the table is absent.
int32_t* HeadEntry(uint8_t head, uint16_t skin) {
  if (head >= g_HeadCount || skin >= g_SkinCount || !g_HeadSkinPat || !g_HeadSkinPat[head]) return nullptr;
  return &g_HeadSkinPat[head][skin];
}

// Requests a head by turning a 0 entry into 1. A nonzero entry is kept, so marking the same head
// for several fighters does no harm.
void MarkHead(uint8_t head, uint16_t skin) {
  if (int32_t* e = HeadEntry(head, skin))
    if (*e == 0) *e = 1;
}

}  // namespace

// Gives a pointer into the shared frame tables, or null when the set is absent or the pose is past
// its end; callers must test it.
const GraphicFrame* Fighter::GetCurrentFrame() const {
  if (IsSpecialKind(kind_)) {
    const int s = SpecialSetOf(kind_);
    const GraphicFrame* set = g_SpFrameSets[s].get();
    const uint16_t count = g_SpFrameSetCounts[s];
    if (!set) return nullptr;
    if (stylePoseFlag_ == 0) {
      // The remap has one entry per common frame.
      if (!g_SpFrameRemap[s] || pose_ >= g_FrameSetCounts[0]) return nullptr;
      // A special kind translates a common pose first: if the remap holds 3 at pose 12, frame 3 of
      // its own set is drawn. The result is checked again because the two sets differ in length.
      const uint16_t own = g_SpFrameRemap[s][pose_];
      return own < count ? &set[own] : nullptr;
    }
    return pose_ < count ? &set[pose_] : nullptr;
  }
  // With the flag set, style 2 reads set 3; a style of 5 or more gives -1 and so no frame.
  const int n = stylePoseFlag_ == 0 ? 0 : (style_ < STYLE_COUNT ? style_ + 1 : -1);
  if (n < 0 || !g_FrameSets[n] || pose_ >= g_FrameSetCounts[n]) return nullptr;
  return &g_FrameSets[n][pose_];
}

// Picks the grid set from the fighter's present kind, style and flag, so the frame must come from
// GetCurrentFrame with those fields unchanged.
const TilePat* Fighter::GetFramePart(const GraphicFrame* frame, int32_t i) const {
  if (!frame || i < 0 || i >= frame->GetPartCount()) return nullptr;
  const TilePat* grids = nullptr;
  uint16_t count = 0;
  if (IsSpecialKind(kind_)) {
    const int s = SpecialSetOf(kind_);
    grids = g_SpTileSets[s].get();
    count = g_SpTileSetCounts[s];
  } else {
    const int n = stylePoseFlag_ == 0 ? 0 : (style_ < STYLE_COUNT ? style_ + 1 : -1);
    if (n < 0) return nullptr;
    grids = g_TileSets[n].get();
    count = g_TileSetCounts[n];
  }
  const uint16_t tile = frame->GetPartTile(i);
  if (!grids || tile >= count) return nullptr;
  return &grids[tile];
}

// x_ is shifted for the shake while drawing, so that GetScreenPos, also when called again by
// DrawHead, sees the same place. Each exit after the shift must put realX back, or drawing would
// move the fighter.
void Fighter::Draw(Game& g) {
  if (action_ == ACT_OUT) return;
  const int32_t realX = x_;
  // 100 units are one pixel: while hitStop_ is even the fighter stands one pixel towards the side
  // it faces, and on odd counts at its true place.
  if (hitStop_ != 0 && shake_ && hitStop_ % 2 == 0) x_ += facing_ == 1 ? 100 : -100;
  ScreenPoint sp;
  GetScreenPos(g, &sp);

  Stage& stage = g.stage;
  // The sign is tested before dividing because integer division rounds towards zero: a small
  // negative x_ would otherwise land in column 0.
  const MapCell* cell = x_ >= 0 && y_ >= 0 ? stage.GetCell(x_ / WORLD_CELL, y_ / WORLD_CELL) : nullptr;
  int32_t ground = stage.GetGroundHeight(x_ / 100, y_ / 100);
  int32_t sink = 0, shadowMode = 0;
  bool deep = false;
  if (cell) {
    if (cell->HasFlatShadow()) ground = cell->GetHeight() * 4;
    sink = cell->GetSinkPixels();
    shadowMode = cell->GetShadowMode();
    deep = cell->HasDeepFlag();
  }
  if (shadowMode != 0 && (airborne_ || deep)) {
    // Mode 2 draws on every other frame, by slot parity: slot 3 on odd frames, slot 2 on even
    // ones, so neighbouring slots take turns.
    const bool shown = shadowMode == 1 || (shadowMode == 2 && g_FrameCount % 2 == slot_ % 2u);
    if (shown) {
      DrawPatInfo shadow;
      shadow.PatNum = g_ShadowPat;
      shadow.x = sp.x - 8;
      // Built from y_ and the ground height with no z term, so the shadow stays on the ground
      // while the fighter is in the air.
      shadow.y = y_ / 100 + stage.GetScrollY() - ground - 2 - sink;
      g_Screen.DrawPat(shadow);
    }
  }
  // Leaves only after the shadow is drawn, so a blinking fighter loses its body but keeps its
  // shadow.
  if (blink_) {
    x_ = realX;
    return;
  }

  // Serves as the template copied for each part; only place and mirroring differ between parts.
  DrawPatInfo info;
  info.PatNum = bodyPattern_;
  if (g.scene == SCENE_BOUT_ENTRY) {
    info.PatNum = g_CharSelBodyPat + style_;
    if (team_ < 8) info.colorTable = &g_PlayerColorTables[team_];
  } else if (style_ <= 3 && (HasSkill(SKILL_TRANSFORMATION) || delegate_)) {
    info.PatNum = bodyPattern_ + SkinOffset(g_BattleSkin, skinIndex_);
  } else if (g.playMode == PLAY_MODE_SURVIVAL && cpu_) {
    // Only the computer's slots draw from the survival body sheets: one per
    // skin of the style, the style-4 sheet one per skin in use.
    info.PatNum = bodyPattern_ + SkinOffset(style_ <= 3 ? g_StyleBodySkin[style_] : g_BattleSkin, skinIndex_);
  }

  const GraphicFrame* frame = GetCurrentFrame();
  if (frame) {
    const int32_t m = facing_ == 1 ? 1 : 0;
    const uint8_t count = frame->GetPartCount();
    // Runs one step past the last part so that a layer equal to the count comes out on top. With 3
    // parts, head layer 3 is drawn after part 2, and layer 1 between parts 0 and 1.
    for (int32_t i = 0; i <= count; ++i) {
      if (i == frame->GetHeadLayer()) DrawHead(g);
      if (heldWeapon_ && frame->GetWeaponPose() != 0 && i == frame->GetWeaponLayer())
        GetFighterServices().DrawHeldWeapon(*this, *frame);
      if (i == count) continue;
      const TilePat* grid = GetFramePart(frame, i);
      if (!grid) continue;  // a part naming a grid the set does not hold
      DrawPatInfo p = info;
      p.x = sp.x + frame->GetPartX(i, m);
      p.y = sp.y + frame->GetPartY(i);
      // A part's own mirroring cancels that of the facing: a mirrored part on a fighter facing 1
      // is drawn unmirrored.
      p.mirrorX = frame->GetPartMirror(i) ? !m : m;
      p.mirrorY = frame->GetPartFlip(i) ? 1 : 0;
      int32_t cut = 0;
      // Counts the part's pixel rows below the water line. A part at -64, 8 tiles high, in water
      // 10 deep gives -64 + 10 + 64 = 10; one at -100 gives -26, which becomes 0.
      if (waterDepth_ != 0) cut = frame->GetPartY(i) + waterDepth_ + grid->GetHeight() * 8;
      if (cut < 0) cut = 0;
      grid->Draw(&g_Screen, &p, cut);
    }
    if (g_ShowHitBoxes) {
      DrawBoxMarks(frame->GetBodyBox(m), sp.x, sp.y, BOX_MARK_BODY);
      DrawBoxMarks(frame->GetAttackBox(m), sp.x, sp.y, BOX_MARK_ATTACK);
    }
  }
  x_ = realX;
}

void Fighter::DrawHead(const Game& g) {
  ScreenPoint sp;
  GetScreenPos(g, &sp);
  const GraphicFrame* frame = GetCurrentFrame();
  // The head hangs on part 0: without it there is nowhere to put one.
  const TilePat* grid = GetFramePart(frame, 0);
  if (!frame || !grid || frame->GetHeadKind() == 0) return;
  const int32_t m = facing_ == 1 ? 1 : 0;
  DrawPatInfo info;
  int32_t step = 8;
  if (m == 0) {
    info.x = sp.x + frame->GetHeadX() + frame->GetPartX(0, 0);
  } else {
    // Measures the head offset from part 0's right edge. With part x -16, width 4 tiles and head x
    // 8, the offset from sp.x is -16 + 32 - 8 - 8 = 0.
    info.x = sp.x + frame->GetPartX(0, 1) + grid->GetWidth() * 8 - frame->GetHeadX() - 8;
    step = -8;
  }
  info.y = sp.y + frame->GetHeadY() + frame->GetPartY(0);
  info.mirrorX = m;
  if (frame->GetHeadMirrored()) {
    info.mirrorX = !m;
    info.x += step;
  }
  if (frame->GetHeadFlipped()) {
    info.mirrorY = 1;
    info.y += 8;
  }
  int32_t visible = -1;
  if (waterDepth_ > 0) {
    // Rows of the head above the water: a head at -70 in water 60 deep leaves 10. A sunken head is
    // held at 0, since a negative result could equal the -1 used out of water.
    visible = -waterDepth_ - (frame->GetHeadY() + frame->GetPartY(0));
    if (visible < 0) visible = 0;
  }
  const int32_t* entry = HeadEntry(GetHead(), skinIndex_);
  ::DrawHead(info, frame->GetHeadKind(), GetFace(), entry ? *entry : 0, -1, visible);
}

// Prints downTime_ and downArmed_ on a row per slot, 20 pixels apart: slot 2 at y 110.
void Fighter::DrawDebugCoords() const {
  char text[16];
  std::snprintf(text, sizeof text, "%3d,%3d", downTime_, downArmed_);
  DrawAsciiText(8, slot_ * 20 + 70, text, 0, -1);
}

// Returns 1 on success and 0 as soon as a sheet fails to load. A palette of 0 or more names the
// palette file, -1 takes the team's, and any other negative value keeps paletteFile_; style 4 uses
// file 1 regardless.
int Fighter::LoadGraphics(Game& g, int32_t palette) {
  if (kind_ != KIND_NORMAL) return LoadSpecialGraphic();
  if (style_ == 4)
    paletteFile_ = 1;
  else if (palette >= 0)
    paletteFile_ = static_cast<uint8_t>(palette);
  else if (palette == -1)
    paletteFile_ = static_cast<uint8_t>(team_ + 1);
  char sheet[32];
  std::snprintf(sheet, sizeof sheet, "stage\\hitwav%02d.wav", (style_ < STYLE_COUNT ? style_ : 0) + 1);
  RgbQuad colours[256] = {};
  ReadSheetColours(paletteFile_, sheet, colours);
  bool first = true;
  const auto load = [&](int32_t skin) {
    RgbQuad quads[256];
    // Each skin starts from a fresh copy of the sheet's colours, so one skin's changes do not
    // carry into the next.
    for (int i = 0; i < 256; ++i) quads[i] = colours[i];
    if (skin >= 0 && skin < g_SkinCount) g_Skins[skin].CopyTo(quads);
    EntryPatParam p;
    p.palette = quads;
    p.keyIndex = 0;
    if (g_Screen.LoadBmpEntryPat(sheet, p) < 1) return false;
    // Only the first sheet sets bodyPattern_, because Draw adds the skin offsets to it.
    if (first) bodyPattern_ = p.first;
    first = false;
    return true;
  };
  if (HasSkill(SKILL_TRANSFORMATION) && g_BattleSkin) {
    for (int32_t s = 0; s < g_SkinCount; ++s)
      if (g_BattleSkin[s] != -1 && !load(s)) return 0;
    // first is still true when the table named no skin; the fighter's own is then loaded so that
    // bodyPattern_ gets set.
    if (first && !load(skinIndex_)) return 0;
  } else if (!load(skinIndex_)) {
    return 0;
  }
  MarkHead(GetHead(), skinIndex_);
  // A style-4 fighter wears the fixed head; its own character's head is
  // wanted too, the story character's when it plays one.
  if (style_ == 4) {
    if (usesStoryChar_) {
      if (const StoryChar* c = g.GetStoryChar(characterNo_)) MarkHead(c->GetHead(), c->GetSkinIndex());
    } else if (characterNo_ < g_RosterCount && g_Roster) {
      MarkHead(g_Roster[characterNo_].GetHead(), g_Roster[characterNo_].GetSkinIndex());
    }
  }
  return 1;
}

// Loads a single sheet without skin colours; bodyPattern_ changes only on success, and
// KIND_SPECIAL_CHARACTER requests no head.
int Fighter::LoadSpecialGraphic() {
  const char* file = kind_ == KIND_SPECIAL_CHARACTER ? "Graphic\\norube.bmp" : "stage\\sodoku.wav";
  EntryPatParam p;
  p.keyIndex = 0;
  if (g_Screen.LoadBmpEntryPat(file, p) < 1) return 0;
  bodyPattern_ = p.first;
  if (kind_ != KIND_SPECIAL_CHARACTER) MarkHead(GetHead(), skinIndex_);
  return 1;
}
