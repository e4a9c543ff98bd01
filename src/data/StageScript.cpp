// Reading a stage or demo script into the stage: each of its six sections
// in a pass of its own from the start of the file, so that their order is
// free and only the first of each counts. What the reading finds wrong with
// the file (no section at all, a section that its end tag does not close, a
// line that does not read as its section's lines do) is kept for the one
// line that names the file; a file a line asks for and does not get is named
// with the script's line at once.
#include <cstdio>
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
#include "host/Host.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "platform/TextReader.h"

// The six sections of a script, and where one stands in a file.
enum ScriptSection : uint8_t { SCRIPT_INIT, SCRIPT_STRING, SCRIPT_SOUND, SCRIPT_MOVE, SCRIPT_PUT, SCRIPT_ETCDATA,
                               SCRIPT_SECTION_COUNT };
enum class SectionState : uint8_t { Absent, Closed, Open };
struct ScriptShape {
  SectionState state[SCRIPT_SECTION_COUNT] = {};
  // Only the lines of a closed section are held to its form: past a missing
  // end tag every later line of the file belongs to the section.
  bool Closed(ScriptSection s) const { return state[s] == SectionState::Closed; }
};

// What the reading of one script finds wrong with its file: the first
// fault in full and how many more there are.
class ScriptFaults {
 public:
  explicit ScriptFaults(const TextReader& reader) : reader_(reader) {}
  void Note(std::string what) {
    if (first_.empty()) first_ = std::move(what);
    else ++more_;
  }
  // A fault of the line that holds the byte at `at`; only the first one's
  // line is counted out.
  void NoteLine(uint32_t at, const std::string& what) {
    if (first_.empty()) Note("line " + std::to_string(reader_.LineOf(at)) + ": " + what);
    else ++more_;
  }
  std::string Text() const {
    return more_ == 0 ? first_ : first_ + " (and " + std::to_string(more_) + " more)";
  }

 private:
  const TextReader& reader_;
  std::string first_;
  int32_t more_ = 0;
};

