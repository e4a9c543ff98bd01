// The battle's small pictures: the damage digits, the effect sheet (sparkles,
// the glow, the throw dust, the star and its ring, water drops and the words
// of the item banners) and the 22 floor items, each a food, a drink or a
// charm a player tells apart at a glance. Palette index 0 is transparent.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "mkdata/BmpWriter.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/Generators.h"
#include "mkdata/PixelFont.h"

namespace mkdata {

namespace {


constexpr uint8_t INK = PAL_OUTLINE;
constexpr uint8_t WHITE = PAL_GREY + 7;
constexpr uint8_t GOLD = 80, RED = 88, GREEN = 96, CYAN = 104, BLUE = 112, PURPLE = 120, ORANGE = 128,
                  BROWN = 136, PINK = 144, STEEL = 152, CREAM = 160, RICE = 168;

IndexedImage Picture(int w, int h) {
  IndexedImage img(w, h);
  SetFighterPalette(img, Rgb{200, 60, 50}, Rgb{50, 50, 70}, Rgb{236, 188, 150}, Rgb{60, 40, 30});
  img.palette[INK] = Rgb{22, 18, 30};
  SetRamp(img, GOLD, Rgb{240, 190, 30});
  SetRamp(img, RED, Rgb{220, 40, 40});
  SetRamp(img, GREEN, Rgb{50, 190, 60});
  SetRamp(img, CYAN, Rgb{60, 200, 235});
  SetRamp(img, BLUE, Rgb{50, 90, 220});
  SetRamp(img, PURPLE, Rgb{150, 60, 200});
  SetRamp(img, ORANGE, Rgb{245, 130, 30});
  SetRamp(img, BROWN, Rgb{150, 90, 45});
  SetRamp(img, PINK, Rgb{245, 120, 170});
  SetRamp(img, STEEL, Rgb{150, 160, 180});
  SetRamp(img, CREAM, Rgb{240, 215, 160});
  SetRamp(img, RICE, Rgb{235, 235, 230});
  return img;
}

uint8_t Shade(uint8_t ramp, int s) { return static_cast<uint8_t>(ramp + std::clamp(s, 0, 7)); }

// A ball lit from the top left, with an outline: shade by distance from the light.
void Ball(IndexedImage& img, double cx, double cy, double rx, double ry, uint8_t ramp, bool outline = true) {
  const double lx = cx - rx * 0.35, ly = cy - ry * 0.4;
  for (int y = static_cast<int>(cy - ry - 2); y <= cy + ry + 2; ++y)
    for (int x = static_cast<int>(cx - rx - 2); x <= cx + rx + 2; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double d = std::hypot((px - cx) / rx, (py - cy) / ry);
      if (d <= 1.0) {
        const double l = std::hypot((px - lx) / rx, (py - ly) / ry);
        img.Set(x, y, Shade(ramp, static_cast<int>(7.5 - l * 4.5)));
      } else if (outline && d <= 1.0 + 1.2 / std::min(rx, ry)) {
        if (img.At(std::clamp(x, 0, img.Width() - 1), std::clamp(y, 0, img.Height() - 1)) == 0) img.Set(x, y, INK);
      }
    }
}

void Box(IndexedImage& img, int x, int y, int w, int h, uint8_t ramp, int shade) {
  img.FillRect(x - 1, y - 1, w + 2, h + 2, INK);
  img.FillRect(x, y, w, h, Shade(ramp, shade));
  img.FillRect(x, y, w, 1, Shade(ramp, shade + 2));
  img.FillRect(x, y, 1, h, Shade(ramp, shade + 1));
}

// From text rows: '.' nothing, '#' ink, '0'-'7' a shade of the ramp, 'w' white.
void Sprite(IndexedImage& img, int x0, int y0, std::initializer_list<const char*> rows, uint8_t ramp) {
  int y = y0;
  for (const char* row : rows) {
    for (int i = 0; row[i]; ++i) {
      const char c = row[i];
      if (c == '#') img.Set(x0 + i, y, INK);
      else if (c == 'w') img.Set(x0 + i, y, WHITE);
      else if (c >= '0' && c <= '7') img.Set(x0 + i, y, Shade(ramp, c - '0'));
    }
    ++y;
  }
}

// ---- the damage digits --------------------------------------------------------------

void DamageFont(DataWriter& out) {
  IndexedImage img = Picture(80, 8);
  for (int d = 0; d < 10; ++d) {
    const char text[2] = {static_cast<char>('0' + d), 0};
    // A dark rim left, right and below, so the digit reads over any floor.
    static const int RIM[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& o : RIM) DrawBlockText(img, text, d * 8 + 1 + o[0], o[1], INK);
    DrawBlockText(img, text, d * 8 + 1, 0, Shade(GOLD, 6));
    // The lower half a warmer shade, like a hot number.
    for (int y = 4; y < 7; ++y)
      for (int x = d * 8; x < d * 8 + 8; ++x)
        if (img.At(x, y) == Shade(GOLD, 6)) img.Set(x, y, Shade(ORANGE, 5));
  }
  out.Write("Graphic\\DamageFont.bmp", EncodeBmp8(img));
}

// ---- the effect sheet ---------------------------------------------------------------

// A star around (cx, cy): four long points on the axes and four short ones
// between, brightest at the centre.
void StarShape(IndexedImage& img, int x0, int y0, int w, int h, double cx, double cy, double rOut, double rIn,
               uint8_t ramp) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      const double main = std::pow(std::fabs(std::cos(2 * a)), 6.0);
      const double minor = std::pow(std::fabs(std::sin(2 * a)), 8.0) * 0.45;
      const double reach = rIn + (rOut - rIn) * std::max(main, minor);
      if (r > reach) continue;
      const double t = r / reach;
      img.Set(x0 + x, y0 + y, t < 0.3 ? WHITE : Shade(ramp, static_cast<int>(7.5 - t * 5)));
    }
}

