#include "app/BattleFile.h"

#include <cstdlib>
#include <sstream>

namespace {

constexpr int32_t MAX_STAGE = 99;
constexpr int32_t MAX_TEAM = 7;
constexpr int32_t MAX_KIND = 3;
constexpr int32_t MAX_CHARACTER = 65535;
constexpr int32_t MAX_LEVEL = 65535;

// A whole decimal number within [low, high].
bool Number(const std::string& text, int64_t low, int64_t high, int64_t& out) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const int64_t v = std::strtoll(text.c_str(), nullptr, 10);
  if (v < low || v > high) return false;
  out = v;
  return true;
}

bool Skills(const std::string& text, uint8_t (&skills)[3]) {
  std::stringstream in(text);
  std::string item;
  int n = 0;
  while (std::getline(in, item, ',')) {
    int64_t v = 0;
    if (n >= 3 || !Number(item, 0, 255, v)) return false;
    skills[n++] = static_cast<uint8_t>(v);
  }
  return n >= 1 && text.back() != ',';
}

}  // namespace

bool ParseBattleFile(const std::string& text, BattleFile& out, std::string& error) {
  out = BattleFile{};
  std::istringstream lines(text);
  std::string line;
  int lineNo = 0;
  bool sawStage = false;
  // The first line a replay could not repeat: an idle fighter, a scripted
  // contact, a thrown weapon or a laid item.
  int unrecordable = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty() || w[0][0] == '#') continue;
    int64_t v = 0;
    if (w[0] == "stage") {
      if (w.size() != 2 || !Number(w[1], 1, MAX_STAGE, v)) return fail("stage needs a number from 1 to 99");
      if (sawStage) return fail("a second stage line");
      sawStage = true;
      out.stage = static_cast<int32_t>(v);
    } else if (w[0] == "seed") {
      if (w.size() != 2 || !Number(w[1], 0, UINT32_MAX, v)) return fail("seed needs a number from 0 to 4294967295");
      out.seed = static_cast<uint32_t>(v);
      out.hasSeed = true;
    } else if (w[0] == "mode") {
      if (w.size() != 2 || (w[1] != "battle" && w[1] != "survival")) return fail("mode must be battle or survival");
      out.survival = w[1] == "survival";

    } else if (w[0] == "record") {
      if (w.size() != 1) return fail("record takes nothing after it");
      out.record = true;
    } else if (w[0] == "items") {
      if (w.size() != 1) return fail("items takes nothing after it");
      out.itemDrops = true;
    } else if (w[0] == "terrain") {
      int64_t pits = 0;
      if (w.size() != 3 || !Number(w[1], 0, 1, v) || !Number(w[2], 0, 2, pits))
        return fail("terrain needs a damage rule 0 or 1 and a pit rule from 0 to 2");
      out.groundDamage = static_cast<uint8_t>(v);
      out.blackHoleType = static_cast<uint8_t>(pits);
    } else if (w[0] == "weapons") {
      if (w.size() != 2 || !Number(w[1], 0, 8, v)) return fail("weapons needs a number from 0 to 8");
      out.weapons = static_cast<int32_t>(v);
    } else if (w[0] == "throw") {
      BattleThrowLine t;
      int64_t a = 0, b = 0, c = 0;
      if (w.size() != 5 || !Number(w[1], 1, INT32_MAX, v) || !Number(w[2], 0, 7, a) || !Number(w[3], 0, 255, b) ||
          !Number(w[4], 0, 13, c))
        return fail("throw needs a step from 1, a slot 0 to 7, a technique 0 to 255 and a kind 0 to 13");
      t.step = static_cast<int32_t>(v), t.slot = static_cast<int32_t>(a);
      t.technique = static_cast<int32_t>(b), t.kind = static_cast<int32_t>(c);
      t.line = lineNo;
      out.throws.push_back(t);
      if (!unrecordable) unrecordable = lineNo;
    } else if (w[0] == "fighter") {
      if (static_cast<int>(out.fighters.size()) >= BATTLE_FILE_MAX_FIGHTERS) return fail("more than 8 fighters");
      if (w.size() < 4) return fail("fighter needs CHARACTER TEAM CONTROL");
      BattleFighterLine f;
      if (!Number(w[1], 0, MAX_CHARACTER, v)) return fail("bad character number " + w[1]);
      f.character = static_cast<int32_t>(v);
      if (!Number(w[2], 0, MAX_TEAM, v)) return fail("team must be 0 to 7");
      f.team = static_cast<int32_t>(v);
      size_t next = 4;
      if (w[3] == "pad") {
        if (w.size() < 5 || !Number(w[4], 1, BATTLE_FILE_MAX_FIGHTERS, v))
          return fail("pad needs a player from 1 to 8");
        f.control = BattleControl::Pad;
        f.pad = static_cast<int32_t>(v - 1);
        next = 5;
      } else if (w[3] == "cpu") {
        if (w.size() < 5 || !Number(w[4], 0, MAX_LEVEL, v)) return fail("cpu needs a level");
        f.control = BattleControl::Cpu;
        f.level = static_cast<int32_t>(v);
        next = 5;
      } else if (w[3] == "idle") {
        f.control = BattleControl::Idle;
        if (!unrecordable) unrecordable = lineNo;
      } else {
        return fail("control must be pad N, cpu LEVEL or idle");
      }
      for (size_t i = next; i < w.size(); ++i) {
        if (w[i].rfind("kind=", 0) == 0) {
          if (!Number(w[i].substr(5), 0, MAX_KIND, v)) return fail("kind must be 0 to 3");
          f.kind = static_cast<int32_t>(v);
        } else if (w[i].rfind("skills=", 0) == 0) {
          if (!Skills(w[i].substr(7), f.skills)) return fail("skills are up to three numbers 0 to 255, A,B,C");
          f.hasSkills = true;
        } else {
          return fail("unknown word " + w[i]);
        }
      }
      // The humans hold the first slots.
      if (f.control == BattleControl::Pad && !out.fighters.empty() &&
          out.fighters.back().control != BattleControl::Pad)
        return fail("pad fighters come before the others");
      out.fighters.push_back(f);
    } else if (w[0] == "hit") {
      if (w.size() < 5 || w.size() > 8) return fail("hit needs FRAME ATTACKER VICTIM DAMAGE [KIND [LEVEL [STUN]]]");
      BattleHitLine h;
      if (!Number(w[1], 1, UINT32_MAX, v)) return fail("hit frame must be 1 or more");
      h.frame = static_cast<uint32_t>(v);
      if (!Number(w[2], 0, BATTLE_FILE_MAX_FIGHTERS - 1, v)) return fail("hit attacker must be a slot 0 to 7");
      h.attacker = static_cast<int32_t>(v);
      if (!Number(w[3], 0, BATTLE_FILE_MAX_FIGHTERS - 1, v)) return fail("hit victim must be a slot 0 to 7");
      h.victim = static_cast<int32_t>(v);
      if (h.victim == h.attacker) return fail("a fighter cannot hit itself");
      if (!Number(w[4], 0, 65535, v)) return fail("hit damage must be 0 to 65535");
      h.damage = static_cast<int32_t>(v);
      if (w.size() > 5) {
        if (!Number(w[5], 0, 255, v)) return fail("hit reaction kind must be 0 to 255");
        h.reactionKind = static_cast<uint8_t>(v);
      }
      if (w.size() > 6) {
        if (!Number(w[6], 0, 255, v)) return fail("hit level must be 0 to 255");
        h.level = static_cast<uint8_t>(v);
      }
      if (w.size() > 7) {
        if (!Number(w[7], 0, 65535, v)) return fail("hit stun must be 0 to 65535");
        h.stun = static_cast<int32_t>(v);
      }
      h.line = lineNo;
      out.hits.push_back(h);
      if (!unrecordable) unrecordable = lineNo;
    } else if (w[0] == "item") {
      BattleItemLine item;
      int64_t x = 0, y = 0, kind = 0;
      if (w.size() != 5 || !Number(w[1], 1, UINT32_MAX, v) || !Number(w[2], 0, 65535, x) ||
          !Number(w[3], 0, 65535, y) || !Number(w[4], 1, 22, kind))
        return fail("item needs a step from 1, X and Y 0 to 65535 and a kind 1 to 22");
      item.step = static_cast<uint32_t>(v);
      item.x = static_cast<int32_t>(x), item.y = static_cast<int32_t>(y), item.kind = static_cast<int32_t>(kind);
      out.items.push_back(item);
      if (!unrecordable) unrecordable = lineNo;
    } else {
      return fail("unknown line " + w[0]);
    }
  }
  if (out.fighters.empty()) {
    error = "no fighter line";
    return false;
  }
  const int32_t count = static_cast<int32_t>(out.fighters.size());
  for (const BattleHitLine& h : out.hits) {
    lineNo = h.line;
    if (h.attacker >= count || h.victim >= count)
      return fail("a hit at frame " + std::to_string(h.frame) + " names a slot without a fighter line");
  }
  for (const BattleThrowLine& t : out.throws) {
    lineNo = t.line;
    if (t.slot >= count) return fail("a throw at step " + std::to_string(t.step) + " names a slot without a fighter line");
    if (out.weapons == 0) return fail("a throw needs a weapons line of 1 or more");
  }
  int32_t humans = 0;
  for (const BattleFighterLine& f : out.fighters)
    if (f.control == BattleControl::Pad) ++humans;
  // A replay steers its computer fighters by their brains and knows no
  // scripted contacts, thrown weapons or laid items: what it could not repeat
  // is not recorded.
  if (out.record && unrecordable) {
    lineNo = unrecordable;
    return fail("a recorded battle has no idle fighters and no hit, throw or item lines");
  }
  if (out.survival && humans != 1) {
    error = "survival needs exactly one pad fighter";
    return false;
  }
  return true;
}
