// The tournament's own files: the preset teams of "zw_team.txt", the cheer
// girls' faces "Graphic\CheerGirl_Face.bmp" and the select sheet
// "Graphic\CheerGirl_Select.bmp" with its frame, taken marks and the pom-poms
// each team's girl waves.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "mkdata/BmpWriter.h"
#include "mkdata/CheerGirlData.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"

namespace mkdata {

namespace {

constexpr uint8_t INK_DARK = PAL_OUTLINE;
constexpr uint8_t INK_SKIN = 64;   // 64-71
constexpr uint8_t INK_RED = 72;    // 72-79
constexpr uint8_t INK_GOLD = 80;   // 80-87
constexpr uint8_t INK_HAIR = 96;   // 96-143: a ramp of eight per girl
constexpr uint8_t INK_POM = 160;   // 160-191: a ramp of eight per team
constexpr int FACE_W = 32, FACE_H = 16;
constexpr int EXPRESSIONS = 2;  // head kind 1 smiling, 2 cheering

const Rgb HAIR[6] = {{240, 150, 40}, {60, 40, 30}, {250, 220, 120}, {120, 40, 140}, {40, 60, 150}, {200, 60, 90}};
const Rgb POMS[4] = {{220, 50, 50}, {50, 90, 220}, {240, 200, 40}, {60, 180, 80}};

IndexedImage Sheet(int w, int h) {
  IndexedImage img(w, h, PAL_KEY);
  SetFighterPalette(img, Rgb{200, 60, 50}, Rgb{50, 50, 70}, Rgb{236, 188, 150}, Rgb{60, 40, 30});
  SetRamp(img, INK_SKIN, Rgb{240, 196, 160});
  SetRamp(img, INK_RED, Rgb{210, 50, 60});
  SetRamp(img, INK_GOLD, Rgb{230, 180, 40});
  for (int i = 0; i < 6; ++i) SetRamp(img, static_cast<uint8_t>(INK_HAIR + 8 * i), HAIR[i]);
  for (int i = 0; i < 4; ++i) SetRamp(img, static_cast<uint8_t>(INK_POM + 8 * i), POMS[i]);
  return img;
}

void Ellipse(IndexedImage& img, int cx, int cy, int rx, int ry, uint8_t ink) {
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const double dx = (x - cx) / (rx + 0.5), dy = (y - cy) / (ry + 0.5);
      if (dx * dx + dy * dy <= 1.0) img.Set(x, y, ink);
    }
}

// A girl's face in a 32 x 16 cell: hair with two tails in her colour, the
// face, and her expression.
void Face(IndexedImage& img, int x0, int y0, int girl, int expression) {
  const uint8_t hair = static_cast<uint8_t>(INK_HAIR + 8 * girl);
  Ellipse(img, x0 + 6, y0 + 9, 3, 5, hair + 3);   // the tails
  Ellipse(img, x0 + 25, y0 + 9, 3, 5, hair + 3);
  Ellipse(img, x0 + 16, y0 + 8, 8, 7, hair + 4);  // the hair round the head
  Ellipse(img, x0 + 16, y0 + 10, 6, 5, INK_SKIN + 4);
  img.FillRect(x0 + 10, y0 + 3, 12, 3, hair + 5);  // the fringe
  img.Set(x0 + 8, y0 + 4, INK_RED + 4);            // her ribbons
  img.Set(x0 + 23, y0 + 4, INK_RED + 4);
  if (expression == 0) {
    img.FillRect(x0 + 13, y0 + 9, 1, 2, INK_DARK);
    img.FillRect(x0 + 18, y0 + 9, 1, 2, INK_DARK);
    img.FillRect(x0 + 14, y0 + 13, 4, 1, INK_RED + 2);
  } else {  // eyes shut with joy, mouth open
    img.FillRect(x0 + 12, y0 + 9, 3, 1, INK_DARK);
    img.FillRect(x0 + 17, y0 + 9, 3, 1, INK_DARK);
    img.FillRect(x0 + 14, y0 + 12, 4, 2, INK_RED + 1);
  }
}

void CheerFaces(DataWriter& out) {
  const int girls = static_cast<int>(std::size(CHEER_GIRLS));
  int rows = 0;
  for (const CheerGirlRecord& g : CHEER_GIRLS) rows = std::max<int>(rows, g.faceRow + 1);
  IndexedImage img = Sheet(FACE_W * EXPRESSIONS, FACE_H * rows);
  for (int i = 0; i < girls; ++i)
    for (int e = 0; e < EXPRESSIONS; ++e) Face(img, FACE_W * e, FACE_H * CHEER_GIRLS[i].faceRow, i % 6, e);
  out.Write("Graphic\\CheerGirl_Face.bmp", EncodeBmp8(img));
}

void Cross(IndexedImage& img, int x0, int y0, int size) {
  Ellipse(img, x0 + size / 2, y0 + size / 2, size / 2 - 1, size / 2 - 1, INK_RED + 4);
  Ellipse(img, x0 + size / 2, y0 + size / 2, size / 2 - 3, size / 2 - 3, PAL_KEY);
  for (int i = 2; i < size - 2; ++i) {
    img.Set(x0 + i, y0 + i, INK_RED + 4);
    img.Set(x0 + i + 1, y0 + i, INK_RED + 4);
  }
}

// 80 x 48: the 16 x 24 frame, the small and large taken marks, and above them
// the pom-poms of teams 0 to 3 from x = 16.
void CheerSelect(DataWriter& out) {
  IndexedImage img = Sheet(80, 48);
  img.FillRect(0, 0, 16, 24, INK_GOLD + 5);
  img.FillRect(2, 2, 12, 20, PAL_KEY);
  Cross(img, 0, 24, 16);
  Cross(img, 16, 24, 24);
  for (int t = 0; t < 4; ++t) {
    const int x0 = 16 * t + 16;
    const uint8_t pom = static_cast<uint8_t>(INK_POM + 8 * t);
    Ellipse(img, x0 + 5, 0 + 6, 4, 4, pom + 4);
    Ellipse(img, x0 + 11, 0 + 9, 4, 4, pom + 5);
    for (int k = 0; k < 6; ++k) img.Set(x0 + 3 + 2 * k, 0 + 3 + (k * 5) % 9, pom + 7);  // the tinsel's shine
  }
  out.Write("Graphic\\CheerGirl_Select.bmp", EncodeBmp8(img));
}

// Preset teams over the default roster: four teams with no member in common,
// then teams that share members, name a character or girl nobody has, or
// take no colour. The names leave off "チーム": the final ranking adds it.
struct PresetRow {
  int colour;  // from 1; 0 none
  const char* girl;
  const char* name;
  const char* members[6];
};

const PresetRow PRESETS[] = {
    {1, "ミカ", "ほのお", {"たけし", "ケンジ", "ひろみ", "ゴロウ", "さくら", "ダイスケ"}},
    {2, "ユイ", "うみ", {"みどり", "ジロウ", "あきら", "ユウキ", "まこと", "リョウ"}},
    {3, "アンナ", "もり", {"かおる", "テツヤ", "しのぶ", "ガンテツ", "はやと", "ミサキ"}},
    {4, "サキ", "そら", {"げんた", "トオル", "あゆみ", "バンジョウ", "ゆうた", "コウジ"}},
    {5, "ハルカ", "ほし", {"まさる", "ヒカル", "つよし", "サトミ", "わたる", "キョウコ"}},
    {6, "レイナ", "かぜ", {"だいち", "ムサシ", "こたろう", "たけし", "ひろみ", "さくら"}},
    {0, "ミカ", "いろなし", {"ケンジ", "ジロウ", "テツヤ", "トオル", "ヒカル", "ムサシ"}},
    {7, "だれか", "なぞ", {"ゴロウ", "ユウキ", "ガンテツ", "コウジ", "ななしさん", "だいち"}},
};

// Preset teams over the default roster: four teams with no member in common,
// then teams that share members, name a character or girl nobody has, or
// take no colour.
void PresetTeams(DataWriter& out) {
  SjisText text;
  text.Line("/ Preset teams of the tournament.");
  text.Line("/ colour (1 up, 0 none), cheer girl, team name, six members");
  text.Line("#START");
  for (const PresetRow& row : PRESETS) {
    std::string line = std::to_string(row.colour) + " " + row.girl + " " + row.name;
    for (const char* m : row.members) line += std::string(" ") + m;
    text.Line(line);
  }
  text.Line("#END");
  out.WriteText("zw_team.txt", text.Str());
}

}  // namespace

void WriteTournamentData(DataWriter& out) {
  CheerFaces(out);
  CheerSelect(out);
  PresetTeams(out);
}

}  // namespace mkdata
