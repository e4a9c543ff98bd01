/*
 * Checks the translation from USB key usages and key names to virtual key codes, and the held and
 * pressed state kept for those codes. In the translations 0 means no key, while a code without a
 * name reads as "?". The state tests depend on call order, since a query uses up the pressed bit
 * and affects how a later release acts.
 */
#include "host/VirtualKeys.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/KeyboardState.h"

namespace {

using namespace host;

TEST(VirtualKeys, KeyPositionsGiveTheirCodes) {
  struct Case {
    int usage;
    int vk;
  };
  // Both Return (40) and keypad Enter (88) give VK_RETURN, so a code can't be turned back into one
  // usage. The last row holds usages without a code, among them 232, just past the modifiers, and
  // a negative one.
  const Case cases[] = {
      {4, 'A'},          {29, 'Z'},          {30, '1'},         {38, '9'},         {39, '0'},
      {40, VK_RETURN},   {88, VK_RETURN},    {41, VK_ESCAPE},   {43, VK_TAB},      {44, VK_SPACE},
      {58, VK_F1},       {69, VK_F12},       {104, VK_F13},     {115, VK_F24},     {82, VK_UP},
      {81, VK_DOWN},     {80, VK_LEFT},      {79, VK_RIGHT},    {98, VK_NUMPAD0},  {89, VK_NUMPAD0 + 1},
      {97, VK_NUMPAD0 + 9}, {84, VK_DIVIDE}, {225, VK_LSHIFT},  {229, VK_RSHIFT},  {224, VK_LCONTROL},
      {230, VK_RMENU},   {51, VK_OEM_1},     {56, VK_OEM_2},    {49, VK_OEM_5},    {52, VK_OEM_7},
      {100, VK_OEM_102}, {73, VK_INSERT},    {76, VK_DELETE},   {74, VK_HOME},     {78, VK_NEXT},
      {0, 0},            {1, 0},             {116, 0},          {232, 0},          {-5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromUsbUsage(c.usage), c.vk) << "usage " << c.usage;
}

TEST(VirtualKeys, EveryNamedCodeHasAShortNameThatReadsBack) {
  int named = 0;
  for (int vk = 1; vk < 256; ++vk) {
    const char* name = VirtualKeyName(vk);
    if (std::strcmp(name, "?") == 0) continue;
    ++named;
    EXPECT_LE(std::strlen(name), 6u) << vk;
    // Reading each name back also proves the names distinct: if two codes shared one, at least one
    // of them would fail here.
    EXPECT_EQ(VirtualKeyFromName(name), vk) << name;
  }
  // Letters, digits, 24 F-keys and the named keys.
  EXPECT_GE(named, 26 + 10 + 24 + 50);
  EXPECT_STREQ(VirtualKeyName(1), "?");  // no mouse buttons
  EXPECT_STREQ(VirtualKeyName(0), "?");
}

TEST(VirtualKeys, NamesStayValidWhileOthersAreAskedFor) {
  // A screen of key assignments holds many names at once.
  const char* a = VirtualKeyName('A');
  const char* c = VirtualKeyName('C');
  const char* one = VirtualKeyName('1');
  const char* three = VirtualKeyName('3');
  const char* f1 = VirtualKeyName(VK_F1);
  const char* f12 = VirtualKeyName(VK_F12);
  const char* f3 = VirtualKeyName(VK_F3);
  // The comparisons wait until every name has been fetched. Were the names built in one shared
  // buffer, all these pointers would now read "F3".
  EXPECT_STREQ(a, "A");
  EXPECT_STREQ(c, "C");
  EXPECT_STREQ(one, "1");
  EXPECT_STREQ(three, "3");
  EXPECT_STREQ(f1, "F1");
  EXPECT_STREQ(f12, "F12");
  EXPECT_STREQ(f3, "F3");
}

TEST(VirtualKeys, ScriptNamesAreSdlKeyNamesInAnyCase) {
  struct Case {
    const char* name;
    int vk;
  };
  const Case cases[] = {
      {"A", 'A'},           {"a", 'A'},          {"7", '7'},           {"Return", VK_RETURN},
      {"return", VK_RETURN}, {"Keypad Enter", VK_RETURN}, {"Left Shift", VK_LSHIFT}, {"Right Ctrl", VK_RCONTROL},
      {"F1", VK_F1},        {"f12", VK_F12},     {"F24", VK_F24},      {"F25", 0},
      {"F0", 0},            {"Keypad 5", VK_NUMPAD0 + 5}, {"Up", VK_UP}, {"Space", VK_SPACE},
      {"", 0},              {"NoSuchKey", 0},    {"AB", 0},
  };
  // The whole name has to match: "AB" gives 0 although it starts with a key's name, and F0 and F25
  // fall just outside F1 to F24.
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromName(c.name), c.vk) << '"' << c.name << '"';
  EXPECT_EQ(VirtualKeyFromName(nullptr), 0);
}

TEST(KeyboardState, HeldAndPressedSinceTheLastQuery) {
  KeyboardState keys;
  EXPECT_EQ(keys.Query('A'), 0);
  keys.Press('A');
  // The top bit says held, the lowest says pressed since the last query. The cast to unsigned lets
  // the value compare as 0x8001 rather than as a negative number.
  EXPECT_EQ(static_cast<uint16_t>(keys.Query('A')), 0x8001);
  EXPECT_EQ(static_cast<uint16_t>(keys.Query('A')), 0x8000);  // the pressed bit is read once
  keys.Release('A');
  EXPECT_EQ(keys.Query('A'), 0);
  // 0 and 256 lie just outside the codes 1 to 255 and read as not pressed.
  EXPECT_EQ(keys.Query(0), 0);
  EXPECT_EQ(keys.Query(256), 0);
}

TEST(KeyboardState, GenericShiftFollowsEitherSide) {
  KeyboardState keys;
  keys.Press(VK_LSHIFT);
  keys.Press(VK_RSHIFT);
  EXPECT_TRUE(keys.IsHeld(VK_SHIFT));
  // Seen held by the game: from here on a release takes effect at once.
  for (int vk : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT}) EXPECT_EQ(static_cast<uint16_t>(keys.Query(vk)), 0x8001);
  keys.BeginEventRead();
  keys.Release(VK_LSHIFT);
  EXPECT_TRUE(keys.IsHeld(VK_SHIFT));
  keys.Release(VK_RSHIFT);
  EXPECT_FALSE(keys.IsHeld(VK_SHIFT));
  keys.Press(VK_RCONTROL);
  EXPECT_TRUE(keys.IsHeld(VK_CONTROL));
  keys.ReleaseAll();
  // Right control was never queried, yet it is up at once: ReleaseAll does not hold a key for a
  // reading still to come.
  EXPECT_FALSE(keys.IsHeld(VK_CONTROL));
}

}  // namespace
