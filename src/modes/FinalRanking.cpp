// The final ranking of the teams: announced from the last to the
// champions, each team of a podium rank stepping onto the podium of the
// script as its figure; then the ending.
#include "modes/TournamentResults.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "battle/BattlePictures.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/ScriptLabels.h"
#include "data/SkinColor.h"
#include "data/StageObject.h"
#include "game/Game.h"
#include "modes/ModeScenes.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"

namespace {

constexpr int32_t TEAMS = TOURNAMENT_TEAM_COUNT;
constexpr int32_t BODY_STYLES = 5;

// One instance serves every visit to the scene, so StartFinalRanking has to clear what the last
// visit left.
FinalRankingState g_finalRanking;

// The Game's message window and the script's figure objects.
class SceneAnnouncer final : public Announcer {
 public:
  // Built anew each frame by UpdateFinalRanking, so it keeps nothing itself; the count of placed
  // figures lives in g_finalRanking.
  explicit SceneAnnouncer(Game& g) : g_(g) {}
  void SetText(const char* text) override { g_.messageWindow.SetText(text, CLOSING_TYPING_SPEED); }
  void AppendText(const char* text) override { g_.messageWindow.AppendText(text); }
  void ClearAndReset() override {
    g_.messageWindow.ClearSurface();
    g_.messageWindow.Reset();
  }
  // The words of the rank before are wiped with it: the new ones are typed
  // from the window's first column.
  void Reset() override { ClearAndReset(); }
  int32_t FramesComplete() override { return g_.messageWindow.GetFinishedFrames(); }
  void PlaceFigure(int32_t t, int32_t rank, int32_t k, int32_t c) override {
    FinalRankingState& s = g_finalRanking;
    // The script's objects 0 and 1 are passed over; figures take objects 2, 3 and on in the order
    // they are announced, whatever the team number.
    StageObject* figure = g_.stage.GetObject(s.figuresPlaced + 2);
    const TeamMember& lead = g_.tournament.teams[t].members[0];
    if (figure) {
      // Body patterns lie in style order from the base: style 3 shows bodyPattern + 3. A style of
      // 5 or more takes the first body, and -1 is given when no body was loaded.
      figure->SetFramePattern(s.bodyPattern > 0 ? s.bodyPattern + (lead.style < BODY_STYLES ? lead.style : 0) : -1);
      figure->SetProfile(lead.roster);
      // The palette number is the team's, matching the table LoadFigureColours fills for team t.
      figure->SetPalette(static_cast<int8_t>(t));
      figure->SetOffsetX(FigureOffsetX(rank, k, c));
      if (s.labels[rank - 1] >= 0) figure->JumpTo(s.labels[rank - 1]);
    }
    // Counted even when the script has no such object, so the order of objects and teams stays the
    // same.
    ++s.figuresPlaced;
  }
  void Leave() override { g_.RequestScene(SCENE_TOURNAMENT_ENDING); }

