// Every piece of music the program itself asks for under BGM\, by the name it
// is played with. Demo and stage scripts name their own pieces in their data;
// a battle stage without a piece of its own plays "Stage%02d.wav" of its
// number, and STAGE_FALLBACK when that does not play.
#pragma once

namespace music {

inline constexpr const char* TITLE = "Title.wav";
inline constexpr const char* MENU = "Menu.wav";
inline constexpr const char* CHARACTER_SELECT = "CharSel.wav";  // the stage select too
inline constexpr const char* STAGE_FALLBACK = "Stage00.wav";
inline constexpr const char* STAGE_PATTERN = "Stage%02d.wav";

// The results of a battle: a human winner, a lost battle, one lost to the
// special character.
inline constexpr const char* RESULT_WIN = "Win.wav";
inline constexpr const char* RESULT_LOSE = "Lose.wav";
inline constexpr const char* RESULT_LOSE_SPECIAL = "Lose_norube.wav";

// The story: the anteroom after a good or a bad match, the final battles.
inline constexpr const char* ANTEROOM_GOOD = "Winner.wav";
inline constexpr const char* ANTEROOM_BAD = "Loser.wav";
inline constexpr const char* FINAL_FOUR = "Boss02.wav";
inline constexpr const char* FINAL_SPECIAL_CHARACTER = "Boss03.wav";
inline constexpr const char* FINAL_SPECIAL_TEAM = "Pelgrath.wav";

// The tournament: the bout entry, the bout ranking, the awards' fanfare and
// the awards, the ending.
inline constexpr const char* BOUT_ENTRY = "undoukai_charsel.wav";
inline constexpr const char* BOUT_RANKING = "CheerGirls.wav";
inline constexpr const char* AWARDS_FANFARE = "ZW_Result1.wav";
inline constexpr const char* AWARDS = "ZW_Result2.wav";
inline constexpr const char* TOURNAMENT_ENDING = "ZW_End.wav";

// All of the above but the stage pattern.
inline constexpr const char* ALL[] = {
    TITLE,         MENU,        CHARACTER_SELECT,        STAGE_FALLBACK,     RESULT_WIN, RESULT_LOSE,
    RESULT_LOSE_SPECIAL, ANTEROOM_GOOD, ANTEROOM_BAD, FINAL_FOUR, FINAL_SPECIAL_CHARACTER, FINAL_SPECIAL_TEAM,
    BOUT_ENTRY,    BOUT_RANKING, AWARDS_FANFARE,         AWARDS,             TOURNAMENT_ENDING,
};

}  // namespace music
