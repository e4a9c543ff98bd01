// The character select's rules without a screen: the handing on of the
// cursors in scenarios of presses, taken characters, the roulette, Start,
// the computer players' defaults and the type steps.
#include "scenes/CharacterSelectRules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace {

const uint8_t STYLES[16] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2};

// A line-up with the participants in place order and teams of the given sizes.
CharSelectState LineUp(int humans, std::initializer_list<int> teamSizes, int roster = 16) {
  CharSelectState s;
  int place = 0, team = 0;
  for (int size : teamSizes) {
    for (int k = 0; k < size; ++k, ++place) s.team[place] = static_cast<uint8_t>(team);
    ++team;
  }
  s.fighterCount = place;
  s.teamCount = team;
  s.humanCount = humans;
  for (int p = 0; p < SELECT_PLACES; ++p) s.participant[p] = static_cast<uint8_t>(p);
  s.rosterCount = roster;
  s.rosterStyles = STYLES;
  AssignStartingCharacters(s);
  // Distinct characters, so that no decision is refused as taken.
  for (int p = 0; p < s.fighterCount; ++p) s.character[p] = static_cast<uint16_t>(p);
  return s;
}

CharSelectEvents Press(CharSelectState& s, int human, char key) {
  PadKeys keys[SELECT_PLACES];
  PadKeys& k = keys[human];
  switch (key) {
    case 'A': k.a = true; break;
    case 'B': k.b = true; break;
    case 'C': k.c = true; break;
    case 'L': k.dx = -1; break;
    case 'R': k.dx = 1; break;
    case 'U': k.dy = -1; break;
    case 'D': k.dy = 1; break;
    case 'S': k.select = true; break;
    case 'T': k.start = true; break;
    default: break;  // a frame without presses
  }
  return StepCharacterSelect(s, keys);
}

std::vector<int> Cursors(const CharSelectState& s, int humans) { return {s.cursor, s.cursor + humans}; }
std::vector<int> Decisions(const CharSelectState& s) { return {s.decision, s.decision + s.fighterCount}; }

struct HandOverStep {
  int human;
  char key;
  std::vector<int> cursors;    // after the press
  std::vector<int> decisions;  // after the press
  int redrawn;                 // the panel drawn again for B's reopened place, -1 none
};

struct HandOverScenario {
  const char* name;
  int humans;
  std::initializer_list<int> teams;
  std::vector<HandOverStep> steps;
};

// Redrawn places other than the pressed place's own panel (which A and B on
// a choosing place change anyway).
int ReopenedPlace(const CharSelectEvents& ev, const CharSelectState& before, int human) {
  for (int p = 0; p < SELECT_PLACES; ++p)
    if ((ev.redrawPlaces & (1u << p)) && p != before.cursor[human]) return p;
  return -1;
}

TEST(CharacterSelectHandOver, Scenarios) {
  const HandOverScenario scenarios[] = {
      {"two humans on one team; 1P goes on to the computer team, 2P waits",
       2,
       {3, 1},
       {
           {0, 'A', {2, 1}, {2, 0, 0, 0}, -1},      // 1P passes 2P's place for the computer's
           {1, 'A', {2, 101}, {2, 2, 0, 0}, -1},    // 2P: the next place is 1P's, then the border
           {0, 'A', {3, 101}, {2, 2, 2, 0}, -1},    // 1P crosses to the later computer team
           {0, 'A', {103, 101}, {2, 2, 2, 2}, -1},  // nothing open is left: 1P waits too
       }},
      {"B while choosing goes back inside the team; not past 1P's own place",
       2,
       {3, 1},
       {
           {0, 'A', {2, 1}, {2, 0, 0, 0}, -1},
           {0, 'B', {0, 1}, {0, 0, 0, 0}, 0},  // back over 2P's place to 1P's own, reopened
           {0, 'B', {0, 1}, {0, 0, 0, 0}, -1},  // on 1P's own place B does nothing
       }},
      {"B while waiting reopens the place just finished",
       2,
       {2, 2},
       {
           {1, 'A', {0, 101}, {0, 2, 0, 0}, -1},  // the computers' places are another team's
           {1, 'B', {0, 1}, {0, 0, 0, 0}, 1},
       }},
      {"1P crossing back with B lands on the last place of the team before",
       1,
       {2, 2},
       {
           {0, 'A', {1}, {2, 0, 0, 0}, -1},
           {0, 'A', {2}, {2, 2, 0, 0}, -1},   // over the border to the second team
           {0, 'B', {1}, {2, 0, 0, 0}, 1},    // the second team's first place: back to the first team's last
           {0, 'A', {2}, {2, 2, 0, 0}, -1},
           {0, 'A', {3}, {2, 2, 2, 0}, -1},
           {0, 'A', {103}, {2, 2, 2, 2}, -1},
       }},
      {"2P's later team has only 2P's place; computer team after it is 1P's",
       2,
       {1, 1, 1},
       {
           {1, 'A', {0, 101}, {0, 2, 0}, -1},  // 2P never crosses a border
           {0, 'A', {2, 101}, {2, 2, 0}, -1},  // 1P skips 2P's team for the computer's
       }},
      {"without humans player 1 chooses every place",
       0,
       {1, 1},
       {
           {0, 'A', {1}, {2, 0}, -1},
           {0, 'A', {101}, {2, 2}, -1},
       }},
  };
  for (const HandOverScenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    CharSelectState s = LineUp(sc.humans, sc.teams);
    const int humans = SteeringHumans(s);
    for (size_t i = 0; i < sc.steps.size(); ++i) {
      const HandOverStep& step = sc.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      const CharSelectState before = s;
      const CharSelectEvents ev = Press(s, step.human, step.key);
      EXPECT_EQ(Cursors(s, humans), step.cursors);
      EXPECT_EQ(Decisions(s), step.decisions);
      if (step.key == 'B') {
        EXPECT_EQ(ReopenedPlace(ev, before, step.human), step.redrawn);
      }
    }
  }
}