 private:
  Game& g_;
};

// Loads one body picture per style and keeps the first pattern number obtained as the base. It
// stays 0 when none loads, which PlaceFigure takes as no body.
void LoadFinalRankingBodies(FinalRankingState& s) {
  s.bodyPattern = 0;
  for (int32_t n = 1; n <= BODY_STYLES; ++n) {
    char path[48];
    std::snprintf(path, sizeof path, "Graphic\\ZW_Result3_Body%02d.bmp", n);
    EntryPatParam param;
    param.cellWidth = -1;
    param.cellHeight = -1;
    param.count = 1;
    param.keyIndex = 0;
    param.colorTable = &g_PlayerColorTables[n - 1];
    if (g_Screen.LoadBmpEntryPat(path, param) >= 1 && s.bodyPattern == 0) s.bodyPattern = param.first;
  }
}

// Team t's figure colours: its team palette in the skin of its first member.
void LoadFigureColours(const TeamRecord& team, int32_t t) {
  RgbQuad work[BMP_PALETTE_SIZE] = {};
  // Team colours count from 0 and palette files from 1. A negative colour or an unreadable palette
  // falls back to palette 1.
  if (team.colour < 0 || !ReadPaletteNumber(team.colour + 1, work)) ReadPaletteNumber(1, work);
  ColorTable& table = g_PlayerColorTables[t];
  table.CreateFromRGBQuad(work, BMP_PALETTE_SIZE);
  const int32_t roster = team.members[0].roster;
  if (roster >= 0 && roster < g_RosterCount && g_Roster && g_Skins) {
    // The skin goes on last, because CreateFromRGBQuad fills the table afresh and would wipe it
    // out.
    const uint8_t skin = g_Roster[roster].GetSkinIndex();
    if (skin < g_SkinCount) g_Skins[skin].ApplyTo(table);
  }
}

// The head of every team's first member, for its figure on the podium.
void BuildLeadHeads(const Game& g) {
  ResetBattleSkins();
  if (!g_HeadSkinPat || !g_Roster) return;
  for (const TeamRecord& team : g.tournament.teams) {
    const int32_t roster = team.members[0].roster;
    if (roster < 0 || roster >= g_RosterCount) continue;
    const uint8_t h = g_Roster[roster].GetHead(), skin = g_Roster[roster].GetSkinIndex();
    // Only a mark is set here; BuildHeadIcons does the work once all teams are marked, so two
    // leads with the same head and skin share one mark.
    if (h < g_HeadCount && skin < g_SkinCount && g_HeadSkinPat[h]) g_HeadSkinPat[h][skin] = 1;
  }
  BuildHeadIcons();
}

void ResolvePodiumLabels(FinalRankingState& s, const char* path) {
  static const char* const NAMES[3] = {"*1st", "*2nd", "*3rd"};
  // Set before the file is opened: if it cannot be read, all three stay -1 and PlaceFigure leaves
  // the figures where the script has them.
  for (int32_t& label : s.labels) label = -1;
  TextReader reader;
  if (!reader.Open(path)) return;
  auto labels = std::make_unique<ScriptLabel[]>(MAX_SCRIPT_LABELS);
  int32_t count = 0;
  CollectMoveLabels(&reader, labels.get(), MAX_SCRIPT_LABELS, &count);
  for (int32_t i = 0; i < 3; ++i) s.labels[i] = ResolveLabel(labels.get(), MAX_SCRIPT_LABELS, NAMES[i], -1);
}

// Indexed by rank from 1, so entry 0 is blank; the same holds for the remarks below.
const char* const RANK_TITLES[5] = {"", "ゆうしょう！　", "だい２位！　", "だい３位！　", "だい４位！　"};
const char* const RANK_REMARKS[5] = {"", "おめでと～", "バンザイ！", "やったね！",
                                     "ビリケツ　ビリケツ。　つぎは　ガンバレよぉ～"};

}  // namespace

FinalRankingState& FinalRanking() { return g_finalRanking; }

// Spreads c tied teams over one podium step, k counting from 0. Two champions stand at -4 and 12,
// two seconds at -12 and 4; three champions at -16, 0 and 16, three on another step at -16, -6 and
// 4. A lone team stands at 0.
int32_t FigureOffsetX(int32_t rank, int32_t k, int32_t c) {
  switch (c) {
    case 2: return rank == 2 ? 16 * k - 12 : 16 * k - 4;
    case 3: return rank == 1 ? 16 * k - 16 : 10 * k - 16;
    case 4: return 12 * k - 16;
    default: return 0;
  }
}

void FullWidthNumber(int32_t value, char* out, int32_t size) {
  static const char* const DIGITS[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string text = value < 0 ? "ー" : "";
  // Widened before the sign is turned, since the lowest int32_t has no positive counterpart. -120
  // becomes ー１２０.
  const std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : int64_t{value});
  for (const char d : digits) text += DIGITS[d - '0'];
  std::snprintf(out, static_cast<size_t>(size), "%s", text.c_str());
}

void StartFinalRanking(FinalRankingState& s, const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT]) {
  s.stage = 0;
  s.frames = 0;
  s.figuresPlaced = 0;
  s.ranksAnnounced = 0;
  s.count = s.left = 0;
  RankTeams(teams, s.ranks);
  std::fill(std::begin(s.rankCounts), std::end(s.rankCounts), uint8_t{0});
  // Each rank is used as an index, so RankTeams must stay within rankCounts.
  for (const uint8_t r : s.ranks) ++s.rankCounts[r];
}

