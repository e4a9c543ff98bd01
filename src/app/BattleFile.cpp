/*
 * Turns the text of a battle file into a BattleFile, line by line, and stops at the first line it
 * cannot accept. ParseBattleFile splits a line into words, and ReadLine hands them to the reader
 * that LINE_KINDS pairs with the first word. The readers check the ranges and fill the result
 * through one shared BattleFileReader, which also carries the line number for the messages. Rules
 * that span several lines wait for CheckWholeFile, which has to run after the last line because a
 * line may refer to one further down.
 */
#include "app/BattleFile.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr int32_t MAX_STAGE = 99;
constexpr int32_t MAX_TEAM = 7;
constexpr int32_t MAX_KIND = 3;
// Only the parser's bound: StartBattleRun checks the number against the loaded roster, whose size
// is not known here.
constexpr int32_t MAX_CHARACTER = 65535;
// The largest level that survives the cast to uint16_t in SetFileLevels.
constexpr int32_t MAX_LEVEL = 65535;

// A whole decimal number within [low, high].
bool Number(const std::string& text, int64_t low, int64_t high, int64_t& out) {
  // Ten digits are enough for 4294967295, the largest bound used here, and keep strtoll far from
  // overflow. Since only digits pass, a sign, a space or a decimal point fails, and `out` keeps
  // its old value on every failure.
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const int64_t v = std::strtoll(text.c_str(), nullptr, 10);
  if (v < low || v > high) return false;
  out = v;
  return true;
}

// Reads one to three comma-separated numbers; places not named keep what they held, so "5" on a
// fresh fighter gives 5, 0, 0. An empty item, as in "1,,2", fails in Number.
bool Skills(const std::string& text, uint8_t (&skills)[3]) {
  std::stringstream in(text);
  std::string item;
  int n = 0;
  while (std::getline(in, item, ',')) {
    int64_t v = 0;
    if (n >= 3 || !Number(item, 0, 255, v)) return false;
    skills[n++] = static_cast<uint8_t>(v);
  }
  // getline yields no last empty item for "1,2,", so the trailing comma is looked for here. Empty
  // text leaves n at 0, and the test stops before back() is called on it.
  return n >= 1 && text.back() != ',';
}

// What the line readers share while they go through one file.
struct BattleFileReader {
  // References to the caller's objects: what the readers store is in the caller's result at once,
  // even if a later line fails.
  BattleFile& out;
  std::string& error;
  int lineNo = 0;
  // The stage has a default of 1, so the value alone could not tell whether a stage line was
  // already read.
  bool sawStage = false;
  // The first line a replay could not repeat: an idle fighter, a scripted
  // contact, a thrown weapon or a laid item.
  int unrecordable = 0;

  // Returns false so that a reader can report and leave in one statement. The prefix uses the
  // current lineNo, so a check made after the reading has to set lineNo back to the line it
  // blames.
  bool Fail(const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  }
  void MarkUnrecordable() {
    // Zero means none, as lines count from 1; later calls leave the first line in place.
    if (!unrecordable) unrecordable = lineNo;
  }
};

using Words = std::vector<std::string>;

Words SplitWords(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream words(line);
  Words w;
  for (std::string s; words >> s;) w.push_back(s);
  return w;
}

bool ReadStage(BattleFileReader& r, const Words& w) {
  int64_t v = 0;
  if (w.size() != 2 || !Number(w[1], 1, MAX_STAGE, v)) return r.Fail("stage needs a number from 1 to 99");
  if (r.sawStage) return r.Fail("a second stage line");
  r.sawStage = true;
  r.out.stage = static_cast<int32_t>(v);
  return true;
}

bool ReadSeed(BattleFileReader& r, const Words& w) {
  int64_t v = 0;
  if (w.size() != 2 || !Number(w[1], 0, UINT32_MAX, v)) return r.Fail("seed needs a number from 0 to 4294967295");
  r.out.seed = static_cast<uint32_t>(v);
  // Tells a file that asks for seed 1 from one that leaves the default of 1.
  r.out.hasSeed = true;
  return true;
}