namespace {

constexpr int32_t PUT_FIELDS = 9;

struct SectionTags {
  const char* tag;
  const char* endTag;
};
constexpr SectionTags SECTION_TAGS[SCRIPT_SECTION_COUNT] = {
    {"#INIT", "#INITEND"}, {"#STRING", "#STRINGEND"}, {"#SOUND", "#SOUNDEND"},
    {"#MOVE", "#MOVEEND"}, {"#PUT", "#PUTEND"},       {"#ETCDATA", "#ETCDATAEND"},
};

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
// false at the end of the data with nothing read. `at`, when given, takes a
// place on the line: where its first token ends.
bool ReadLine(TextReader& reader, std::vector<std::string>& tokens, uint32_t* at = nullptr) {
  tokens.clear();
  char token[TextReader::TOKEN_BUFFER];
  bool any = false;
  while (reader.GetToken(token)) {
    any = true;
    if (IsLineEnd(token)) return true;
    if (at && tokens.empty()) *at = reader.Position();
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

// The fault of a section that its end tag does not close.
std::string LeftOpen(const SectionTags& t) {
  return std::string(t.tag) + " has no " + t.endTag +
         " (the file is cut short or the tag is damaged), so the section runs to the end of the file";
}

// A line of a script, as a file it asks for is named with: "<script> line
// <n> (<what asks>)".
std::string LineName(const std::string& script, uint32_t line, const char* what) {
  return (script.empty() ? std::string("a script") : script) + " line " + std::to_string(line) + " (" + what + ")";
}

// Whether a line after the reader's place begins with `endTag`.
bool ReachesEndTag(TextReader& reader, const char* endTag) {
  std::vector<std::string> tokens;
  while (ReadLine(reader, tokens))
    if (!tokens.empty() && EqualsNoCaseSjis(tokens[0].c_str(), endTag)) return true;
  return false;
}

// Where each section stands, and the faults of the file's shape: no section
// at all, an end tag with no section before it (the section's own tag is
// damaged and the section is not read), a section its end tag does not
// close. An open #SOUND section is left to the sound reader, which tells
// the sounds it could not open with it.
ScriptShape ReadShape(TextReader& reader, ScriptFaults& faults) {
  ScriptShape shape;
  bool any = false;
  for (int s = 0; s < SCRIPT_SECTION_COUNT; ++s) {
    const SectionTags& t = SECTION_TAGS[s];
    if (!EnterSection(reader, t.tag)) {
      if (EnterSection(reader, t.endTag)) {
        any = true;
        faults.Note(std::string(t.endTag) + " closes no " + t.tag +
                    " (its tag is damaged), so that section is not read");
      }
      continue;
    }
    any = true;
    shape.state[s] = ReachesEndTag(reader, t.endTag) ? SectionState::Closed : SectionState::Open;
    if (shape.state[s] == SectionState::Open && s != SCRIPT_SOUND) faults.Note(LeftOpen(t));
  }
  if (!any)
    faults.Note(reader.Size() == 0 ? "empty"
                                   : "none of its lines opens a section (#INIT, #STRING, #SOUND, #MOVE, #PUT, "
                                     "#ETCDATA): it is no script");
  reader.Rewind();
  return shape;
}

// A name a script hands us; one that could reach outside the data
// directory counts as a missing file.
bool SafeName(const std::string& name) { return host::IsSafeDataName(name); }


// What is wrong with an argument of a program line or a field of an object
// line, empty when it reads: a number, a variable ("v" and its number, where
// `variables`) or a reference to a label of the script.
std::string ArgumentFault(const std::string& a, const ScriptLabel* labels, int32_t line, bool variables) {
  if (a[0] == '*')
    return !labels || ResolveLabel(labels, MAX_SCRIPT_LABELS, a.c_str(), line) != -1 ? ""
                                                                                      : Quoted(a) + " names no label";
  if (variables && a[0] == 'v') return IsDecimalText(a.c_str() + 1, false) ? "" : Quoted(a) + " is no variable";
  return IsDecimalText(a.c_str(), false) ? "" : Quoted(a) + " is not a number";
}

class InitReader {
 public:
  // `faults` null: the section is open, and its lines are not held to form.
  InitReader(Stage& stage, TextReader& reader, const std::string& script, ScriptFaults* faults)
      : stage_(stage), reader_(reader), script_(script), faults_(faults) {}

  void Run() {
    reader_.Rewind();
    char token[TextReader::TOKEN_BUFFER];
    bool inside = false, lineFaulted = false;
    while (reader_.GetToken(token)) {
      if (EqualsNoCaseSjis(token, "#INITEND")) return;
      if (!inside) {
        if (EqualsNoCaseSjis(token, "#INIT")) {
          inside = true;
          if (!reader_.SkipLine()) return;
        }
        continue;
      }
      if (IsLineEnd(token)) {
        lineFaulted = false;
        continue;
      }
      // Each token of a line that is no command is tried as one: the line's
      // first such is its fault. A command may have read its line's end.
      const uint32_t at = reader_.Position();
      if (Command(token, at)) {
        lineFaulted = false;
      } else if (faults_ && !lineFaulted) {
        faults_->NoteLine(at, Quoted(token) + " is no set-up command");
        lineFaulted = true;
      }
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

  // A command's arguments, `least` of them needed: a line with fewer does
  // nothing, and is a fault of the file.
  std::vector<std::string> Arguments(const char* name, uint32_t at, size_t least, size_t most) {
    std::vector<std::string> args = Arguments(most);
    if (args.size() < least && faults_)
      faults_->NoteLine(at, std::string(name) + " needs " + std::to_string(least) + " arguments, and the line holds " +
                                std::to_string(args.size()));
    return args;
  }

  // false when no command has that name.
  bool Command(const char* name, uint32_t at) {
    if (EqualsNoCaseSjis(name, "LoadBmp")) {
      const auto args = Arguments(name, at, 1, 1);
      if (args.empty()) return true;
      const host::FileAsker asker(Asker("LoadBmp", at));
      if (!SafeName(args[0]) || !g_Screen.LoadBmp(args[0].c_str()))
        NameUnloaded(asker, 0, args[0], "a picture", "the EntryPat lines after it have no picture to cut");
    } else if (EqualsNoCaseSjis(name, "EntryPat")) {
      EntryPat(Arguments(name, at, 6, 6));
    } else if (EqualsNoCaseSjis(name, "LoadCharGraphic")) {
      LoadCharGraphic(Arguments(name, at, 4, 7), at);
    } else if (EqualsNoCaseSjis(name, "LoadCGTP")) {
      const auto args = Arguments(name, at, 3, 4);
      if (args.size() < 3) return true;
      const int32_t slot = SlotNumber(args[0]);
      CharGraphicSet* set = stage_.GetCharGraphic(slot);
      const host::FileAsker asker(Asker("LoadCGTP", at));
      LoadFrames(asker, *set, slot, args[1], args[2]);
      if (args.size() >= 4) set->SetHeadMode(static_cast<uint8_t>(ParseNumber(args[3].c_str())));
    } else if (EqualsNoCaseSjis(name, "StartPos")) {
      const auto args = Arguments(name, at, 1, 1);
      if (!args.empty()) stage_.SetStartX(ParseNumber(args[0].c_str()));
    } else if (EqualsNoCaseSjis(name, "StartLine")) {
      const auto args = Arguments(name, at, 1, 3);
      for (size_t i = 0; i < args.size(); ++i)
        stage_.SetStartLine(static_cast<int32_t>(i), ParseNumber(args[i].c_str()));
    } else if (EqualsNoCaseSjis(name, "LoadBackBmp")) {
      const auto args = Arguments(name, at, 1, 1);
      if (args.empty()) return true;
      const host::FileAsker asker(Asker("LoadBackBmp", at));
      if (!stage_.LoadBackBmp(args[0].c_str()))
        NameUnloaded(asker, 0, args[0], "a picture", "the back picture stays as it was (black in a demo)");
    } else if (EqualsNoCaseSjis(name, "NextDemoFileName")) {
      const auto args = Arguments(name, at, 1, 1);
      if (!args.empty() && SafeName(args[0])) GetStageScriptHost().SetNextDemoFileName(args[0].c_str());
    } else if (EqualsNoCaseSjis(name, "CopyPalettes")) {
      const auto args = Arguments(name, at, 2, 5);
      if (args.size() < 2) return true;
      const int32_t src = ParseNumber(args[0].c_str()), dst = ParseNumber(args[1].c_str());
      // Eight tables; a number beyond them names none.
      if (src >= 0 && src < 8 && dst >= 0 && dst < 8 && src != dst)
        g_PlayerColorTables[dst].CopyFrom(&g_PlayerColorTables[src]);
    } else if (EqualsNoCaseSjis(name, "BgmFileName")) {
      const auto args = Arguments(name, at, 1, 1);
      if (!args.empty()) stage_.SetMusicName(args[0].c_str());
    } else {
      return false;
    }
    return true;
  }

  // The files of the command on the line at `at` are asked for in its name.
  host::FileAsker Asker(const char* command, uint32_t at) {
    line_ = reader_.LineOf(at, lineAt_, line_);
    lineAt_ = at;
    return host::FileAsker(LineName(script_, line_, command));
  }

  // A file the line asked for and did not get, named with what follows;
  // unless what read it has said already why, since `before` (what the
  // asker had told when that load began: a line loads several files, and
  // each one's fault is its own). A name that is not there is the line's
  // fault: that line names the script in the run, as its first fault, and
  // the script is not named again for the faults after it.
  void NameUnloaded(const host::FileAsker& asker, int before, const std::string& file, const char* role,
                    const char* outcome) const {
    if (asker.Reported() > before) return;
    const bool there = SafeName(file) && host::ResolveExisting(file);
    host::ReportFileProblem(file, (there ? std::string("not ") + role + " the game can use" : std::string("missing")) +
                                      "; " + outcome);
    if (!there && !script_.empty()) host::CountFileAsNamed(script_);
  }

  static int32_t SlotNumber(const std::string& text) {
    const int32_t slot = ParseNumber(text.c_str());
    return slot >= 0 && slot < CHAR_GRAPHIC_SLOTS ? slot : 0;
  }

  // Tile file `tp` and frame file `cg` into graphic set `slot`.
  void LoadFrames(const host::FileAsker& asker, CharGraphicSet& set, int32_t slot, const std::string& tp,
                  const std::string& cg) const {
    const std::string outcome = "graphic set " + std::to_string(slot) + " has no frames";
    const int before = asker.Reported();
    if (!SafeName(tp) || !SafeName(cg)) {
      NameUnloaded(asker, before, SafeName(tp) ? cg : tp, "", outcome.c_str());
      return;
    }
    std::string failed;
    if (!set.Load(cg.c_str(), tp.c_str(), &failed))
      NameUnloaded(asker, before, failed, failed == tp ? "a tile file" : "a frame file", outcome.c_str());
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

  void LoadCharGraphic(const std::vector<std::string>& args, uint32_t at) {
    if (args.size() < 4) return;
    const int32_t slot = SlotNumber(args[0]);
    CharGraphicSet* set = stage_.GetCharGraphic(slot);
    const std::string& bmp = args[1];
    const host::FileAsker asker(Asker("LoadCharGraphic", at));
    const std::string sheetless = "graphic set " + std::to_string(slot) + " draws without its sheet";
    if (!SafeName(bmp)) {
      NameUnloaded(asker, 0, bmp, "", sheetless.c_str());
      return;
    }
    if (!SafeName(args[2]) || !SafeName(args[3])) {
      LoadFrames(asker, *set, slot, args[2], args[3]);
      return;
    }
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
    if (!set->LoadBitmap(bmp.c_str(), sheet)) NameUnloaded(asker, 0, bmp, "a picture", sheetless.c_str());
    LoadFrames(asker, *set, slot, args[2], args[3]);
    if (args.size() >= 5) set->SetHeadMode(static_cast<uint8_t>(ParseNumber(args[4].c_str())));
    if (args.size() >= 7) {
      EntryPatParam second;
      second.first = -1;
      second.count = 1;
      second.keyIndex = 0;
      const int before = asker.Reported();
      if (!SafeName(args[6]) || !set->LoadSubBitmap(args[6].c_str(), second))
        NameUnloaded(asker, before, args[6], "a picture",
                     ("graphic set " + std::to_string(slot) + " draws without its second sheet").c_str());
    }
  }

  Stage& stage_;
  TextReader& reader_;
  const std::string& script_;
  ScriptFaults* faults_;
  // The last line counted, and a place on it.
  uint32_t line_ = 1, lineAt_ = 0;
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

// What is wrong with a program line, empty when it reads: its opcode a
// number from 0 to 255, its arguments as ArgumentFault takes them.
std::string MoveLineFault(const std::vector<std::string>& tokens, const ScriptLabel* labels, int32_t line) {
  size_t t = 0;
  while (t < tokens.size() && tokens[t][0] == '*') ++t;
  if (t == tokens.size()) return "";
  const std::string& op = tokens[t];
  if (!IsDecimalText(op.c_str(), false) || ParseNumber(op.c_str()) < 0 || ParseNumber(op.c_str()) > 255)
    return "the opcode " + Quoted(op) + " is not a number from 0 to 255";
  for (int32_t arg = 0; ++t < tokens.size() && arg < MOVE_ARG_COUNT; ++arg)
    if (std::string fault = ArgumentFault(tokens[t], labels, line, true); !fault.empty()) return fault;
  return "";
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

// The first of the numbers a line of texts, sounds or warps begins with that
// is not one, or empty.
std::string NumberFault(const std::vector<std::string>& tokens, size_t count) {
  for (size_t f = 0; f < tokens.size() && f < count; ++f)
    if (!IsDecimalText(tokens[f].c_str(), false)) return Quoted(tokens[f]) + " is not a number";
  return "";
}

}  // namespace

int Stage::LoadScript(const char* path) {
  TextReader reader;
  if (!path || !host::IsSafeDataName(path) || !reader.Open(path)) {
    scriptFault_.clear();
    GetStageScriptHost().AllocDrawList(0);
    return 0;
  }
  return LoadScriptFrom(reader, path);
}

int Stage::LoadScriptFrom(TextReader& reader, const char* name) {
  StageScriptHost& host = GetStageScriptHost();
  FreeObjects();
  scriptName_ = name ? name : "";
  scriptFault_.clear();
  firstPattern_ = -1;

  ScriptFaults faults(reader);
  const ScriptShape shape = ReadShape(reader, faults);
  InitReader(*this, reader, scriptName_, shape.Closed(SCRIPT_INIT) ? &faults : nullptr).Run();
  int read = ReadScriptTexts(reader, shape, faults) && ReadScriptSounds(reader, shape, faults);
  if (read) {
    // Programs: the labels first, so that references may point forward.
    std::unique_ptr<ScriptLabel[]> labels(new (std::nothrow) ScriptLabel[MAX_SCRIPT_LABELS]);
    ReadScriptPrograms(reader, labels.get(), shape, faults);
    ReadScriptObjects(reader, labels.get(), host, shape, faults);
    ReadScriptWarps(reader, shape, faults);
  }
  scriptFault_ = faults.Text();
  return read;
}

int Stage::ReadScriptTexts(TextReader& reader, const ScriptShape& shape, ScriptFaults& faults) {
  std::vector<std::string> tokens;
  const bool checked = shape.Closed(SCRIPT_STRING);
  if (const int32_t lines = CountSectionLines(reader, "#STRING", "#STRINGEND"); lines > 0) {
    if (!AllocStrings(lines)) return 0;
    uint32_t at = 0;
    for (int32_t i = 0; i < lines && ReadLine(reader, tokens, &at);) {
      if (tokens.empty()) continue;
      if (checked)
        if (std::string fault = NumberFault(tokens, 1); !fault.empty()) faults.NoteLine(at, fault);
      strings_[i].Set(ParseNumber(tokens[0].c_str()), tokens.size() > 1 ? tokens[1].c_str() : "");
      ++i;
    }
  }
  return 1;
}

int Stage::ReadScriptSounds(TextReader& reader, const ScriptShape& shape, ScriptFaults& faults) {
  std::vector<std::string> tokens;
  const bool open = shape.state[SCRIPT_SOUND] == SectionState::Open;
  // Past a damaged end tag every later line of the file would be a sound
  // that cannot be opened, each in a box of its own: those lines are counted
  // and told in one box with the section left open.
  int32_t unopened = 0;
  if (const int32_t lines = CountSectionLines(reader, "#SOUND", "#SOUNDEND"); lines > 0) {
    if (!AllocSounds(lines)) return 0;
    uint32_t at = 0, lineAt = 0, line = 1;
    for (int32_t i = 0; i < lines && ReadLine(reader, tokens, &at);) {
      if (tokens.empty()) continue;
      StageSound& sound = sounds_[i++];
      sound.SetId(ParseNumber(tokens[0].c_str()));
      if (!open) {
        if (std::string fault = NumberFault(tokens, 1); !fault.empty()) faults.NoteLine(at, fault);
        else if (tokens.size() < 2) faults.NoteLine(at, "a sound without its file");
      }
      if (tokens.size() < 2 || !SafeName(tokens[1])) continue;
      if (open && !host::ResolveExisting(tokens[1])) {
        ++unopened;
        continue;
      }
      line = reader.LineOf(at, lineAt, line);
      lineAt = at;
      const host::FileAsker asker(LineName(scriptName_, line, "#SOUND"));
      sound.SetSample(g_Sound.LoadSample(tokens[1].c_str()));
    }
  }
  if (open && unopened > 0) {
    char text[400];
    std::snprintf(text, sizeof text,
                  "%sの#SOUNDが#SOUNDENDで終わっていないため、ファイルの終わりまでの%d行をオープンできませんでした",
                  scriptName_.c_str(), static_cast<int>(unopened));
    ErrorBoxOnce(text);
    // The box names the script: no line on stderr names it again.
    if (!scriptName_.empty()) host::CountFileAsNamed(scriptName_);
  } else if (open) {
    faults.Note(LeftOpen(SECTION_TAGS[SCRIPT_SOUND]));
  }
  return 1;
}

void Stage::ReadScriptPrograms(TextReader& reader, ScriptLabel* labels, const ScriptShape& shape,
                               ScriptFaults& faults) {
  std::vector<std::string> tokens;
  const bool checked = shape.Closed(SCRIPT_MOVE);
  int32_t labelCount = 0;
  int32_t lines = 0;
  if (labels) {
    reader.Rewind();
    lines = CollectMoveLabels(&reader, labels, MAX_SCRIPT_LABELS, &labelCount);
  }
  if (lines > 0 && AllocCommands(lines) && EnterSection(reader, "#MOVE")) {
    uint32_t at = 0;
    for (int32_t line = 0; line < commandCount_ && ReadLine(reader, tokens, &at);) {
      if (tokens.empty()) continue;
      if (EqualsNoCaseSjis(tokens[0].c_str(), "#MOVEEND")) break;
      if (checked)
        if (std::string fault = MoveLineFault(tokens, labels, line); !fault.empty()) faults.NoteLine(at, fault);
      ReadMoveCommand(tokens, labels, line, commands_[line]);
      ++line;
    }
  }
}

void Stage::ReadScriptObjects(TextReader& reader, const ScriptLabel* labels, StageScriptHost& host,
                              const ScriptShape& shape, ScriptFaults& faults) {
  std::vector<std::string> tokens;
  const bool checked = shape.Closed(SCRIPT_PUT);
  int32_t actors = 0;
  const int32_t objectLines = CountSectionLines(reader, "#PUT", "#PUTEND", &actors);
  const uint8_t depthSorted = static_cast<uint8_t>(actors < MAX_DEPTH_OBJECTS ? actors : MAX_DEPTH_OBJECTS);
  if (objectLines > 0 && AllocObjects(objectLines)) {
    host.AllocDrawList(depthSorted);
    int32_t actor = 0;
    uint32_t at = 0;
    for (int32_t m = 0; m < objectCount_ && ReadLine(reader, tokens, &at);) {
      if (tokens.empty()) continue;
      if (checked)
        for (size_t f = 0; f < tokens.size() && f < PUT_FIELDS; ++f)
          if (std::string fault = ArgumentFault(tokens[f], labels, -1, false); !fault.empty()) {
            faults.NoteLine(at, fault);
            break;
          }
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

void Stage::ReadScriptWarps(TextReader& reader, const ScriptShape& shape, ScriptFaults& faults) {
  std::vector<std::string> tokens;
  const bool checked = shape.Closed(SCRIPT_ETCDATA);
  ClearWarps();
  if (CountSectionLines(reader, "#ETCDATA", "#ETCDATAEND") > 0) {
    // Counted again here only to stop at the end tag.
    uint32_t at = 0;
    while (ReadLine(reader, tokens, &at)) {
      if (tokens.empty()) continue;
      if (EqualsNoCaseSjis(tokens[0].c_str(), "#ETCDATAEND")) break;
      if (checked)
        if (std::string fault = NumberFault(tokens, 6); !fault.empty()) faults.NoteLine(at, fault);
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
