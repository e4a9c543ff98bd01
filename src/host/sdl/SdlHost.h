// The host for the real program: an SDL window with a streaming texture,
// SDL's events, keyboard, joysticks and audio device.
#pragma once

#include <SDL.h>

#include <array>
#include <string>

#include "host/Host.h"
#include "host/JoystickInput.h"
#include "host/WindowInput.h"

namespace host {

// The Windows virtual-key code of an SDL scancode; 0 for keys the game has no code for.
int VirtualKeyFromScancode(SDL_Scancode scancode);

class SdlHost final : public Host, private WindowEventSource {
 public:
  SdlHost();
  ~SdlHost() override;

  // SDL_Init; false when no video driver starts. With QV_READY_FILE set in the
  // environment, the host writes that file once the frame loop has presented
  // a few frames: the sign a script waits for that the game really runs.
  bool Start();
  static constexpr uint32_t READY_AFTER_FRAMES = 5;

  // The size of the icon the window was given; 0 x 0 while it has the default.
  SDL_Point WindowIconSize() const { return iconSize_; }

  uint32_t Millis() override { return SDL_GetTicks(); }
  void Sleep(uint32_t ms) override { SDL_Delay(ms); }
  int MaxZoom() override;
  bool OpenWindow(const WindowConfig& config) override;
  void CloseWindow() override;
  PresenterResult OpenPresenter(int width, int height, bool vsync) override;
  bool IsVsyncOn() override { return vsyncOn_; }
  void Present(const uint16_t* pixels, int width, int height, int pitch) override;
  bool PollEvent(Event& event) override;
  void ShowMessage(const char* text, const char* caption) override;
  int16_t AsyncKeyState(int vk) override { return input_.AsyncKeyState(vk); }
  void DropKeptTaps() override { input_.Keyboard().DropTaps(); }
  int JoystickCount() override { return JOYSTICK_SLOTS; }
  bool JoystickPresent(int n) override;
  bool JoystickGetCaps(int n, JoystickCaps& caps) override;
  bool JoystickRead(int n, JoystickReading& reading) override;
  bool OpenAudio(int rate, AudioCallback callback, void* user) override;
  void CloseAudio() override;

 private:
  // An open pad: a game controller when SDL knows its layout, else a raw joystick.
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;  // the controller's own when it is one
  };

  // SDL's queue as window events; joysticks come and go on the way.
  bool NextWindowEvent(WindowEvent& e) override;
  bool HasDisplay() const;
  void SignalReady();
  void OpenPad(int deviceIndex);
  void ClosePad(SDL_JoystickID instanceId);
  void CloseAllPads();
  const Pad* PadAt(int n) const;
  static void SDLCALL AudioThunk(void* self, Uint8* stream, int len);

  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  bool vsyncOn_ = false;
  SDL_Point iconSize_{0, 0};
  std::string readyFile_;
  uint32_t presentedFrames_ = 0;
  bool readySignalled_ = false;
  WindowInput input_;
  bool joysticksStarted_ = false;
  JoystickSlots slots_;
  std::array<Pad, JOYSTICK_SLOTS> pads_{};
  SDL_AudioDeviceID audioDevice_ = 0;
  AudioCallback audioCallback_ = nullptr;
  void* audioUser_ = nullptr;
};

}  // namespace host
