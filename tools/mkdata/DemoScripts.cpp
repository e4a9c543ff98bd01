// The demos under Demo\: the opening that plays at start, the three story
// interludes and the endings. Each is a
// drawn back picture, clouds and lights cut from one sprite sheet, two
// figures of the common character set that walk in and face each other, and
// an invisible director that starts the music, fades in, types the texts,
// fades out and ends the demo.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "mkdata/BmpWriter.h"
#include "mkdata/DataWriter.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/Generators.h"
#include "mkdata/ScriptWriter.h"

namespace mkdata {

namespace {

const char* const SHEET = "Demo\\Demo_Obj.bmp";

// ---- back pictures ----------------------------------------------------------------------------

struct Backdrop {
  const char* file;
  Rgb skyTop, skyBottom, ground, buildings, windows;
  bool moon;  // a moon and stars, else the sun low over the roofs
};

const Backdrop BACKDROPS[] = {
    {"Demo\\Dusk.bmp", {40, 30, 90}, {250, 140, 70}, {70, 62, 66}, {36, 30, 48}, {255, 210, 120}, false},
    {"Demo\\Night.bmp", {6, 8, 30}, {40, 50, 110}, {44, 46, 60}, {18, 20, 34}, {250, 240, 150}, true},
    {"Demo\\Morning.bmp", {90, 160, 240}, {220, 236, 250}, {96, 140, 80}, {120, 120, 140}, {250, 250, 210}, false},
};
enum BackdropKind { DUSK, NIGHT, MORNING };

Rgb Mix(Rgb a, Rgb b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// A street under a sky: 32 bands of sky, the sun or the moon, roofs with lit
// windows, and a pavement the figures stand on.
IndexedImage BackPicture(const Backdrop& b) {
  IndexedImage img(320, 240, 0);
  constexpr int SKY = 1, SKY_BANDS = 32, SUN = 40, STAR = 41, HOUSE = 42, WINDOW = 43, GROUND = 44, LINE = 45,
                KERB = 46;
  for (int i = 0; i < SKY_BANDS; ++i) img.palette[SKY + i] = Mix(b.skyTop, b.skyBottom, i / (SKY_BANDS - 1.0));
  img.palette[SUN] = b.moon ? Rgb{240, 240, 220} : Rgb{255, 230, 150};
  img.palette[STAR] = {230, 230, 255};
  img.palette[HOUSE] = b.buildings;
  img.palette[WINDOW] = b.windows;
  img.palette[GROUND] = b.ground;
  img.palette[LINE] = Mix(b.ground, {255, 255, 255}, 0.45);
  img.palette[KERB] = Mix(b.ground, {0, 0, 0}, 0.35);
  constexpr int HORIZON = 150;
  for (int y = 0; y < HORIZON; ++y) img.FillRect(0, y, 320, 1, static_cast<uint8_t>(SKY + y * SKY_BANDS / HORIZON));
  if (b.moon)
    for (int i = 0; i < 60; ++i) img.Set((i * 97 + 13) % 320, (i * 53 + 7) % 100, STAR);
  const double sunX = b.moon ? 250 : 90, sunY = b.moon ? 40 : 62, r = b.moon ? 14 : 20;
  for (int y = 0; y < HORIZON; ++y)
    for (int x = 0; x < 320; ++x)
      if ((x - sunX) * (x - sunX) + (y - sunY) * (y - sunY) <= r * r) img.Set(x, y, SUN);
  // Roofs of varying height, each with rows of windows, some lit.
  int x = 0;
  for (int k = 0; x < 320; ++k) {
    const int w = 24 + (k * 37) % 30, h = 30 + (k * 53) % 60;
    img.FillRect(x, HORIZON - h, w - 2, h, HOUSE);
    for (int wy = HORIZON - h + 6; wy < HORIZON - 8; wy += 10)
      for (int wx = x + 4; wx < x + w - 8; wx += 8)
        if ((wx * 7 + wy * 3 + k) % 5 < 2) img.FillRect(wx, wy, 4, 5, WINDOW);
    x += w;
  }
  img.FillRect(0, HORIZON, 320, 240 - HORIZON, GROUND);
  img.FillRect(0, HORIZON, 320, 3, KERB);
  for (int lx = 8; lx < 320; lx += 48) img.FillRect(lx, 214, 24, 3, LINE);
  return img;
}

// ---- the sprite sheet -------------------------------------------------------------------------

struct Sprites {
  int cloud, logo, spark;
};

void PaintLogo(SpriteSheet::Painter& p) {
  // Two blocky letters with a shadow: a ring with a tail, and a V.
  const Rgb face{255, 220, 60}, edge{150, 60, 20};
  auto q = [](int x, int y) {
    const double dx = x - 15.5, dy = y - 15.5, d = std::sqrt(dx * dx + dy * dy);
    return (d > 9 && d < 15) || (x >= 17 && x <= 26 && y >= 22 && y <= 30 && std::abs((x - 17) - (y - 22)) < 3);
  };
  auto v = [](int x, int y) {
    const int cx = x - 36;
    return y >= 2 && y <= 30 && std::abs(std::abs(cx - 12) - (30 - y) * 12 / 28) < 4;
  };
  for (int y = 0; y < p.H(); ++y)
    for (int x = 0; x < p.W(); ++x) {
      if (q(x - 2, y - 2) || v(x - 2, y - 2)) p.Set(x, y, edge);
      if (q(x, y) || v(x, y)) p.Set(x, y, face);
    }
}

Sprites MakeSheet(SpriteSheet& sheet) {
  Sprites s;
  s.cloud = sheet.Add(48, 16, 1, true, [](int, SpriteSheet::Painter& p) {
    for (int k = 0; k < 4; ++k) p.Disc(8 + k * 10, 9 - (k == 1 || k == 2 ? 3 : 0), 7, {236, 236, 244});
    p.Rect(4, 12, 40, 3, {200, 204, 220});
  });
  s.logo = sheet.Add(64, 34, 1, true, [](int, SpriteSheet::Painter& p) { PaintLogo(p); });
  s.spark = sheet.Add(8, 8, 2, true, [](int i, SpriteSheet::Painter& p) {
    const Rgb c = i ? Rgb{255, 120, 200} : Rgb{255, 255, 160};
    p.Rect(3, 0, 2, 8, c);
    p.Rect(0, 3, 8, 2, c);
    if (i) p.Rect(2, 2, 4, 4, c);
  });
  return s;
}

// ---- the demos ---------------------------------------------------------------------------------

constexpr int TYPING_SPEED = 4;
constexpr int READING_STEPS = 90;
constexpr int FADE_STEPS = 40;

struct Demo {
  const char* file;      // under Demo\.
  BackdropKind back;
  const char* music;     // under BGM\.
  std::vector<const char*> texts;  // typed one after another
  std::vector<std::string> setup;  // the director's first commands
  const char* next = nullptr;      // the demo that follows in the same scene
  std::vector<const char*> entries;  // further labels the scene may start the director at
  bool logo = false;
  int sparks = 0;
};

// Steps a text takes to type, with the pauses of its escapes.
int TypingSteps(const std::string& t) {
  int steps = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\\' && i + 1 < t.size()) {
      steps += t[i + 1] == '|' ? 60 : t[i + 1] == '.' ? 15 : 0;
      ++i;
    } else if (static_cast<uint8_t>(t[i]) >= 0x80) {
      steps += TYPING_SPEED;
      ++i;
    } else {
      steps += TYPING_SPEED;
    }
  }
  return steps;
}

void WriteDemo(DataWriter& out, const Demo& d, const Sprites& sprites, const SpriteSheet& sheet) {
  auto n = [](int v) { return std::to_string(v); };
  ScriptWriter w;
  w.Pictures(SHEET, sheet);
  w.Init(std::string("LoadBackBmp ") + BACKDROPS[d.back].file);
  if (d.next) w.Init(std::string("NextDemoFileName ") + d.next);
  // The common set, drawn through colour table 0 and a recoloured copy in 1.
  w.LoadCharGraphic(0, "stage\\hitwav01.wav", "Data\\TilePat00.dat", "Data\\CharGraphic00.dat", 0, 0);
  w.CopyPalettes(0, 1);
  w.String(0, std::string(d.music) + ".wav");
  for (size_t i = 0; i < d.texts.size(); ++i) w.String(static_cast<int>(i) + 1, d.texts[i]);
  w.Sound(0, "Sound\\Cheer.wav");

  // The director.
  w.Label("*director");
  for (const std::string& c : d.setup) w.Command(c);
  // The second figure in other clothes: blue shirt, grey trousers.
  for (int i = 0; i < 8; ++i) {
    const Rgb shirt = Mix({10, 30, 90}, {130, 190, 255}, i / 7.0), legs = Mix({30, 30, 36}, {170, 170, 180}, i / 7.0);
    w.Command("32 1 " + n(PAL_TEAM + i) + " " + n(shirt.r) + " " + n(shirt.g) + " " + n(shirt.b));
    w.Command("32 1 " + n(PAL_TEAM2 + i) + " " + n(legs.r) + " " + n(legs.g) + " " + n(legs.b));
  }
  w.Command("9 0 1");
  w.Command("20 1 " + n(FADE_STEPS) + " 0");
  w.Command("1 -1 " + n(FADE_STEPS + 100));
  w.Command("15 1");
  for (size_t i = 0; i < d.texts.size(); ++i)
    w.Command("14 " + n(static_cast<int>(i) + 1) + " " + n(TypingSteps(d.texts[i]) + READING_STEPS));
  w.Label("*close");
  w.Command("15 0");
  w.Command("39 0 " + n(FADE_STEPS));
  w.Command("20 0 " + n(FADE_STEPS) + " 0");
  w.Command("1 -1 " + n(FADE_STEPS + 10));
  w.Command("254");
  for (const char* e : d.entries) {
    w.Label(e);
    w.Command("16 0 0 100 0 0");
    w.Command("17 *director");
  }
  w.Put(3, 0, 0, 0, "*director");

  // The figures walk in from either side, stop and face each other; the
  // first then readies itself.
  w.Label("*left");
  w.Command("21 1");
  w.Command("38 " + n(DEMO_FIGURE_PROFILES[0]));
  w.Command("28 1");
  w.Command("3 1 120");
  w.Command("11 *walk 5 0");
  w.Command("3 1 0");
  w.Command("1 0 180");
  w.Label("*ready");
  w.Command("1 3 40");
  w.Command("1 4 40");
  w.Command("17 *ready");
  w.Label("*walk");
  w.Command("1 1 8");
  w.Command("1 0 4");
  w.Command("1 2 8");
  w.Command("1 0 4");
  w.Command("255");
  w.Put(2, -24, 196, 0, "*left", 0, 0, 0, 0);

  w.Label("*right");
  w.Command("21 1");
  w.Command("38 " + n(DEMO_FIGURE_PROFILES[1]));
  w.Command("28 1");
  w.Command("12 0 0 3");
  w.Command("1 0 30");
  w.Command("3 5 120");
  w.Command("11 *walk 4 0");
  w.Command("3 1 0");
  w.Command("1 0 0");
  w.Put(2, 344, 200, 0, "*right", 0, 0, 0, 1);

  // Clouds drift across; the lights of a festive demo twinkle.
  w.Label("*cloud");
  w.Command("3 1 -25");
  w.Command("1 " + n(sprites.cloud) + " 0");
  w.Put(0, 60, 20, 0, "*cloud");
  w.Put(0, 230, 46, 0, "*cloud");
  if (d.sparks > 0) {
    w.Label("*spark");
    w.Command("1 " + n(sprites.spark) + " 9");
    w.Command("1 " + n(sprites.spark + 1) + " 7");
    w.Command("1 -1 11");
    w.Command("17 *spark");
    for (int k = 0; k < d.sparks; ++k) {
      w.Label("*spark" + n(k));
      w.Command("1 -1 " + n(1 + k * 5));
      w.Command("17 *spark");
      w.Put(3, 24 + k * 53 % 272, 12 + k * 29 % 90, 0, "*spark" + n(k));
    }
  }
  if (d.logo) {
    // The name of the game drops in once the texts are over.
    w.Label("*logo");
    w.Command("1 -1 400");
    w.Command("13 128 40 0 0");
    w.Command("1 " + n(sprites.logo) + " 0");
    w.Put(3, 128, -40, 0, "*logo");
  }

  std::string text, error;
  const std::string path = std::string("Demo\\") + d.file;
  if (!w.Text(text, error)) {
    out.ReportFailure(path + ": " + error);
    return;
  }
  out.WriteText(path, text);
}

}  // namespace

