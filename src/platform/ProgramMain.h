// The program entry and the main window, on whatever host is installed.
#pragma once

#include <cstdint>
#include <string>

// The start directory: "QV.ini", saves and the replay live there.
extern std::string g_StartDir;

// Runs the whole program: start-up, the frame loop until the window closes,
// shutdown. Returns the exit code (0, also after a start-up failure).
int ProgramMain();

// Window messages, as the window procedure sees them.
enum class WindowMessage : uint8_t { Close, Destroy, Quit, Activate, KeyDown };

// Posts a message to the main window's queue (PostMessageA).
void PostWindowMessage(WindowMessage message, int32_t wParam = 0);
// The window procedure.
void MainWndProc(WindowMessage message, int32_t wParam);

// For tests: pass any host event through the window procedure.
bool PumpWindowMessages();  // true when the quit message was taken
