// The headless host and an initialised screen for tests that draw or that run
// game code calling the host.
#pragma once

#include "host/HeadlessHost.h"
#include "platform/Screen.h"

namespace qvtest {

// Installs one program-wide headless host and starts g_Screen on it (once).
inline host::HeadlessHost& HeadlessScreen() {
  static host::HeadlessHost* h = [] {
    auto* created = new host::HeadlessHost();
    created->SetEchoMessages(false);
    host::Install(created);
    ScreenInitParam param;
    param.hasWindow = true;
    g_Screen.Init(param);
    return created;
  }();
  host::Install(h);
  return *h;
}

}  // namespace qvtest
