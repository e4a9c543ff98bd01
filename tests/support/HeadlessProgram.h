// End-to-end helpers: the real program run as qv-headless on a copy of the
// generated data.
#pragma once

#include <png.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace qvtest {

// A fresh copy of the generated data at `to`. The program writes its settings
// at exit, so a run that must start from the generated ones needs its own.
inline void CopyGeneratedData(const std::filesystem::path& to) {
  std::filesystem::remove_all(to);
  std::filesystem::copy(QV_TEST_DATA_DIR, to, std::filesystem::copy_options::recursive);
}

// Runs a shell command, its standard output appended to `output`. Returns
// the exit status, -1 when it did not exit by itself or did not start.
inline int RunCommand(const std::string& command, std::string& output) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs qv-headless on the data directory with further arguments (paths in
// them quoted by the caller where they may hold blanks). Standard output and
// error are appended to `output`. Returns the exit status, -1 when the program
// did not exit by itself.
inline int RunHeadless(const std::filesystem::path& data, const std::string& args, std::string& output) {
  return RunCommand(std::string("'") + QV_HEADLESS_EXE + "' --data '" + data.string() + "' " + args + " 2>&1", output);
}

// The scenes a `--trace` run went through, in order, each once in a row.
inline std::vector<int> ScenesOf(const std::string& output) {
  std::vector<int> scenes;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    int frame = 0, scene = 0;
    if (std::sscanf(line.c_str(), "frame %d scene %d", &frame, &scene) != 2) continue;
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
  }
  return scenes;
}

// The SDL key name of a pad input in the generated settings: player 1's in
// upper case (U D L R for the stick, A B C, T for Start), player 2's in lower
// case (u d l r a b); null for any other letter.
inline const char* PlayerKeyName(char k) {
  switch (k) {
    case 'U': return "Y";
    case 'D': return "B";
    case 'L': return "G";
    case 'R': return "J";
    case 'A': return "A";
    case 'B': return "S";
    case 'C': return "D";
    case 'T': return "W";
    case 'u': return "Up";
    case 'd': return "Down";
    case 'l': return "Left";
    case 'r': return "Right";
    case 'a': return "I";
    case 'b': return "O";
    default: return nullptr;
  }
}

// Input-script lines for taps of the keys PlayerKeyName names, one every 12
// frames from `frame` on, a blank waiting 12 frames; `frame` moves past the
// last. A letter it does not name gives a line the script refuses.
inline std::string PlayerTaps(const std::string& keys, int& frame) {
  std::string text;
  for (char k : keys) {
    if (k != ' ') {
      const char* name = PlayerKeyName(k);
      const std::string key = name ? name : std::string("no-key-") + k;
      text += std::to_string(frame) + " down " + key + "\n" + std::to_string(frame + 2) + " up " + key + "\n";
    }
    frame += 12;
  }
  return text;
}

// An RGBA picture, such as a --shot, read with libpng's simple reader.
inline bool ReadPicture(const std::filesystem::path& path, std::vector<uint8_t>& pixels, uint32_t& w, uint32_t& h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(PNG_IMAGE_SIZE(image));
  w = image.width, h = image.height;
  return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// A 320x240 shot read whole, its pixels looked up as 0xRRGGBB.
struct Shot {
  std::vector<uint8_t> pixels;
  uint32_t w = 0, h = 0;
  bool Read(const std::filesystem::path& path) { return ReadPicture(path, pixels, w, h) && w == 320 && h == 240; }
  uint32_t At(uint32_t x, uint32_t y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
    return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  // Brighter than the dark backgrounds in some channel.
  bool Lit(uint32_t x, uint32_t y) const {
    const uint32_t c = At(x, y);
    return (c >> 16) > 96 || ((c >> 8) & 0xFF) > 96 || (c & 0xFF) > 96;
  }
};

}  // namespace qvtest
