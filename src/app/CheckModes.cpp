#include "app/CheckModes.h"

#include <cstdio>

#include "battle/StatusPanel.h"
#include "fighter/NavGrid.h"

namespace {

bool g_navFillGiven = false;
bool g_panelGiven = false;

unsigned long long Count(uint64_t n) { return static_cast<unsigned long long>(n); }

}  // namespace

bool IsCheckModeOption(const std::string& option) { return option == "--nav-fill" || option == "--status-panel"; }

bool SetCheckMode(const std::string& option, const std::string& mode) {
  if (option == "--nav-fill") {
    if (mode == "memo") SetNavFillMode(NavFillMode::Memo);
    else if (mode == "every-step") SetNavFillMode(NavFillMode::EveryStep);
    else if (mode == "check") SetNavFillMode(NavFillMode::Check);
    else return false;
    g_navFillGiven = true;
    return true;
  }
  if (option == "--status-panel") {
    if (mode == "kept") SetStatusPanelMode(StatusPanelMode::Kept);
    else if (mode == "redraw") SetStatusPanelMode(StatusPanelMode::Redraw);
    else if (mode == "check") SetStatusPanelMode(StatusPanelMode::Check);
    else return false;
    g_panelGiven = true;
    return true;
  }
  return false;
}

bool ReportCheckModes() {
  bool same = true;
  if (g_navFillGiven) {
    const NavFillStats n = GetNavFillStats();
    std::printf("nav fill: asked %llu run %llu reused %llu compared %llu differing %llu\n", Count(n.asked),
                Count(n.run), Count(n.reused), Count(n.compared), Count(n.differing));
    same = same && n.differing == 0;
  }
  if (g_panelGiven) {
    const StatusPanelStats n = GetStatusPanelStats();
    std::printf("status panel: drawn %llu copied %llu compared %llu differing %llu\n", Count(n.drawn),
                Count(n.copied), Count(n.compared), Count(n.differing));
    same = same && n.differing == 0;
  }
  return same;
}