TEST(CharacterSelectHandOver, ACursorHeldByAnotherHumanIsPassedOver) {
  // 1P and 2P on one team with two computer places: 2P sits on place 2.
  CharSelectState s = LineUp(2, {4});
  s.cursor[1] = 2;
  Press(s, 0, 'A');
  EXPECT_EQ(s.cursor[0], 3);
}

TEST(CharacterSelectHandOver, AHumanWithoutAPlaceTakesNoPart) {
  CharSelectState s = LineUp(2, {2, 2});
  s.cursor[1] = CURSOR_NONE;
  const CharSelectState before = s;
  Press(s, 1, 'B');
  EXPECT_EQ(Cursors(s, 2), Cursors(before, 2));
  EXPECT_EQ(Decisions(s), Decisions(before));
}

TEST(CharacterSelectTaken, StepsSkipAndASkipsDecidedCharactersOnlyWhenTheRosterIsLargeEnough) {
  struct Case {
    int roster;
    bool sameChar;
    int afterRight;  // place 0 from character 0, place 1 decided on 1
    bool aOnOne;     // A accepted on character 1
  };
  const Case cases[] = {
      {4, false, 2, false},  // R = F: taken ones are skipped and refused
      {3, false, 1, true},   // R < F: nothing is taken
      {4, true, 1, true},    // SameChar: nothing is taken
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roster);
    CharSelectState s = LineUp(1, {1, 1, 1, 1}, c.roster);
    s.sameChar = c.sameChar;
    s.character[0] = 0;
    s.character[1] = 1;
    s.decision[1] = DECISION_FINISHED;
    s.character[2] = 1;  // still choosing: does not take it
    Press(s, 0, 'R');
    EXPECT_EQ(s.character[0], c.afterRight);
    s.character[0] = 1;
    Press(s, 0, 'A');
    EXPECT_EQ(s.decision[0] != DECISION_CHOOSING, c.aOnOne);
  }
}

TEST(CharacterSelectTaken, LeftWrapsOverTheRosterPastTakenCharacters) {
  CharSelectState s = LineUp(1, {1, 1, 1, 1}, 4);
  s.character[0] = 0;
  s.character[1] = 3;
  s.decision[1] = DECISION_FINISHED;
  Press(s, 0, 'L');
  EXPECT_EQ(s.character[0], 2);
  EXPECT_EQ(s.type[0], STYLES[2]);
}

TEST(CharacterSelectRoulette, ANewCharacterEveryFourthFrameWhileDirectionsDoNothing) {
  CharSelectState s = LineUp(1, {1, 1});
  SeedRandom(7);
  Press(s, 0, 'S');
  EXPECT_EQ(s.roulette[0], 1);
  std::vector<int> drawFrames;
  for (int frame = 1; frame <= 12; ++frame) {
    const uint32_t state = GetRandomState();
    const uint16_t character = s.character[0];
    const CharSelectEvents ev = Press(s, 0, frame % 2 ? 'R' : 'D');
    if (GetRandomState() != state) {
      drawFrames.push_back(frame);
    } else {
      EXPECT_EQ(s.character[0], character) << frame;
    }
    EXPECT_EQ(ev.moveSound, GetRandomState() != state) << frame;
  }
  EXPECT_EQ(drawFrames, (std::vector<int>{4, 8, 12}));
  EXPECT_EQ(s.type[0], STYLES[s.character[0]]);  // the type follows the entry unless drawn

  const uint16_t shown = s.character[0];
  Press(s, 0, 'A');
  EXPECT_EQ(s.character[0], shown);
  EXPECT_EQ(s.decision[0], DECISION_FINISHED);
  Press(s, 0, 'S');  // Select on the next place starts its own roulette; the first stays decided
  EXPECT_EQ(s.roulette[1], 1);
}

