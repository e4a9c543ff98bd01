// The generated data set: what the loaders read from it must be what the
// generator meant to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "data/CheerGirl.h"
#include "game/KanaTextCheck.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/ScriptLabels.h"
#include "data/SkinColor.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/Files.h"
#include "mkdata/CharacterPictures.h"
#include "mkdata/CheerGirlData.h"
#include "mkdata/RosterData.h"
#include "mkdata/SkinSets.h"
#include "platform/BitMap.h"
#include "platform/PixelFormat.h"
#include "platform/Random.h"
#include "platform/TextReader.h"

namespace {

class DefaultDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(QV_TEST_DATA_DIR);
    BitMap faces;
    ASSERT_EQ(faces.LoadBmp("stage\\kickass.wav"), 1);
    g_FaceCount = faces.GetHeight() / 8;
    SeedRandom(77);
    ASSERT_EQ(LoadSkinColors(), 1);
    ASSERT_EQ(LoadRoster(), 1);
    ASSERT_EQ(LoadCheerGirls(), 1);
    ASSERT_EQ(BuildSkinTables(), 1);
    ASSERT_EQ(InitHeadTables(), 1);
    BuildHeadSkinTable();
  }
  void TearDown() override {
    FreeCheerGirls();
    FreeRoster();
    FreeHeadTables();
    FreeSkinTables();
    FreeSkinColors();
    std::filesystem::current_path(old_);
  }
  std::filesystem::path old_;
};

TEST_F(DefaultDataTest, SkinSetsAreTheGeneratorsSets) {
  ASSERT_EQ(g_SkinCount, static_cast<int32_t>(mkdata::SKIN_SETS.size()));
  EXPECT_EQ(g_Skins[0].GetId(), 0);
  RgbQuad team1[256];
  ASSERT_EQ(ReadPaletteNumber(1, team1), 1);
  for (int32_t s = 0; s < g_SkinCount; ++s) {
    const mkdata::SkinSetColours& want = mkdata::SKIN_SETS[s];
    const SkinColorSet& got = g_Skins[s];
    SCOPED_TRACE("set " + std::to_string(s));
    EXPECT_EQ(got.GetId(), want.id);
    // Two ramps, skin then hair, each around its middle colour.
    ASSERT_EQ(got.GetEntryCount(), 2 * mkdata::RAMP);
    for (int i = 0; i < got.GetEntryCount(); ++i) {
      EXPECT_EQ(got.GetIndex(i), mkdata::PAL_SKIN + i);
      if (s == 0) {  // set 0 is the look the team palettes give
        EXPECT_EQ(got.GetColor(i).red, team1[mkdata::PAL_SKIN + i].red) << i;
        EXPECT_EQ(got.GetColor(i).blue, team1[mkdata::PAL_SKIN + i].blue) << i;
      }
    }
    const RgbQuad& skin = got.GetColor(4);
    const RgbQuad& hair = got.GetColor(mkdata::RAMP + 4);
    EXPECT_EQ(skin.red, want.skin.r);
    EXPECT_EQ(skin.green, want.skin.g);
    EXPECT_EQ(skin.blue, want.skin.b);
    EXPECT_EQ(hair.red, want.hair.r);
    EXPECT_EQ(hair.green, want.hair.g);
    EXPECT_EQ(hair.blue, want.hair.b);
    for (int i = 1; i < mkdata::RAMP; ++i) EXPECT_LE(got.GetColor(i - 1).red, got.GetColor(i).red) << i;
  }
}

