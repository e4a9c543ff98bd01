/*
 * Checks how game settings pass between an INI file and memory. ReadConfig turns the file into
 * fields of the Game, globals such as g_Zoom and the pads in g_Pads, and WriteConfig turns them
 * back into text. A test writes raw text with WriteIni, runs one or both of these, then looks at
 * memory, at the bytes through Ini, or at single keys through Value. The globals and pads outlast
 * a Game, so the fixture resets the pads before each test, and the round trip also clears the
 * globals between its write and its second read.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/Game.h"
#include "host/IniFile.h"
#include "host/VirtualKeys.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

// Indexed by input slot in the order of the file's keys: Up, Down, Left, Right, Trigger1 to
// Trigger5, Select, Start. Letters are their own key codes, so 'Y' is the 89 expected for Up in
// [KeyBoardAssign1P]. Even refers to the zero-based index, that is players 1, 3, 5 and 7.
const uint8_t EVEN_PLAYER_KEYS[INPUT_COUNT] = {'Y', 'B', 'G', 'J', 'A', 'S', 'D', 'Z', 'X', 'Q', 'W'};
const uint8_t ODD_PLAYER_KEYS[INPUT_COUNT] = {host::VK_UP, host::VK_DOWN, host::VK_LEFT, host::VK_RIGHT,
                                             'I', 'O', 'P', 'K', 'L', '8', '9'};

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::ResetPads();
    game = std::make_unique<Game>();
    // Only the name is made here. Until a test calls WriteIni or WriteConfig there is no file,
    // which is what the test of the defaults relies on.
    path = dir.File("QV.ini");
  }

  void WriteIni(const std::string& text) { qvtest::WriteText(path, text); }
  std::string Ini() const { return qvtest::ReadText(path); }
  // The file as the profile reader sees it.
  int32_t Value(const char* section, const char* key) const {
    // No test expects -9999, so a missing section or key shows as a mismatch and cannot pass for a
    // real setting such as 0 or -1.
    return host::GetPrivateProfileInt(section, key, -9999, path);
  }

  // Members are built in this order and destroyed in reverse, so the host is installed before the
  // Game exists and is still there when the Game goes.
  qvtest::InstalledHeadlessHost installed;
  qvtest::TempDir dir;
  std::unique_ptr<Game> game;
  std::string path;
};

TEST_F(ConfigTest, NoFileGivesEveryDefault) {
  game->ReadConfig(path.c_str());
  EXPECT_EQ(g_ShowFPS, 0);
  EXPECT_EQ(g_PutDamage, 1);
  EXPECT_EQ(game->pace.gameSpeed, 1);
  // The two setups have defaults of their own: BlackHoleType is 1 here but 0 in the tournament's
  // setup below.
  const BattleSetup& d = game->defaultSetup;
  EXPECT_EQ(d.HitStop, 1);
  EXPECT_EQ(d.SameChar, 0);
  EXPECT_EQ(d.UseItem, 1);
  EXPECT_EQ(d.HitSameTeam, 0);
  EXPECT_EQ(d.weaponCount, 4);
  EXPECT_EQ(d.UseCombineMove, 1);
  EXPECT_EQ(d.AttackButtonGuard, 1);
  EXPECT_EQ(d.GroundDamage, 1);
  EXPECT_EQ(d.BlackHoleType, 1);
  EXPECT_EQ(d.RandomSelectFightType, 0);
  for (uint16_t rate : d.weaponRates) EXPECT_EQ(rate, 10);
  for (int32_t record : game->survival.records) EXPECT_EQ(record, 0);
  const TournamentState& t = game->tournament;
  EXPECT_EQ(t.GameNum, 3);
  EXPECT_EQ(t.IsTag, 0);
  EXPECT_EQ(t.setup.humanCount, 1);
  EXPECT_EQ(t.setup.UseItem, 1);
  EXPECT_EQ(t.setup.weaponCount, 4);
  EXPECT_EQ(t.ShowPoint, 0);
  EXPECT_EQ(t.setup.GroundDamage, 1);
  EXPECT_EQ(t.setup.BlackHoleType, 0);
  EXPECT_EQ(t.setup.UseCombineMove, 1);
  EXPECT_EQ(t.setup.HitSameTeam, 0);
  EXPECT_EQ(g_FullScreen, 1);
  EXPECT_EQ(g_BackGroundRun, 0);
  EXPECT_EQ(g_VsyncWait, 0);
  EXPECT_EQ(g_Zoom, 1);

  // The four directions are -1 to -4 and the seven buttons 1 to 7. These are the values for
  // missing keys; a Game that has read nothing holds 0 to 6 for the buttons, as the test of the
  // written file shows.
  const int8_t joystick[INPUT_COUNT] = {-1, -2, -3, -4, 1, 2, 3, 4, 5, 6, 7};
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    SCOPED_TRACE(p);
    const uint8_t* keys = (p % 2) ? ODD_PLAYER_KEYS : EVEN_PLAYER_KEYS;
    // No joystick is connected: every player is on the keyboard of its number.
    EXPECT_EQ(g_Pads[p].IsJoystick(), 0);
    EXPECT_EQ(g_Pads[p].DeviceIndex(), p);
    for (int s = 0; s < INPUT_COUNT; ++s) {
      EXPECT_EQ(game->controls.joystickMaps[p][s], joystick[s]) << s;
      EXPECT_EQ(game->controls.keyMaps[p][s], keys[s]) << s;
      // The pads get the Game's maps over their own defaults.
      EXPECT_EQ(g_Pads[p].GetJoyMap(s), joystick[s]) << s;
      EXPECT_EQ(g_Pads[p].GetKey(s), keys[s]) << s;
    }
  }
}

TEST_F(ConfigTest, ValuesAreCutAndWrappedAsRead) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    // Takes the Game so that one table can reach its fields as well as the globals. The result is
    // widened to int32_t after the field has cut the value, so the cut is still visible.
    std::function<int32_t(const Game&)> read;
    int32_t expected;
  };
  // Byte fields keep the low eight bits: 258 becomes 2, and 513, which is 2 * 256 + 1, becomes 1.
  // A GameSpeed that ends up as 0, from "0" or "256", is expected as 1, and a GameNum of 10 leaves
  // remainder 0 and is expected as 3. Joystick bytes are signed, so 200 reads as 200 - 256 = -56,
  // while key codes are unsigned, so 321 reads as 65. The last row shows that section and key
  // names match in either case and that blanks around a number are dropped.
  const Case cases[] = {
      {"Config", "GameSpeed", "0", [](const Game& g) { return g.pace.gameSpeed; }, 1},
      {"Config", "GameSpeed", "256", [](const Game& g) { return g.pace.gameSpeed; }, 1},
      {"Config", "GameSpeed", "258", [](const Game& g) { return g.pace.gameSpeed; }, 2},
      {"Config", "GameSpeed", "3", [](const Game& g) { return g.pace.gameSpeed; }, 3},
      {"Config", "ShowFPS", "-5", [](const Game&) { return g_ShowFPS; }, -5},
      {"Config", "HitStop", "513", [](const Game& g) { return g.defaultSetup.HitStop; }, 1},
      {"Config", "SurvivalRecordHard", "123456", [](const Game& g) { return g.survival.records[3]; }, 123456},
      {"ZWConfig", "GameNum", "10", [](const Game& g) { return g.tournament.GameNum; }, 3},
      {"ZWConfig", "GameNum", "13", [](const Game& g) { return g.tournament.GameNum; }, 3},
      {"ZWConfig", "GameNum", "-1", [](const Game& g) { return g.tournament.GameNum; }, 5},  // 4294967295 % 10
      {"ZWConfig", "GameNum", "7", [](const Game& g) { return g.tournament.GameNum; }, 7},
      {"ZWConfig", "WeaponNum", "9", [](const Game& g) { return g.tournament.setup.weaponCount; }, 0},
      {"ZWConfig", "WeaponNum", "265", [](const Game& g) { return g.tournament.setup.weaponCount; }, 0},  // 9 again
      {"ZWConfig", "BlackHoleType", "4", [](const Game& g) { return g.tournament.setup.BlackHoleType; }, 1},
      {"ZWConfig", "IsTag", "70000", [](const Game& g) { return g.tournament.IsTag; }, 70000},
      {"DirectDrawConfig", "Zoom", "3", [](const Game&) { return g_Zoom; }, 3},
      {"DirectDrawConfig", "Zoom", "258", [](const Game&) { return g_Zoom; }, 2},
      {"DirectDrawConfig", "FullScreen", "0", [](const Game&) { return g_FullScreen; }, 0},
      {"WeaponRate", "03", "70000", [](const Game& g) { return g.defaultSetup.weaponRates[3]; }, 70000 & 0xFFFF},
      {"WeaponRate", "13", "25", [](const Game& g) { return g.defaultSetup.weaponRates[13]; }, 25},
      {"JoyStickAssign1P", "Trigger1", "255", [](const Game& g) { return g.controls.joystickMaps[0][4]; }, -1},
      {"JoyStickAssign8P", "Start", "200", [](const Game& g) { return g.controls.joystickMaps[7][10]; }, -56},
      {"KeyBoardAssign2P", "Up", "321", [](const Game& g) { return g.controls.keyMaps[1][0]; }, 65},
      {"keyboardassign3p", "select", " 69 ", [](const Game& g) { return g.controls.keyMaps[2][9]; }, 69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.section << " " << c.key << " = " << c.value);
    // A new Game for each row keeps a value read for one row from satisfying the next.
    game = std::make_unique<Game>();
    WriteIni(std::string("[") + c.section + "]\r\n" + c.key + " = " + c.value + "\r\n");
    game->ReadConfig(path.c_str());
    EXPECT_EQ(c.read(*game), c.expected);
  }
}

TEST_F(ConfigTest, WrittenFileHasEverySectionInOrderWithItsLineFormats) {
  // Nothing was read before this write, so the expected numbers are those a new Game starts with,
  // not the defaults for missing keys: HitStop is 0 here but 1 after reading no file, and GameNum
  // is 5 rather than 3.
  game->WriteConfig(path.c_str());
  const std::string ini = Ini();
  // Sections in the order written, each once.
  std::vector<std::string> sections = {"[Config]", "[ZWConfig]", "[DirectDrawConfig]", "[InitDevice]",
                                       "[WeaponRate]"};
  for (int p = 1; p <= 8; ++p) {
    sections.push_back("[JoyStickAssign" + std::to_string(p) + "P]");
    sections.push_back("[KeyBoardAssign" + std::to_string(p) + "P]");
  }
  size_t at = 0;
  for (const std::string& s : sections) {
    // The search starts at the section before, so one written too early is not found. The opening
    // bracket keeps "[Config]" from matching inside "[ZWConfig]".
    size_t found = ini.find(s + "\r\n", at);
    ASSERT_NE(found, std::string::npos) << s;
    EXPECT_EQ(ini.find(s, found + 1), std::string::npos) << s << " twice";
    at = found;
  }
  // One unbroken literal checks the order of the keys, the spaces around the equals sign and the
  // CRLF line ends together; a key slipped in between would break the match.
  EXPECT_NE(ini.find("[Config]\r\n"
                     "ShowFPS = 0\r\nPutDamage = 1\r\nGameSpeed = 1\r\nHitStop = 0\r\nSameChar = 0\r\n"
                     "UseItem = 1\r\nHitSameTeam = 0\r\nUseWeaponNum = 4\r\nUseCombineMove = 1\r\n"
                     "AttackButtonGuard = 0\r\nGroundDamage = 1\r\nBlackHoleType = 0\r\n"
                     "RandomSelectFightType = 0\r\nSurvivalRecordVeryEasy = 0\r\nSurvivalRecordEasy = 0\r\n"
                     "SurvivalRecordNormal = 0\r\nSurvivalRecordHard = 0\r\nSurvivalRecordVeryHard = 0\r\n"),
            std::string::npos)
      << ini;
  EXPECT_NE(ini.find("[ZWConfig]\r\nGameNum = 5\r\nIsTag = 0\r\nPlayerNum = 0\r\nIsUseItem = 0\r\n"
                     "WeaponNum = 0\r\nShowPoint = 0\r\nGroundDamage = 0\r\nBlackHoleType = 0\r\n"
                     "UseCombineMove = 0\r\nHitSameTeam = 0\r\n"),
            std::string::npos);
  // The keys are two-digit indices with a leading zero, so weaponRates[3] is stored under 03.
  EXPECT_NE(ini.find("[WeaponRate]\r\n00 = 10\r\n01 = 10\r\n"), std::string::npos);
  EXPECT_NE(ini.find("13 = 10\r\n"), std::string::npos);
  EXPECT_NE(ini.find("[JoyStickAssign1P]\r\nUp = -1\r\nDown = -2\r\nLeft = -3\r\nRight = -4\r\n"
                     "Trigger1 = 0\r\nTrigger2 = 1\r\nTrigger3 = 2\r\nTrigger4 = 3\r\nTrigger5 = 4\r\n"
                     "Select = 5\r\nStart = 6\r\n"),
            std::string::npos);
  // Two-digit key codes have one more blank before them than joystick numbers have. Reading is not
  // disturbed by it, as the " 69 " row above shows.
  EXPECT_NE(ini.find("[KeyBoardAssign1P]\r\nUp =  89\r\nDown =  66\r\nLeft =  71\r\nRight =  74\r\n"
                     "Trigger1 =  65\r\nTrigger2 =  83\r\nTrigger3 =  68\r\nTrigger4 =  90\r\n"
                     "Trigger5 =  88\r\nSelect =  81\r\nStart =  87\r\n"),
            std::string::npos);
  EXPECT_NE(ini.find("[KeyBoardAssign2P]\r\nUp =  38\r\n"), std::string::npos);
}

TEST_F(ConfigTest, SettingsSurviveARoundTrip) {
  host::HeadlessHost& h = installed.host;
  // The joysticks have to be plugged in before ReadConfig, because a number without a connected
  // joystick makes a keyboard player.
  h.PlugJoystick(0);
  h.PlugJoystick(3);
  WriteIni("[InitDevice]\r\n1P = 3\r\n2P = 0\r\n3P = -2\r\n");
  game->ReadConfig(path.c_str());
  // Each value set from here to the write differs from the default for its key, so a setting that
  // is lost on the way out or back returns as its default and fails the test.
  g_ShowFPS = 1;
  g_PutDamage = 0;
  g_FullScreen = 0;
  g_Zoom = 3;
  g_VsyncWait = 1;
  g_BackGroundRun = 1;
  game->pace.gameSpeed = 4;
  game->defaultSetup.BlackHoleType = 0;
  game->defaultSetup.weaponCount = 8;
  game->defaultSetup.weaponRates[13] = 140;
  game->survival.records[4] = -7;
  game->tournament.GameNum = 9;
  game->tournament.IsTag = 1;
  game->tournament.setup.BlackHoleType = 2;
  game->controls.joystickMaps[5][10] = -4;
  game->controls.joystickMaps[0][4] = 15;
  game->controls.keyMaps[6][4] = host::VK_RETURN;
  game->controls.keyMaps[7][0] = 255;
  game->WriteConfig(path.c_str());

  EXPECT_EQ(Value("InitDevice", "1P"), 3);
  EXPECT_EQ(Value("InitDevice", "2P"), 0);
  EXPECT_EQ(Value("InitDevice", "3P"), -1);  // every keyboard is written as -1
  EXPECT_EQ(Value("InitDevice", "8P"), -1);

  qvtest::ResetPads();
  auto again = std::make_unique<Game>();
  // The expected PutDamage and FullScreen equal this cleared value, but a lost key would still
  // show, since the default of both is 1.
  g_ShowFPS = g_PutDamage = 0;
  g_FullScreen = g_Zoom = g_VsyncWait = g_BackGroundRun = 0;
  again->ReadConfig(path.c_str());
  EXPECT_EQ(g_ShowFPS, 1);
  EXPECT_EQ(g_PutDamage, 0);
  EXPECT_EQ(g_FullScreen, 0);
  EXPECT_EQ(g_Zoom, 3);
  EXPECT_EQ(g_VsyncWait, 1);
  EXPECT_EQ(g_BackGroundRun, 1);
  EXPECT_EQ(again->pace.gameSpeed, 4);
  EXPECT_EQ(again->defaultSetup.BlackHoleType, 0);
  EXPECT_EQ(again->defaultSetup.weaponCount, 8);
  EXPECT_EQ(again->defaultSetup.weaponRates[13], 140);
  EXPECT_EQ(again->survival.records[4], -7);
  EXPECT_EQ(again->tournament.GameNum, 9);
  EXPECT_EQ(again->tournament.IsTag, 1);
  EXPECT_EQ(again->tournament.setup.BlackHoleType, 2);
  EXPECT_EQ(again->controls.joystickMaps[5][10], -4);
  EXPECT_EQ(again->controls.joystickMaps[0][4], 15);
  EXPECT_EQ(again->controls.keyMaps[6][4], host::VK_RETURN);
  EXPECT_EQ(again->controls.keyMaps[7][0], 255);
  EXPECT_EQ(g_Pads[0].IsJoystick(), 1);
  // For a joystick this number is one above the one in the file: 3 gives 4, and the 0 of player 2
  // gives 1.
  EXPECT_EQ(g_Pads[0].GetDeviceNumber(), 4);
  EXPECT_EQ(g_Pads[0].GetJoyMap(4), 15);
  EXPECT_EQ(g_Pads[1].GetDeviceNumber(), 1);
  // The keyboard player 3 comes back as keyboard 0: its keys stay, only the
  // parity of the pad's own defaults is lost.
  EXPECT_EQ(g_Pads[2].IsJoystick(), 0);
  EXPECT_EQ(g_Pads[2].DeviceIndex(), 0);
  // Player 2 (odd) on the keyboard after a write: keyboard 0, yet its own keys.
  EXPECT_EQ(g_Pads[7].DeviceIndex(), 0);
  EXPECT_EQ(g_Pads[7].GetKey(0), 255);
  // Slot 1 was not edited, so this is player 8's own default. The layout of the even indices has
  // 'B' here.
  EXPECT_EQ(g_Pads[7].GetKey(1), host::VK_DOWN);
  EXPECT_EQ(g_Pads[6].GetKey(4), host::VK_RETURN);
}

TEST_F(ConfigTest, AJoystickThatIsNotConnectedMakesAKeyboardPlayer) {
  WriteIni("[InitDevice]\r\n4P = 9\r\n");
  game->ReadConfig(path.c_str());
  EXPECT_EQ(g_Pads[3].IsJoystick(), 0);
  EXPECT_EQ(g_Pads[3].DeviceIndex(), 9);
  EXPECT_EQ(g_Pads[3].GetKey(0), host::VK_UP);  // the Game's keys of player 4
  // The pad remembers the 9, but the file does not: after this write the player is stored as a
  // plain keyboard, and plugging that joystick in later will not bring it back.
  game->WriteConfig(path.c_str());
  EXPECT_EQ(Value("InitDevice", "4P"), -1);
}

TEST_F(ConfigTest, HandEditsAndForeignSectionsAreKept) {
  WriteIni(
      "; my settings\n"
      "[DirectDrawConfig]\n"
      "FullScreen=0\n"
      "Zoom=3\n"
      "\n"
      "[Launcher]\n"
      "LastRun = yesterday\n");
  game->ReadConfig(path.c_str());
  EXPECT_EQ(g_Zoom, 3);
  game->WriteConfig(path.c_str());
  const std::string ini = Ini();
  // A search backwards from position 0 can only match at the start, so this tests a prefix; the
  // sections added after it are left out. The known section stays in its place, with its missing
  // keys put in at their usual position and its spacing and line ends made uniform, while the
  // remark and [Launcher] keep their text.
  EXPECT_EQ(ini.rfind("; my settings\r\n[DirectDrawConfig]\r\nFullScreen = 0\r\nBackGroundRun = 0\r\n"
                      "VsyncWait = 0\r\nZoom = 3\r\n\r\n[Launcher]\r\nLastRun = yesterday\r\n",
                      0),
            0u)
      << ini;
  // Written twice, the file stays the same.
  game->WriteConfig(path.c_str());
  EXPECT_EQ(Ini(), ini);
}

TEST_F(ConfigTest, AFailedWriteSaysSoOnce) {
  const std::string unwritable = dir.File("no-such-dir/QV.ini");
  game->WriteConfig(unwritable.c_str());
  // The list must hold exactly one message, although 21 sections were to be written.
  EXPECT_EQ(installed.host.Messages(), std::vector<std::string>{qvtest::Utf8(u8"Error: 設定ファイル書きこみ失敗")});
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no-such-dir"));
}

// An old file that cannot be read must not count as an empty one, or the write would drop the hand
// edits and foreign sections in it.
TEST_F(ConfigTest, AnUnreadableOldFileIsNotReplaced) {
  std::filesystem::create_directory(path);  // a directory where the file should be
  game->WriteConfig(path.c_str());
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(installed.host.Messages().size(), 1u);
}

// Every section goes into one replacement of the file: a write that fails
// half-way (here: a file-size limit that the first sections would fit in)
// leaves the old settings whole, not some sections new and the rest old.
TEST_F(ConfigTest, TheSectionsAreWrittenAllOrNone) {
  // These are the first and the last section written, so a change at either end of the file would
  // show. ShowFPS is 1 here and 0 in memory, which lets the second write be told from the first.
  const std::string old = "[Config]\r\nShowFPS = 1\r\n[KeyBoardAssign8P]\r\nUp = 1\r\n";
  WriteIni(old);
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limit = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without privileges.
  limit.rlim_cur = 1024;
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error that WriteConfig can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  game->WriteConfig(path.c_str());
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The handler comes back only after the limit is lifted, and the checks wait until then, because
  // the limit holds for the whole process, including test output sent to a file.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(Ini(), old);
  EXPECT_EQ(installed.host.Messages().size(), 1u);
  // Without the limit the same write goes through, in one piece.
  game->WriteConfig(path.c_str());
  EXPECT_EQ(Value("Config", "ShowFPS"), 0);
  EXPECT_EQ(Value("KeyBoardAssign8P", "Up"), host::VK_UP);
  EXPECT_EQ(installed.host.Messages().size(), 1u);
}

TEST_F(ConfigTest, TheSettingsFileKeepsItsPermissions) {
  WriteIni("[Config]\r\n");
  std::filesystem::permissions(path, std::filesystem::perms(0600));
  game->WriteConfig(path.c_str());
  // Makes sure that the file really was rewritten; an untouched one would keep its permissions
  // anyway.
  EXPECT_NE(Ini().find("[KeyBoardAssign8P]"), std::string::npos);
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600));
}

}  // namespace
