// The configuration file "QV.ini": read once at start, written once at exit.
#include <cstdio>
#include <string>
#include <vector>

#include "game/Game.h"
#include "host/Host.h"
#include "host/IniFile.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

namespace {

// The key names of the 11 inputs, in map-slot order.
constexpr const char* INPUT_KEYS[INPUT_COUNT] = {"Up",       "Down",     "Left",     "Right",
                                                 "Trigger1", "Trigger2", "Trigger3", "Trigger4",
                                                 "Trigger5", "Select",   "Start"};
// A joystick input missing from the file: the stick, then buttons 1 to 7.
constexpr int8_t JOYSTICK_DEFAULTS[INPUT_COUNT] = {-1, -2, -3, -4, 1, 2, 3, 4, 5, 6, 7};

// Japanese for "writing the settings file failed", the text of the message box WriteConfig shows.
constexpr const char* SAVE_FAILED = "設定ファイル書きこみ失敗";

// Keeps the low eight bits only, so a number out of range wraps instead of stopping at the limit:
// 256 becomes 0 and -1 becomes 255.
uint8_t LowByte(int32_t v) { return static_cast<uint8_t>(v); }

// Players count from 0 in the code and from 1 in the file: "JoyStickAssign" with player 0 gives
// "JoyStickAssign1P".
std::string PlayerSection(const char* base, int player) { return base + std::to_string(player + 1) + "P"; }

std::string PlayerKey(int player) { return std::to_string(player + 1) + "P"; }

// Two digits with a leading zero, so kind 3 is "03". ReadConfig and WriteConfig both build the key
// here, which keeps the rates they read and write under the same names.
std::string RateKey(int kind) {
  char key[8];
  std::snprintf(key, sizeof key, "%02d", kind);
  return key;
}

// A section's text as the profile writer takes it: NUL-ended entries closed by
// an empty one.
class SectionText {
 public:
  // padded: the number right-aligned in three places, as the keyboard maps are.
  SectionText& Add(const std::string& key, int32_t value, bool padded = false) {
    // Room for the longest 32-bit number, "-2147483648", with its end mark.
    char number[16];
    if (padded) std::snprintf(number, sizeof number, "%3d", value);
    else std::snprintf(number, sizeof number, "%d", value);
    text_ += key;
    text_ += " = ";
    text_ += number;
    // The NUL goes into the string as a character of its own and ends this entry; the next Add
    // continues behind it.
    text_ += '\0';
    return *this;
  }
  // Adds the section to those written together.
  void AddTo(std::vector<host::ProfileSection>& sections, const std::string& section) {
    // The last entry already ends in a NUL, so this second one forms the empty entry that closes
    // the section. The builder's own text is left as it was and is not emptied.
    sections.push_back({section, text_ + '\0'});
  }

 private:
  std::string text_;
};

}  // namespace