TEST_F(DefaultDataTest, RosterIsTheGeneratorsRoster) {
  ASSERT_EQ(g_RosterCount, static_cast<int32_t>(std::size(mkdata::ROSTER)));
  ASSERT_EQ(g_RosterCount, 40);
  EXPECT_EQ(g_RosterTeamLimit, 16);
  std::set<int> styles, moves;
  int random254 = 0, random255 = 0;
  for (int32_t i = 0; i < g_RosterCount; ++i) {
    const mkdata::RosterRecord& want = mkdata::ROSTER[i];
    const CharProfile& got = g_Roster[i];
    SCOPED_TRACE("entry " + std::to_string(i));
    EXPECT_STREQ(got.GetName(), want.name);
    EXPECT_EQ(got.GetFace(), want.face);
    EXPECT_EQ(got.GetHead(), want.head);
    EXPECT_EQ(got.GetSkinIndex(), FindSkinIndex(want.skinId));
    EXPECT_GE(FindSkinIndex(want.skinId), 0);
    EXPECT_EQ(got.GetStyle(), want.style);
    const uint8_t stats[10] = {got.GetMaxHp(), got.GetPunch(),  got.GetKick(),     got.GetThrow(),
                               got.GetWeapon(), got.GetWeaponThrow(), got.GetSpeed(), got.GetJump(),
                               got.GetReversal(), got.GetDefence()};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(stats[k], want.stats[k]) << "stat " << k;
    for (int k = 0; k < 3; ++k) {
      const int skill = want.skills[k];
      if (skill == SKILL_RANDOM_AT_LOAD) {
        ++random254;
        const int drawn = got.GetSkill(k);
        EXPECT_TRUE((drawn >= 1 && drawn <= 72) || (drawn >= 130 && drawn <= 140)) << drawn;
      } else {
        EXPECT_EQ(got.GetSkill(k), skill);
        random255 += skill == SKILL_RANDOM_IN_BATTLE;
        moves.insert(skill);
      }
      for (int j = k + 1; j < 3; ++j) {
        if (got.GetSkill(k) != 0) {
          EXPECT_EQ(SkillsConflict(got.GetSkill(k), got.GetSkill(j)), 0) << k << ", " << j;
        }
      }
    }
    styles.insert(got.GetStyle());
    EXPECT_LT(got.GetFace(), g_FaceCount);
    EXPECT_LT(got.GetHead(), g_HeadCount);
  }
  EXPECT_EQ(styles.size(), 5u);
  for (int id = 1; id <= 72; ++id) EXPECT_TRUE(moves.count(id)) << "move " << id;
  for (int id = 130; id <= 140; ++id) EXPECT_TRUE(moves.count(id)) << "ability " << id;
  EXPECT_GT(random254, 0);
  EXPECT_GT(random255, 0);
  // The final opponents' styles.
  const uint8_t finalStyles[] = {4, 4, 2, 1, 0, 3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g_Roster[16 + i].GetStyle(), finalStyles[i]) << 16 + i;
}

// Every throw pair can be asked for in play: some roster character holds
// each throw skill, read back through the roster loader. A holder throws
// with its first throw skill in the order a throw chooses them, so the skill
// must be that character's first; the style of fixed skills counts as
// holding the spinning throw whatever its skill bytes say.
TEST_F(DefaultDataTest, SomeRosterCharacterHoldsEachThrowSkill) {
  const int32_t throwOrder[] = {16, 27, 45, 55, 56, 57, 58, 59, 71};
  auto firstThrow = [&](const CharProfile& c) {
    for (int32_t s : throwOrder)
      if (c.HasSkill(s)) return s;
    return 0;
  };
  for (int32_t skill : throwOrder) {
    SCOPED_TRACE(skill);
    bool held = false;
    for (int32_t i = 0; i < g_RosterCount; ++i) held |= firstThrow(g_Roster[i]) == skill;
    EXPECT_TRUE(held);
  }
  // The catch that turns into a throw, the special team's neck throw off a
  // running jump punch, and the beating of a downed enemy.
  for (int32_t skill : {40, 41, 48}) {
    SCOPED_TRACE(skill);
    bool held = false;
    for (int32_t i = 0; i < g_RosterCount; ++i) held |= g_Roster[i].HasSkill(skill) == 1;
    EXPECT_TRUE(held);
  }
}

// The roster's strengths against its defences: in battle mode any ordinary
// character knocks out any other with a few dozen of its better standing
// strike (the damage of a contact: power x 4 / defence, at least 1), and
// none goes down to a handful. The story's final opponents (entries 16 to
// 21) are meant to be tougher and are left out.
TEST_F(DefaultDataTest, AnOrdinaryCharacterKnocksOutAnotherInAFewDozenStrikes) {
  constexpr int FINALS_FIRST = 16, FINALS_LAST = 21;
  constexpr int FEWEST = 5, MOST = 60;
  g_Game.playMode = PLAY_MODE_BATTLE;
  auto fighterOf = [](int entry, Fighter& f) {
    f.ResetState();
    f.SetCharacterNo(static_cast<uint16_t>(entry));
    f.SetStyle(g_Roster[entry].GetStyle());
    f.SetupStats(g_Game);
  };
  int fewest = 1000, most = 0;
  for (int a = 0; a < g_RosterCount; ++a) {
    if (a >= FINALS_FIRST && a <= FINALS_LAST) continue;
    Fighter attacker;
    fighterOf(a, attacker);
    const int power = std::max(attacker.GetPunchPower(1), attacker.GetKickPower(1));
    for (int v = 0; v < g_RosterCount; ++v) {
      if (v == a || (v >= FINALS_FIRST && v <= FINALS_LAST)) continue;
      Fighter victim;
      fighterOf(v, victim);
      const int damage = std::max(1, power * 4 / victim.GetDefence(ACT_BASIC_PUNCH, 1));
      const int strikes = (victim.GetMaxHp() + damage - 1) / damage;
      EXPECT_GE(strikes, FEWEST) << "entry " << a << " against " << v;
      EXPECT_LE(strikes, MOST) << "entry " << a << " against " << v;
      fewest = std::min(fewest, strikes);
      most = std::max(most, strikes);
    }
  }
  EXPECT_LT(fewest, most) << "the roster stays varied";
}

