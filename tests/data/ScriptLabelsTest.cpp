#include "data/ScriptLabels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/TextReader.h"

namespace {

struct Collected {
  std::unique_ptr<ScriptLabel[]> table = std::make_unique<ScriptLabel[]>(MAX_SCRIPT_LABELS);
  int32_t labels = -1;
  int32_t lines = -1;
};

Collected Collect(const std::string& text, int32_t capacity = MAX_SCRIPT_LABELS) {
  Collected c;
  TextReader r;
  EXPECT_EQ(r.OpenMemory(text.data(), text.size()), 1);
  c.lines = CollectMoveLabels(&r, c.table.get(), capacity, &c.labels);
  return c;
}

TEST(CollectMoveLabels, LabelsTakeTheIndexOfTheirLine) {
  const Collected c = Collect(
      "#INIT\r\n*notalabel 1\r\n#INITEND\r\n"
      "#move / programs\r\n"
      "*start\r\n"
      "1 0 10\r\n"
      "\r\n/ comment lines are no lines\r\n"
      "17 *start\r\n"
      "2 0 0\r\n"
      "*loop 1 3 5\r\n"
      "*AVeryLongLabelName 255\r\n"
      "#MOVEEND\r\n"
      "*after 1\r\n");
  EXPECT_EQ(c.lines, 6);
  ASSERT_EQ(c.labels, 3);
  EXPECT_STREQ(c.table[0].name, "*start");
  EXPECT_EQ(c.table[0].index, 0);
  EXPECT_STREQ(c.table[1].name, "*loop");
  EXPECT_EQ(c.table[1].index, 4);
  EXPECT_STREQ(c.table[2].name, "*AVeryLongLabel");  // cut to 15 characters
  EXPECT_EQ(c.table[2].index, 5);
  EXPECT_EQ(c.table[3].index, -1);
}

TEST(CollectMoveLabels, SectionBoundaries) {
  // No #MOVE: nothing. No #MOVEEND: to the end of the data.
  Collected c = Collect("1 2 3\r\n*a\r\n");
  EXPECT_EQ(c.lines, 0);
  EXPECT_EQ(c.labels, 0);
  c = Collect("#MOVE\r\n*a\r\n1 1\r\n*b 2");
  EXPECT_EQ(c.lines, 3);
  EXPECT_EQ(c.labels, 2);
  EXPECT_EQ(c.table[1].index, 2);
  ScriptLabel table[4];
  EXPECT_EQ(CollectMoveLabels(nullptr, table, 4, nullptr), -1);
  TextReader r;
  EXPECT_EQ(CollectMoveLabels(&r, nullptr, 4, nullptr), -1);
}

TEST(CollectMoveLabels, TheLabelThatFillsTheTableEndsTheScan) {
  std::string text = "#MOVE\r\n";
  for (int i = 0; i < 300; ++i) text += "*l" + std::to_string(i) + "\r\n";
  const Collected c = Collect(text);
  EXPECT_EQ(c.labels, MAX_SCRIPT_LABELS);
  EXPECT_EQ(c.lines, MAX_SCRIPT_LABELS - 1);  // the 256th label's line is not counted
  EXPECT_STREQ(c.table[255].name, "*l255");

  const Collected small = Collect("#MOVE\r\n*a\r\n1\r\n*b\r\n*c\r\n", 2);
  EXPECT_EQ(small.labels, 2);
  EXPECT_EQ(small.lines, 2);
}

TEST(ResolveLabel, ReferencesAndOffsets) {
  ScriptLabel table[MAX_SCRIPT_LABELS];
  std::snprintf(table[0].name, sizeof table[0].name, "*start");
  table[0].index = 0;
  std::snprintf(table[1].name, sizeof table[1].name, "*loop");
  table[1].index = 4;
  std::snprintf(table[2].name, sizeof table[2].name, "*a-b");
  table[2].index = 20;
  std::snprintf(table[3].name, sizeof table[3].name, "*x-");
  table[3].index = 30;
  std::snprintf(table[4].name, sizeof table[4].name, "*start");
  table[4].index = 50;

  struct Case {
    const char* reference;
    int32_t line;
    int32_t expected;
  };
  const Case cases[] = {
      {"*start", 3, 0},    // the first of two entries
      {"*this-2", 9, 7},
      {"*THIS+3", 9, 12},
      {"*this", -1, -1},   // no meaning without a line
      {"*LOOP+1", -1, 5},  // any letter case
      {"*loop-4", 2, 0},
      {"*loop+", 2, -1},   // a final sign belongs to the name
      {"*x-", 2, 30},
      {"*a-b-2", 2, 18},   // the last sign starts the offset
      {"*a-b", 2, -1},     // read as "*a" with an offset
      {"*nothing", 2, -1},
      {"*nothing+5", 2, -1},  // no offset on a missing label
      {"-3", 2, -1},          // an empty name matches no empty entry
      {"+1", 2, -1},
      {"", 2, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolveLabel(table, MAX_SCRIPT_LABELS, c.reference, c.line), c.expected) << c.reference;
  EXPECT_EQ(ResolveLabel(table, 1, "*loop", 0), -1);  // only the first count entries
  EXPECT_EQ(ResolveLabel(nullptr, 0, "*this+1", 4), 5);
  EXPECT_EQ(ResolveLabel(table, MAX_SCRIPT_LABELS, nullptr, 4), -1);
}

}  // namespace
