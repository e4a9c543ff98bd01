// What a tournament bout adds to a battle: the cheer girl's help for her
// team's fighters, the teams' colours, the weapons the members carry in, and
// the members' statistics written back when the bout is over.
#pragma once

class Fighter;
class Game;
struct TeamRecord;

// Her status values go onto the fighter's stats (max HP without its cap) and
// her special moves into its free skill slots, a move that conflicts with a
// skill held being left out.
void ApplyCheerGirl(Fighter& f, const TeamRecord& team);
// Each participant slot of the bout draws in its team's colour.
void SetTournamentColours(Game& g);
// The weapons the bout entry gave the participants.
void CarryTournamentWeapons(Game& g);
// Each participant's bout into its member, the member's running score into
// the team's points.
void WriteBackTournamentBout(Game& g);
