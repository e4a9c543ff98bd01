// Searches over the eight fighters: opponents in front, fighters in a given
// action, lying, running or grabbable targets, holders, combination partners
// and threatening attackers. The control, the computer players, the special
// actions and the weapons rely on these windows, filters and tie-breaks
// exactly.
//
// Positions are in 1/100 pixel unless a search works in pixels, where each
// coordinate is divided by 100 (towards zero) before subtracting. "In front"
// is on the side the asking fighter faces; an equal x is never in front. The
// participants are slots 0 to the fighter count of the setup in force - 1;
// searches over all eight slots skip fighters that do not take part.
#pragma once

#include <cstdint>

class Fighter;

Fighter* GetFighter(int32_t i);  // null outside 0 to 7

Fighter* FindOpponentInFront(const Fighter* f);
// A slot, or -1. teamMode 0 keeps teammates, 1 drops them unless
// "HitSameTeam" is on, 2 always drops them.
int32_t FindFighterInAction(int32_t slot, int32_t action, int32_t aheadOnly, int32_t rangePixels, int32_t teamMode);
bool IsDizzyOpponentNear(const Fighter& f);
Fighter* FindDownedFighter(const Fighter& f);
// Mode 1: a lying opponent the fighter can reach in front of it; any other
// mode: any lying opponent close by.
Fighter* FindDownedTarget(const Fighter& f, int32_t mode);
Fighter* FindDashTarget(const Fighter& f);
Fighter* FindGrabTarget(const Fighter& f);
Fighter* FindHolderOf(const Fighter* f);
Fighter* FindCombineMovePartner(const Fighter* f);
// Another fighter's attack is about to land on this one.
bool IsThreatenedByAttacker(const Fighter& f);
// The computer teammates answer call 1 (get on my head), 2 (come and team
// up) or 3 (never mind), each showing its reply over its head; the teammate
// that takes call 1 or 2 on, or null. Without brains nobody answers.
Fighter* RequestAllyAssist(Fighter& f, int32_t call);

// How far (1/100 pixel, signed) a fighter's current frame reaches ahead of
// its position with its body or attack box, whichever reaches further. The
// fighter drawing fills it in; until then a fighter reaches no further than
// its position.
using LeadingEdgeLookup = int32_t (*)(const Fighter& f);
// Null puts back the lookup that answers 0.
void SetLeadingEdgeLookup(LeadingEdgeLookup lookup);