bool ReadMode(BattleFileReader& r, const Words& w) {
  if (w.size() != 2 || (w[1] != "battle" && w[1] != "survival")) return r.Fail("mode must be battle or survival");
  r.out.survival = w[1] == "survival";
  return true;
}

bool ReadRecord(BattleFileReader& r, const Words& w) {
  if (w.size() != 1) return r.Fail("record takes nothing after it");
  r.out.record = true;
  return true;
}

bool ReadItemDrops(BattleFileReader& r, const Words& w) {
  if (w.size() != 1) return r.Fail("items takes nothing after it");
  r.out.itemDrops = true;
  return true;
}

bool ReadTerrain(BattleFileReader& r, const Words& w) {
  int64_t v = 0, pits = 0;
  if (w.size() != 3 || !Number(w[1], 0, 1, v) || !Number(w[2], 0, 2, pits))
    return r.Fail("terrain needs a damage rule 0 or 1 and a pit rule from 0 to 2");
  r.out.groundDamage = static_cast<uint8_t>(v);
  r.out.blackHoleType = static_cast<uint8_t>(pits);
  return true;
}

bool ReadWeapons(BattleFileReader& r, const Words& w) {
  int64_t v = 0;
  if (w.size() != 2 || !Number(w[1], 0, 8, v)) return r.Fail("weapons needs a number from 0 to 8");
  r.out.weapons = static_cast<int32_t>(v);
  return true;
}

bool ReadThrow(BattleFileReader& r, const Words& w) {
  BattleThrowLine t;
  int64_t v = 0, a = 0, b = 0, c = 0;
  // All four numbers go to locals first, so a bad word leaves no half-filled throw in the list.
  // The step stops at INT32_MAX because it is stored signed.
  if (w.size() != 5 || !Number(w[1], 1, INT32_MAX, v) || !Number(w[2], 0, 7, a) || !Number(w[3], 0, 255, b) ||
      !Number(w[4], 0, 13, c))
    return r.Fail("throw needs a step from 1, a slot 0 to 7, a technique 0 to 255 and a kind 0 to 13");
  t.step = static_cast<int32_t>(v), t.slot = static_cast<int32_t>(a);
  t.technique = static_cast<int32_t>(b), t.kind = static_cast<int32_t>(c);
  t.line = r.lineNo;
  r.out.throws.push_back(t);
  r.MarkUnrecordable();
  return true;
}

// Who steers the fighter: "pad N", "cpu LEVEL" or "idle". A player or a
// level moves `next`, the first word after the control, one further.
bool ReadControl(BattleFileReader& r, const Words& w, BattleFighterLine& f, size_t& next) {
  // Relies on ReadFighter having checked that w[3] exists. The caller starts `next` at 4, which
  // stays right for "idle" as it has no argument.
  int64_t v = 0;
  if (w[3] == "pad") {
    if (w.size() < 5 || !Number(w[4], 1, BATTLE_FILE_MAX_FIGHTERS, v)) return r.Fail("pad needs a player from 1 to 8");
    f.control = BattleControl::Pad;
    // Players count from 1 in the file and from 0 in the program: "pad 1" is stored as 0.
    f.pad = static_cast<int32_t>(v - 1);
    next = 5;
  } else if (w[3] == "cpu") {
    if (w.size() < 5 || !Number(w[4], 0, MAX_LEVEL, v)) return r.Fail("cpu needs a level");
    f.control = BattleControl::Cpu;
    f.level = static_cast<int32_t>(v);
    next = 5;
  } else if (w[3] == "idle") {
    f.control = BattleControl::Idle;
    r.MarkUnrecordable();
  } else {
    return r.Fail("control must be pad N, cpu LEVEL or idle");
  }
  return true;
}

// The optional kind= and skills= words after the control.
bool ReadFighterOptions(BattleFileReader& r, const Words& w, size_t next, BattleFighterLine& f) {
  int64_t v = 0;
  // The options may come in either order, and a repeated kind= replaces the earlier one.
  for (size_t i = next; i < w.size(); ++i) {
    if (w[i].rfind("kind=", 0) == 0) {
      if (!Number(w[i].substr(5), 0, MAX_KIND, v)) return r.Fail("kind must be 0 to 3");
      f.kind = static_cast<int32_t>(v);
    } else if (w[i].rfind("skills=", 0) == 0) {
      if (!Skills(w[i].substr(7), f.skills)) return r.Fail("skills are up to three numbers 0 to 255, A,B,C");
      f.hasSkills = true;
    } else {
      return r.Fail("unknown word " + w[i]);
    }
  }
  return true;
}

