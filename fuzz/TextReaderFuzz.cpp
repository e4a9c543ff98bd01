// The tokenizer on arbitrary bytes: it must end, stay inside the data, and
// give the same stream through small buffers, only cut; the line a place
// stands on counts the same whole or on from a place before it; and the
// special fighters' frame lists read through it stay inside their tables.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/GraphicSets.h"
#include "platform/TextReader.h"

namespace {

std::vector<std::string> Stream(const uint8_t* data, size_t size, size_t capacity) {
  TextReader reader;
  reader.OpenMemory(data, size);
  std::vector<std::string> tokens;
  std::vector<char> buffer(capacity);
  while (reader.GetToken(buffer.data(), buffer.size())) {
    tokens.emplace_back(buffer.data());
    // Every token but a line end after a comment consumes data.
    if (tokens.size() > size + 1) std::abort();
  }
  if (reader.GetToken(buffer.data(), buffer.size()) != 0) std::abort();
  return tokens;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> full = Stream(data, size, TextReader::TOKEN_BUFFER);
  const std::vector<std::string> cut = Stream(data, size, 4);
  if (full.size() != cut.size()) std::abort();
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i].compare(0, 3, cut[i]) != 0 || cut[i].size() > 3) std::abort();
    TextReader::ToInt(full[i].c_str());
  }

  TextReader reader;
  reader.OpenMemory(data, size);
  const char* tag = full.empty() ? "#START" : full[full.size() / 2].c_str();
  const char* end = full.empty() ? "#END" : full.back().c_str();
  reader.CountLines(tag, end);
  reader.Rewind();
  if (reader.FindTag(tag) && reader.Position() > reader.Size()) std::abort();
  const uint32_t at = reader.Position();
  reader.CountLines(nullptr, end);
  if (reader.Position() != at) std::abort();
  reader.Seek(size ? static_cast<uint32_t>(data[0] * 7u % (size + 2)) : 0);
  reader.BackToLineStart();
  reader.FindChar(',');
  char token[TextReader::TOKEN_BUFFER];
  while (reader.GetToken(token)) {
  }

  const uint32_t middle = reader.Size() / 2;
  const uint32_t last = reader.LineOf(reader.Size());
  if (reader.LineOf(reader.Size(), middle, reader.LineOf(middle)) != last || last > reader.Size() + 1) std::abort();

  // Tables of a common set of 16 frames and a special set of up to 31.
  const uint16_t special = size ? data[0] % 32 : 0;
  std::vector<uint16_t> table(16, 0);
  reader.Rewind();
  ReadSpCharRemap(reader, table.data(), static_cast<uint16_t>(table.size()), special);
  for (uint16_t frame : table)
    if (frame != 0 && frame >= special) std::abort();
  return 0;
}
