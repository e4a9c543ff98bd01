// Labels of a script's #MOVE section: a token beginning with "*", at most 15
// characters, naming the command index of its line. References may add an
// offset ("*loop+1", "*this-2").
#pragma once

#include <cstdint>

class TextReader;

constexpr int MAX_SCRIPT_LABELS = 256;  // a script holds at most 255 labels
constexpr int SCRIPT_LABEL_LENGTH = 15;

struct ScriptLabel {
  char name[SCRIPT_LABEL_LENGTH + 1] = {};
  int32_t index = -1;
};

// The command index a reference names, or -1 when the label is not found.
// `line` is the index of the command holding the reference, or -1 where
// "*this" has no meaning. Empty table entries never match.
int32_t ResolveLabel(const ScriptLabel* table, int32_t count, const char* reference, int32_t line);

// Collects the labels of the #MOVE section from the reader's position (callers
// rewind first) into `table`; the number of labels goes to *outCount. Returns
// the number of lines of the section, or -1 without reader or table. A label
// that fills the table stops the scan before its own line is counted.
int32_t CollectMoveLabels(TextReader* reader, ScriptLabel* table, int32_t capacity, int32_t* outCount);
