// Per-frame trace tokens written as runs, "pose*count", so that a golden
// trace of a long move stays one readable line.
#pragma once

#include <string>
#include <vector>

namespace qvtest {

inline std::string RunLengths(const std::vector<std::string>& tokens) {
  std::string out;
  for (size_t i = 0; i < tokens.size();) {
    size_t j = i;
    while (j < tokens.size() && tokens[j] == tokens[i]) ++j;
    out += (out.empty() ? "" : " ") + tokens[i] + "*" + std::to_string(j - i);
    i = j;
  }
  return out;
}

}  // namespace qvtest
