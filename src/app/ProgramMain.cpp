#include "app/ProgramMain.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>

#include "actions/SpecialMoves.h"
#include "battle/Battle.h"
#include "battle/BattleServices.h"
#include "battle/StoryActors.h"
#include "battle/ReplayFile.h"
#include "data/BattleSetup.h"
#include "data/HeadTable.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "host/Files.h"
#include "host/Host.h"
#include "host/VirtualKeys.h"
#include "modes/Anteroom.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/PatternRelease.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "scenes/SceneMachine.h"

namespace {

// The stage and the stage programs know the fighters only through these.
void InstallFighterQueries() {
  StageHooks hooks = GetStageHooks();
  hooks.getFighterPos = [](const Fighter* f, int32_t& x, int32_t& y, int32_t& z) {
    x = f->GetX();
    y = f->GetY();
    z = f->GetZ();
    return true;
  };
  hooks.setFighterXY = [](Fighter* f, int32_t x, int32_t y) {
    f->SetX(x);
    f->SetY(y);
  };
  SetStageHooks(hooks);
  SetEffectOwnerAction([](const Fighter& f) { return f.GetAction(); });
}

struct QueuedMessage {
  WindowMessage message;
  int32_t wParam;
};

std::deque<QueuedMessage> g_messages;
bool g_windowOpen = false;

int RegisterWindowClass() { return 1; }  // the host's window needs no class

std::string ConfigPath() { return g_StartDir + "\\QV.ini"; }

void LoadConfigFile() { g_Game.ReadConfig(ConfigPath().c_str()); }
void SaveConfigFile(const std::string& path) { g_Game.WriteConfig(path.c_str()); }

int CreateMainWindow() {
  host::Host& h = host::Current();
  // "Zoom" is kept as stored; only its use is held to what the desktop fits.
  const int zoom = std::clamp<int>(g_Zoom, 1, std::max(1, h.MaxZoom()));
  g_VsyncFlag = g_VsyncWait;
  g_BattleSetup.weaponCount = 4;

  host::WindowConfig config;
  config.zoom = zoom;
  config.fullScreen = g_FullScreen != 0;
  if (!h.OpenWindow(config)) return 0;
  g_windowOpen = true;

  if (!g_Sound.Init(true)) {
    ShowMessageBox("ダイレクトサウンドの初期化に失敗しました。", "Error");
    return 0;
  }

  ScreenInitParam param;
  param.hasWindow = true;
  param.width = SCREEN_WIDTH;
  param.height = SCREEN_HEIGHT;
  param.zoom = zoom * 256;
  param.fullScreen = g_FullScreen;
  param.systemMemoryBuffer = 1;
  param.pageFlip = g_VsyncFlag;
  if (!g_Screen.Init(param)) return 0;
  // The untimed loop relies on presenting to wait for the display; without
  // real vsync it would spin, so the timed loop runs instead.
  if (g_VsyncFlag && !h.IsVsyncOn()) g_VsyncFlag = 0;
  g_Screen.SetDrawFrame(1);
  return 1;
}

void DrawFps() {
  char text[16];
  std::snprintf(text, sizeof text, "%d", g_Fps);
  DrawNumberText(0, 0, text, 0, -1);
}

}  // namespace

void PostWindowMessage(WindowMessage message, int32_t wParam) { g_messages.push_back({message, wParam}); }

void MainWndProc(WindowMessage message, int32_t wParam) {
  switch (message) {
    case WindowMessage::Close:
      // Closing the window ends the program: the window goes, then the destroy
      // message asks the frame loop to quit.
      if (g_windowOpen) {
        host::Current().CloseWindow();
        g_windowOpen = false;
      }
      MainWndProc(WindowMessage::Destroy, 0);
      break;
    case WindowMessage::Destroy:
      PostWindowMessage(WindowMessage::Quit, 0);
      break;
    case WindowMessage::Activate:
      if (wParam != 0) {
        g_AppActive = 1;
        g_Screen.SetInactive(0);
        if (!g_BackGroundRun) {
          g_ResyncTiming = 1;
          if (!g_Game.IsPaused()) g_Sound.ResumeBgm();
        }
      } else {
        g_AppActive = 0;
        g_Screen.SetInactive(1);
        if (!g_BackGroundRun) {
          g_ResyncTiming = 0;
          g_Sound.PauseBgm();
        }
      }
      break;
    case WindowMessage::KeyDown:
      // Every key-down counts, auto-repeats too.
      switch (wParam) {
        case host::VK_ESCAPE:
        case host::VK_F12: PostWindowMessage(WindowMessage::Close, 0); break;
        case host::VK_F1: g_Game.ReturnToTitle(); break;
        case host::VK_F2: g_ShowHitBoxes = !g_ShowHitBoxes; break;
        case host::VK_F3: g_Battle.ToggleReplayRecording(g_Game); break;
        case host::VK_F4: g_Battle.StartReplayPlayback(g_Game); break;
        default: break;
      }
      break;
    case WindowMessage::Quit:
      break;
  }
}

