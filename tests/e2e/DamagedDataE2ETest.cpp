// The program on copies of the generated data with one file damaged: each is
// named on stderr with what is wrong with it, once, and the game goes on as
// it does without the file, or ends its start naming the file at fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/DamagedFiles.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

using qvtest::ReadBytes;
using qvtest::WriteBytes;
using qvtest::Count;

class DamagedData : public qvtest::DataDirTest {
 protected:
  DamagedData() : DataDirTest("qv-damaged") {}
  int Run(const std::string& args, std::string& out) const { return qvtest::RunHeadless(dir_, args, out); }
};

// An opening that holds nothing to play would stand black until a key: it
// ends at once and the title follows, as after the opening's own end.
TEST_F(DamagedData, AnOpeningWithNothingToPlayEndsAtOnceAndIsNamed) {
  const fs::path opening = dir_ / "Demo" / "Opening.txt";
  const std::vector<char> whole = ReadBytes(opening);
  ASSERT_GT(whole.size(), 600u);
  const std::string noiseText = qvtest::Noise(1300, 12345);
  const std::vector<char> noise(noiseText.begin(), noiseText.end());
  struct Case {
    const char* what;
    std::vector<char> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"cut short in its programs", std::vector<char>(whole.begin(), whole.begin() + 600)},
      {"random bytes", noise},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(opening, c.bytes);
    std::string out;
    ASSERT_EQ(Run("--frames 60 --trace", out), 0) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "Demo\\Opening.txt: "), 1u) << out.substr(0, 2000);
    EXPECT_NE(out.find("frame 40 scene 2 "), std::string::npos) << out.substr(0, 2000);
  }
}

// A team palette file cut short counts as missing: the fighters it colours
// wear their body sheet's own colours, which the generated sheets take from
// palette 01, so the battle looks as with palette 01 in the file's place.
// Painted with a palette all black, the fighter's body and clothes would
// vanish into the colour key and leave its head and hands floating.
TEST_F(DamagedData, AFighterOfACutTeamPaletteStillWearsItsBodyAndClothes) {
  const fs::path palette = dir_ / "Graphic" / "02pPalette.bin";
  const std::vector<char> first = ReadBytes(dir_ / "Graphic" / "01pPalette.bin");
  const std::string battle = File("duel.txt", "stage 1\nseed 1\nfighter 0 0 idle\nfighter 1 1 idle\n");
  const auto shot = [&](const std::string& name, std::string& out) {
    const fs::path png = dir_ / name;
    EXPECT_EQ(Run("--battle " + battle + " --frames 160 --shot '" + png.string() + "'", out), 0) << out;
    qvtest::Shot s;
    EXPECT_TRUE(s.Read(png));
    return s;
  };
  WriteBytes(palette, first);
  std::string clean;
  const qvtest::Shot reference = shot("reference.png", clean);
  EXPECT_EQ(clean.find("pPalette"), std::string::npos) << clean;
  for (size_t size : {size_t{0}, size_t{500}, size_t{767}}) {
    SCOPED_TRACE(size);
    WriteBytes(palette, std::vector<char>(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(size)));
    std::string out;
    const qvtest::Shot damaged = shot("damaged.png", out);
    EXPECT_EQ(Count(out, "Graphic\\02pPalette.bin: " + std::to_string(size) + " bytes"), 1u) << out;
    size_t differing = 0;
    for (uint32_t y = 0; y < 176; ++y)
      for (uint32_t x = 0; x < 320; ++x) differing += damaged.At(x, y) != reference.At(x, y);
    EXPECT_EQ(differing, 0u);
  }
}