void Sparkles(IndexedImage& img) {
  // 0-2: a twinkle that opens and thins out.
  Sprite(img, 0, 0, {"........", "........", "...3....", "..3w3...", "...3....", "........", "........", "........"},
         GOLD);
  Sprite(img, 8, 0, {"...4....", "...5....", ".5.6.5..", "456w654.", ".5.6.5..", "...5....", "...4....", "........"},
         GOLD);
  Sprite(img, 16, 0, {"3..5..3.", ".4.6.4..", "..4.4...", "56...65.", "..4.4...", ".4.6.4..", "3..5..3.", "........"},
         GOLD);
  // 3: the glow and the star's centre: a hot ball of light.
  Sprite(img, 24, 0, {"..3443..", ".456654.", "3567765.", "467ww764", "467ww764", "3567765.", ".456654.", "..3443.."},
         GOLD);
  // 4-6: the dust of a throw's landing, spreading and thinning.
  Ball(img, 32 + 4, 5, 2.2, 1.8, STEEL);
  Ball(img, 40 + 2.5, 5, 2, 1.8, STEEL);
  Ball(img, 40 + 5.5, 4.5, 2.2, 2, STEEL);
  Sprite(img, 48, 0, {"........", ".3....3.", "343..343", ".3....3.", "....3...", "...343..", "....3...", "........"},
         STEEL);
  // 7: a quarter of the small star, its centre at the cell's lower right.
  StarShape(img, 56, 0, 8, 8, 8, 8, 8, 2.2, GOLD);
  // 8, 9: quarters of the large star, the second the brighter, wider burst.
  StarShape(img, 0, 16, 16, 16, 16, 16, 15, 4, GOLD);
  StarShape(img, 16, 16, 16, 16, 16, 16, 16, 6, ORANGE);
  for (int i = 0; i < 16; ++i) img.Set(16 + i, 16 + 15, i > 9 ? WHITE : img.At(16 + i, 16 + 15));
  // 10-12: pieces of the closing ring: across, upright and slanting towards
  // the centre (down to the right).
  Sprite(img, 0, 32, {"........", "........", "........", "34567ww7", "34567ww7", "........", "........", "........"},
         CYAN);
  Sprite(img, 8, 32, {"...34...", "...45...", "...56...", "...67...", "...7w...", "...ww...", "...w7...", "........"},
         CYAN);
  Sprite(img, 16, 32, {"3.......", "44......", ".55.....", "..66....", "...7w...", "....ww..", ".....w7.", "......7."},
         CYAN);
  // 13, 14: water drops, small and large.
  Sprite(img, 0, 40, {"........", "........", "...5....", "..565...", "..6w6...", "..555...", "...4....", "........"},
         CYAN);
  Sprite(img, 8, 40, {"...4....", "..454...", "..565...", ".56w65..", ".56w65..", ".56665..", "..444...", "........"},
         BLUE);
}