// A fighter's slot is its position in the list, so the order of the fighter lines matters.
// Comparing a pad fighter with just the last one stored is enough: that one could be a pad only if
// those before it were pads too.
bool ReadFighter(BattleFileReader& r, const Words& w) {
  int64_t v = 0;
  if (static_cast<int>(r.out.fighters.size()) >= BATTLE_FILE_MAX_FIGHTERS) return r.Fail("more than 8 fighters");
  if (w.size() < 4) return r.Fail("fighter needs CHARACTER TEAM CONTROL");
  BattleFighterLine f;
  if (!Number(w[1], 0, MAX_CHARACTER, v)) return r.Fail("bad character number " + w[1]);
  f.character = static_cast<int32_t>(v);
  if (!Number(w[2], 0, MAX_TEAM, v)) return r.Fail("team must be 0 to 7");
  f.team = static_cast<int32_t>(v);
  size_t next = 4;
  if (!ReadControl(r, w, f, next)) return false;
  if (!ReadFighterOptions(r, w, next, f)) return false;
  // The humans hold the first slots.
  if (f.control == BattleControl::Pad && !r.out.fighters.empty() &&
      r.out.fighters.back().control != BattleControl::Pad)
    return r.Fail("pad fighters come before the others");
  r.out.fighters.push_back(f);
  return true;
}

bool ReadHit(BattleFileReader& r, const Words& w) {
  int64_t v = 0;
  if (w.size() < 5 || w.size() > 8) return r.Fail("hit needs FRAME ATTACKER VICTIM DAMAGE [KIND [LEVEL [STUN]]]");
  BattleHitLine h;
  if (!Number(w[1], 1, UINT32_MAX, v)) return r.Fail("hit frame must be 1 or more");
  h.frame = static_cast<uint32_t>(v);
  if (!Number(w[2], 0, BATTLE_FILE_MAX_FIGHTERS - 1, v)) return r.Fail("hit attacker must be a slot 0 to 7");
  h.attacker = static_cast<int32_t>(v);
  if (!Number(w[3], 0, BATTLE_FILE_MAX_FIGHTERS - 1, v)) return r.Fail("hit victim must be a slot 0 to 7");
  h.victim = static_cast<int32_t>(v);
  if (h.victim == h.attacker) return r.Fail("a fighter cannot hit itself");
  if (!Number(w[4], 0, 65535, v)) return r.Fail("hit damage must be 0 to 65535");
  h.damage = static_cast<int32_t>(v);
  // The last three words are optional by position, so a stun needs a kind and a level before it.
  // "hit 30 0 1 20 4" has six words: the kind becomes 4, while level and stun stay 0.
  if (w.size() > 5) {
    if (!Number(w[5], 0, 255, v)) return r.Fail("hit reaction kind must be 0 to 255");
    h.reactionKind = static_cast<uint8_t>(v);
  }
  if (w.size() > 6) {
    if (!Number(w[6], 0, 255, v)) return r.Fail("hit level must be 0 to 255");
    h.level = static_cast<uint8_t>(v);
  }
  if (w.size() > 7) {
    if (!Number(w[7], 0, 65535, v)) return r.Fail("hit stun must be 0 to 65535");
    h.stun = static_cast<int32_t>(v);
  }
  // Kept because the slots are checked after the whole file is read, when lineNo has moved on.
  h.line = r.lineNo;
  r.out.hits.push_back(h);
  r.MarkUnrecordable();
  return true;
}

