// The heads "Graphic\Head.bmp", the select-screen bodies
// "Graphic\CharSelBody.bmp" and the window icon "Graphic\Icon.bmp". They use
// the skin, hair and team indices of the fighter palette roles, so the skin
// sets and team palettes recolour them.
#include "mkdata/CharacterPictures.h"

#include <array>
#include <vector>

#include "mkdata/Generators.h"
#include "mkdata/RosterData.h"
#include "mkdata/SkinSets.h"

namespace mkdata {

namespace {

// Shades of the ramps: 4 is the middle colour, lower darker, higher lighter.
constexpr uint8_t SKIN_DARK = PAL_SKIN + 2, SKIN = PAL_SKIN + 4, SKIN_LIGHT = PAL_SKIN + 6;
constexpr uint8_t HAIR_DARK = PAL_HAIR + 2, HAIR = PAL_HAIR + 4, HAIR_LIGHT = PAL_HAIR + 5, HAIR_SHINE = PAL_HAIR + 7;
constexpr uint8_t TEAM_DARK = PAL_TEAM + 2, TEAM = PAL_TEAM + 4, TEAM_LIGHT = PAL_TEAM + 6;
constexpr uint8_t SECOND = PAL_TEAM2 + 4, SECOND_DARK = PAL_TEAM2 + 2;
constexpr uint8_t OUTLINE = PAL_OUTLINE, WHITE = PAL_GREY + 7, EYE = PAL_OUTLINE, MOUTH = PAL_SKIN + 1;
constexpr uint8_t SHOE = PAL_METAL + 2, COLOR_KEY = PAL_KEY;

// A small picture of palette indices, 0 transparent.
class Tile {
 public:
  Tile(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, 0) {}
  void Set(int x, int y, uint8_t v) {
    if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[static_cast<size_t>(y) * w_ + x] = v;
  }
  uint8_t At(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ ? px_[static_cast<size_t>(y) * w_ + x] : 0;
  }
  void Fill(int x, int y, int w, int h, uint8_t v) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, v);
  }
  // An outline of `ink` around the drawn pixels, into transparent neighbours.
  void Outline(uint8_t ink) {
    const Tile copy = *this;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        if (copy.At(x, y) != 0) continue;
        if (copy.At(x - 1, y) || copy.At(x + 1, y) || copy.At(x, y - 1) || copy.At(x, y + 1)) Set(x, y, ink);
      }
  }
  void MirrorX() {
    const Tile copy = *this;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) Set(x, y, copy.At(w_ - 1 - x, y));
  }
  // Copies the w x h block at (sx, sy) to (dx, dy) of the image.
  void CopyTo(IndexedImage& img, int sx, int sy, int w, int h, int dx, int dy) const {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.Set(dx + x, dy + y, At(sx + x, sy + y));
  }

 private:
  int w_, h_;
  std::vector<uint8_t> px_;
};

struct Head16 : Tile {
  Head16() : Tile(16, 16) {}
};
struct Body : Tile {
  Body() : Tile(BODY_CELL, BODY_CELL) {}
};


// ---- heads -----------------------------------------------------------------

enum class View { Front, Side, Back, Up, Hurt, Down };

// The hair of head style `style` (0 to 7).
void DrawHair(Head16& h, int style, bool back) {
  switch (style) {
    case 0:  // short
      h.Fill(3, 1, 10, 4, HAIR);
      break;
    case 1:  // long
      h.Fill(2, 1, 12, 4, HAIR);
      h.Fill(2, 5, 2, 8, HAIR);
      h.Fill(12, 5, 2, 8, HAIR);
      break;
    case 2:  // spiky
      h.Fill(3, 2, 10, 3, HAIR);
      for (int x = 3; x < 13; x += 3) h.Fill(x, 0, 2, 2, HAIR_LIGHT);
      break;
    case 3:  // shaved: the skin shows
      h.Fill(4, 1, 8, 2, SKIN_LIGHT);
      break;
    case 4:  // a crest
      h.Fill(7, 0, 2, 5, HAIR);
      h.Fill(4, 3, 8, 1, HAIR_DARK);
      break;
    case 5:  // tied back
      h.Fill(3, 1, 10, 4, HAIR);
      h.Fill(13, 3, 2, 6, HAIR_DARK);
      break;
    case 6:  // big and round
      h.Fill(1, 0, 14, 5, HAIR);
      h.Fill(1, 5, 2, 4, HAIR);
      h.Fill(13, 5, 2, 4, HAIR);
      break;
    default:  // bowl cut
      h.Fill(3, 1, 10, 5, HAIR);
      h.Fill(3, 6, 1, 3, HAIR);
      h.Fill(12, 6, 1, 3, HAIR);
      break;
  }
  if (style != 3) h.Set(5, 2, HAIR_SHINE);
  if (back) h.Fill(4, 5, 8, 7, style == 3 ? SKIN : HAIR_DARK);
}

