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

// What is wrong with a remap text, for the line that names the file: its
// tags missing, a line that ends the table early, a field that is no number
// or a frame outside its set; nothing in a text that reads whole.
TEST(SpCharRemap, WhatIsWrongWithAText) {
  struct Case {
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {"#GRAPHICSTART\r\n/ a comment\r\n\r\n12 3\r\n+5 -0\r\n#graphicend\r\n", ""},
      {"", "no #GRAPHICSTART line"},
      {"12 3\r\n", "no #GRAPHICSTART line"},
      {"#GRAPHICSTART\r\n12 3\r\n13 4", "no #GRAPHICEND: the file is cut short"},
      {"#GRAPHICSTART\r\n12 3\r\n13\r\n#GRAPHICEND\r\n",
       "line 3: one number alone, which ends the table before #GRAPHICEND"},
      {"#GRAPHICSTART\r\n12 3\r\nnext 4\r\n#GRAPHICEND\r\n", "line 3: \"next\" ends the table before #GRAPHICEND"},
      {"#GRAPHICSTART\r\n1a 3\r\n#GRAPHICEND\r\n", "line 2: \"1a\" is not a frame number"},
      {"#GRAPHICSTART\r\n100 3\r\n#GRAPHICEND\r\n",
       "line 2: common frame 100 is not among the 100 frames of the common set"},
      {"#GRAPHICSTART\r\n\r\n5 10\r\n#GRAPHICEND\r\n",
       "line 3: frame 10 is not among the 10 frames of the special set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<uint16_t> table(100, 0);
    TextReader reader;
    reader.OpenMemory(c.text.data(), c.text.size());
    EXPECT_EQ(ReadSpCharRemap(reader, table.data(), 100, 10), c.fault);
  }
}