// A team palette cut short counts as missing, and the team colours the
// game offers end before it: it is named at the start, once, though no
// battle may ever read it.
TEST_F(DamagedData, ATeamPaletteCutShortIsNamedAtTheStart) {
  const fs::path palette = dir_ / "Graphic" / "05pPalette.bin";
  const std::vector<char> whole = ReadBytes(palette);
  for (size_t size : {size_t{0}, size_t{500}, size_t{767}}) {
    SCOPED_TRACE(size);
    WriteBytes(palette, std::vector<char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
    std::string out;
    ASSERT_EQ(Run("--frames 60 --trace", out), 0) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: Graphic\\05pPalette.bin: " + std::to_string(size) +
                             " bytes, shorter than a palette's 768; the game offers only the team colours of the "
                             "palettes before it (4)\n"),
              1u)
        << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), 1u) << out.substr(0, 2000);
    EXPECT_NE(out.find("frame 60 scene 1 "), std::string::npos) << "the game starts: its opening plays";
  }
}

// A team palette missing while later ones are there, or there but not
// readable, ends the team colours as one cut short does, and is named at
// the start; a set that simply ends before the eighth is whole and unnamed.
TEST_F(DamagedData, ATeamPaletteMissingBeforeLaterOnesIsNamedAtTheStart) {
  const fs::path graphic = dir_ / "Graphic";
  const auto palette = [&](int n) { return graphic / ("0" + std::to_string(n) + "pPalette.bin"); };
  std::vector<std::vector<char>> whole(9);
  for (int n = 1; n <= 8; ++n) whole[n] = ReadBytes(palette(n));
  struct Case {
    std::vector<int> removed;
    bool unreadable;   // 05 a directory instead of a file
    const char* told;  // empty: no line
  };
  const Case cases[] = {
      {{5}, false, "missing"},
      {{5, 6}, false, "missing"},
      {{5, 6, 7}, false, "missing"},
      {{}, true, "cannot be read"},
      {{8}, false, ""},
      {{6, 7, 8}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.removed) + (c.unreadable ? " unreadable" : ""));
    for (int n : c.removed) fs::remove(palette(n));
    if (c.unreadable) {
      fs::remove(palette(5));
      fs::create_directory(palette(5));
    }
    std::string out;
    ASSERT_EQ(Run("--frames 60 --trace", out), 0) << out.substr(0, 2000);
    for (int n = 1; n <= 8; ++n) {
      fs::remove_all(palette(n));
      WriteBytes(palette(n), whole[n]);
    }
    const size_t named = *c.told ? 1 : 0;
    EXPECT_EQ(Count(out, std::string("qv: Graphic\\05pPalette.bin: ") + c.told +
                             "; the game offers only the team colours of the palettes before it (4)\n"),
              named)
        << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), named) << out.substr(0, 2000);
    EXPECT_NE(out.find("frame 60 scene 1 "), std::string::npos) << "the game starts: its opening plays";
  }
}

