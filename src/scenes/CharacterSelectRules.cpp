/*
 * Runs the character select as plain state changes on a CharSelectState, with no drawing or pad
 * access. In a frame ChoosePlaces applies the keys to the places under cursors, HandOverCursors
 * then moves the cursors of decided places on or takes them back on B, and StartAll fills what is
 * still open. That order matters: a place goes from choosing to decided in the first step and to
 * finished in the second, and the scene may end only when all places in use are finished. The
 * characters held by places no longer choosing limit what the others can pick.
 */
#include "scenes/CharacterSelectRules.h"

#include "platform/Random.h"

namespace {

uint8_t StyleOf(const CharSelectState& s, int32_t character) {
  if (!s.rosterStyles || character < 0 || character >= s.rosterCount) return 0;
  return s.rosterStyles[character];
}

// The type drawn with a character by the roulette and by Start.
uint8_t DrawnType(const CharSelectState& s, int32_t character) {
  // The random draw covers types 0 to 3; a roster style is passed on as it is and may lie outside
  // them.
  if (s.randomType) return static_cast<uint8_t>(Random() % TYPE_COUNT);
  return StyleOf(s, character);
}

// Returns -1 when the participant is not found or stands past the places in use.
int32_t PlaceOfParticipant(const CharSelectState& s, int32_t participant) {
  for (int32_t p = 0; p < SELECT_PLACES; ++p)
    if (s.participant[p] == participant) return p < s.fighterCount ? p : -1;
  return -1;
}

bool IsComputerPlace(const CharSelectState& s, int32_t place) { return s.participant[place] >= s.humanCount; }

bool OtherCursorOn(const CharSelectState& s, int32_t human, int32_t place) {
  const int32_t steering = SteeringHumans(s);
  for (int32_t j = 0; j < steering; ++j)
    if (j != human && s.cursor[j] == place) return true;
  return false;
}

// First and last place of a team, or false for a team with no place.
bool TeamPlaces(const CharSelectState& s, int32_t team, int32_t& first, int32_t& last) {
  first = last = -1;
  for (int32_t p = 0; p < s.fighterCount && p < SELECT_PLACES; ++p) {
    if (s.team[p] != team) continue;
    if (first < 0) first = p;
    last = p;
  }
  return first >= 0;
}

}  // namespace

int32_t SteeringHumans(const CharSelectState& s) {
  if (s.humanCount <= 0) return 1;
  return s.humanCount < SELECT_PLACES ? s.humanCount : SELECT_PLACES;
}

bool IsCharacterTaken(const CharSelectState& s, int32_t place, int32_t character) {
  // With at least as many characters as fighters, the other places can never hold the whole
  // roster, so a search for a free one succeeds. A smaller roster could run out, so there nothing
  // counts as taken.
  if (s.sameChar || s.rosterCount < s.fighterCount) return false;
  if (character == -1) {
    if (place < 0 || place >= SELECT_PLACES) return false;
    character = s.character[place];
  }
  for (int32_t q = 0; q < s.fighterCount && q < SELECT_PLACES; ++q)
    if (q != place && s.character[q] == character && s.decision[q] != DECISION_CHOOSING) return true;
  return false;
}

void AssignStartingCharacters(CharSelectState& s) {
  for (uint8_t& c : s.cursor) c = CURSOR_NONE;
  const int32_t humans = s.humanCount < SELECT_PLACES ? s.humanCount : SELECT_PLACES;
  for (int32_t i = 0; i < humans; ++i) {
    const int32_t p = PlaceOfParticipant(s, i);
    if (p < 0) continue;
    s.character[p] = 0;
    s.type[p] = StyleOf(s, 0);
    s.cursor[i] = static_cast<uint8_t>(p);
  }
  // Computer places get 4, 8, 12, 1, 5, 9, 13 in turn, or 0 first when there are no humans. In
  // that case player 1's cursor starts on place 0 to choose for them.
  int32_t a = 4;
  if (humans == 0) {
    s.cursor[0] = 0;
    a = 0;
  }
  for (int32_t i = humans; i < s.fighterCount && i < SELECT_PLACES; ++i) {
    const int32_t p = PlaceOfParticipant(s, i);
    // A roster smaller than the defaults' reach gives the entries again from the first.
    const int32_t c = s.rosterCount > 0 ? a % s.rosterCount : 0;
    if (p >= 0) {
      s.character[p] = static_cast<uint16_t>(c);
      s.type[p] = StyleOf(s, c);
    }
    a += 4;
    if (a >= 16) a = 1;
  }
}

