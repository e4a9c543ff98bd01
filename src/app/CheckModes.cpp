/*
 * Turns the text of two command-line options into modes for the navigation fill and the status
 * panel, and later prints the counters of each. An accepted mode raises its option's flag, and the
 * report reads only these flags.
 */
#include "app/CheckModes.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

#include "battle/StatusPanel.h"
#include "fighter/NavGrid.h"

namespace {

bool g_navFillGiven = false;
bool g_panelGiven = false;

// Printf does not convert its arguments, and uint64_t may be unsigned long, which %llu does not
// match.
unsigned long long Count(uint64_t n) { return static_cast<unsigned long long>(n); }

// Mode is deduced from `set` alone, since the nested braces of `names` give the compiler no type.
template <class Mode>
bool SetMode(const std::string& mode, std::initializer_list<std::pair<const char*, Mode>> names, void (*set)(Mode),
             bool& given) {
  for (const auto& [name, value] : names)
    if (mode == name) {
      set(value);
      given = true;
      return true;
    }
  return false;
}

}  // namespace

bool IsCheckModeOption(const std::string& option) { return option == "--nav-fill" || option == "--status-panel"; }

bool SetCheckMode(const std::string& option, const std::string& mode) {
  if (option == "--nav-fill")
    return SetMode(mode,
                   {{"memo", NavFillMode::Memo}, {"every-step", NavFillMode::EveryStep}, {"check", NavFillMode::Check}},
                   SetNavFillMode, g_navFillGiven);
  if (option == "--status-panel")
    return SetMode(
        mode, {{"kept", StatusPanelMode::Kept}, {"redraw", StatusPanelMode::Redraw}, {"check", StatusPanelMode::Check}},
        SetStatusPanelMode, g_panelGiven);
  // An unknown option gives the same false as an unknown mode; IsCheckModeOption tells them apart.
  return false;
}

bool ReportCheckModes() {
  // Stays true when neither option was set.
  bool same = true;
  if (g_navFillGiven) {
    const NavFillStats n = GetNavFillStats();
    std::printf(
        "nav fill: asked %llu run %llu reused %llu compared %llu differing %llu changes %llu settled %llu cells %llu "
        "whole %llu walks %llu\n",
        Count(n.asked), Count(n.run), Count(n.reused), Count(n.compared), Count(n.differing), Count(n.changes),
        Count(n.settled), Count(n.cells), Count(n.wholeCells), Count(n.walks));
    same = same && n.differing == 0;
  }
  if (g_panelGiven) {
    const StatusPanelStats n = GetStatusPanelStats();
    std::printf("status panel: drawn %llu copied %llu compared %llu differing %llu\n", Count(n.drawn),
                Count(n.copied), Count(n.compared), Count(n.differing));
    // Keeps an earlier failure: 2 differing fills and 0 differing panels still give false.
    same = same && n.differing == 0;
  }
  return same;
}
