// The fighters' graphics: the common frame set and the five style sets, which
// share one cell layout across the five style sheets "stage\hitwav01.wav" to
// "...05.wav" (the common cells first, at the same numbers in every sheet,
// then each style's own); the two special characters' sets with their sheets
// "Graphic\norube.bmp" and "stage\sodoku.wav"; and the remap files that show a
// special character's copy of every common pose.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "mkdata/BmpWriter.h"
#include "mkdata/CellAtlas.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"
#include "mkdata/SpriteSets.h"

namespace mkdata {

namespace {

constexpr int SHEET_CELLS_PER_ROW = 32;  // 256-pixel sheets
constexpr int COMMON_FRAMES = 275;
constexpr int STYLE_FRAMES = 40;
constexpr int SPECIAL_CHAR_FRAMES = 66;  // the special character's own frames
constexpr int SPECIAL_TEAM_FRAMES = 120;

using K = PoseKind;

struct Span {
  int first, last;
  PoseKind kind;
};

// What each common frame shows.
constexpr Span kCommonPoses[] = {
    {0, 0, K::Stand},       {1, 2, K::Walk},        {3, 4, K::Idle},        {5, 5, K::Jump},
    {6, 6, K::Fall},        {7, 12, K::Run},        {13, 16, K::Flinch},    {17, 18, K::Down},
    {19, 19, K::Spin},      {20, 23, K::Flinch},    {24, 24, K::Crouch},    {25, 25, K::Flying},
    {26, 26, K::Flinch},    {27, 28, K::Down},      {29, 35, K::Grab},      {36, 38, K::Carry},
    {39, 43, K::Grab},      {44, 48, K::Carry},     {49, 51, K::Flying},    {52, 53, K::Jump},
    {54, 55, K::Punch},     {56, 58, K::Crouch},    {59, 60, K::Dizzy},     {61, 61, K::Guard},
    {62, 67, K::Punch},     {68, 68, K::Guard},     {69, 69, K::Victory},   {70, 70, K::Idle},
    {71, 71, K::Flinch},    {72, 73, K::Flying},    {74, 77, K::Dodge},     {78, 81, K::Kick},
    {82, 82, K::WindUp},    {83, 89, K::Punch},     {90, 94, K::Throw},     {95, 98, K::Kick},
    {99, 101, K::WindUp},   {102, 102, K::Punch},   {103, 106, K::Throw},   {107, 120, K::Punch},
    {121, 128, K::Idle},    {129, 137, K::Stand},   {138, 138, K::Run},     {139, 139, K::Jump},
    {140, 153, K::Punch},   {154, 155, K::WindUp},  {156, 157, K::Idle},    {158, 158, K::Flinch},
    {159, 161, K::Punch},   {162, 163, K::Flying},  {164, 167, K::Kick},    {168, 168, K::Idle},
    {169, 172, K::Flying},  {173, 173, K::Victory}, {174, 180, K::Flinch},  {181, 184, K::Crouch},
    {185, 186, K::Flinch},  {187, 189, K::Grab},    {190, 193, K::Kick},    {194, 196, K::Punch},
    {197, 199, K::Flinch},  {200, 207, K::Idle},    {208, 213, K::Punch},   {214, 214, K::Flying},
    {215, 217, K::Stand},   {218, 220, K::Run},     {221, 222, K::Jump},    {223, 233, K::Throw},
    {234, 237, K::Flying},  {238, 238, K::Guard},   {239, 248, K::Punch},   {249, 252, K::Crouch},
    {253, 256, K::Throw},   {257, 259, K::Jump},    {260, 272, K::Idle},    {273, 274, K::Victory},
};

// The common frames a move hits with. Every other frame is shown in harmless
// moments too (standing, walking, guarding, throws, reactions) and has none.
constexpr std::pair<int, int> kCommonAttackFrames[] = {
    {37, 37},   {49, 51},   {54, 55},   {62, 67},   {72, 73},   {78, 81},   {83, 83},   {85, 89},
    {95, 98},   {102, 102}, {106, 120}, {123, 123}, {131, 131}, {141, 141}, {145, 153}, {159, 167},
    {169, 172}, {174, 180}, {190, 193}, {196, 196}, {209, 211}, {214, 214}, {234, 248},
};

// The common frames that show a held weapon, and which column of the
// held-weapon table each kind of pose uses.
constexpr std::pair<int, int> kCommonWeaponFrames[] = {
    {0, 6}, {25, 25}, {129, 158}, {194, 196}, {208, 211}, {215, 233},
};

template <typename Spans>
bool InSpans(int n, const Spans& spans) {
  for (const auto& s : spans)
    if (n >= s.first && n <= s.second) return true;
  return false;
}

uint8_t WeaponColumn(const FrameSpec& spec) {
  if (spec.attack) return 3;
  if (spec.kind == K::Run || spec.kind == K::Jump || spec.kind == K::Fall) return 2;
  if (spec.kind == K::WindUp || spec.kind == K::Throw) return 4;
  return 1;
}

// A strike frame shows a punch or a kick; flying bodies and spreading
// reactions keep their pose and hit with their whole body.
void MarkAttack(FrameSpec& spec, int n) {
  spec.attack = true;
  if (spec.kind != K::Punch && spec.kind != K::Kick && spec.kind != K::Flying && spec.kind != K::Flinch)
    spec.kind = n % 2 ? K::Kick : K::Punch;
}

std::vector<FrameSpec> CommonFrames() {
  std::vector<FrameSpec> specs(COMMON_FRAMES);
  for (const Span& s : kCommonPoses)
    for (int n = s.first; n <= s.last; ++n) specs[n] = FrameSpec{s.kind, n - s.first, false, 0};
  for (int n = 0; n < COMMON_FRAMES; ++n) {
    if (InSpans(n, kCommonAttackFrames)) MarkAttack(specs[n], n);
    if (InSpans(n, kCommonWeaponFrames)) specs[n].weaponPose = WeaponColumn(specs[n]);
  }
  return specs;
}

struct StyleFrames {
  std::initializer_list<int> attack;
  std::pair<int, int> victory;
  std::initializer_list<std::pair<int, int>> throws;
};

// Per style: its strikes, its victory frames and its throw frames.
const StyleFrames kStyles[5] = {
    {{1, 3, 5, 6, 7, 8, 9, 10, 14, 15, 17, 18, 21, 22}, {4, 6}, {{11, 13}}},
    {{1, 3, 5, 6, 8, 9, 18, 19, 21, 22, 25, 26, 28}, {4, 8}, {{10, 17}}},
    {{2, 4, 6, 7, 8, 9, 13, 15, 16, 18, 19, 21, 22, 25, 26}, {3, 11}, {{5, 5}, {17, 17}}},
    {{2, 4, 7, 8, 9, 10, 11, 12, 13, 20, 21, 24, 25, 28, 29, 31, 32, 33}, {3, 9}, {{14, 19}}},
    {{1, 5, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19}, {6, 11}, {}},
};

std::vector<FrameSpec> StyleFrameSpecs(const StyleFrames& style) {
  std::vector<FrameSpec> specs(STYLE_FRAMES);
  for (int n = 0; n < STYLE_FRAMES; ++n) {
    FrameSpec& s = specs[n];
    s = FrameSpec{n == 0 ? K::Stand : K::Idle, n, false, 0};
    if (n >= style.victory.first && n <= style.victory.second) s.kind = K::Victory;
    if (InSpans(n, style.throws)) s.kind = K::Throw;
    for (int a : style.attack)
      if (a == n) MarkAttack(s, n);
  }
  return specs;
}

// The special character's own frames (walk and run 0-2, punch 3-5, rush and
// victory 6-9, hold 52, throws 53-57 and 62-65, victory 60, running punch 61).
std::vector<FrameSpec> SpecialCharacterFrames() {
  std::vector<FrameSpec> specs(SPECIAL_CHAR_FRAMES, FrameSpec{K::Idle, 0, false, 0});
  for (int n = 0; n < SPECIAL_CHAR_FRAMES; ++n) specs[n].phase = n;
  for (int n = 0; n <= 2; ++n) specs[n].kind = K::Walk;
  for (int n = 3; n <= 5; ++n) specs[n].kind = K::Punch;
  for (int n = 6; n <= 9; ++n) specs[n].kind = K::Victory;
  specs[52].kind = K::Grab;
  for (int n = 53; n <= 57; ++n) specs[n].kind = K::Throw;
  specs[60].kind = K::Victory;
  for (int n = 62; n <= 65; ++n) specs[n].kind = K::Throw;
  for (int n : {5, 7, 8, 9, 61}) MarkAttack(specs[n], n);
  return specs;
}

// The special team's own frames (end poses 0 and 4, run 3, punches 6-8,
// kicks 9-11, victory 12-19 and 115, throws, strikes, descents and the
// fight-start stances 116-119).
std::vector<FrameSpec> SpecialTeamFrames() {
  std::vector<FrameSpec> specs(SPECIAL_TEAM_FRAMES, FrameSpec{K::Idle, 0, false, 0});
  for (int n = 0; n < SPECIAL_TEAM_FRAMES; ++n) specs[n].phase = n;
  specs[0].kind = K::Stand;
  specs[3].kind = K::Run;
  specs[4].kind = K::Jump;
  for (int n = 6; n <= 8; ++n) specs[n].kind = K::Punch;
  for (int n = 9; n <= 11; ++n) specs[n].kind = K::Kick;
  for (int n = 12; n <= 19; ++n) specs[n].kind = K::Victory;
  for (int n : {28, 31, 74, 75, 76, 77, 79}) specs[n].kind = K::Throw;
  for (int n : {72, 106, 107}) specs[n].kind = K::WindUp;
  for (int n : {99, 100, 101, 103, 104, 105}) specs[n].kind = K::Jump;
  specs[115].kind = K::Victory;
  for (int n = 116; n <= 119; ++n) specs[n].kind = K::Guard;
  for (int n : {8, 11, 13, 14, 17, 18, 19, 20, 68, 69, 70, 71, 73, 88, 89, 90, 91, 92, 93, 94, 95, 96, 102, 108, 113,
                114})
    MarkAttack(specs[n], n);
  return specs;
}

Build FighterBuild(double size, double limb, double trunk, bool bareArms) {
  Build b;
  b.size = size;
  b.limb = limb;
  b.trunk = trunk;
  b.shirt = PAL_TEAM;
  b.trousers = PAL_TEAM2;
  b.skin = PAL_SKIN;
  b.shoes = PAL_METAL;
  b.bareArms = bareArms;
  return b;
}

struct SheetColours {
  Rgb team, team2, skin, hair;
};

void WriteSheet(DataWriter& out, const char* path, const CellAtlas& atlas, const SheetColours& c) {
  IndexedImage sheet = atlas.Sheet();
  SetFighterPalette(sheet, c.team, c.team2, c.skin, c.hair);
  out.Write(path, EncodeBmp8(sheet));
}

void WriteSet(DataWriter& out, const char* tp, const char* cg, const SpriteSet& set) {
  out.Write(tp, set.TilePatBytes());
  out.Write(cg, set.CharGraphicBytes());
}

// Every common pose shown by the special set's copy of it, which follows the
// special set's own frames.
void WriteRemap(DataWriter& out, const char* path, int base) {
  SjisText text;
  text.Line("#GRAPHICSTART");
  for (int a = 0; a < COMMON_FRAMES; ++a) text.Line(std::to_string(a) + " " + std::to_string(base + a));
  text.Line("#GRAPHICEND");
  out.WriteText(path, text.Str());
}

struct SpecialFiles {
  const char *tp, *cg, *sheet, *remap;
};

void WriteSpecialSet(DataWriter& out, std::vector<FrameSpec> specs, const std::vector<FrameSpec>& common,
                     const Build& build, const SpecialFiles& files, const SheetColours& colours) {
  const int own = static_cast<int>(specs.size());
  specs.insert(specs.end(), common.begin(), common.end());
  CellAtlas cells(SHEET_CELLS_PER_ROW);
  WriteSet(out, files.tp, files.cg, BuildSpriteSet(cells, specs, build));
  WriteSheet(out, files.sheet, cells, colours);
  WriteRemap(out, files.remap, own);
}

}  // namespace

void WriteCharacterGraphics(DataWriter& out) {
  const std::vector<FrameSpec> common = CommonFrames();
  CellAtlas shared(SHEET_CELLS_PER_ROW);
  const SpriteSet commonSet = BuildSpriteSet(shared, common, FighterBuild(1.0, 2.6, 4.4, true));
  WriteSet(out, "Data\\TilePat00.dat", "Data\\CharGraphic00.dat", commonSet);

  // Each style draws its own frames in its own build over a copy of the
  // common cells.
  const Build styleBuilds[5] = {
      FighterBuild(1.0, 2.6, 4.6, true),  FighterBuild(1.05, 3.0, 5.2, false), FighterBuild(0.95, 2.3, 3.9, true),
      FighterBuild(1.08, 2.8, 4.8, false), FighterBuild(0.92, 2.4, 4.0, true),
  };
  const Rgb styleShirts[5] = {{200, 60, 50}, {60, 90, 200}, {70, 170, 80}, {210, 160, 40}, {150, 80, 190}};
  for (int s = 0; s < 5; ++s) {
    CellAtlas atlas = shared;
    const SpriteSet set = BuildSpriteSet(atlas, StyleFrameSpecs(kStyles[s]), styleBuilds[s]);
    const std::string n = std::to_string(s + 1);
    WriteSet(out, ("Data\\TilePat0" + n + ".dat").c_str(), ("Data\\CharGraphic0" + n + ".dat").c_str(), set);
    WriteSheet(out, ("stage\\hitwav0" + n + ".wav").c_str(), atlas,
               {styleShirts[s], Rgb{50, 50, 70}, Rgb{236, 188, 150}, Rgb{60, 40, 30}});
  }

  // The special sets: their own frames, then a copy of every common frame.
  WriteSpecialSet(out, SpecialCharacterFrames(), common, FighterBuild(1.1, 3.2, 5.6, false),
                  SpecialFiles{"Data\\norube_tp.dat", "Data\\norube_cg.dat", "Graphic\\norube.bmp",
                               "Graphic\\SpCharGraphic01.txt"},
                  {Rgb{40, 150, 130}, Rgb{200, 170, 60}, Rgb{226, 176, 140}, Rgb{230, 230, 230}});
  WriteSpecialSet(out, SpecialTeamFrames(), common, FighterBuild(1.04, 2.7, 4.6, false),
                  SpecialFiles{"Data\\Pelgrath_TP.dat", "Data\\Pelgrath_CG.dat", "stage\\sodoku.wav",
                               "Graphic\\SpCharGraphic02.txt"},
                  {Rgb{90, 40, 120}, Rgb{30, 30, 36}, Rgb{214, 170, 140}, Rgb{180, 30, 40}});
}

}  // namespace mkdata
