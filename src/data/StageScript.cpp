// Reading a stage or demo script into the stage: each of its six sections
// in a pass of its own from the start of the file, so that their order is
// free and only the first of each counts.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "data/ScriptLabels.h"
#include "data/Stage.h"
#include "data/StageObject.h"
#include "data/StageScriptHost.h"
#include "data/TextFields.h"
#include "host/Files.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "platform/TextReader.h"

namespace {

constexpr int32_t PUT_FIELDS = 9;

bool IsLineEnd(const char* token) { return token[0] == 'n' && token[1] == '\0'; }

// Decimal digits after an optional "-", up to the first other character,
// wrapping in 32 bits as the game's readers always have.
int32_t ParseNumber(const char* text) {
  bool negative = false;
  if (*text == '-') {
    negative = true;
    ++text;
  }
  uint32_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = value * 10u + static_cast<uint32_t>(*text - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

// The tokens of the rest of the current line (the line end not included);
// false at the end of the data with nothing read.
bool ReadLine(TextReader& reader, std::vector<std::string>& tokens) {
  tokens.clear();
  char token[TextReader::TOKEN_BUFFER];
  bool any = false;
  while (reader.GetToken(token)) {
    any = true;
    if (IsLineEnd(token)) return true;
    tokens.emplace_back(token);
  }
  return any;
}

// Puts the reader on the line after the first line whose first token is
// `tag`; false when there is none.
bool EnterSection(TextReader& reader, const char* tag) {
  reader.Rewind();
  char token[TextReader::TOKEN_BUFFER];
  while (reader.GetToken(token)) {
    if (EqualsNoCaseSjis(token, tag)) {
      reader.SkipLine();
      return true;
    }
    if (IsLineEnd(token)) continue;
    if (!reader.SkipLine()) return false;
  }
  return false;
}

// The lines of a section up to its end tag or the end of the data; -1 when
// the file has no such section. Leaves the reader on the section's first line.
int32_t CountSectionLines(TextReader& reader, const char* tag, const char* endTag, int32_t* type2Lines = nullptr) {
  if (!EnterSection(reader, tag)) return -1;
  const uint32_t start = reader.Position();
  int32_t lines = 0;
  std::vector<std::string> tokens;
  while (ReadLine(reader, tokens)) {
    if (tokens.empty()) continue;
    if (EqualsNoCaseSjis(tokens[0].c_str(), endTag)) break;
    if (type2Lines && tokens[0][0] != '*' && ParseNumber(tokens[0].c_str()) == 2) ++*type2Lines;
    ++lines;
  }
  reader.Seek(start);
  return lines;
}

// A name a script hands us; one that could reach outside the data
// directory counts as a missing file.
bool SafeName(const std::string& name) { return host::IsSafeDataName(name); }

class InitReader {
 public:
  InitReader(Stage& stage, TextReader& reader) : stage_(stage), reader_(reader) {}

  void Run() {
    reader_.Rewind();
    char token[TextReader::TOKEN_BUFFER];
    bool inside = false;
    while (reader_.GetToken(token)) {
      if (EqualsNoCaseSjis(token, "#INITEND")) return;
      if (!inside) {
        if (EqualsNoCaseSjis(token, "#INIT")) {
          inside = true;
          if (!reader_.SkipLine()) return;
        }
        continue;
      }
      Command(token);
    }
  }

 private:
  // Up to `most` arguments, stopping at the line end; then one more token
  // is dropped unless the line end came.
  std::vector<std::string> Arguments(size_t most) {
    std::vector<std::string> args;
    char token[TextReader::TOKEN_BUFFER];
    bool ended = false;
    while (args.size() < most) {
      if (!reader_.GetToken(token)) return args;
      if (IsLineEnd(token)) {
        ended = true;
        break;
      }
      args.emplace_back(token);
    }
    if (!ended) reader_.GetToken(token);
    return args;
  }

  void Command(const char* name) {
    if (EqualsNoCaseSjis(name, "LoadBmp")) {
      const auto args = Arguments(1);
      if (args.size() == 1 && SafeName(args[0])) g_Screen.LoadBmp(args[0].c_str());
    } else if (EqualsNoCaseSjis(name, "EntryPat")) {
      EntryPat(Arguments(6));
    } else if (EqualsNoCaseSjis(name, "LoadCharGraphic")) {
      LoadCharGraphic(Arguments(7));
    } else if (EqualsNoCaseSjis(name, "LoadCGTP")) {
      const auto args = Arguments(4);
      if (args.size() < 3) return;
      CharGraphicSet* set = Slot(args[0]);
      if (SafeName(args[1]) && SafeName(args[2])) set->Load(args[2].c_str(), args[1].c_str());
      if (args.size() >= 4) set->SetHeadMode(static_cast<uint8_t>(ParseNumber(args[3].c_str())));
    } else if (EqualsNoCaseSjis(name, "StartPos")) {
      const auto args = Arguments(1);
      if (!args.empty()) stage_.SetStartX(ParseNumber(args[0].c_str()));
    } else if (EqualsNoCaseSjis(name, "StartLine")) {
      const auto args = Arguments(3);
      for (size_t i = 0; i < args.size(); ++i)
        stage_.SetStartLine(static_cast<int32_t>(i), ParseNumber(args[i].c_str()));
    } else if (EqualsNoCaseSjis(name, "LoadBackBmp")) {
      const auto args = Arguments(1);
      if (!args.empty()) stage_.LoadBackBmp(args[0].c_str());
    } else if (EqualsNoCaseSjis(name, "NextDemoFileName")) {
      const auto args = Arguments(1);
      if (!args.empty() && SafeName(args[0])) GetStageScriptHost().SetNextDemoFileName(args[0].c_str());
    } else if (EqualsNoCaseSjis(name, "CopyPalettes")) {
      const auto args = Arguments(5);
      if (args.size() < 2) return;
      const int32_t src = ParseNumber(args[0].c_str()), dst = ParseNumber(args[1].c_str());
      // Eight tables; a number beyond them names none.
      if (src >= 0 && src < 8 && dst >= 0 && dst < 8 && src != dst)
        g_PlayerColorTables[dst].CopyFrom(&g_PlayerColorTables[src]);
    } else if (EqualsNoCaseSjis(name, "BgmFileName")) {
      const auto args = Arguments(1);
      if (!args.empty()) stage_.SetMusicName(args[0].c_str());
    }
  }

  CharGraphicSet* Slot(const std::string& text) {
    const int32_t slot = ParseNumber(text.c_str());
    return stage_.GetCharGraphic(slot >= 0 && slot < CHAR_GRAPHIC_SLOTS ? slot : 0);
  }

  void EntryPat(const std::vector<std::string>& args) {
    if (args.size() != 6) return;
    EntryPatParam param;
    param.first = -1;
    param.x = ParseNumber(args[0].c_str());
    param.y = ParseNumber(args[1].c_str());
    param.cellWidth = ParseNumber(args[2].c_str());
    param.cellHeight = ParseNumber(args[3].c_str());
    param.keyIndex = ParseNumber(args[4].c_str());
    param.count = ParseNumber(args[5].c_str());
    if (g_Screen.EntryPat(param) > 0 && stage_.GetFirstPattern() < 0) stage_.SetFirstPattern(param.first);
  }

  void LoadCharGraphic(const std::vector<std::string>& args) {
    if (args.size() < 4) return;
    CharGraphicSet* set = Slot(args[0]);
    const std::string& bmp = args[1];
    if (!SafeName(bmp) || !SafeName(args[2]) || !SafeName(args[3])) return;
    int32_t pal = args.size() >= 6 ? ParseNumber(args[5].c_str()) : -1;
    if (pal >= 8) pal = -1;  // eight tables; a number beyond them names none
    EntryPatParam sheet;
    sheet.first = -1;
    sheet.count = 1;
    sheet.keyIndex = 0;
    if (pal >= 0) {
      // The sheet keeps its palette indices and is drawn through the table,
      // so that palette commands recolour the figure while it plays.
      if (g_Screen.LoadBmp(bmp.c_str())) {
        if (const RgbQuad* colours = g_Screen.GetBitMapPalette())
          g_PlayerColorTables[pal].CreateFromRGBQuad(colours, BMP_PALETTE_SIZE);
      }
      sheet.colorTable = &g_PlayerColorTables[pal];
    }
    set->LoadBitmap(bmp.c_str(), sheet);
    set->Load(args[3].c_str(), args[2].c_str());
    if (args.size() >= 5) set->SetHeadMode(static_cast<uint8_t>(ParseNumber(args[4].c_str())));
    if (args.size() >= 7 && SafeName(args[6])) {
      EntryPatParam second;
      second.first = -1;
      second.count = 1;
      second.keyIndex = 0;
      set->LoadSubBitmap(args[6].c_str(), second);
    }
  }

  Stage& stage_;
  TextReader& reader_;
};

// One line of the programs: its opcode after any labels, then its arguments,
// each a label reference, a variable ("v" and its number) or a number.
void ReadMoveCommand(const std::vector<std::string>& tokens, const ScriptLabel* labels, int32_t line,
                     MoveCommand& c) {
  size_t t = 0;
  while (t < tokens.size() && tokens[t][0] == '*') ++t;
  if (t < tokens.size()) {
    c.opcode = static_cast<uint8_t>(ParseNumber(tokens[t].c_str()));
    int32_t arg = 0;
    for (++t; t < tokens.size() && arg < MOVE_ARG_COUNT; ++t, ++arg) {
      const std::string& a = tokens[t];
      if (a[0] == '*')
        c.SetArg(arg, ResolveLabel(labels, MAX_SCRIPT_LABELS, a.c_str(), line), 0);
      else if (a[0] == 'v')
        c.SetArg(arg, ParseNumber(a.c_str() + 1), 1);
      else
        c.SetArg(arg, ParseNumber(a.c_str()), 0);
    }
  }
}

// The fields of one object line, a label reference standing for its line;
// the fields it leaves out keep their defaults.
void ReadPutFields(const std::vector<std::string>& tokens, const ScriptLabel* labels, int32_t (&field)[PUT_FIELDS]) {
  for (size_t f = 0; f < tokens.size() && f < PUT_FIELDS; ++f) {
    const std::string& a = tokens[f];
    field[f] = a[0] == '*' ? ResolveLabel(labels, labels ? MAX_SCRIPT_LABELS : 0, a.c_str(), -1)
                           : ParseNumber(a.c_str());
  }
}

}  // namespace

int Stage::LoadScript(const char* path) {
  TextReader reader;
  if (!path || !host::IsSafeDataName(path) || !reader.Open(path)) {
    GetStageScriptHost().AllocDrawList(0);
    return 0;
  }
  return LoadScriptFrom(reader, path);
}

int Stage::LoadScriptFrom(TextReader& reader, const char* name) {
  StageScriptHost& host = GetStageScriptHost();
  FreeObjects();
  scriptName_ = name ? name : "";
  firstPattern_ = -1;

  InitReader(*this, reader).Run();
  if (!ReadScriptTexts(reader)) return 0;
  if (!ReadScriptSounds(reader)) return 0;
  // Programs: the labels first, so that references may point forward.
  std::unique_ptr<ScriptLabel[]> labels(new (std::nothrow) ScriptLabel[MAX_SCRIPT_LABELS]);
  ReadScriptPrograms(reader, labels.get());
  ReadScriptObjects(reader, labels.get(), host);
  ReadScriptWarps(reader);
  return 1;
}

int Stage::ReadScriptTexts(TextReader& reader) {
  std::vector<std::string> tokens;
  if (const int32_t lines = CountSectionLines(reader, "#STRING", "#STRINGEND"); lines > 0) {
    if (!AllocStrings(lines)) return 0;
    for (int32_t i = 0; i < lines && ReadLine(reader, tokens);) {
      if (tokens.empty()) continue;
      strings_[i].Set(ParseNumber(tokens[0].c_str()), tokens.size() > 1 ? tokens[1].c_str() : "");
      ++i;
    }
  }
  return 1;
}

int Stage::ReadScriptSounds(TextReader& reader) {
  std::vector<std::string> tokens;
  if (const int32_t lines = CountSectionLines(reader, "#SOUND", "#SOUNDEND"); lines > 0) {
    if (!AllocSounds(lines)) return 0;
    for (int32_t i = 0; i < lines && ReadLine(reader, tokens);) {
      if (tokens.empty()) continue;
      StageSound& sound = sounds_[i++];
      sound.SetId(ParseNumber(tokens[0].c_str()));
      sound.SetSample(tokens.size() > 1 && SafeName(tokens[1]) ? g_Sound.LoadSample(tokens[1].c_str()) : -1);
    }
  }
  return 1;
}

void Stage::ReadScriptPrograms(TextReader& reader, ScriptLabel* labels) {
  std::vector<std::string> tokens;
  int32_t labelCount = 0;
  int32_t lines = 0;
  if (labels) {
    reader.Rewind();
    lines = CollectMoveLabels(&reader, labels, MAX_SCRIPT_LABELS, &labelCount);
  }
  if (lines > 0 && AllocCommands(lines) && EnterSection(reader, "#MOVE")) {
    for (int32_t line = 0; line < commandCount_ && ReadLine(reader, tokens);) {
      if (tokens.empty()) continue;
      if (EqualsNoCaseSjis(tokens[0].c_str(), "#MOVEEND")) break;
      ReadMoveCommand(tokens, labels, line, commands_[line]);
      ++line;
    }
  }
}

void Stage::ReadScriptObjects(TextReader& reader, const ScriptLabel* labels, StageScriptHost& host) {
  std::vector<std::string> tokens;
  int32_t actors = 0;
  const int32_t objectLines = CountSectionLines(reader, "#PUT", "#PUTEND", &actors);
  const uint8_t depthSorted = static_cast<uint8_t>(actors < MAX_DEPTH_OBJECTS ? actors : MAX_DEPTH_OBJECTS);
  if (objectLines > 0 && AllocObjects(objectLines)) {
    host.AllocDrawList(depthSorted);
    int32_t actor = 0;
    for (int32_t m = 0; m < objectCount_ && ReadLine(reader, tokens);) {
      if (tokens.empty()) continue;
      int32_t field[PUT_FIELDS] = {0, 0, 0, 0, 0, 0, 0, 0, 255};
      ReadPutFields(tokens, labels, field);
      StageObject& o = objects_[m];
      o.Init(static_cast<uint8_t>(field[0]), field[1], field[2], field[3], field[4], field[5], field[6], field[7],
             static_cast<uint8_t>(field[8]));
      if (o.GetType() == 2 && actor < depthSorted) host.SetDrawObject(static_cast<uint8_t>(actor++), m);
      o.Reset();
      ++m;
    }
  } else {
    host.AllocDrawList(0);
  }
}

void Stage::ReadScriptWarps(TextReader& reader) {
  std::vector<std::string> tokens;
  ClearWarps();
  if (CountSectionLines(reader, "#ETCDATA", "#ETCDATAEND") > 0) {
    // Counted again here only to stop at the end tag.
    while (ReadLine(reader, tokens)) {
      if (tokens.empty()) continue;
      if (EqualsNoCaseSjis(tokens[0].c_str(), "#ETCDATAEND")) break;
      int32_t v[6] = {};
      for (size_t f = 0; f < tokens.size() && f < 6; ++f) v[f] = ParseNumber(tokens[f].c_str());
      if (v[0] == 0 && entranceCount_ < MAX_WARPS) {
        entrances_[entranceCount_++] =
            WarpEntrance{static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]), static_cast<uint8_t>(v[3])};
      } else if (v[0] == 1 && exitCount_ < MAX_WARPS) {
        exits_[exitCount_++] = WarpExit{v[1], v[2], v[3], static_cast<uint8_t>(v[5]), static_cast<uint8_t>(v[4])};
      }
    }
  }
}
