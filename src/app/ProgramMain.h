// The program entry and the main window, on whatever host is installed.
#pragma once

#include <cstdint>

#include "platform/StartDirectory.h"

class Game;

// Runs the whole program: start-up, the frame loop until the window closes,
// shutdown. Returns 0 after a normal end and 1 when start-up failed (the
// failure has shown its message, or ended silently where that is the rule).
int ProgramMain();

// Its parts, for a caller that runs the program's frames itself (the
// benchmarks): the start-up, false after a failure, which has been told; the
// frame loop until the window closes; the shutdown, which writes the settings.
bool StartProgram();
void RunProgramLoop();
void EndProgram();
// One update as the frame loop runs it: the entry's frame, or the scene
// machine's; drawFlag 0 for one without drawing.
void RunProgramUpdate(uint8_t drawFlag);
// The entry's start (without an entry, the opening demo), as the start-up
// runs it once the system data is loaded; run again, it starts the entry's
// battle anew. False when it could not start.
bool RunEntryStart();

// A test entry may take the opening demo's place: `start` runs once the
// system resources are loaded (false ends the start-up as a failure), and
// `frame` then runs every update in place of the scene machine's. Null puts
// the scene machine back.
struct ProgramEntry {
  bool (*start)(Game& g) = nullptr;
  void (*frame)(Game& g, uint8_t drawFlag) = nullptr;
};
void SetProgramEntry(const ProgramEntry* entry);
// Off (qv-headless --fast): every update runs as a catch-up does, without
// drawing, and the frames go to the host undrawn; on by default.
void SetProgramDrawing(bool on);

// Window messages, as the window procedure sees them.
enum class WindowMessage : uint8_t { Close, Destroy, Quit, Activate, KeyDown };

// Posts a message to the main window's queue (PostMessageA).
void PostWindowMessage(WindowMessage message, int32_t wParam = 0);
// The window procedure.
void MainWndProc(WindowMessage message, int32_t wParam);

// For tests: pass any host event through the window procedure.
bool PumpWindowMessages();  // true when the quit message was taken