TEST_F(DefaultDataTest, PicturesAndPalettes) {
  EXPECT_GE(g_FaceCount, 25);
  EXPECT_GE(g_FaceCount, mkdata::FACE_ROWS);
  EXPECT_EQ(g_HeadCount, mkdata::HEAD_COUNT);
  EXPECT_EQ(g_HeadSkinUsed[3][0], 1);
  BitMap heads;
  ASSERT_EQ(heads.LoadBmp("Graphic\\Head.bmp"), 1);
  EXPECT_EQ(heads.GetWidth(), 240);
  // The heads draw with the indices the skin sets recolour.
  std::set<int> used;
  for (int32_t y = 0; y < heads.GetHeight(); ++y)
    for (int32_t x = 0; x < heads.GetWidth(); ++x) used.insert(heads.Pixels()[y * heads.GetStride() + x]);
  int skinShades = 0, hairShades = 0;
  for (int index : used) {
    skinShades += index >= mkdata::PAL_SKIN && index < mkdata::PAL_SKIN + mkdata::RAMP;
    hairShades += index >= mkdata::PAL_HAIR && index < mkdata::PAL_HAIR + mkdata::RAMP;
    EXPECT_FALSE(index >= mkdata::PAL_TEAM && index < mkdata::PAL_SKIN) << "heads take no team colour: " << index;
  }
  EXPECT_GE(skinShades, 3);
  EXPECT_GE(hairShades, 3);

  ASSERT_EQ(CountPaletteFiles(), 8);
  RgbQuad palettes[8][256];
  for (int n = 0; n < 8; ++n) ASSERT_EQ(ReadPaletteNumber(n + 1, palettes[n]), 1);
  for (int n = 0; n < 8; ++n) {
    const RgbQuad& key = palettes[n][0];
    const uint16_t keyPixel = RGB16(key.red, key.green, key.blue);
    for (int i = 1; i < 256; ++i)
      EXPECT_NE(RGB16(palettes[n][i].red, palettes[n][i].green, palettes[n][i].blue), keyPixel) << n << ":" << i;
    for (int m = n + 1; m < 8; ++m) {
      const RgbQuad& a = palettes[n][mkdata::PAL_TEAM + 4];
      const RgbQuad& b = palettes[m][mkdata::PAL_TEAM + 4];
      EXPECT_FALSE(a.red == b.red && a.green == b.green && a.blue == b.blue) << n << " and " << m;
    }
    // Outside the two team ranges all palettes agree.
    for (int i = 0; i < 256; ++i) {
      if (i >= mkdata::PAL_TEAM && i < mkdata::PAL_TEAM2 + mkdata::RAMP) continue;
      EXPECT_EQ(palettes[n][i].red, palettes[0][i].red) << n << ":" << i;
      EXPECT_EQ(palettes[n][i].green, palettes[0][i].green) << n << ":" << i;
      EXPECT_EQ(palettes[n][i].blue, palettes[0][i].blue) << n << ":" << i;
    }
  }
}

