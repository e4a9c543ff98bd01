// The move format's words against the moves written in it: a word no move
// uses is dead weight a reader still has to learn, so the format keeps none.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "actions/ActionTable.h"
#include "actions/MoveFormat.h"

namespace {

constexpr int WORD_COUNT = static_cast<int>(Do::PickOpponent) + 1;

// Every row a move can run: its own, those run before the choice, and those
// of each variant it can choose.
template <typename Visit>
void EachRow(const Move& move, Visit visit) {
  for (const FrameEvent& e : move.events) visit(e);
  for (const FrameEvent& e : move.before) visit(e);
  std::set<const Variant*> variants;
  for (const Pick& p : move.variants.picks) variants.insert(p.row);
  for (const Variant* v : {move.variants.kind1, move.variants.team, move.variants.teamParam1, move.variants.weapon})
    variants.insert(v);
  for (const Variant* v : move.variants.styles) variants.insert(v);
  for (const Variant& v : move.variants.byParam) variants.insert(&v);
  variants.erase(nullptr);
  for (const Variant* v : variants)
    for (const FrameEvent& e : v->events) visit(e);
}

// The moves that use each word, by their first action id.
std::map<int, std::set<int>> MovesByWord() {
  std::map<int, std::set<int>> users;
  for (const ActionEntry& entry : SpecialActionEntries()) {
    if (entry.course != Course::Described || !entry.move) continue;
    EachRow(*entry.move, [&](const FrameEvent& e) { users[static_cast<int>(e.what.kind)].insert(entry.first); });
  }
  return users;
}

TEST(MoveWords, EveryWordIsUsedBySomeMove) {
  const std::map<int, std::set<int>> users = MovesByWord();
  for (int word = 0; word < WORD_COUNT; ++word) {
    const auto it = users.find(word);
    EXPECT_TRUE(it != users.end() && !it->second.empty()) << "no move uses word " << word << " of the Do enum";
  }
}

TEST(MoveWords, TheMostUsedWordsAreInEveryMovesVocabulary) {
  // The handful every reader meets first are used widely; were one of them
  // to fall out of use, the format's one-page guide would teach a dead word.
  const std::map<int, std::set<int>> users = MovesByWord();
  for (Do word : {Do::Sound, Do::Set, Do::LetGo, Do::ClearHits, Do::Next, Do::ShowPose}) {
    const auto it = users.find(static_cast<int>(word));
    ASSERT_TRUE(it != users.end()) << "word " << static_cast<int>(word);
    EXPECT_GE(it->second.size(), 5u) << "word " << static_cast<int>(word);
  }
}

}  // namespace