// Fills the settings, the pads and their maps from the file, each with the default given beside
// its key. Numbers are cut to the width of their field, and only a few are also brought into a
// range. A null path is loaded as an empty name.
void Game::ReadConfig(const char* path) {
  host::IniFile ini;
  ini.Load(path ? path : "");
  auto get = [&](const char* section, const std::string& key, int32_t def) { return ini.GetInt(section, key, def); };

  g_ShowFPS = get("Config", "ShowFPS", 0);
  g_PutDamage = get("Config", "PutDamage", 1);
  pace.gameSpeed = LowByte(get("Config", "GameSpeed", 1));
  // Tested after the cut to a byte, so a 256 in the file, which has become 0, is caught as well
  // and the speed is at least 1.
  if (pace.gameSpeed == 0) pace.gameSpeed = 1;
  defaultSetup.HitStop = LowByte(get("Config", "HitStop", 1));
  defaultSetup.SameChar = LowByte(get("Config", "SameChar", 0));
  defaultSetup.UseItem = LowByte(get("Config", "UseItem", 1));
  defaultSetup.HitSameTeam = LowByte(get("Config", "HitSameTeam", 0));
  defaultSetup.weaponCount = LowByte(get("Config", "UseWeaponNum", 4));
  defaultSetup.UseCombineMove = LowByte(get("Config", "UseCombineMove", 1));
  defaultSetup.AttackButtonGuard = LowByte(get("Config", "AttackButtonGuard", 1));
  defaultSetup.GroundDamage = LowByte(get("Config", "GroundDamage", 1));
  defaultSetup.BlackHoleType = LowByte(get("Config", "BlackHoleType", 1));
  defaultSetup.RandomSelectFightType = LowByte(get("Config", "RandomSelectFightType", 0));
  // The records run from the easiest level at 0 to the hardest at 4, and WriteConfig must use the
  // same order. They keep their full 32 bits, unlike the byte settings above.
  survival.records[0] = get("Config", "SurvivalRecordVeryEasy", 0);
  survival.records[1] = get("Config", "SurvivalRecordEasy", 0);
  survival.records[2] = get("Config", "SurvivalRecordNormal", 0);
  survival.records[3] = get("Config", "SurvivalRecordHard", 0);
  survival.records[4] = get("Config", "SurvivalRecordVeryHard", 0);

  // Made unsigned before the remainder so that a negative number cannot give a negative digit: -1
  // is taken as 4294967295 and gives 5. The result is 0 to 9, and the next line turns 0 into 3, so
  // 10 in the file also means 3.
  tournament.GameNum = static_cast<uint8_t>(static_cast<uint32_t>(get("ZWConfig", "GameNum", 3)) % 10u);
  if (tournament.GameNum == 0) tournament.GameNum = 3;
  tournament.IsTag = get("ZWConfig", "IsTag", 0);
  tournament.setup.humanCount = LowByte(get("ZWConfig", "PlayerNum", 1));
  tournament.setup.UseItem = LowByte(get("ZWConfig", "IsUseItem", 1));
  // The remainder is taken of the low byte and leaves 0 to 8: 9 becomes 0, and -1 becomes 255 and
  // then 3. The count in "Config" has no such limit.
  tournament.setup.weaponCount = LowByte(get("ZWConfig", "WeaponNum", 4)) % 9;
  tournament.ShowPoint = get("ZWConfig", "ShowPoint", 0);
  tournament.setup.GroundDamage = LowByte(get("ZWConfig", "GroundDamage", 1));
  tournament.setup.BlackHoleType = LowByte(get("ZWConfig", "BlackHoleType", 0)) % 3;
  tournament.setup.UseCombineMove = LowByte(get("ZWConfig", "UseCombineMove", 1));
  tournament.setup.HitSameTeam = LowByte(get("ZWConfig", "HitSameTeam", 0));

  g_FullScreen = LowByte(get("DirectDrawConfig", "FullScreen", 1));
  g_BackGroundRun = LowByte(get("DirectDrawConfig", "BackGroundRun", 0));
  g_VsyncWait = LowByte(get("DirectDrawConfig", "VsyncWait", 0));
  g_Zoom = LowByte(get("DirectDrawConfig", "Zoom", 1));

  // One rate for each weapon kind, 10 where none is given. The rates are held in 16 bits, so -1
  // would become 65535.
  for (int kind = 0; kind < WEAPON_KIND_COUNT; ++kind)
    defaultSetup.weaponRates[kind] = static_cast<uint16_t>(get("WeaponRate", RateKey(kind), 10));

  for (int p = 0; p < PLAYER_COUNT; ++p) {
    // The player's own index, from 0, is the device asked for when the file names none.
    g_Pads[p].Init(get("InitDevice", PlayerKey(p), p));
    const std::string joySection = PlayerSection("JoyStickAssign", p);
    for (int s = 0; s < INPUT_COUNT; ++s)
      controls.joystickMaps[p][s] = static_cast<int8_t>(get(joySection.c_str(), INPUT_KEYS[s], JOYSTICK_DEFAULTS[s]));
    const std::string keySection = PlayerSection("KeyBoardAssign", p);
    // The default here is the key already in the map, not a table as for the joystick, so
    // controls.keyMaps must hold its standard keys before this function runs.
    for (int s = 0; s < INPUT_COUNT; ++s)
      controls.keyMaps[p][s] = LowByte(get(keySection.c_str(), INPUT_KEYS[s], controls.keyMaps[p][s]));
  }
  // A second pass hands the finished maps to the pads, after Init has run for all of them. A later
  // change to controls alone does not go through here, so the pad must be given it too.
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    for (int s = 0; s < INPUT_COUNT; ++s) {
      g_Pads[p].SetJoyMap(s, controls.joystickMaps[p][s]);
      g_Pads[p].SetKey(s, controls.keyMaps[p][s]);
    }
  }
}

