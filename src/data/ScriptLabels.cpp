/*
 * Maps script labels to command indices: one function gathers the labels of a #MOVE section, the
 * other resolves a reference against such a table. Resolving works on a short local copy, which
 * lets it cut off the offset and compare the bare label. Where a label is stored twice, the first
 * entry wins.
 */
#include "data/ScriptLabels.h"

#include <cstring>

#include "data/TextFields.h"
#include "platform/TextReader.h"

namespace {

constexpr size_t REFERENCE_COPY = 31;

bool IsLabelToken(const char* token) { return token[0] == '*'; }

}  // namespace

int32_t ResolveLabel(const ScriptLabel* table, int32_t count, const char* reference, int32_t line) {
  if (!reference) return -1;
  char name[REFERENCE_COPY + 1];
  size_t length = std::strlen(reference);
  if (length > REFERENCE_COPY) length = REFERENCE_COPY;
  std::memcpy(name, reference, length);
  name[length] = '\0';

  // The offset follows the last sign that has at least one character after it.
  int64_t offset = 0;
  // Starts at the last character but one, so a trailing sign stays in the name. "*loop+1" splits
  // into "*loop" and 1; "*this-2" in command 10 gives 8.
  for (size_t p = length >= 2 ? length - 1 : 0; p-- > 0;) {
    if (name[p] != '+' && name[p] != '-') continue;
    for (const char* d = name + p + 1; *d >= '0' && *d <= '9'; ++d) {
      offset = offset * 10 + (*d - '0');
      if (offset > INT32_MAX) offset = INT32_MAX;  // keep the sum below in range
    }
    if (name[p] == '-') offset = -offset;
    name[p] = '\0';
    break;
  }

  int64_t base = -1;
  if (line >= 0 && EqualsNoCaseSjis(name, "*this")) {
    base = line;
  } else {
    if (!table || name[0] == '\0') return -1;
    int32_t i = 0;
    for (; i < count; ++i) {
      if (table[i].name[0] != '\0' && EqualsNoCaseSjis(table[i].name, name)) break;
    }
    if (i >= count) return -1;
    base = table[i].index;
  }
  // Wraps like the 32-bit sum it stands for; script arguments keep 16 bits anyway.
  return static_cast<int32_t>(static_cast<uint32_t>(base + offset));
}

int32_t CollectMoveLabels(TextReader* reader, ScriptLabel* table, int32_t capacity, int32_t* outCount) {
  if (!reader || !table || capacity <= 0) return -1;
  char token[TextReader::TOKEN_BUFFER];
  int32_t labels = 0;
  int32_t lines = 0;

  bool inside = false;
  while (!inside && reader->GetToken(token)) {
    inside = EqualsNoCaseSjis(token, "#MOVE");
    // Only a line's first token is tested. The skip also drops the rest of the "#MOVE" line, so
    // index 0 is the line after it.
    if (!reader->SkipLine()) break;
  }
  if (inside) {
    while (reader->GetToken(token)) {
      if (EqualsNoCaseSjis(token, "#MOVEEND")) break;
      if (IsLabelToken(token)) {
        ScriptLabel& entry = table[labels];
        CopyNameField(entry.name, SCRIPT_LABEL_LENGTH, token);
        entry.index = lines;
        ++labels;
        if (labels >= capacity) break;
      }
      ++lines;
      if (!reader->SkipLine()) break;
    }
  }
  // Without a "#MOVE" line both results are 0, not -1.
  if (outCount) *outCount = labels;
  return lines;
}