bool ReadItem(BattleFileReader& r, const Words& w) {
  BattleItemLine item;
  int64_t v = 0, x = 0, y = 0, kind = 0;
  if (w.size() != 5 || !Number(w[1], 1, UINT32_MAX, v) || !Number(w[2], 0, 65535, x) ||
      !Number(w[3], 0, 65535, y) || !Number(w[4], 1, 22, kind))
    return r.Fail("item needs a step from 1, X and Y 0 to 65535 and a kind 1 to 22");
  item.step = static_cast<uint32_t>(v);
  item.x = static_cast<int32_t>(x), item.y = static_cast<int32_t>(y), item.kind = static_cast<int32_t>(kind);
  r.out.items.push_back(item);
  r.MarkUnrecordable();
  return true;
}

// A new kind of line needs a reader of this signature and a row in LINE_KINDS.
struct LineKind {
  const char* word;
  bool (*read)(BattleFileReader&, const Words&);
};

// The first word of a line and the reader of the rest.
const LineKind LINE_KINDS[] = {
    {"stage", ReadStage},     {"seed", ReadSeed},       {"mode", ReadMode},
    {"record", ReadRecord},   {"items", ReadItemDrops}, {"terrain", ReadTerrain},
    {"weapons", ReadWeapons}, {"throw", ReadThrow},     {"fighter", ReadFighter},
    {"hit", ReadHit},         {"item", ReadItem},
};

// Needs at least one word, which ParseBattleFile ensures by skipping blank lines. The whole word
// is compared, so "item" and "items" reach different readers.
bool ReadLine(BattleFileReader& r, const Words& w) {
  for (const LineKind& k : LINE_KINDS)
    if (w[0] == k.word) return k.read(r, w);
  return r.Fail("unknown line " + w[0]);
}

// Hits and throws may come before the fighter lines they name, so their
// slots are checked once every fighter is known.
bool CheckNamedSlots(BattleFileReader& r) {
  // Slots count from 0: with two fighter lines, slots 0 and 1 pass and slot 2 fails.
  const int32_t count = static_cast<int32_t>(r.out.fighters.size());
  for (const BattleHitLine& h : r.out.hits) {
    r.lineNo = h.line;
    if (h.attacker >= count || h.victim >= count)
      return r.Fail("a hit at frame " + std::to_string(h.frame) + " names a slot without a fighter line");
  }
  for (const BattleThrowLine& t : r.out.throws) {
    r.lineNo = t.line;
    if (t.slot >= count)
      return r.Fail("a throw at step " + std::to_string(t.step) + " names a slot without a fighter line");
    // Checked here rather than in ReadThrow, as the weapons line may follow the throw.
    if (r.out.weapons == 0) return r.Fail("a throw needs a weapons line of 1 or more");
  }
  return true;
}

// The rules that bind the whole file rather than one line.
bool CheckWholeFile(BattleFileReader& r) {
  BattleFile& out = r.out;
  if (out.fighters.empty()) {
    // Set directly, without Fail, because no single line is to blame.
    r.error = "no fighter line";
    return false;
  }
  if (!CheckNamedSlots(r)) return false;
  int32_t humans = 0;
  for (const BattleFighterLine& f : out.fighters)
    if (f.control == BattleControl::Pad) ++humans;
  // A replay steers its computer fighters by their brains and knows no
  // scripted contacts, thrown weapons or laid items: what it could not repeat
  // is not recorded.
  if (out.record && r.unrecordable) {
    // Points the message at the line that prevents recording, which may stand before or after the
    // record line.
    r.lineNo = r.unrecordable;
    return r.Fail("a recorded battle has no idle fighters and no hit, throw or item lines");
  }
  if (out.survival && humans != 1) {
    r.error = "survival needs exactly one pad fighter";
    return false;
  }
  return true;
}

}  // namespace

bool ParseBattleFile(const std::string& text, BattleFile& out, std::string& error) {
  // Starts from the defaults, so nothing of an earlier parse remains. After a failure `out` holds
  // what was read up to then; `error` is written only on failure.
  out = BattleFile{};
  BattleFileReader r{out, error};
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so messages match the numbering of the
    // file.
    ++r.lineNo;
    const Words w = SplitWords(line);
    // A comment may be indented, since the words carry no leading blanks, but it cannot follow
    // other words: "stage 3 # x" has four words and is refused.
    if (w.empty() || w[0][0] == '#') continue;
    if (!ReadLine(r, w)) return false;
  }
  return CheckWholeFile(r);
}