void WriteDemoScripts(DataWriter& out) {
  for (const Backdrop& b : BACKDROPS) out.Write(b.file, EncodeBmp8(BackPicture(b)));
  SpriteSheet sheet(128);
  const Sprites sprites = MakeSheet(sheet);
  out.Write(SHEET, sheet.Bmp());

  std::vector<Demo> demos;
  {
    Demo d{"Opening.txt", DUSK, "Opening", {}};
    d.texts = {"このまちでは　まいにち　どこかで\\n　けんかが　はじまる。",
               "いちばん　つよい　チームは　どこだ？\\|\\nいざ　しょうぶ！"};
    d.logo = true;
    demos.push_back(d);
  }
  {
    Demo d{"VelkoDemo01.txt", MORNING, "Story", {}};
    d.texts = {"\\N[0]と　\\N[1]は\\n　あさの　まちを　あるいていた。",
               "「まだまだ　たたかいは　これからだ。」"};
    demos.push_back(d);
  }
  {
    Demo d{"VelkoDemo02.txt", DUSK, "Story", {}};
    d.texts = {"ゆうぐれの　まちに　あやしい　かげ。", "\\N[1]「こんどの　あいては\\n　てごわそうだ。」"};
    demos.push_back(d);
  }
  {
    // The battle that follows is chosen by variables 7 and 3: set here, since
    // nothing else resets them.
    Demo d{"VelkoDemo03.txt", NIGHT, "Story", {}};
    d.setup = {"24 7 0 0", "22 3 3 0"};
    d.texts = {"よるの　やねの　うえで\\n　さいごの　あいてが　まっていた。", "\\N[0]「いくぞ、\\N[1]！」"};
    demos.push_back(d);
  }
  {
    Demo d{"Ending01.txt", MORNING, "Story", {}};
    d.next = "Ending02.txt";
    d.texts = {"たたかいは　おわった。\\.\\.\\.", "\\N[0]と　\\N[1]は\\n　まちで　いちばんの　チームに　なった。"};
    d.sparks = 6;
    demos.push_back(d);
  }
  {
    Demo d{"Ending02.txt", NIGHT, "Story", {}};
    d.texts = {"そして　あたらしい　あさが　くる。", "おしまい"};
    d.sparks = 10;
    demos.push_back(d);
  }
  {
    Demo d{"Norube_End.txt", NIGHT, "Story", {}};
    d.texts = {"なぞの　おとこは　すがたを　けした。", "だが　いつか　また　あらわれるだろう。"};
    demos.push_back(d);
  }
  {
    Demo d{"PG_EndDemo.txt", DUSK, "Story", {}};
    d.texts = {"くろい　チームは　まけを　みとめた。", "まちに　へいわが　もどった。"};
    d.sparks = 4;
    demos.push_back(d);
  }
  for (const Demo& d : demos) WriteDemo(out, d, sprites, sheet);
}

}  // namespace mkdata
