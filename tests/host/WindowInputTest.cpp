// Keys as the hosts' event handling brings them to the game: each pass of the
// frame loop reads every pending window event, then the game reads its keys.
#include "host/WindowInput.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "host/VirtualKeys.h"

namespace {

using host::WindowEvent;
using Kind = host::WindowEvent::Kind;

// A window system's queue: the events that came in since the last pass.
class Queue final : public host::WindowEventSource {
 public:
  bool NextWindowEvent(WindowEvent& e) override {
    if (events.empty()) return false;
    e = events.front();
    events.pop_front();
    return true;
  }
  std::deque<WindowEvent> events;
};

struct Pass {
  std::vector<WindowEvent> events;  // what came in before this pass
  std::vector<int> queries;         // the game's readings of 'A' after it (a pad each)
  std::vector<uint16_t> expected;   // AsyncKeyState of each reading
};

// One pass as the frame loop makes it: every pending event, then the readings.
std::vector<uint16_t> RunPass(host::WindowInput& input, Queue& queue, const Pass& pass,
                              std::vector<host::EventType>* told = nullptr) {
  queue.events.assign(pass.events.begin(), pass.events.end());
  host::Event e;
  while (input.Poll(queue, e))
    if (told) told->push_back(e.type);
  std::vector<uint16_t> read;
  for (int vk : pass.queries) read.push_back(static_cast<uint16_t>(input.AsyncKeyState(vk)));
  return read;
}

const WindowEvent DOWN_A{Kind::KeyDown, 'A'};
const WindowEvent UP_A{Kind::KeyUp, 'A'};

TEST(WindowInput, AKeyTappedWithinOnePassReadsAsHeldByTheNextReadings) {
  struct Case {
    const char* what;
    std::vector<Pass> passes;
  };
  const Case cases[] = {
      {"held over three passes",
       {{{DOWN_A}, {'A'}, {0x8001}}, {{}, {'A'}, {0x8000}}, {{UP_A}, {'A'}, {0}}}},
      // The fault this guards against: the key-up came in the same pass as
      // the key-down, and the game never saw the key.
      {"down and up in one pass: held once, for every pad that reads it",
       {{{DOWN_A, UP_A}, {'A', 'A'}, {0x8001, 0x8000}}, {{}, {'A'}, {0}}}},
      {"a tap that no reading follows waits for the next one",
       {{{DOWN_A, UP_A}, {}, {}}, {{}, {}, {}}, {{}, {'A'}, {0x8001}}, {{}, {'A'}, {0}}}},
      {"down in one pass, up in the next before any reading",
       {{{DOWN_A}, {}, {}}, {{UP_A}, {'A'}, {0x8001}}, {{}, {'A'}, {0}}}},
      {"two taps in one pass read as one",
       {{{DOWN_A, UP_A, DOWN_A, UP_A}, {'A'}, {0x8001}}, {{}, {'A'}, {0}}}},
      {"tapped, then held down again in the next pass",
       {{{DOWN_A, UP_A}, {'A'}, {0x8001}}, {{DOWN_A}, {'A'}, {0x8001}}, {{}, {'A'}, {0x8000}}}},
      {"a lost focus drops a tap with the held keys",
       {{{DOWN_A, UP_A, {Kind::FocusLost, 0}}, {'A'}, {0x0001}}}},
      {"a key without a code changes nothing",
       {{{{Kind::KeyDown, 0}, {Kind::KeyUp, 0}}, {'A', 0}, {0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::WindowInput input;
    Queue queue;
    for (size_t p = 0; p < c.passes.size(); ++p) {
      SCOPED_TRACE("pass " + std::to_string(p + 1));
      EXPECT_EQ(RunPass(input, queue, c.passes[p]), c.passes[p].expected);
    }
  }
}

TEST(WindowInput, AChangeOfScreenDropsAKeptTapButNotAHeldKey) {
  host::WindowInput input;
  Queue queue;
  const WindowEvent downB{Kind::KeyDown, 'B'};
  // A tapped while nothing reads, B pressed and still held.
  RunPass(input, queue, {{DOWN_A, UP_A, downB}, {}, {}});
  input.Keyboard().DropTaps();
  EXPECT_EQ(RunPass(input, queue, {{}, {'A', 'B'}, {}}), (std::vector<uint16_t>{0, 0x8001}));
  // Nothing kept: a new tap is kept as before.
  input.Keyboard().DropTaps();
  EXPECT_EQ(RunPass(input, queue, {{DOWN_A, UP_A}, {'A'}, {}}), (std::vector<uint16_t>{0x8001}));
}

TEST(WindowInput, TheGameIsToldOfKeyDownsAndTheWindowButNotOfKeyUps) {
  host::WindowInput input;
  Queue queue;
  std::vector<host::EventType> told;
  const Pass pass{{{Kind::FocusGained, 0}, DOWN_A, UP_A, {Kind::KeyDown, 0}, {Kind::FocusLost, 0}, {Kind::Close, 0}},
                  {},
                  {}};
  RunPass(input, queue, pass, &told);
  EXPECT_EQ(told, (std::vector<host::EventType>{host::EventType::Activate, host::EventType::KeyDown,
                                                 host::EventType::Deactivate, host::EventType::Close}));
}

TEST(WindowInput, AShiftTappedOnOneSideReadsAsTheGenericShiftToo) {
  host::WindowInput input;
  Queue queue;
  const Pass tap{{{Kind::KeyDown, host::VK_LSHIFT}, {Kind::KeyUp, host::VK_LSHIFT}},
                 {host::VK_SHIFT, host::VK_LSHIFT, host::VK_RSHIFT},
                 {0x8001, 0x8001, 0}};
  EXPECT_EQ(RunPass(input, queue, tap), tap.expected);
  const Pass after{{}, {host::VK_SHIFT, host::VK_LSHIFT}, {0, 0}};
  EXPECT_EQ(RunPass(input, queue, after), after.expected);
}

}  // namespace
