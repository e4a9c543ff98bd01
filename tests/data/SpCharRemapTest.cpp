#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GraphicSets.h"
#include "platform/TextReader.h"

namespace {

std::vector<uint16_t> Read(const std::string& text, uint16_t common = 100, uint16_t special = 10) {
  std::vector<uint16_t> table(common, 0);
  TextReader reader;
  reader.OpenMemory(text.data(), text.size());
  ReadSpCharRemap(reader, table.data(), common, special);
  return table;
}

TEST(SpCharRemap, PairsBetweenTheTags) {
  const std::vector<uint16_t> t = Read(
      "#GRAPHICSTART\r\n"
      "12 3\r\n"
      "300 1\r\n"  // no common frame 300: skipped, and the next line is read
      "5 7\r\n"
      "6 10\r\n"  // no special frame 10: skipped
      "7 9\r\n"
      "-1 2\r\n"
      "12\r\n"  // one number: the table ends
      "20 2\r\n");
  EXPECT_EQ(t[12], 3);
  EXPECT_EQ(t[5], 7);
  EXPECT_EQ(t[6], 0);
  EXPECT_EQ(t[7], 9);
  EXPECT_EQ(t[20], 0);
}

TEST(SpCharRemap, TagsInAnyCaseCommentsAndTheEndTag) {
  const std::vector<uint16_t> t = Read(
      "1 1\r\n"  // before the start tag: not read
      "/ a comment line\r\n"
      "#graphicStart and the rest of its line\r\n"
      "\r\n"
      "2 4 / trailing comment\r\n"
      "3,5\r\n"
      "4\t6 extra tokens\r\n"
      "#GraphicEnd\r\n"
      "8 8\r\n");
  EXPECT_EQ(t[1], 0);
  EXPECT_EQ(t[2], 4);
  EXPECT_EQ(t[3], 5);
  EXPECT_EQ(t[4], 6);
  EXPECT_EQ(t[8], 0);
}

TEST(SpCharRemap, WithoutTheStartTagOrAtTheEndOfTheData) {
  EXPECT_EQ(Read("12 3\r\n")[12], 0);
  EXPECT_EQ(Read("#GRAPHICSTART\r\n12 3")[12], 3);  // no line end after the last line
  EXPECT_EQ(Read("#GRAPHICSTART")[0], 0);
  EXPECT_EQ(Read("")[0], 0);
  const std::vector<uint16_t> t = Read("#GRAPHICSTART\r\n99 9\r\n100 9\r\n", 100, 10);
  EXPECT_EQ(t[99], 9);
}

}  // namespace
