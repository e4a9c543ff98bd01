// The program entry and the main window, on whatever host is installed.
#pragma once

#include <cstdint>

#include "platform/StartDirectory.h"

// Runs the whole program: start-up, the frame loop until the window closes,
// shutdown. Returns 0 after a normal end and 1 when start-up failed (the
// failure has shown its message, or ended silently where that is the rule).
int ProgramMain();

// Window messages, as the window procedure sees them.
enum class WindowMessage : uint8_t { Close, Destroy, Quit, Activate, KeyDown };

// Posts a message to the main window's queue (PostMessageA).
void PostWindowMessage(WindowMessage message, int32_t wParam = 0);
// The window procedure.
void MainWndProc(WindowMessage message, int32_t wParam);

// For tests: pass any host event through the window procedure.
bool PumpWindowMessages();  // true when the quit message was taken