// The skin colours that do not read whole would colour every fighter
// wrongly: the file is named at the start with its first fault, and the
// game starts with the skins as read.
TEST_F(DamagedData, ASkinColourFileThatDoesNotReadWholeIsNamed) {
  const fs::path skins = dir_ / "Graphic" / "SkinColor.txt";
  const std::vector<char> bytes = ReadBytes(skins);
  const std::string whole(bytes.begin(), bytes.end());
  const std::string entry = "  33 147 117 93  ";
  ASSERT_NE(whole.find(entry), std::string::npos);
  const auto replaced = [&](const std::string& to) {
    std::string text = whole;
    return text.replace(text.find(entry), entry.size(), to);
  };
  struct Case {
    std::string text;
    std::string told;
  };
  const Case cases[] = {
      {replaced("  33 147 1x7 93  "), "line 4: \"1x7\" is not a number"},
      {replaced("  33 147 317 93  "), "line 4: \"317\" is not a number from 0 to 255"},
      {replaced("  33 147 117 93\r\n"), "line 4: set 0 holds 2 of its 16 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    WriteBytes(skins, std::vector<char>(c.text.begin(), c.text.end()));
    std::string out;
    ASSERT_EQ(Run("--frames 60 --trace", out), 0) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: Graphic\\SkinColor.txt: " + c.told + "; "), 1u) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), 1u) << out.substr(0, 2000);
    EXPECT_NE(out.find("frame 60 scene 1 "), std::string::npos) << "the game starts: its opening plays";
  }
}

// A stage's data file that is there but gives no name or no help (no tag,
// or a tag the file ends on) would leave the stage selects showing the stage
// by its number or without its help: it is named at the start, once, and the
// game starts.
TEST_F(DamagedData, AStageDataFileWithoutItsNameOrHelpIsNamedAtTheStart) {
  const fs::path data = dir_ / "Stage" / "Stage03_data.txt";
  const std::vector<char> bytes = ReadBytes(data);
  const std::string whole(bytes.begin(), bytes.end());
  ASSERT_NE(whole.find("#HELP "), std::string::npos);
  const std::string noise = qvtest::Noise(whole.size(), 3);
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    return text.replace(text.find(from), from.size(), to);
  };
  const std::string noName = "no #NAME line; the stage selects show the stage by its number\n";
  const std::string neither = "no #NAME or #HELP line; the stage selects show the stage by its number, without help\n";
  struct Case {
    const char* what;
    std::string text;
    std::string told;
  };
  const Case cases[] = {
      {"empty", "", neither},
      {"random bytes", noise, neither},
      {"its #NAME tag damaged", replaced("#NAME ", "#NAMF "), noName},
      {"its #HELP tag damaged", replaced("#HELP ", "#HEL P "),
       "no #HELP line; the stage select shows the stage without its help\n"},
      {"cut after its #HELP tag", whole.substr(0, whole.find("#HELP ") + 5),
       "the #HELP tag has no text; the stage select shows the stage without its help\n"},
      {"cut after its #NAME tag", whole.substr(0, whole.find("#NAME ") + 5),
       "the #NAME tag has no text and no #HELP line; the stage selects show the stage by its number, without help\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(data, std::vector<char>(c.text.begin(), c.text.end()));
    std::string out;
    ASSERT_EQ(Run("--frames 60 --trace", out), 0) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: Stage\\Stage03_data.txt: " + c.told), 1u) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), 1u) << out.substr(0, 2000);
    EXPECT_NE(out.find("frame 60 scene 1 "), std::string::npos) << "the game starts: its opening plays";
  }
}

// A stage chosen in the front end whose map does not load: the battle's
// notice and the title, and the map named on stderr, once in the run though
// the player chooses the stage again.
TEST_F(DamagedData, AFrontEndStageWhoseMapDoesNotLoadIsNamed) {
  std::ofstream(dir_ / "Stage" / "Stage01.dat", std::ios::binary) << "QV";
  // The opening ends on A, the title opens the mode select; battle mode, one
  // human of four, Start fills the places, the first stage; from the title
  // the same again.
  int frame = 90;
  std::string keys = "15 down A\n17 up A\n60 down A\n62 up A\n" + qvtest::PlayerTaps("DAA A  T    RA", frame);
  frame = 310;
  keys += qvtest::PlayerTaps("A  DAA A  T    RA", frame);
  std::string out;
  ASSERT_EQ(Run("--input " + File("keys.txt", keys) + " --frames " + std::to_string(frame + 90) + " --trace", out), 0);
  EXPECT_EQ(Count(out, "fight setup "), 2u) << "the stage chosen twice";
  EXPECT_EQ(Count(out, "Stage\\Stage01.dat: not a stage map"), 1u) << out.substr(0, 2000);
  const std::vector<int> scenes = qvtest::ScenesOf(out);
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes.back(), 2) << "back to the title";
  EXPECT_EQ(scenes[scenes.size() - 2], 0);
  EXPECT_EQ(std::count(scenes.begin(), scenes.end(), 0), 2) << "the battle's notice at each try";
}