Head16 DrawHeadView(int style, View view) {
  Head16 h;
  h.Fill(3, 2, 10, 12, SKIN);  // skull and face
  h.Fill(4, 14, 8, 1, SKIN_DARK);
  h.Fill(3, 12, 1, 2, SKIN_DARK);
  h.Fill(12, 12, 1, 2, SKIN_DARK);
  switch (view) {
    case View::Front:
    case View::Up:
    case View::Down: {
      const int eyeY = view == View::Up ? 6 : view == View::Down ? 9 : 7;
      DrawHair(h, style, false);
      h.Fill(5, eyeY, 2, 2, EYE);
      h.Fill(9, eyeY, 2, 2, EYE);
      h.Set(5, eyeY, WHITE);
      h.Set(9, eyeY, WHITE);
      h.Fill(6, eyeY + 4, 4, 1, MOUTH);
      break;
    }
    case View::Hurt:
      DrawHair(h, style, false);
      h.Set(5, 7, OUTLINE);
      h.Set(6, 8, OUTLINE);
      h.Set(10, 7, OUTLINE);
      h.Set(9, 8, OUTLINE);
      h.Fill(6, 11, 4, 2, MOUTH);
      break;
    case View::Side:
      DrawHair(h, style, false);
      h.Fill(8, 2, 5, 9, style == 3 ? SKIN_LIGHT : HAIR);  // the back of the head
      h.Fill(3, 7, 2, 2, EYE);
      h.Set(2, 9, SKIN);  // nose
      h.Fill(3, 11, 2, 1, MOUTH);
      h.Fill(9, 8, 2, 3, SKIN_DARK);  // ear
      break;
    case View::Back:
      DrawHair(h, style, true);
      h.Fill(2, 7, 1, 3, SKIN_DARK);
      h.Fill(13, 7, 1, 3, SKIN_DARK);
      break;
  }
  h.Outline(OUTLINE);
  return h;
}

// Puts a 2 x 2 head layout into cells `cell`.. of a head row: the top-left,
// top-right, bottom-left and bottom-right quarters side by side; with
// `topOnly` only the two top quarters.
void PutHead(IndexedImage& img, int row, int cell, const Head16& h, bool topOnly = false) {
  const int y = row * 8;
  h.CopyTo(img, 0, 0, 8, 8, cell * 8, y);
  h.CopyTo(img, 8, 0, 8, 8, (cell + 1) * 8, y);
  if (topOnly) return;
  h.CopyTo(img, 0, 8, 8, 8, (cell + 2) * 8, y);
  h.CopyTo(img, 8, 8, 8, 8, (cell + 3) * 8, y);
}

// ---- bodies ----------------------------------------------------------------

// One standing body per style; the head is drawn apart, so only the neck shows.
Body DrawBody(int style) {
  Body b;
  b.Fill(10, 0, 4, 2, SKIN_DARK);  // neck
  switch (style) {
    case 0:  // gi with a belt
      b.Fill(6, 2, 12, 9, TEAM);
      b.Fill(11, 2, 2, 5, SKIN);
      b.Fill(6, 10, 12, 1, SECOND_DARK);
      b.Fill(3, 3, 3, 7, TEAM_LIGHT);
      b.Fill(18, 3, 3, 7, TEAM_LIGHT);
      break;
    case 1:  // boxer: bare chest, gloves
      b.Fill(7, 2, 10, 8, SKIN);
      b.Fill(8, 4, 3, 2, SKIN_DARK);
      b.Fill(13, 4, 3, 2, SKIN_DARK);
      b.Fill(2, 4, 4, 4, TEAM);
      b.Fill(18, 4, 4, 4, TEAM);
      b.Fill(7, 10, 10, 2, SECOND);
      break;
    case 2:  // kicker: vest and long legs
      b.Fill(7, 2, 10, 7, SECOND);
      b.Fill(8, 3, 8, 5, TEAM);
      b.Fill(4, 3, 3, 6, SKIN);
      b.Fill(17, 3, 3, 6, SKIN);
      break;
    case 3:  // wrestler: broad, with straps
      b.Fill(4, 2, 16, 9, SKIN);
      b.Fill(6, 2, 2, 9, TEAM);
      b.Fill(16, 2, 2, 9, TEAM);
      b.Fill(4, 9, 16, 3, TEAM_DARK);
      b.Fill(1, 3, 3, 7, SKIN_DARK);
      b.Fill(20, 3, 3, 7, SKIN_DARK);
      break;
    default:  // the special class: a long coat
      b.Fill(5, 2, 14, 14, TEAM_DARK);
      b.Fill(10, 2, 4, 10, SECOND);
      b.Fill(3, 3, 2, 8, TEAM_DARK);
      b.Fill(19, 3, 2, 8, TEAM_DARK);
      break;
  }
  // Legs and feet in the lower third.
  const int legGap = style == 2 ? 4 : 2;
  b.Fill(12 - legGap / 2 - 4, 12, 4, 10, style == 1 ? SECOND : TEAM_DARK);
  b.Fill(12 + legGap / 2, 12, 4, 10, style == 1 ? SECOND : TEAM_DARK);
  b.Fill(12 - legGap / 2 - 5, 21, 5, 2, SHOE);
  b.Fill(12 + legGap / 2, 21, 5, 2, SHOE);
  b.Outline(OUTLINE);
  return b;
}