// Stage 0 is the greeting, stages 1 to 4 announce ranks 4 to 1, stage 5 says goodbye and stage 6
// is silent. Within a rank, frame 1 prepares it and frame 2 speaks for one team, or gives the
// closing remark when no team is left.
void StepFinalRanking(FinalRankingState& s, const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], Announcer& out) {
  if (s.stage == 0) {
    if (s.frames == 0)
      out.SetText("さぁ！　いよいよ　そうごう　じゅんいの　はっぴょうです！\\w[60]\\nあなたの　チームの　うんめいは！？");
    if (out.FramesComplete() > 120) {
      s.frames = 0;
      s.stage = 1;
    }
  } else if (s.stage <= 4) {
    if (s.frames == 1) {
      s.rank = 5 - s.stage;
      while (s.rank > 1 && s.rankCounts[s.rank] == 0) --s.rank;
      // Ranks nobody holds were skipped, so the stage is moved along with the rank: with no
      // fourth, stage 1 becomes stage 2 and third place is not announced twice.
      s.stage = static_cast<uint8_t>(5 - s.rank);
      s.count = s.left = s.rankCounts[s.rank];
      int32_t listed = 0;
      for (int32_t t = 0; t < TEAMS; ++t)
        if (s.ranks[t] == s.rank) s.teams[listed++] = static_cast<uint8_t>(t);
      out.Reset();
      if (s.ranksAnnounced == 0) out.AppendText("では…　");
      else if (s.rank == 1) out.AppendText("そして！　");
      out.AppendText(RANK_TITLES[s.rank]);
      ++s.ranksAnnounced;
    }
    // The number of teams of this rank already dealt with, and so the index of the next one in
    // s.teams.
    const int32_t k = s.count - s.left;
    if (s.frames == 2 && s.left > 0) {
      const int32_t t = s.teams[k];
      if (k == 1) {
        out.AppendText("そして！　");
      } else if (k == 2) {
        // The window holds two teams of a tie; the third starts on a cleared one.
        out.ClearAndReset();
        out.AppendText("さらに！　");
      } else if (k == 3) {
        out.AppendText("なんと！　");
      }
      // The points are spoken once for the rank, ahead of its first team.
      if (k == 0) {
        char points[64];
        FullWidthNumber(teams[t].points, points, sizeof points);
        out.AppendText(points);
        out.AppendText("点！　");
      }
      char name[TEAM_NAME_SIZE + 16];
      std::snprintf(name, sizeof name, "%sチーム", teams[t].name);
      out.AppendText(name);
      out.AppendText(k == 3 ? "まで！？\\n" : "！！\\n");
      if (s.rank <= 3) out.PlaceFigure(t, s.rank, k, s.count);
    } else if (s.frames == 2) {
      // After two or four teams the window is full again, so the remark gets a cleared one; after
      // one or three it follows the last name.
      if (k == 2 || k == 4) out.ClearAndReset();
      out.AppendText(k == 4 ? "なんと　ぜんチームが　どうてんゆうしょう！？　ありえねぇ～\\n\\w[60]…なにか　やってない？\\w[60]　まあ　いっか"
                        : RANK_REMARKS[s.rank]);
    }
    // Fourth place waits for the typing to finish plus 120 frames. A lone team, or the first of
    // three, moves on at frame 4; other teams hold until frame 241, and the remark until frame
    // 421.
    const bool next = (s.rank == 4 && out.FramesComplete() >= 120) || (s.left == 1 && s.count == 1 && s.frames > 3) ||
                      (s.left == 3 && s.count == 3 && s.frames > 3) || (s.left > 0 && s.frames >= 241) ||
                      (s.left == 0 && s.frames > 420);
    if (next && s.left > 0) {
      --s.left;
      // The increment at the end makes this 2, so the next call speaks for the next team without
      // preparing the rank again. Two champions: the second is named after frame 241, then left is
      // 0 and the remark follows.
      s.frames = 1;
    } else if (next) {
      ++s.stage;
      // Becomes 1 at the end of this call, the frame on which the next stage sets itself up.
      s.frames = 0;
    }
  } else if (s.stage == 5) {
    if (s.frames == 1)
      out.SetText("いじょうで　vuzediruを　おわります。\\nみなさん　ほんとうに　おつかれさまでした$1");
    if (s.frames > 1 && out.FramesComplete() >= 300) {
      out.Leave();
      // Without this the scene would be requested again on every further frame.
      s.stage = 6;  // left: nothing more is said
    }
  }
  ++s.frames;
}

void EnterFinalRanking(Game& g) {
  FinalRankingState& s = g_finalRanking;
  OpenClosingScene(g, SCENE_FINAL_RANKING);
  StartFinalRanking(s, g.tournament.teams);
  // The labels must come from the same script that is loaded next, as the figures jump to them in
  // it.
  ResolvePodiumLabels(s, "Demo\\ZW_Result3.txt");
  LoadClosingScript(g, "Demo\\ZW_Result3.txt", "the final ranking", "without its podium and figures");
  g.messageWindow.CreateSurface();
  // After the script's pictures, so that its end releases these with them.
  BuildLeadHeads(g);
  LoadFinalRankingBodies(s);
  // Comes after the bodies, which were loaded with these same colour tables.
  for (int32_t t = 0; t < TEAMS; ++t) LoadFigureColours(g.tournament.teams[t], t);
}

void UpdateFinalRanking(Game& g) {
  SceneAnnouncer out(g);
  // Once the wipe is closing the announcement stands still, while the stage and window go on being
  // drawn.
  if (g.wipe.state != WIPE_CLOSING) StepFinalRanking(g_finalRanking, g.tournament.teams, out);
  TickAndDrawStage(g);
  UpdateAndDrawWindow(g);
}
