// The tournament's closing files: the bout ranking's script "Demo\ZW_Result1.txt"
// with its board and the cheer girls' scenes for each place, the girls'
// uniforms "Graphic\CheerGirl_Palette01.bin" to "04", the awards' backdrop
// "Graphic\ZW_Result2.bmp", the final ranking's podium "Demo\ZW_Result3.txt"
// and the ending's fireworks "Demo\ZW_End.txt".
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "mkdata/BmpWriter.h"
#include "mkdata/CellAtlas.h"
#include "mkdata/CheerGirlData.h"
#include "mkdata/DataWriter.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/Generators.h"
#include "mkdata/PixelFont.h"
#include "mkdata/ScriptWriter.h"
#include "mkdata/SkinSets.h"
#include "mkdata/SpriteSets.h"

namespace mkdata {

namespace {

const char* const SHEET = "Demo\\ZW_Obj.bmp";
const char* const COMMON_SET[3] = {"stage\\hitwav01.wav", "Data\\TilePat00.dat", "Data\\CharGraphic00.dat"};

// Frames of the common set the podium's and the ending's figures play.
constexpr int STAND = 0, READY = 3, IDLE = 4, JUMP_UP = 5, JUMP_SQUAT = 6, VICTORY = 69, DANCE = 173;

// The cheer girls' own set: the poses of their scenes, each with her smiling
// (head kind 1) or cheering (2) face, in the first style's look; her team's
// uniform comes from the colour table the bout ranking fills.
const char* const GIRL_SET[3] = {"Graphic\\CheerGirl_Body.bmp", "Data\\CheerGirl_TP.dat", "Data\\CheerGirl_CG.dat"};
enum GirlFrame { G_STAND, G_READY, G_IDLE, G_SQUAT, G_JUMP, G_VICTORY, G_DANCE, G_CROUCH, G_DIZZY_1, G_DIZZY_2 };
constexpr uint8_t SMILE = 1, CHEER = 2;

void WriteCheerGirlSet(DataWriter& out) {
  const std::vector<FrameArt> art = {
      {P::Stand, 0, SMILE},   {P::Ready, 0, SMILE},    {P::Idle, 0, SMILE}, {P::JumpSquat, 0, CHEER},
      {P::JumpUp, 0, CHEER},  {P::Victory, 0, CHEER},  {P::Dance, 0, CHEER}, {P::Crouch, 0, SMILE},
      {P::Dizzy1, 0, SMILE},  {P::Dizzy2, 0, SMILE},
  };
  CellAtlas atlas(16);
  const SpriteSet set = BuildSpriteSet(atlas, art, {StyleLook(0)});
  out.Write(GIRL_SET[1], set.TilePatBytes());
  out.Write(GIRL_SET[2], set.CharGraphicBytes());
  IndexedImage sheet = atlas.Sheet(0);
  SetFighterPalette(sheet, {220, 50, 50}, {250, 250, 250}, SKIN_SETS[0].skin, SKIN_SETS[0].hair);
  out.Write(GIRL_SET[0], EncodeBmp8(sheet));
}

std::string N(int v) { return std::to_string(v); }

Rgb Mix(Rgb a, Rgb b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// The indices of the backdrops: a 32-band gradient and a few inks.
constexpr uint8_t BAND = 1, BANDS = 32;
enum Ink : uint8_t {
  WHITE = 40, BLACK, GOLD, GOLD_DARK, BOARD, BOARD_EDGE, GRASS, GRASS_DARK, TRACK, TRACK_LINE, RED, BLUE, YELLOW,
  GREEN, WOOD, WOOD_DARK, STAND_1, STAND_2, SILVER, BRONZE, PURPLE, STAR
};

IndexedImage Backdrop(Rgb top, Rgb bottom, int gradientHeight) {
  IndexedImage img(320, 240, BAND);
  for (int i = 0; i < BANDS; ++i) img.palette[BAND + i] = Mix(top, bottom, i / (BANDS - 1.0));
  img.palette[WHITE] = {250, 250, 250};
  img.palette[BLACK] = {0, 0, 0};
  img.palette[GOLD] = {250, 206, 60};
  img.palette[GOLD_DARK] = {150, 100, 20};
  img.palette[BOARD] = {28, 70, 48};
  img.palette[BOARD_EDGE] = {150, 100, 56};
  img.palette[GRASS] = {88, 160, 70};
  img.palette[GRASS_DARK] = {62, 128, 52};
  img.palette[TRACK] = {196, 104, 70};
  img.palette[TRACK_LINE] = {240, 230, 220};
  img.palette[RED] = {220, 50, 50};
  img.palette[BLUE] = {50, 90, 220};
  img.palette[YELLOW] = {240, 200, 40};
  img.palette[GREEN] = {60, 180, 80};
  img.palette[WOOD] = {200, 150, 90};
  img.palette[WOOD_DARK] = {130, 90, 50};
  img.palette[STAND_1] = {120, 120, 150};
  img.palette[STAND_2] = {90, 90, 120};
  img.palette[SILVER] = {200, 204, 216};
  img.palette[BRONZE] = {200, 120, 60};
  img.palette[PURPLE] = {70, 30, 110};
  img.palette[STAR] = {255, 250, 200};
  for (int y = 0; y < gradientHeight; ++y)
    img.FillRect(0, y, 320, 1, static_cast<uint8_t>(BAND + y * BANDS / gradientHeight));
  return img;
}

void Frame(IndexedImage& img, int x, int y, int w, int h, uint8_t ink, int thickness) {
  img.FillRect(x, y, w, thickness, ink);
  img.FillRect(x, y + h - thickness, w, thickness, ink);
  img.FillRect(x, y, thickness, h, ink);
  img.FillRect(x + w - thickness, y, thickness, h, ink);
}

// A string of pennants across the top, in the four teams' colours.
void Bunting(IndexedImage& img, int y, int sag) {
  const uint8_t colours[4] = {RED, BLUE, YELLOW, GREEN};
  for (int x = 0; x < 320; ++x) {
    const int cy = y + static_cast<int>(sag * std::sin(3.14159 * (x % 160) / 160.0));
    img.Set(x, cy, WHITE);
    if (x % 16 < 10) {
      const int k = x % 16;
      for (int d = 0; d < 9 - std::abs(k - 5) * 9 / 5; ++d) img.Set(x, cy + 1 + d, colours[(x / 16) % 4]);
    }
  }
}

void Star(IndexedImage& img, int cx, int cy, int r, uint8_t ink) {
  for (int d = -r; d <= r; ++d) {
    img.Set(cx + d, cy, ink);
    img.Set(cx, cy + d, ink);
  }
  for (int d = -r / 2; d <= r / 2; ++d) {
    img.Set(cx + d, cy + d, ink);
    img.Set(cx + d, cy - d, ink);
  }
}

// The sports ground of the bout ranking: the girl's stand at the left with
// her name plate, the results board with a rule under each of its lines.
IndexedImage BoutRankingPicture() {
  IndexedImage img = Backdrop({90, 160, 240}, {210, 232, 250}, 120);
  // The stands of the ground behind.
  for (int r = 0; r < 4; ++r) img.FillRect(0, 96 + r * 6, 320, 6, r % 2 ? STAND_2 : STAND_1);
  img.FillRect(0, 120, 320, 120, GRASS);
  for (int x = 0; x < 320; x += 40) img.FillRect(x, 120, 20, 120, GRASS_DARK);
  img.FillRect(0, 176, 320, 24, TRACK);
  for (int x = 0; x < 320; x += 4) img.Set(x, 187, TRACK_LINE);
  Bunting(img, 6, 10);
  // The stand: a platform whose front holds the name plate.
  img.FillRect(16, 140, 96, 4, WOOD);
  img.FillRect(20, 144, 88, 30, WOOD_DARK);
  Frame(img, 22, 142, 84, 20, GOLD, 2);
  for (int x = 20; x < 108; x += 8) img.FillRect(x, 164, 4, 10, x % 16 ? RED : WHITE);
  // The board on two posts.
  img.FillRect(160, 190, 6, 10, WOOD_DARK);
  img.FillRect(292, 190, 6, 10, WOOD_DARK);
  img.FillRect(140, 64, 178, 128, BOARD_EDGE);
  img.FillRect(144, 68, 170, 120, BOARD);
  DrawOutlinedText(img, "RESULT", 229 - BlockTextWidth("RESULT", 2) / 2, 70, GOLD, BLACK, 2);
  for (int l = 0; l < 4; ++l) img.FillRect(148, 88 + 24 * l + 19, 162, 1, GRASS_DARK);
  return img;
}

// The awards' hall: a curtain-red gradient, a gold-framed panel with a rule
// under each of the five awards' lines, and stars round the title.
IndexedImage AwardsPicture() {
  IndexedImage img = Backdrop({40, 10, 60}, {140, 30, 60}, 240);
  img.FillRect(16, 38, 288, 156, PURPLE);
  Frame(img, 16, 38, 288, 156, GOLD, 2);
  Frame(img, 20, 42, 280, 148, GOLD_DARK, 1);
  for (int a = 0; a < 5; ++a) img.FillRect(28, 52 + 28 * a + 24, 264, 1, GOLD_DARK);
  DrawOutlinedText(img, "AWARDS", 160 - BlockTextWidth("AWARDS", 3) / 2, 8, GOLD, GOLD_DARK, 3);
  const int stars[6][2] = {{40, 18}, {72, 10}, {100, 24}, {220, 24}, {248, 10}, {280, 18}};
  for (const auto& s : stars) Star(img, s[0], s[1], 4, STAR);
  return img;
}

// The podium under a morning sky, the champions' step in the middle.
IndexedImage PodiumPicture() {
  IndexedImage img = Backdrop({70, 140, 230}, {220, 236, 250}, 130);
  for (int r = 0; r < 5; ++r) img.FillRect(0, 100 + r * 6, 320, 6, r % 2 ? STAND_2 : STAND_1);
  img.FillRect(0, 130, 320, 110, GRASS);
  Bunting(img, 4, 12);
  struct Step {
    int x, top, place;
    uint8_t ink;
  };
  const Step steps[3] = {{128, 132, 1, GOLD}, {80, 148, 2, SILVER}, {176, 156, 3, BRONZE}};
  for (const Step& s : steps) {
    img.FillRect(s.x, s.top, 64, 190 - s.top, s.ink);
    Frame(img, s.x, s.top, 64, 190 - s.top, BLACK, 1);
    const std::string digit = N(s.place);
    DrawOutlinedText(img, digit.c_str(), s.x + 32 - BlockTextWidth(digit.c_str(), 3) / 2, s.top + 6, WHITE, BLACK, 3);
  }
  img.FillRect(0, 190, 320, 50, GRASS_DARK);
  return img;
}

// A night sky over the town for the ending, with its closing words.
IndexedImage EndingPicture() {
  IndexedImage img = Backdrop({4, 6, 26}, {50, 40, 110}, 200);
  for (int i = 0; i < 70; ++i) img.Set((i * 97 + 13) % 320, (i * 53 + 7) % 150, STAR);
  int x = 0;
  for (int k = 0; x < 320; ++k) {
    const int w = 22 + (k * 37) % 30, h = 24 + (k * 53) % 50;
    img.FillRect(x, 200 - h, w - 2, h, STAND_2);
    for (int wy = 200 - h + 6; wy < 192; wy += 10)
      for (int wx = x + 4; wx < x + w - 8; wx += 8)
        if ((wx * 7 + wy * 3 + k) % 5 < 2) img.FillRect(wx, wy, 4, 5, YELLOW);
    x += w;
  }
  img.FillRect(0, 200, 320, 40, BLACK);
  DrawOutlinedText(img, "THANK YOU", 160 - BlockTextWidth("THANK YOU", 3) / 2, 150, GOLD, BLACK, 3);
  DrawOutlinedText(img, "FOR PLAYING", 160 - BlockTextWidth("FOR PLAYING", 2) / 2, 212, WHITE, PURPLE, 2);
  return img;
}

// ---- the sprites: confetti and fireworks ------------------------------------------------------

struct Sprites {
  int confetti;  // four colours, two turns each
  int burst;     // a firework opening in four frames
};

Sprites MakeSheet(SpriteSheet& sheet) {
  Sprites s;
  const Rgb colours[4] = {{230, 60, 60}, {60, 110, 230}, {250, 210, 50}, {70, 190, 90}};
  s.confetti = sheet.Add(4, 4, 8, true, [colours](int i, SpriteSheet::Painter& p) {
    const Rgb c = colours[i / 2];
    if (i % 2 == 0) p.Rect(0, 1, 4, 2, c);
    else p.Rect(1, 0, 2, 4, c);
  });
  s.burst = sheet.Add(32, 32, 4, true, [](int i, SpriteSheet::Painter& p) {
    const Rgb c = i < 2 ? Rgb{255, 240, 150} : Rgb{255, 120, 190};
    const double r = 3 + i * 4;
    for (int k = 0; k < 12; ++k) {
      const double a = k * 3.14159 / 6;
      for (double d = r * 0.5; d <= r; d += 1) p.Set(16 + static_cast<int>(d * std::cos(a)), 16 + static_cast<int>(d * std::sin(a)), c);
    }
    if (i == 0) p.Disc(16, 16, 2, {255, 255, 255});
  });
  return s;
}

// Confetti falling over the whole screen from `count` objects, each its own
// colour, column and start.
void Confetti(ScriptWriter& w, const Sprites& sprites, int count, int top) {
  constexpr int FALL = 240, TURN = 6;
  for (int k = 0; k < count; ++k) {
    const int colour = k % 4;
    const std::string label = "*piece" + N(k);
    w.Label(label);
    w.Command("1 -1 " + N(1 + (k * 37) % FALL));
    w.Label(label + "t");
    w.Command("13 " + N(8 + (k * 53) % 304) + " " + N(top) + " 0 0");
    w.Command("30 0 0 1 " + N(top + 250 + (k * 29) % 60) + " 0 0 " + N(FALL) + " 0");
    w.Command("11 " + label + "f " + N(FALL / (2 * TURN)) + " 0");
    w.Command("17 " + label + "t");
    w.Label(label + "f");
    w.Command("1 " + N(sprites.confetti + 2 * colour) + " " + N(TURN));
    w.Command("1 " + N(sprites.confetti + 2 * colour + 1) + " " + N(TURN));
    w.Command("255");
    w.Put(3, 0, top, 0, label);
  }
}

bool Finish(DataWriter& out, const ScriptWriter& w, const std::string& path) {
  std::string text, error;
  if (!w.Text(text, error)) {
    out.ReportFailure(path + ": " + error);
    return false;
  }
  return out.WriteText(path, text);
}

// The bout ranking: object 0 is the cheer girl on her stand, hidden until
// the scene sends her to the scene of her team's place.
void BoutRankingScript(DataWriter& out, const Sprites& sprites, const SpriteSheet& sheet) {
  ScriptWriter w;
  w.Pictures(SHEET, sheet);
  w.Init("LoadBackBmp Demo\\ZW_Result1.bmp");
  // Drawn through colour table 0, which the scene fills with her team's
  // uniform, with the girls' faces as the heads.
  w.Init(std::string("LoadCharGraphic 0 ") + GIRL_SET[0] + " " + GIRL_SET[1] + " " + GIRL_SET[2] +
         " 1 0 Graphic\\CheerGirl_Face.bmp");
  const int x = 64, y = 140;
  auto at = [&](int dy) { return "13 " + N(x) + " " + N(y - dy) + " 0 0"; };
  w.Label("*start");
  w.Command("21 1");
  w.Command("1 -1 0");
  // 1st: she jumps for joy, cheers and dances.
  w.Label("*1st");
  w.Command("21 1");
  w.Label("*1stLoop");
  w.Command(at(0));
  w.Command("1 " + N(G_SQUAT) + " 5");
  for (int dy : {8, 14, 16, 14, 8}) {
    w.Command(at(dy));
    w.Command("1 " + N(G_JUMP) + " 3");
  }
  w.Command(at(0));
  w.Command("1 " + N(G_SQUAT) + " 4");
  w.Command("1 " + N(G_VICTORY) + " 24");
  w.Command("1 " + N(G_DANCE) + " 12");
  w.Command("1 " + N(G_VICTORY) + " 12");
  w.Command("17 *1stLoop");
  // Her own 1st: two jumps, each higher, and a long cheer.
  w.Label("*Mika1st");
  w.Command("21 1");
  w.Label("*MikaLoop");
  for (int jump : {12, 24}) {
    w.Command(at(0));
    w.Command("1 " + N(G_SQUAT) + " 4");
    for (int k = 1; k <= 4; ++k) {
      w.Command(at(jump * (k <= 2 ? k : 5 - k) / 2));
      w.Command("1 " + N(G_JUMP) + " 3");
    }
  }
  w.Command(at(0));
  w.Command("1 " + N(G_VICTORY) + " 30");
  w.Command("1 " + N(G_DANCE) + " 10");
  w.Command("17 *MikaLoop");
  // 2nd: she waves and dances; 3rd: she rocks on her feet; last: she sinks
  // down and sways, dazed.
  struct PlaceScene {
    const char* label;
    std::vector<std::pair<int, int>> once, loop;  // frames and their waits
  };
  const PlaceScene places[] = {
      {"*2nd", {}, {{G_VICTORY, 20}, {G_STAND, 10}, {G_DANCE, 16}, {G_STAND, 10}}},
      {"*3rd", {}, {{G_READY, 20}, {G_IDLE, 20}}},
      {"*Biri", {{G_CROUCH, 40}}, {{G_DIZZY_1, 16}, {G_DIZZY_2, 16}}},
  };
  for (const PlaceScene& p : places) {
    w.Label(p.label);
    w.Command("21 1");
    w.Command(at(0));
    for (const auto& [pattern, wait] : p.once) w.Command("1 " + N(pattern) + " " + N(wait));
    const std::string loop = std::string(p.label) + "Loop";
    w.Label(loop);
    for (const auto& [pattern, wait] : p.loop) w.Command("1 " + N(pattern) + " " + N(wait));
    w.Command("17 " + loop);
  }
  w.Put(3, x, y, 0, "*start", 0, 0, 0, 0);
  Confetti(w, sprites, 10, -8);
  Finish(out, w, "Demo\\ZW_Result1.txt");
}

// The final ranking: objects 0 and 1 the fireworks over the podium, 2 to 5
// the teams' figures, hidden until the scene names their team and sends
// each to its step.
void FinalRankingScript(DataWriter& out, const Sprites& sprites, const SpriteSheet& sheet) {
  ScriptWriter w;
  w.Pictures(SHEET, sheet);
  w.Init("LoadBackBmp Demo\\ZW_Result3.bmp");
  w.LoadCharGraphic(0, COMMON_SET[0], COMMON_SET[1], COMMON_SET[2], 0);
  for (int k = 0; k < 2; ++k) {
    const std::string label = "*burst" + N(k);
    w.Label(label);
    w.Command("1 -1 " + N(40 + 50 * k));
    for (int f = 0; f < 4; ++f) w.Command("1 " + N(sprites.burst + f) + " 6");
    w.Command("1 -1 " + N(90 + 30 * k));
    w.Command("17 " + label);
    w.Put(3, 40 + 208 * k, 30 + 20 * k, 0, label);
  }
  w.Label("*waiting");
  w.Command("21 1");
  w.Command("1 -1 0");
  struct Step {
    const char* label;
    int x, top;
    int frames[2];
  };
  const Step steps[3] = {
      {"*1st", 160, 132, {VICTORY, DANCE}}, {"*2nd", 112, 148, {VICTORY, STAND}}, {"*3rd", 208, 156, {READY, IDLE}}};
  for (const Step& s : steps) {
    // From above the step, landing on it.
    w.Label(s.label);
    w.Command("21 1");
    w.Command("13 " + N(s.x) + " " + N(s.top - 24) + " 0 0");
    w.Command("1 " + N(JUMP_UP) + " 4");
    w.Command("13 " + N(s.x) + " " + N(s.top - 10) + " 0 0");
    w.Command("1 " + N(JUMP_UP) + " 4");
    w.Command("13 " + N(s.x) + " " + N(s.top) + " 0 0");
    w.Command("1 " + N(JUMP_SQUAT) + " 6");
    const std::string loop = std::string(s.label) + "Loop";
    w.Label(loop);
    w.Command("1 " + N(s.frames[0]) + " 24");
    w.Command("1 " + N(s.frames[1]) + " 16");
    w.Command("17 " + loop);
  }
  for (int k = 0; k < 4; ++k) w.Put(3, 160, 132, 0, "*waiting");
  Confetti(w, sprites, 16, -8);
  Finish(out, w, "Demo\\ZW_Result3.txt");
}

// The ending: fireworks over the town and two cheer girls cheering, until
// player 1 presses A.
void EndingScript(DataWriter& out, const Sprites& sprites, const SpriteSheet& sheet) {
  ScriptWriter w;
  w.Pictures(SHEET, sheet);
  w.Init("LoadBackBmp Demo\\ZW_End.bmp");
  w.Init(std::string("LoadCharGraphic 0 ") + GIRL_SET[0] + " " + GIRL_SET[1] + " " + GIRL_SET[2] +
         " 1 0 Graphic\\CheerGirl_Face.bmp");
  for (int k = 0; k < 6; ++k) {
    const std::string label = "*burst" + N(k);
    w.Label(label);
    w.Command("1 -1 " + N(10 + 37 * k));
    w.Label(label + "Loop");
    w.Command("13 " + N(24 + (k * 113) % 260) + " " + N(16 + (k * 41) % 90) + " 0 0");
    for (int f = 0; f < 4; ++f) w.Command("1 " + N(sprites.burst + f) + " 7");
    w.Command("1 -1 " + N(60 + 23 * k));
    w.Command("17 " + label + "Loop");
    w.Put(3, 0, 0, 0, label);
  }
  for (int k = 0; k < 2; ++k) {
    const std::string label = "*fan" + N(k);
    w.Label(label);
    w.Command("21 1");
    w.Command("38 " + N(k));
    w.Label(label + "Loop");
    w.Command("1 " + N(G_VICTORY) + " " + N(30 + 6 * k));
    w.Command("1 " + N(G_DANCE) + " 14");
    w.Command("17 " + label + "Loop");
    w.Put(3, 56 + 208 * k, 198, 0, label);
  }
  Finish(out, w, "Demo\\ZW_End.txt");
}

// A girl's uniform: the team's pom-pom colour on the shirt, white skirt, in
// the first skin set.
const Rgb UNIFORMS[4][2] = {
    {{220, 50, 50}, {250, 250, 250}}, {{50, 90, 220}, {250, 250, 250}}, {{240, 200, 40}, {60, 60, 80}}, {{60, 180, 80}, {250, 250, 250}}};

void WriteCheerGirlPalettes(DataWriter& out) {
  for (int t = 0; t < 4; ++t) {
    IndexedImage scratch(1, 1);
    SetFighterPalette(scratch, UNIFORMS[t][0], UNIFORMS[t][1], SKIN_SETS[0].skin, SKIN_SETS[0].hair);
    std::vector<uint8_t> bytes;
    for (const Rgb& c : scratch.palette) {
      bytes.push_back(c.b);
      bytes.push_back(c.g);
      bytes.push_back(c.r);
    }
    char path[48];
    std::snprintf(path, sizeof path, "Graphic\\CheerGirl_Palette%02d.bin", t + 1);
    out.Write(path, bytes);
  }
}

}  // namespace

void WriteBoutRankingScript(DataWriter& out) {
  WriteCheerGirlSet(out);
  SpriteSheet sheet(128);
  const Sprites sprites = MakeSheet(sheet);
  out.Write(SHEET, sheet.Bmp());
  out.Write("Demo\\ZW_Result1.bmp", EncodeBmp8(BoutRankingPicture()));
  BoutRankingScript(out, sprites, sheet);
}

void WriteTournamentResults(DataWriter& out) {
  SpriteSheet sheet(128);
  const Sprites sprites = MakeSheet(sheet);
  WriteCheerGirlPalettes(out);
  out.Write("Graphic\\ZW_Result2.bmp", EncodeBmp8(AwardsPicture()));
  out.Write("Demo\\ZW_Result3.bmp", EncodeBmp8(PodiumPicture()));
  out.Write("Demo\\ZW_End.bmp", EncodeBmp8(EndingPicture()));
  FinalRankingScript(out, sprites, sheet);
  EndingScript(out, sprites, sheet);
}

}  // namespace mkdata