TEST_F(DefaultDataTest, CheerGirlsAreTheGeneratorsGirls) {
  ASSERT_EQ(g_CheerGirlCount, static_cast<int32_t>(std::size(mkdata::CHEER_GIRLS)));
  ASSERT_GE(g_CheerGirlCount, 4);
  // The place scenes of the bout-ranking script, found independently of the loader.
  TextReader script;
  ASSERT_EQ(script.Open("Demo\\ZW_Result1.txt"), 1);
  ScriptLabel labels[MAX_SCRIPT_LABELS];
  int32_t count = 0;
  ASSERT_GT(CollectMoveLabels(&script, labels, MAX_SCRIPT_LABELS, &count), 0);
  for (int32_t i = 0; i < g_CheerGirlCount; ++i) {
    const mkdata::CheerGirlRecord& want = mkdata::CHEER_GIRLS[i];
    const CheerGirl& got = g_CheerGirls[i];
    SCOPED_TRACE("girl " + std::to_string(i));
    EXPECT_STREQ(got.GetName(), want.name);
    EXPECT_EQ(got.GetFaceRow(), want.faceRow);
    for (int k = 0; k < CHEER_STATUS_COUNT; ++k) EXPECT_EQ(got.GetStatus(k, nullptr), want.status[k]);
    for (int k = 0; k < CHEER_MESSAGE_COUNT; ++k) EXPECT_STREQ(got.GetMessage(k), want.messages[k]);
    for (int k = 0; k < CHEER_HELP_COUNT; ++k) EXPECT_STREQ(got.GetHelp(k), want.help[k]);
    for (int k = 0; k < CHEER_MOVE_COUNT; ++k) EXPECT_EQ(got.GetSpecialMove(k), want.moves[k]);
    for (int k = 0; k < CHEER_SKILL_COUNT; ++k) {
      EXPECT_EQ(got.GetSkill(k).type, want.skills[2 * k]);
      EXPECT_EQ(got.GetSkill(k).level, want.skills[2 * k + 1]);
    }
    for (int p = 0; p < CHEER_PLACE_COUNT; ++p) {
      const char* label = want.placeLabels[p] ? want.placeLabels[p] : mkdata::DEFAULT_PLACE_LABELS[p];
      const int32_t expected = ResolveLabel(labels, count, label, -1);
      EXPECT_GE(expected, 0) << label;
      EXPECT_EQ(got.GetResultLabel(p), expected) << label;
    }
  }
}

// Names, skill names and the girls' lines are drawn from the kana sheet.
TEST_F(DefaultDataTest, TextsAreMadeOfKanaSheetCells) {
  using Gaps = std::vector<std::string>;
  for (int32_t i = 0; i < g_RosterCount; ++i) EXPECT_EQ(qvtest::KanaGaps(g_Roster[i].GetName()), Gaps{}) << i;
  for (int32_t g = 0; g < g_CheerGirlCount; ++g) {
    const CheerGirl& girl = g_CheerGirls[g];
    EXPECT_EQ(qvtest::KanaGaps(girl.GetName()), Gaps{}) << g;
    for (int k = 0; k < CHEER_MESSAGE_COUNT; ++k) EXPECT_EQ(qvtest::KanaGaps(girl.GetMessage(k), true), Gaps{}) << g;
    for (int k = 0; k < CHEER_HELP_COUNT; ++k) EXPECT_EQ(qvtest::KanaGaps(girl.GetHelp(k)), Gaps{}) << g;
  }
  for (int id = 0; id < 256; ++id) {
    if (const char* name = GetSkillName(id)) {
      EXPECT_EQ(qvtest::KanaGaps(name), Gaps{}) << id;
    }
  }
}

// The readers take any token that begins with "n" for a line end, so the
// generator must never write one.
TEST_F(DefaultDataTest, NoTokenBeginsWithTheLineEndLetter) {
  for (const char* file : {"stage\\ko.wav", "Graphic\\SkinColor.txt", "Data\\CheerGirlData.txt", "Demo\\ZW_Result1.txt"}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(host::ReadWholeFile(file, bytes)) << file;
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[bytes.size() - 2], '\r') << file;  // the last line ends too
    EXPECT_EQ(bytes.back(), '\n') << file;
    TextReader r;
    ASSERT_EQ(r.OpenMemory(bytes.data(), bytes.size()), 1);
    char token[TextReader::TOKEN_BUFFER];
    int tokens = 0, lineEnds = 0;
    bool lineHasToken = false;
    while (r.GetToken(token)) {
      const bool lineEnd = std::string(token) == "n";
      if (lineEnd) {
        EXPECT_TRUE(lineHasToken) << file << ": a token \"n\" of its own";
        ++lineEnds;
        lineHasToken = false;
        continue;
      }
      ++tokens;
      lineHasToken = true;
      EXPECT_NE(token[0], 'n') << file << ": " << token;
      EXPECT_NE(token[0], '\0') << file << ": an empty token";
    }
    EXPECT_GT(tokens, lineEnds) << file;
  }
}

}  // namespace