// Gathers all sections in memory and writes them with one call at the end. The section and key
// names must match those in ReadConfig, or a setting is saved under a name that is not read back.
// A null path writes nothing and shows no message.
void Game::WriteConfig(const char* path) {
  if (!path) return;
  std::vector<host::ProfileSection> sections;
  // Each Add returns the same builder, so the chain works on one temporary that lives until AddTo
  // has copied its text into the list. Byte settings widen to 32 bits on the way in and are
  // written as numbers, not characters.
  SectionText()
      .Add("ShowFPS", g_ShowFPS)
      .Add("PutDamage", g_PutDamage)
      .Add("GameSpeed", pace.gameSpeed)
      .Add("HitStop", defaultSetup.HitStop)
      .Add("SameChar", defaultSetup.SameChar)
      .Add("UseItem", defaultSetup.UseItem)
      .Add("HitSameTeam", defaultSetup.HitSameTeam)
      .Add("UseWeaponNum", defaultSetup.weaponCount)
      .Add("UseCombineMove", defaultSetup.UseCombineMove)
      .Add("AttackButtonGuard", defaultSetup.AttackButtonGuard)
      .Add("GroundDamage", defaultSetup.GroundDamage)
      .Add("BlackHoleType", defaultSetup.BlackHoleType)
      .Add("RandomSelectFightType", defaultSetup.RandomSelectFightType)
      .Add("SurvivalRecordVeryEasy", survival.records[0])
      .Add("SurvivalRecordEasy", survival.records[1])
      .Add("SurvivalRecordNormal", survival.records[2])
      .Add("SurvivalRecordHard", survival.records[3])
      .Add("SurvivalRecordVeryHard", survival.records[4])
      .AddTo(sections, "Config");

  // These are the values as they stand in memory, after the limits of ReadConfig: a WeaponNum of 9
  // in the file goes back as 0 unless it was changed in between.
  SectionText()
      .Add("GameNum", tournament.GameNum)
      .Add("IsTag", tournament.IsTag)
      .Add("PlayerNum", tournament.setup.humanCount)
      .Add("IsUseItem", tournament.setup.UseItem)
      .Add("WeaponNum", tournament.setup.weaponCount)
      .Add("ShowPoint", tournament.ShowPoint)
      .Add("GroundDamage", tournament.setup.GroundDamage)
      .Add("BlackHoleType", tournament.setup.BlackHoleType)
      .Add("UseCombineMove", tournament.setup.UseCombineMove)
      .Add("HitSameTeam", tournament.setup.HitSameTeam)
      .AddTo(sections, "ZWConfig");

  SectionText()
      .Add("FullScreen", g_FullScreen)
      .Add("BackGroundRun", g_BackGroundRun)
      .Add("VsyncWait", g_VsyncWait)
      .Add("Zoom", g_Zoom)
      .AddTo(sections, "DirectDrawConfig");

  // The number written is one below the pad's own: 2 goes out as 1.
  SectionText devices;
  // Every keyboard is written as -1: only a joystick keeps its number.
  for (int p = 0; p < PLAYER_COUNT; ++p) devices.Add(PlayerKey(p), g_Pads[p].GetDeviceNumber() - 1);
  devices.AddTo(sections, "InitDevice");

  SectionText rates;
  for (int kind = 0; kind < WEAPON_KIND_COUNT; ++kind) rates.Add(RateKey(kind), defaultSetup.weaponRates[kind]);
  rates.AddTo(sections, "WeaponRate");

  // Both builders are made anew for each player, because AddTo does not empty them: a shared one
  // would carry the first player's entries into the second player's section.
  for (int p = 0; p < PLAYER_COUNT; ++p) {
    SectionText joystick;
    for (int s = 0; s < INPUT_COUNT; ++s) joystick.Add(INPUT_KEYS[s], controls.joystickMaps[p][s]);
    joystick.AddTo(sections, PlayerSection("JoyStickAssign", p));
    SectionText keys;
    // Padded to three places, so key code 7 is written with two more spaces before it.
    for (int s = 0; s < INPUT_COUNT; ++s) keys.Add(INPUT_KEYS[s], controls.keyMaps[p][s], true);
    keys.AddTo(sections, PlayerSection("KeyBoardAssign", p));
  }
  // The sections in their order, in one replacement of the file: an exit that
  // fails leaves the old settings whole and says so once.
  if (!host::WritePrivateProfileSections(sections, path)) ShowMessageBox(SAVE_FAILED, "Error");
}