bool PumpWindowMessages() {
  host::Host& h = host::Current();
  host::Event e;
  while (h.PollEvent(e)) {
    switch (e.type) {
      case host::EventType::Close: PostWindowMessage(WindowMessage::Close); break;
      case host::EventType::Activate: PostWindowMessage(WindowMessage::Activate, 1); break;
      case host::EventType::Deactivate: PostWindowMessage(WindowMessage::Activate, 0); break;
      case host::EventType::KeyDown: PostWindowMessage(WindowMessage::KeyDown, e.vk); break;
    }
  }
  bool quit = false;
  while (!g_messages.empty()) {
    QueuedMessage m = g_messages.front();
    g_messages.pop_front();
    if (m.message == WindowMessage::Quit) {
      quit = true;
      continue;
    }
    MainWndProc(m.message, m.wParam);
  }
  return quit;
}

namespace {
const ProgramEntry* g_entry = nullptr;
bool g_drawing = true;
FrameScheduler g_scheduler;
}  // namespace

void SetProgramEntry(const ProgramEntry* entry) { g_entry = entry; }
void SetProgramDrawing(bool on) { g_drawing = on; }

void RunProgramUpdate(uint8_t drawFlag) {
  if (g_entry) g_entry->frame(g_Game, drawFlag);
  else RunFrame(g_Game, drawFlag);
}

bool RunEntryStart() {
  if (!g_entry) {
    g_Game.StartOpeningDemo();
    return true;
  }
  return g_entry->start(g_Game);
}

bool StartProgram() {
  host::Host& h = host::Current();
  g_messages.clear();
  g_windowOpen = false;

  // 1. Empty tables, default rates and counters.
  ClearGameDataTables();
  InstallFighterQueries();
  InstallSpecialActions();

  InstallBattleServices();
  // The head table names slots of the screen: it forgets those given back.
  SetPatternReleaseListener(ForgetHeadPatternsFrom);
  for (uint16_t& rate : g_BattleSetup.weaponRates) rate = 10;
  g_FrameCount = 0;
  g_StepCount = 0;

  // 2. One clock reading starts the loop's timing and seeds the generator.
  const uint32_t start = h.Millis();
  g_scheduler = FrameScheduler();
  g_scheduler.Start(start);
  SeedRandom(start);

  // 3. The start directory.
  std::error_code ec;
  g_StartDir = std::filesystem::current_path(ec).string();
  // A write of the settings or a replay that was killed half-way left its
  // temporary file here.
  host::RemoveLeftoverTemporaries(g_StartDir);

  // 4. to 8. Window class, pads, start values, settings, window.
  if (!RegisterWindowClass()) return false;
  for (int i = 0; i < PAD_COUNT; ++i) g_Pads[i].Init(i);
  g_ShowFPS = 0;
  g_PutDamage = 1;
  g_FullScreen = 1;
  g_VsyncWait = 0;
  g_BackGroundRun = 0;
  g_Zoom = 1;
  g_AppActive = 1;
  g_BattleSetup.HitStop = 0;
  g_BattleSetup.AttackButtonGuard = 1;
  g_ReplayRecording = 0;
  g_ReplayPlayback = 0;
  LoadConfigFile();
  // The music thread must not outlive a failed start.
  if (!CreateMainWindow()) {
    g_Sound.Shutdown();
    return false;
  }

  // 9. to 11. The stage select reads the stage list; a start without stages goes on.
  g_Battle.BuildStageList();
  if (!LoadSystemResources()) {
    g_Sound.Shutdown();
    return false;
  }
  InstallStoryActorHooks();
  InstallStoryFinals(g_Game);
  if (!RunEntryStart()) {
    g_Sound.Shutdown();
    return false;
  }
  g_ResyncTiming = 1;
  return true;
}

void RunProgramLoop() {
  host::Host& h = host::Current();
  for (;;) {
    const uint32_t now = h.Millis();
    if (PumpWindowMessages()) return;
    LoopFlags flags;
    flags.active = g_AppActive != 0;
    flags.backgroundRun = g_BackGroundRun != 0;
    flags.vsync = g_VsyncFlag != 0;
    LoopStep step = g_scheduler.Next(now, flags, g_ResyncTiming);
    switch (step.kind) {
      case LoopStep::Inactive:
        g_Screen.Flip();
        h.Sleep(step.sleepMs);
        break;
      case LoopStep::Frame:
        for (int i = 0; i < step.catchUps; ++i) RunProgramUpdate(0);
        ++g_FrameCount;
        if (step.fpsPeriodEnded) g_Fps = step.fps;
        g_Sound.Update();
        RunProgramUpdate(g_drawing ? 1 : 0);
        if (g_ShowFPS && g_drawing) DrawFps();
        g_Screen.Flip();
        break;
      case LoopStep::Sleep:
        h.Sleep(step.sleepMs);
        break;
      case LoopStep::Poll:
        h.Idle();
        break;
    }
  }
}

void EndProgram() {
  // Sound first (its thread), then the settings and the data.
  g_Sound.Shutdown();
  g_Battle.replay.StopRecord(g_Game);  // a battle left by closing the window keeps its recording
  SaveConfigFile(ConfigPath());
  FreeGameData();
  if (g_windowOpen) {
    host::Current().CloseWindow();
    g_windowOpen = false;
  }
}

int ProgramMain() {
  if (!StartProgram()) return 1;
  // 12. The frame loop.
  RunProgramLoop();
  EndProgram();
  return 0;
}