// A stage map that loads but is not whole, its grid cut short or bytes
// after its end (random bytes read as a map without its tag are mostly
// that), gives a battle on a floor the player sees is wrong: it is named,
// and the battle plays on the map as read.
TEST_F(DamagedData, AStageMapThatLoadsDamagedIsNamed) {
  const fs::path map = dir_ / "Stage" / "Stage02.dat";
  std::vector<char> whole = ReadBytes(map);
  // A map of the oldest form, without its tag: width, height, three bytes a
  // cell, here half the cells of flat ground.
  std::vector<char> shortGrid = {40, 10};
  shortGrid.resize(2 + 3 * 40 * 5, 0);
  std::vector<char> longer = whole;
  longer.insert(longer.end(), {'Q', 'V'});
  struct Case {
    const char* what;
    std::vector<char> bytes;
    std::string told;
  };
  const Case cases[] = {
      {"whole", whole, ""},
      {"its grid cut short", shortGrid,
       "the file ends inside its grid, after 200 of its 40 by 10 cells (the others keep what the grid held)"},
      {"two bytes after its end", longer, "2 bytes after the end of its map"},
  };
  const std::string battle = File("duel.txt", "stage 2\nseed 1\nfighter 0 0 idle\nfighter 1 1 idle\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(map, c.bytes);
    std::string out;
    ASSERT_EQ(Run("--battle " + battle + " --frames 40 --trace", out), 0) << out.substr(0, 2000);
    const size_t named = c.told.empty() ? 0 : 1;
    EXPECT_EQ(Count(out, "qv: Stage\\Stage02.dat: " + c.told + "; the battle plays on the map as read\n"), named)
        << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), named) << out.substr(0, 2000);
    EXPECT_NE(out.find("frame 40 "), std::string::npos) << "the battle plays";
  }
}

// The title and the mode select come again after F1, and load their
// picture and music again, and the opening loads the cheer that the start
// loaded: one refused for what it holds is named the first time only, and
// the game goes on without it; one cut short plays the part there is, and
// is named as well.
TEST_F(DamagedData, APictureOrSoundLoadedAgainIsNamedOnce) {
  const std::string keys =
      File("keys.txt", "15 down A\n17 up A\n60 down A\n62 up A\n120 down F1\n122 up F1\n200 down A\n202 up A\n");
  const std::string noiseText = qvtest::Noise(3000, 68);
  const std::vector<char> noise(noiseText.begin(), noiseText.end());
  struct Case {
    fs::path file;
    std::string named;
    std::vector<char> bytes;
  };
  const Case cases[] = {
      {dir_ / "stage" / "name.wav", "stage\\name.wav: not a BMP file", noise},
      {dir_ / "BGM" / "Title.wav", "BGM\\Title.wav: not a RIFF WAVE file", noise},
      {dir_ / "BGM" / "Menu.wav", "BGM\\Menu.wav: no RIFF WAVE header", {}},
      {dir_ / "BGM" / "Title.wav", "BGM\\Title.wav: the file ends ", {}},
      {dir_ / "Sound" / "Cheer.wav", "Sound\\Cheer.wav: the file ends ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const std::vector<char> whole = ReadBytes(c.file);
    std::vector<char> bytes = c.bytes;
    // The files cut short keep the first half.
    if (c.named.find("ends") != std::string::npos) bytes.assign(whole.begin(), whole.begin() + whole.size() / 2);
    WriteBytes(c.file, bytes);
    std::string out;
    ASSERT_EQ(Run("--input " + keys + " --frames 260 --trace", out), 0) << out.substr(0, 2000);
    WriteBytes(c.file, whole);
    EXPECT_EQ(Count(out, "qv: " + c.named), 1u) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), 1u) << out.substr(0, 2000);
    const std::vector<int> scenes = qvtest::ScenesOf(out);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), 3), 2) << "the mode select twice";
  }
}