// The banner words: a narrow 4 x 7 capital font, 5 pixels a letter, so
// that five letters fit the 24 pixels between two words.
struct NarrowGlyph {
  char c;
  const char* rows[7];
};
constexpr NarrowGlyph NARROW[] = {
    {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
    {'C', {".###", "#...", "#...", "#...", "#...", "#...", ".###"}},
    {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
    {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
    {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
    {'H', {"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
    {'I', {"###.", ".#..", ".#..", ".#..", ".#..", ".#..", "###."}},
    {'J', {"..##", "...#", "...#", "...#", "...#", "#..#", ".##."}},
    {'K', {"#..#", "#.#.", "##..", "#...", "##..", "#.#.", "#..#"}},
    {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####"}},
    {'M', {"#..#", "####", "####", "#..#", "#..#", "#..#", "#..#"}},
    {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"}},
    {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."}},
    {'R', {"###.", "#..#", "#..#", "###.", "##..", "#.#.", "#..#"}},
    {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###."}},
    {'T', {"####", ".#..", ".#..", ".#..", ".#..", ".#..", ".#.."}},
    {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
    {'W', {"#..#", "#..#", "#..#", "#..#", "####", "####", "#..#"}},
    {'!', {".#..", ".#..", ".#..", ".#..", ".#..", "....", ".#.."}},
};

// Draws a word with a one-pixel shadow below and to the right; returns its width.
int NarrowWord(IndexedImage& img, const char* word, int x, int y, uint8_t top, uint8_t bottom) {
  int cx = x;
  for (const char* p = word; *p; ++p, cx += 5) {
    const NarrowGlyph* g = nullptr;
    for (const NarrowGlyph& n : NARROW)
      if (n.c == *p) g = &n;
    if (!g) continue;
    for (int r = 0; r < 7; ++r)
      for (int i = 0; i < 4; ++i)
        if (g->rows[r][i] == '#') {
          img.Set(cx + i + 1, y + r + 1, INK);
          if (img.At(cx + i + 1, y + r) == 0) img.Set(cx + i + 1, y + r, INK);
        }
    for (int r = 0; r < 7; ++r)
      for (int i = 0; i < 4; ++i)
        if (g->rows[r][i] == '#') img.Set(cx + i, y + r, r < 3 ? top : bottom);
  }
  return cx - x;
}

void BannerWords(IndexedImage& img) {
  // Glyphs 0 to 12 in the order the banners name them.
  struct Word {
    const char* text;
    uint8_t ramp;
  };
  const Word words[13] = {
      {"UP", GREEN},     {"DOWN", RED},    {"PUNCH", ORANGE}, {"KICK", ORANGE}, {"THROW", ORANGE},
      {"DEF", BLUE},     {"SPEED", CYAN},  {"LIFE", PINK},    {"SHIELD", GOLD}, {"WEAPON", STEEL},
      {"ALL", GOLD},     {"ATK", ORANGE},  {"JUMP", GREEN},
  };
  for (int g = 0; g < 13; ++g) {
    // "UP" and "DOWN" follow a word that may fill its 24 pixels: they keep
    // two pixels clear on their left, and carry an arrow after them.
    const int x = g * 32 + (g <= 1 ? 2 : 0);
    const int w = NarrowWord(img, words[g].text, x, 48, Shade(words[g].ramp, 7), Shade(words[g].ramp, 5));
    if (g == 0) Sprite(img, x + w + 1, 48, {"..7..", ".777.", "77777", "..7..", "..6..", "..6..", "..5.."}, GREEN);
    if (g == 1) Sprite(img, x + w + 1, 48, {"..5..", "..6..", "..6..", "..7..", "77777", ".777.", "..7.."}, RED);
  }
}

void Effects(DataWriter& out) {
  IndexedImage img = Picture(416, 56);
  Sparkles(img);
  BannerWords(img);
  out.Write("Graphic\\Effect01.bmp", EncodeBmp8(img));
}

// ---- the floor items ----------------------------------------------------------------

// A round-bellied potion bottle with a cork, filled with `ramp`.
void Potion(IndexedImage& img, int x0, uint8_t ramp, char mark) {
  Ball(img, x0 + 8, 10.5, 5, 4.5, ramp);
  Box(img, x0 + 6, 2, 4, 4, RICE, 4);                 // the neck
  img.FillRect(x0 + 6, 1, 4, 2, Shade(BROWN, 4));    // the cork
  img.Set(x0 + 6, 9, WHITE);
  img.Set(x0 + 6, 10, WHITE);
  if (mark) {
    const char text[2] = {mark, 0};
    DrawBlockText(img, text, x0 + 7, 8, WHITE);
  }
}

void Drumstick(IndexedImage& img, int x0, double size) {
  Ball(img, x0 + 6, 7, 4.5 * size, 4 * size, BROWN);
  img.FillRect(x0 + 10, 10, 3, 2, INK);
  img.FillRect(x0 + 11, 11, 2, 3, Shade(RICE, 6));
  Ball(img, x0 + 13.5, 13.5, 1.5, 1.5, RICE);
}

void Item(IndexedImage& img, int kind) {
  const int x = (kind - 1) * 16;
  switch (kind) {
    case 1: Potion(img, x, BLUE, 0);   // defence: a blue shield draught
      Sprite(img, x + 6, 8, {"7777", "7667", ".66.", ".55."}, STEEL);
      break;
    case 2: Potion(img, x, CYAN, 0);  // speed: a light blue one with a wing
      Sprite(img, x + 5, 8, {"w....", "ww...", "www..", ".www."}, CYAN);
      break;
    case 3:  // kick up, speed down: a heavy boot
      Box(img, x + 4, 3, 5, 8, ORANGE, 3);
      Box(img, x + 4, 10, 10, 4, ORANGE, 4);
      img.FillRect(x + 4, 13, 10, 1, INK);
      break;
    case 4: Potion(img, x, ORANGE, 'K'); break;  // kick
    case 5: Potion(img, x, RED, 'P'); break;     // punch
    case 6: Potion(img, x, PURPLE, 'T'); break;  // throw
    case 7:  // a spotted mushroom: good or bad, who knows
      Ball(img, x + 8, 7, 6.5, 4.5, RED);
      img.FillRect(x + 4, 4, 2, 2, WHITE);
      img.FillRect(x + 9, 3, 2, 2, WHITE);
      img.FillRect(x + 11, 7, 2, 1, WHITE);
      Box(img, x + 6, 11, 4, 4, CREAM, 5);
      break;
    case 8:  // a red apple
      Ball(img, x + 8, 9.5, 5, 5, RED);
      img.FillRect(x + 8, 2, 1, 3, Shade(BROWN, 3));
      Sprite(img, x + 9, 2, {"55.", ".66"}, GREEN);
      break;
    case 9:  // a rice ball with its seaweed band
      Ball(img, x + 8, 9, 6, 5.5, RICE);
      Box(img, x + 5, 11, 6, 4, GREEN, 0);
      break;
    case 10:  // a loaf of bread
      Ball(img, x + 8, 9, 7, 4.5, CREAM);
      for (int i = 0; i < 3; ++i) img.FillRect(x + 5 + 3 * i, 6, 1, 3, Shade(BROWN, 5));
      break;
    case 11: Drumstick(img, x, 1.0); break;  // a drumstick
    case 12:  // a slice of strawberry cake
      Box(img, x + 3, 7, 10, 7, CREAM, 5);
      img.FillRect(x + 3, 9, 10, 1, Shade(PINK, 5));
      img.FillRect(x + 3, 7, 10, 1, WHITE);
      Ball(img, x + 8, 4.5, 2, 2, RED);
      break;
    case 13:  // a whole roast on a plate: the big meal
      Ball(img, x + 8, 13, 7.5, 2.2, STEEL);
      Ball(img, x + 8, 8.5, 6, 4.5, BROWN);
      img.FillRect(x + 13, 5, 2, 2, Shade(RICE, 7));
      img.FillRect(x + 1, 5, 2, 2, Shade(RICE, 7));
      break;
    case 14:  // fresh fish: best eaten soon
      Ball(img, x + 7, 8, 5.5, 3.5, CYAN);
      Sprite(img, x + 11, 4, {"..44", ".44.", "44..", ".44.", "..44"}, CYAN);
      img.Set(x + 4, 7, INK);
      break;
    case 15: {  // the invincibility star
      StarShape(img, x, 0, 16, 16, 8, 8, 8, 3.5, GOLD);
      img.Set(x + 6, 7, INK);
      img.Set(x + 9, 7, INK);
      break;
    }
    case 16:  // weapon: a short sword
      Sprite(img, x + 1, 1, {"...........77", "..........767", ".........767.", "........767..",
                             ".......767...", "......767....", ".....767.....", "..#.767......",
                             "..#767.......", "...##........", "..#..#.......", ".#....#......",
                             "#............"},
             STEEL);
      img.FillRect(x + 2, 11, 2, 2, Shade(BROWN, 4));
      break;
    case 17:  // weapon throw: a throwing star
      StarShape(img, x, 0, 16, 16, 8, 8, 7.5, 2, STEEL);
      img.FillRect(x + 7, 7, 2, 2, INK);
      break;
    case 18: Potion(img, x, GOLD, 'A'); break;  // every attack
    case 19: {  // one attack at random: a die
      Box(img, x + 3, 3, 10, 10, RICE, 6);
      static const int PIPS[5][2] = {{5, 5}, {10, 5}, {7, 8}, {5, 10}, {10, 10}};
      for (const auto& p : PIPS) img.FillRect(x + p[0], p[1], 2, 2, Shade(RED, 3));
      break;
    }
    case 20: Potion(img, x, GREEN, 'J'); break;  // jump
    case 21:  // revival: an angel's winged heart
      Sprite(img, x + 3, 3,
             {".###..###.", "#667##667#", "#6777777w#", "#67777777#", "#56777776#", ".#566665#.", "..#5665#..",
              "...#55#...", "....##...."},
             PINK);
      Sprite(img, x, 4, {"#..", "w#.", "ww#", "w#.", "#.."}, RICE);
      Sprite(img, x + 13, 4, {"..#", ".#w", "#ww", ".#w", "..#"}, RICE);
      break;
    default:  // 22: the gamble: a rainbow potion with a question mark
      Potion(img, x, PURPLE, '?');
      img.FillRect(x + 4, 12, 8, 1, Shade(GOLD, 5));
      img.FillRect(x + 5, 13, 6, 1, Shade(GREEN, 5));
      break;
  }
}

void Items(DataWriter& out) {
  IndexedImage img = Picture(352, 16);
  for (int k = 1; k <= 22; ++k) Item(img, k);
  out.Write("Graphic\\Item.bmp", EncodeBmp8(img));
}

}  // namespace

void WriteEffectPictures(DataWriter& out) {
  DamageFont(out);
  Effects(out);
  Items(out);
}

}  // namespace mkdata