void SetPalette(IndexedImage& img) { img.palette = TeamPalette(0); }

// ---- the face sheet ----------------------------------------------------------

// The face sheet is a system picture drawn in its own colours, so each skin
// set has its skin and hair ramps there, from index 128 on.
constexpr uint8_t FACE_RAMPS = 128;

int SkinSetRank(int32_t id) {
  for (size_t i = 0; i < SKIN_SETS.size(); ++i)
    if (SKIN_SETS[i].id == id) return static_cast<int>(i);
  return 0;
}

// A head's skin and hair indices moved to the ramps of skin set `rank`.
uint8_t FaceInk(uint8_t v, int rank) {
  const int base = FACE_RAMPS + rank * 2 * RAMP;
  if (v >= PAL_SKIN && v < PAL_SKIN + RAMP) return static_cast<uint8_t>(base + v - PAL_SKIN);
  if (v >= PAL_HAIR && v < PAL_HAIR + RAMP) return static_cast<uint8_t>(base + RAMP + v - PAL_HAIR);
  return v;
}

// A face is a head pressed to half its height: eight of its sixteen rows,
// kept around the eyes (at `eyeY`) and the mouth four rows lower.
struct Squashed {
  uint8_t px[8][16] = {};
};
Squashed Squash(const Head16& h, int eyeY, int rank) {
  const int rows[8] = {0, 2, eyeY - 3, eyeY - 1, eyeY, eyeY + 2, eyeY + 4, 14};
  Squashed s;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) s.px[y][x] = FaceInk(h.At(x, rows[y]), rank);
  return s;
}

// Columns x0.. of a pressed face into cell `cell` of face row `row`.
void PutFace(IndexedImage& img, int row, int cell, const Squashed& s, int x0, int width) {
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < width; ++x) img.Set(cell * 8 + x, row * 8 + y, s.px[y][x0 + x]);
}

// One 8-pixel column of a whole head, its top and bottom halves in two cells.
void PutTall(IndexedImage& img, int row, int topCell, int bottomCell, const Head16& h, int rank) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x)
      img.Set((y < 8 ? topCell : bottomCell) * 8 + x, row * 8 + y % 8, FaceInk(h.At(x + 4, y), rank));
}

// The 16 cells of a face row, the pieces of the head layouts 1 to 9: front
// faces calm (0-1), hurt (2-3), shouting (4-5), from the side (7-8) and
// smiling (13-14); halves turned away (6, 15); a whole head upright in two
// stacked cells, looking ahead (10 over 9) and up (11 over 12).
void FaceRow(IndexedImage& img, int row) {
  const FaceLook look = FaceLookOf(row);
  const int style = look.head % HEAD_COUNT, rank = SkinSetRank(look.skinId);
  const Head16 front = DrawHeadView(style, View::Front), up = DrawHeadView(style, View::Up);
  const Head16 side = DrawHeadView(style, View::Side), back = DrawHeadView(style, View::Back);
  PutFace(img, row, 0, Squash(front, 7, rank), 0, 16);
  PutFace(img, row, 2, Squash(DrawHeadView(style, View::Hurt), 7, rank), 0, 16);
  PutFace(img, row, 4, Squash(up, 6, rank), 0, 16);
  PutFace(img, row, 6, Squash(side, 7, rank), 8, 8);
  PutFace(img, row, 7, Squash(side, 7, rank), 0, 16);
  PutFace(img, row, 13, Squash(DrawHeadView(style, View::Down), 9, rank), 0, 16);
  PutFace(img, row, 15, Squash(back, 7, rank), 8, 8);
  PutTall(img, row, 10, 9, front, rank);
  PutTall(img, row, 11, 12, up, rank);
}

}  // namespace