// Wraps to the far end instead of using a modulo, so type 4 steps up to 0 and down to 3.
uint8_t StepType(uint8_t type, int32_t v) {
  const int32_t t = type + v;
  if (t < 0) return TYPE_COUNT - 1;
  if (t > TYPE_COUNT - 1) return 0;
  return static_cast<uint8_t>(t);
}

uint16_t DrawFreeCharacter(const CharSelectState& s, int32_t place) {
  const int32_t r = s.rosterCount;
  if (r <= 0) return 0;
  int32_t c = Random() % r;
  // Tries each entry at most once, going upwards from the random one and round the end. If all are
  // taken, it is back at the first draw and returns that.
  for (int32_t n = 0; n < r && IsCharacterTaken(s, place, c); ++n) c = (c + 1) % r;
  return static_cast<uint16_t>(c);
}

int32_t HandOver(CharSelectState& s, int32_t human, bool b) {
  const int32_t f = s.fighterCount < SELECT_PLACES ? s.fighterCount : SELECT_PLACES;
  if (human < 0 || human >= SELECT_PLACES) return -1;
  int32_t c = s.cursor[human];
  int32_t t = c;
  // A waiting cursor of 102 stands for place 2. Starting the walk at 3 makes the first step back
  // land on place 2 itself, so B reopens the human's last place before any earlier one.
  if (b && c >= CURSOR_WAITING && c < CURSOR_WAITING + SELECT_PLACES) {
    c -= CURSOR_WAITING;
    t = c + 1;
  }
  if (c < 0 || c >= f || f <= 0) return -1;
  // Set before the search, so that going forward the place just left is no longer choosing and
  // cannot be picked again.
  s.decision[c] = b ? DECISION_CHOOSING : DECISION_FINISHED;

  // Within the team of c: the next place (the previous on B) that this human
  // or a computer player owns and no other cursor holds.
  int32_t target = -1;
  // Places of other humans, and going forward those not choosing, are skipped whatever their team.
  // The first usable place of another team ends the walk; one under another cursor is passed over
  // and the walk goes on.
  int32_t pos = t;
  for (int32_t step = 0; step < f; ++step) {
    pos = b ? (pos - 1 + f) % f : (pos + 1) % f;
    const bool candidate = (b || s.decision[pos] == DECISION_CHOOSING) &&
                           (s.participant[pos] == human || IsComputerPlace(s, pos));
    if (!candidate) continue;
    if (s.team[pos] != s.team[c]) break;
    if (!OtherCursorOn(s, human, pos)) {
      target = pos;
      break;
    }
  }

  // Player 1 also chooses for the computer teams: on to the first open one
  // after this team, or back to the last place of the one before.
  const bool ownPlaceOnB = b && s.humanCount > 0 && s.participant[c] == 0;
  // Reached when the team has nothing left for player 1 and there are computer places. B on player
  // 1's own place stays out of it, so it does not jump back into another team.
  if (target < 0 && human == 0 && f > s.humanCount && !ownPlaceOnB && s.teamCount > 0) {
    const int32_t teams = s.teamCount;
    for (int32_t k = 1; k <= teams; ++k) {
      // The added `teams` keeps the step back from going negative: team 0 of 3 with k 1 gives team
      // 2.
      const int32_t tm = b ? ((s.team[c] - k) % teams + teams) % teams : (s.team[c] + k) % teams;
      int32_t first = 0, last = 0;
      if (!TeamPlaces(s, tm, first, last)) continue;
      if (s.participant[first] != 0 && !IsComputerPlace(s, first)) continue;
      if (b) {
        target = last;
        break;
      }
      if (s.decision[first] == DECISION_CHOOSING) {
        target = first;
        break;
      }
    }
  }

  // Going forward, the human now waits on the place just left, 2 becoming 102, and only B brings
  // the cursor back. On B the cursor stays where it is.
  if (target < 0) {
    if (!b) s.cursor[human] = static_cast<uint8_t>(c + CURSOR_WAITING);
    return -1;
  }
  s.cursor[human] = static_cast<uint8_t>(target);
  if (!b) return -1;
  s.decision[target] = DECISION_CHOOSING;
  return target;
}

