#include "host/Host.h"

#include <cstdio>
#include <cstdlib>

namespace host {
namespace {
Host* g_host = nullptr;
}

Host& Current() {
  if (!g_host) {
    std::fputs("qv: no host installed\n", stderr);
    std::abort();
  }
  return *g_host;
}

void Install(Host* h) { g_host = h; }

}  // namespace host