FaceLook FaceLookOf(int row) {
  constexpr int STORY_FIRST = 19, STYLE4_FIRST = 23, ROSTER_AGAIN = 25;
  constexpr int ENTRIES = static_cast<int>(sizeof ROSTER / sizeof ROSTER[0]);
  static_assert(RosterFaceRow(ENTRIES - 1) == FACE_ROWS - 1, "every roster entry has its face row");
  if (row >= STORY_FIRST && row < STYLE4_FIRST) return {static_cast<uint8_t>(row == 22 ? 1 : 0), 0};
  if (row == STYLE4_FIRST) return {3, 0};
  if (row == STYLE4_FIRST + 1) return {3, 3};
  const int entry = row < STORY_FIRST ? row : row - (ROSTER_AGAIN - STORY_FIRST);
  if (entry < 0 || entry >= ENTRIES) return {0, 0};
  return {ROSTER[entry].head, ROSTER[entry].skinId};
}

void WriteFaceSheet(DataWriter& out) {
  IndexedImage img(128, FACE_ROWS * 8, COLOR_KEY);
  SetPalette(img);
  for (size_t i = 0; i < SKIN_SETS.size(); ++i) {
    const uint8_t base = static_cast<uint8_t>(FACE_RAMPS + i * 2 * RAMP);
    SetRamp(img, base, SKIN_SETS[i].skin);
    SetRamp(img, static_cast<uint8_t>(base + RAMP), SKIN_SETS[i].hair);
  }
  for (int row = 0; row < FACE_ROWS; ++row) FaceRow(img, row);
  out.Write("stage\\kickass.wav", EncodeBmp8(img));
}

void WriteHeadSheet(DataWriter& out) {
  IndexedImage img(HEAD_SHEET_WIDTH, 8 * HEAD_COUNT, COLOR_KEY);
  SetPalette(img);
  for (int head = 0; head < HEAD_COUNT; ++head) {
    PutHead(img, head, 0, DrawHeadView(head, View::Front));       // 0x80
    PutHead(img, head, 4, DrawHeadView(head, View::Down), true);  // 0x81, top half
    PutHead(img, head, 6, DrawHeadView(head, View::Back), true);  // 0x82, top half
    PutHead(img, head, 8, DrawHeadView(head, View::Side));        // 0x83
    PutHead(img, head, 12, DrawHeadView(head, View::Back));       // 0x84
    PutHead(img, head, 16, DrawHeadView(head, View::Up));         // 0x85
    PutHead(img, head, 20, DrawHeadView(head, View::Hurt));       // 0x87
    PutHead(img, head, 24, DrawHeadView(head, View::Up), true);   // 0x88, top half
    Head16 other = DrawHeadView(head, View::Side);                // 0x89: the other side
    other.MirrorX();
    PutHead(img, head, 26, other);
  }
  out.Write("Graphic\\Head.bmp", EncodeBmp8(img));
}

void WriteWindowIcon(DataWriter& out) {
  // The first head's face, each pixel doubled; the key colour around it is
  // the icon's transparent part (the head's own transparent index is the key).
  static_assert(COLOR_KEY == 0);
  IndexedImage img(ICON_SIZE, ICON_SIZE);
  SetPalette(img);
  const Head16 face = DrawHeadView(0, View::Front);
  constexpr int SCALE = ICON_SIZE / 16;
  for (int y = 0; y < ICON_SIZE; ++y)
    for (int x = 0; x < ICON_SIZE; ++x) img.Set(x, y, face.At(x / SCALE, y / SCALE));
  out.Write("Graphic\\Icon.bmp", EncodeBmp8(img));
}

void WriteCharSelBody(DataWriter& out) {
  IndexedImage img(BODY_CELL * BODY_STYLE_COUNT, BODY_CELL, COLOR_KEY);
  SetPalette(img);
  for (int style = 0; style < BODY_STYLE_COUNT; ++style)
    DrawBody(style).CopyTo(img, 0, 0, BODY_CELL, BODY_CELL, style * BODY_CELL, 0);
  out.Write("Graphic\\CharSelBody.bmp", EncodeBmp8(img));
}

}  // namespace mkdata