// A sound or a piece cut short is named for what makes it fail when nothing
// of it plays: cut before its first whole sample, or in a format the game
// does not play. Only one with whole samples before the cut plays the part
// there is, and is named for the cut.
TEST_F(DamagedData, ASoundCutShortIsNamedForWhatPlaysOfIt) {
  const std::string keys = File("keys.txt", "15 down A\n17 up A\n");
  struct Case {
    const char* file;
    size_t cut;     // bytes cut off the end; or, when 0, the file keeps its 44-byte header and one byte
    bool odd;       // 12-bit samples, which the game does not play
    const char* told;
  };
  const Case cases[] = {
      {"Sound/Cheer.wav", 0, false, "Sound\\Cheer.wav: the WAVE data holds not one whole sample\n"},
      {"Sound/Cheer.wav", 1000, true,
       "Sound\\Cheer.wav: a WAVE format the game does not play (format tag 1, 2 channels, 12 bits, 22050 Hz, 4-byte "
       "blocks)\n"},
      {"Sound/Cheer.wav", 1000, false,
       "Sound\\Cheer.wav: the file ends 1000 bytes before the end of its WAVE data; the sound plays the part there is\n"},
      {"BGM/Title.wav", 0, false, "BGM\\Title.wav: the WAVE data holds not one whole sample; the piece is silent\n"},
      {"BGM/Title.wav", 1000, true,
       "BGM\\Title.wav: a WAVE format the game does not play (format tag 1, 1 channels, 12 bits, 22050 Hz, 2-byte "
       "blocks)\n"},
      {"BGM/Title.wav", 1000, false,
       "BGM\\Title.wav: the file ends 1000 bytes before the end of its WAVE data; the piece plays the part there is\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    const fs::path file = dir_ / c.file;
    const std::vector<char> whole = ReadBytes(file);
    ASSERT_GT(whole.size(), 2000u);
    std::vector<char> bytes(whole.begin(), c.cut ? whole.end() - static_cast<std::ptrdiff_t>(c.cut) : whole.begin() + 45);
    if (c.odd) bytes[34] = 12;
    WriteBytes(file, bytes);
    std::string out;
    ASSERT_EQ(Run("--input " + keys + " --frames 60 --trace", out), 0) << out.substr(0, 2000);
    WriteBytes(file, whole);
    EXPECT_EQ(Count(out, std::string("qv: ") + c.told), 1u) << out.substr(0, 2000);
    EXPECT_EQ(Count(out, "qv: "), 1u) << out.substr(0, 2000);
    const std::vector<int> scenes = qvtest::ScenesOf(out);
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), 2), scenes.end()) << "the game goes on to the title";
  }
}

// A tile file whose grid count is damaged reads whole but leaves the frames
// without their grids: the start ends naming the tile file, not the frame
// file that meets it; a frame file naming a grid beyond a whole tile file is
// the one named.
TEST_F(DamagedData, TheStartNamesTheGraphicsFileAtFault) {
  struct Case {
    const char* file;
    size_t at;  // the u16 cleared, or set to 32767
    bool clear;
    const char* blamed;
    const char* spared;
  };
  const Case cases[] = {
      {"WeaponTP.dat", 2, true, "Data\\WeaponTP.dat: cannot be used", "WeaponCG.dat: cannot be used"},
      {"norube_tp.dat", 2, true, "Data\\norube_tp.dat: cannot be used", "norube_cg.dat: cannot be used"},
      {"WeaponCG.dat", 16, false, "Data\\WeaponCG.dat: cannot be used", "WeaponTP.dat: cannot be used"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    qvtest::CopyGeneratedData(dir_);
    const fs::path p = dir_ / "Data" / c.file;
    std::vector<char> bytes = ReadBytes(p);
    ASSERT_GT(bytes.size(), c.at + 2);
    bytes[c.at] = c.clear ? 0 : '\xFF';
    bytes[c.at + 1] = c.clear ? 0 : '\x7F';
    WriteBytes(p, bytes);
    std::string out;
    EXPECT_NE(Run("--frames 10", out), 0);
    EXPECT_NE(out.find(c.blamed), std::string::npos) << out;
    EXPECT_EQ(out.find(c.spared), std::string::npos) << out;
  }
}

}  // namespace