CharSelectEvents ChoosePlaces(CharSelectState& s, const PadKeys* keys) {
  CharSelectEvents ev;
  const int32_t steering = SteeringHumans(s);
  const int32_t f = s.fighterCount < SELECT_PLACES ? s.fighterCount : SELECT_PLACES;
  const int32_t r = s.rosterCount;

  for (int32_t p = 0; p < f; ++p) {
    int32_t owner = -1;
    for (int32_t i = 0; i < steering && owner < 0; ++i)
      if (s.cursor[i] == p) owner = i;
    if (owner < 0 || s.decision[p] != DECISION_CHOOSING) continue;
    const PadKeys& k = keys[owner];
    bool changed = false;

    if (s.roulette[p] == 0) {
      if (k.dx != 0 && r > 0) {
        s.skillPage[p] = 0;
        int32_t c = s.character[p];
        // Steps past taken characters and round both ends of the roster; the loop is bounded by r,
        // so it also ends when every character is taken.
        for (int32_t n = 0; n < r; ++n) {
          c = ((c + k.dx) % r + r) % r;
          if (!IsCharacterTaken(s, p, c)) break;
        }
        s.character[p] = static_cast<uint16_t>(c);
        s.type[p] = StyleOf(s, c);
        ev.moveSound = changed = true;
      } else if (k.dy != 0) {
        if (s.view[p] == VIEW_SKILLS) s.skillPage[p] = static_cast<uint8_t>((s.skillPage[p] + 4 + k.dy) % 4);
        else s.type[p] = StepType(s.type[p], k.dy);
        ev.moveSound = changed = true;
      }
    } else {
      // Select sets the counter to 1, so the first draw comes four frames later and then one every
      // four frames.
      if (++s.roulette[p] > ROULETTE_PERIOD) s.roulette[p] = 1;
      if (s.roulette[p] == 1) {
        s.character[p] = DrawFreeCharacter(s, p);
        s.type[p] = DrawnType(s, s.character[p]);
        ev.moveSound = changed = true;
      }
    }
    // Places are handled in order and the decision is written at once, so if two humans press A on
    // the same character in one frame, the lower place gets it and the other stays choosing.
    if (k.a && !IsCharacterTaken(s, p, -1)) {
      s.decision[p] = DECISION_DECIDED;
      ev.decideSound = changed = true;
    }
    if (k.c) {
      s.view[p] = static_cast<uint8_t>((s.view[p] + 1) % 3);
      s.skillPage[p] = 0;
      ev.moveSound = changed = true;
    }
    if (k.select) {
      s.roulette[p] = s.roulette[p] ? 0 : 1;
      changed = true;
    }
    // Start counts only from a human whose cursor is on a place that was choosing when the frame
    // began.
    if (k.start) ev.startAll = true;
    if (changed) ev.redrawPlaces = static_cast<uint8_t>(ev.redrawPlaces | (1u << p));
  }
  return ev;
}

uint8_t HandOverCursors(CharSelectState& s, const PadKeys* keys) {
  const int32_t steering = SteeringHumans(s);
  const int32_t f = s.fighterCount < SELECT_PLACES ? s.fighterCount : SELECT_PLACES;
  uint8_t redraw = 0;
  for (int32_t i = 0; i < steering; ++i) {
    const uint8_t c = s.cursor[i];
    if (c == CURSOR_NONE) continue;
    const bool b = keys[i].b;
    // Without B only a cursor on a decided place moves; a waiting one is 100 or more and fails c <
    // f. B goes first, so A and B together reopen the place.
    if (!b && !(c < f && s.decision[c] == DECISION_DECIDED)) continue;
    const int32_t reopened = HandOver(s, i, b);
    if (reopened >= 0) redraw = static_cast<uint8_t>(redraw | (1u << reopened));
  }
  return redraw;
}

void StartAll(CharSelectState& s) {
  const int32_t f = s.fighterCount < SELECT_PLACES ? s.fighterCount : SELECT_PLACES;
  for (int32_t p = 0; p < f; ++p) {
    if (s.decision[p] != DECISION_CHOOSING) continue;
    s.character[p] = DrawFreeCharacter(s, p);
    s.type[p] = DrawnType(s, s.character[p]);
    // Marked inside the loop, so the draws for later places see this character as taken.
    s.decision[p] = DECISION_FINISHED;
  }
}

bool AllPlacesFinished(const CharSelectState& s) {
  const int32_t f = s.fighterCount < SELECT_PLACES ? s.fighterCount : SELECT_PLACES;
  for (int32_t p = 0; p < f; ++p)
    if (s.decision[p] != DECISION_FINISHED) return false;
  return true;
}

// Runs the steps in the scene's order but without drawing between them; Start is reported through
// decideSound.
CharSelectEvents StepCharacterSelect(CharSelectState& s, const PadKeys* keys) {
  CharSelectEvents ev = ChoosePlaces(s, keys);
  ev.redrawPlaces = static_cast<uint8_t>(ev.redrawPlaces | HandOverCursors(s, keys));
  if (ev.startAll) {
    StartAll(s);
    ev.decideSound = true;
  }
  ev.allFinished = AllPlacesFinished(s);
  return ev;
}