TEST(CharacterSelectRoulette, DrawsTheTypeWhenRandomTypesAreOn) {
  std::set<int> types;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    CharSelectState s = LineUp(1, {1, 1});
    s.randomType = true;
    SeedRandom(seed);
    StartAll(s);
    for (int p = 0; p < 2; ++p) {
      EXPECT_LT(s.type[p], TYPE_COUNT);
      types.insert(s.type[p]);
    }
  }
  EXPECT_EQ(types.size(), 4u);
}

TEST(CharacterSelectStart, FillsEveryOpenPlaceAndFinishesInTheSameFrame) {
  CharSelectState s = LineUp(2, {1, 1, 1, 1}, 4);
  s.character[0] = 3;
  s.decision[0] = DECISION_FINISHED;
  s.cursor[0] = 2;  // 1P has gone on to a computer place
  SeedRandom(12345);
  const CharSelectEvents ev = Press(s, 1, 'T');  // 2P presses Start on its own open place
  EXPECT_TRUE(ev.allFinished);
  EXPECT_TRUE(ev.decideSound);
  EXPECT_EQ(Decisions(s), (std::vector<int>{2, 2, 2, 2}));
  EXPECT_EQ(s.character[0], 3);
  // Roster and field the same size: four different characters.
  EXPECT_EQ((std::set<int>{s.character, s.character + 4}).size(), 4u);
  for (int p = 1; p < 4; ++p) EXPECT_EQ(s.type[p], STYLES[s.character[p]]);  // the drawn places
}

TEST(CharacterSelectStart, AHumanWaitingHasNoPlaceToPressStartOn) {
  CharSelectState s = LineUp(2, {2, 2});
  s.cursor[1] = CURSOR_WAITING + 1;
  const CharSelectEvents ev = Press(s, 1, 'T');
  EXPECT_FALSE(ev.allFinished);
  EXPECT_EQ(Decisions(s), (std::vector<int>{0, 0, 0, 0}));
}

TEST(CharacterSelectEntry, ComputerDefaultsWithAndWithoutHumans) {
  struct Case {
    int humans;
    int roster;
    std::vector<int> characters;
    std::vector<int> cursors;
  };
  const Case cases[] = {
      {2, 16, {0, 0, 4, 8, 12, 1, 5, 9}, {0, 1}},
      {1, 16, {0, 4, 8, 12, 1, 5, 9, 13}, {0}},
      {0, 16, {0, 4, 8, 12, 1, 5, 9, 13}, {0}},
      {1, 5, {0, 4, 3, 2, 1, 0, 4, 3}, {0}},  // a small roster goes round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.humans * 100 + c.roster);
    CharSelectState s;
    s.fighterCount = 8;
    s.humanCount = c.humans;
    s.rosterCount = c.roster;
    s.rosterStyles = STYLES;
    for (int p = 0; p < 8; ++p) s.participant[p] = static_cast<uint8_t>(p);
    AssignStartingCharacters(s);
    EXPECT_EQ((std::vector<int>{s.character, s.character + 8}), c.characters);
    EXPECT_EQ(Cursors(s, static_cast<int>(c.cursors.size())), c.cursors);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(s.type[p], STYLES[s.character[p]]);
  }
}

TEST(CharacterSelectEntry, DefaultsFollowTheParticipantsNotThePlaces) {
  CharSelectState s;
  s.fighterCount = 4;
  s.humanCount = 1;
  s.rosterCount = 16;
  s.rosterStyles = STYLES;
  const uint8_t order[8] = {2, 0, 3, 1, 4, 5, 6, 7};
  for (int p = 0; p < 8; ++p) s.participant[p] = order[p];
  AssignStartingCharacters(s);
  EXPECT_EQ(s.cursor[0], 1);  // player 1 stands at place 1
  EXPECT_EQ((std::vector<int>{s.character, s.character + 4}), (std::vector<int>{8, 0, 12, 4}));
}

TEST(CharacterSelectTypes, StepsWrapAndAStyleFourTypeStepsIntoTheRange) {
  EXPECT_EQ(StepType(4, 1), 0);
  EXPECT_EQ(StepType(4, -1), 3);
  EXPECT_EQ(StepType(3, 1), 0);
  EXPECT_EQ(StepType(0, -1), 3);
  EXPECT_EQ(StepType(1, 1), 2);

  // Through the pads: on the skills view up and down turn the skill pages instead.
  CharSelectState s = LineUp(1, {1, 1});
  s.type[0] = 4;
  Press(s, 0, 'D');
  EXPECT_EQ(s.type[0], 0);
  Press(s, 0, 'C');
  Press(s, 0, 'C');
  EXPECT_EQ(s.view[0], VIEW_SKILLS);
  Press(s, 0, 'U');
  EXPECT_EQ(s.skillPage[0], 3);
  EXPECT_EQ(s.type[0], 0);
  Press(s, 0, 'R');  // a new character opens its skills at the names
  EXPECT_EQ(s.skillPage[0], 0);
  Press(s, 0, 'C');
  EXPECT_EQ(s.view[0], VIEW_STATUS);
}

}  // namespace
