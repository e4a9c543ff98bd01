/*
 * Connects the game to SDL. Start comes first, then the window, then the presenter, which draws
 * into that window; audio needs only Start. Polling goes through the shared input object, which
 * calls back into this host for each SDL event, and pads are opened and closed during that same
 * read. Game pictures are uploaded to one texture and scaled to the output, while sound is pulled
 * by SDL through a static callback. Teardown runs the other way and ends with SDL itself.
 */
#include "host/sdl/SdlHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/TextCodec.h"

namespace host {

namespace {

// The window icon at a game path, read through the game's own file lookup; a
// missing file is no fault (the default icon stays), an unusable one is said.
SDL_Surface* LoadWindowIcon(const char* gamePath) {
  // The limit is 4 MiB, checked before the file is read so that a huge file is never loaded; it
  // also keeps the size within the int that SDL takes.
  constexpr uintmax_t ICON_FILE_MAX = 1u << 22;  // far above any icon
  if (!gamePath || !*gamePath) return nullptr;
  const std::optional<std::filesystem::path> found = ResolveExisting(gamePath);
  if (!found) return nullptr;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(*found, ec);
  std::vector<uint8_t> bytes;
  SDL_Surface* icon = nullptr;
  // Each failure found here leaves its reason in SDL's error text, so the single message below
  // serves these and SDL's own BMP errors alike.
  if (ec) {
    SDL_SetError("not a file");
  } else if (size > ICON_FILE_MAX) {
    SDL_SetError("too large for an icon");
  } else if (!ReadWholeFile(gamePath, bytes)) {
    SDL_SetError("cannot be read");
  } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
    // The 1 makes SDL close rw. The surface gets its own pixels, so bytes may go away when this
    // function returns.
    icon = SDL_LoadBMP_RW(rw, 1);
  }
  if (!icon) {
    std::fprintf(stderr, "qv: %s: no window icon: %s\n", SjisToUtf8(gamePath).c_str(), SDL_GetError());
    return nullptr;
  }
  // Magenta is see-through, as in the game's own pictures.
  const Uint32 key = SDL_MapRGB(icon->format, 255, 0, 255);
  // In a palette picture SDL_MapRGB picks the nearest colour. Reading the key back makes sure it
  // is exactly magenta; otherwise some ordinary colour would turn see-through.
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(key, icon->format, &r, &g, &b);
  if (r == 255 && g == 0 && b == 255) SDL_SetColorKey(icon, SDL_TRUE, key);
  return icon;
}

}  // namespace

SdlHost::SdlHost() = default;

// Pads, audio and window are released while SDL is still running. SDL_Quit is called only if Start
// got SDL going.
SdlHost::~SdlHost() {
  CloseAllPads();
  CloseAudio();
  CloseWindow();
  if (started_) SDL_Quit();
}

bool SdlHost::Start() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest: the pixels stay square and sharp
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "qv: SDL could not start: %s\n", SDL_GetError());
    return false;
  }
  started_ = true;
  if (const char* ready = SDL_getenv("QV_READY_FILE")) readyFile_ = ready;
  // Joysticks read as the multimedia joystick does, with or without focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Joysticks start separately from video, so a failure here is only reported and Start still
  // succeeds.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0) {
    joysticksStarted_ = true;
    // The pads are attached before the first event is read, so the ones
    // already connected are opened now; their "added" events then find them.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
  } else {
    std::fprintf(stderr, "qv: no joysticks: %s\n", SDL_GetError());
  }
  return true;
}

void SdlHost::OpenPad(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A pad may be announced twice, by the loop in Start and by its "added" event; the second call
  // ends here.
  if (id < 0 || slots_.SlotOf(id) >= 0) return;
  Pad pad;
  if (SDL_IsGameController(deviceIndex)) {
    pad.controller = SDL_GameControllerOpen(deviceIndex);
    if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
  }
  // Also reached when SDL knows the layout but the controller could not be opened: the pad then
  // works as a raw joystick.
  if (!pad.joystick) pad.joystick = SDL_JoystickOpen(deviceIndex);
  if (!pad.joystick) return;
  const int slot = slots_.Attach(SDL_JoystickInstanceID(pad.joystick));
  if (slot < 0) {  // every device number taken
    // The controller owns its joystick, so just one of the two handles is closed, here as in
    // ClosePad.
    if (pad.controller) SDL_GameControllerClose(pad.controller);
    else SDL_JoystickClose(pad.joystick);
    return;
  }
  pads_[slot] = pad;
}

void SdlHost::ClosePad(SDL_JoystickID instanceId) {
  const int slot = slots_.Detach(instanceId);
  // The id has no slot when the pad never got one, for instance because all were taken.
  if (slot < 0) return;
  Pad& pad = pads_[slot];
  if (pad.controller) SDL_GameControllerClose(pad.controller);
  else if (pad.joystick) SDL_JoystickClose(pad.joystick);
  // Clears the handles so that the slot holds no pointers to closed devices when it is used again.
  pad = Pad{};
}

void SdlHost::CloseAllPads() {
  for (int slot = 0; slot < JOYSTICK_SLOTS; ++slot) {
    if (slots_.InUse(slot)) ClosePad(slots_.InstanceAt(slot));
  }
}

const SdlHost::Pad* SdlHost::PadAt(int n) const {
  if (!slots_.InUse(n)) return nullptr;
  const Pad& pad = pads_[static_cast<size_t>(n)];
  // A pad can be unplugged before its "removed" event has been read, so SDL is asked as well. The
  // slot itself is freed only by ClosePad.
  if (!pad.joystick || !SDL_JoystickGetAttached(pad.joystick)) return nullptr;
  return &pad;
}

bool SdlHost::JoystickPresent(int n) { return PadAt(n) != nullptr; }

bool SdlHost::JoystickGetCaps(int n, JoystickCaps& caps) {
  const Pad* pad = PadAt(n);
  if (!pad) return false;
  // 16 matches the number of button bits that JoystickRead fills for a controller.
  if (pad->controller) caps = MakeJoystickCaps(16, SDL_GameControllerName(pad->controller));
  else caps = MakeJoystickCaps(SDL_JoystickNumButtons(pad->joystick), SDL_JoystickName(pad->joystick));
  return true;
}

bool SdlHost::JoystickRead(int n, JoystickReading& reading) {
  const Pad* pad = PadAt(n);
  // On failure the caller's reading is left untouched.
  if (!pad) return false;
  PadControls c;
  if (SDL_GameController* gc = pad->controller) {
    c.stickX = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTX);
    c.stickY = SDL_GameControllerGetAxis(gc, SDL_CONTROLLER_AXIS_LEFTY);
    c.dpadUp = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_UP);
    c.dpadDown = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    c.dpadLeft = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    c.dpadRight = SDL_GameControllerGetButton(gc, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // Buttons in the controller's standard order: A, B, X, Y, Back, Guide, Start, ...
    for (int b = 0; b < 16 && b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      // Bit b stands for button b: A and Y held together (0 and 3) give 1 + 8 = 9. The D-pad
      // directions are buttons 11 to 14 in SDL's order, so they set bits here too.
      if (SDL_GameControllerGetButton(gc, static_cast<SDL_GameControllerButton>(b))) c.buttons |= 1u << b;
    }
  } else {
    SDL_Joystick* js = pad->joystick;
    const int axes = SDL_JoystickNumAxes(js);
    // A raw joystick may lack axes or a hat; whatever it lacks keeps its initial value in c.
    if (axes > 0) c.stickX = SDL_JoystickGetAxis(js, 0);
    if (axes > 1) c.stickY = SDL_JoystickGetAxis(js, 1);
    if (SDL_JoystickNumHats(js) > 0) {
      const Uint8 hat = SDL_JoystickGetHat(js, 0);
      c.dpadUp = (hat & SDL_HAT_UP) != 0;
      c.dpadDown = (hat & SDL_HAT_DOWN) != 0;
      c.dpadLeft = (hat & SDL_HAT_LEFT) != 0;
      c.dpadRight = (hat & SDL_HAT_RIGHT) != 0;
    }
    const int buttons = SDL_JoystickNumButtons(js);
    for (int b = 0; b < 16 && b < buttons; ++b) {
      if (SDL_JoystickGetButton(js, b)) c.buttons |= 1u << b;
    }
  }
  reading = MakeJoystickReading(c);
  return true;
}

// The dummy and offscreen drivers run without a screen, where nobody could answer a message box.
// The name is null while no video driver is running.
bool SdlHost::HasDisplay() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

int SdlHost::MaxZoom() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return 1;
  // The largest whole multiple of 320 x 240 that fits the first display: 1920 x 1080 gives min(6,
  // 4) = 4. The result is never below 1, even on a smaller or unknown display.
  return std::max(1, std::min(mode.w / 320, mode.h / 240));
}

bool SdlHost::OpenWindow(const WindowConfig& config) {
  Uint32 flags = SDL_WINDOW_SHOWN;
  int w = 320 * config.zoom, h = 240 * config.zoom;
  // Desktop full screen takes the display's current size, so the zoomed size matters only for a
  // window.
  if (config.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    std::fprintf(stderr, "qv: no window: %s\n", SDL_GetError());
    return false;
  }
  if (SDL_Surface* icon = LoadWindowIcon(config.icon)) {
    SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
    iconSize_ = SDL_Point{icon->w, icon->h};
    SDL_FreeSurface(icon);
  }
  SDL_ShowCursor(SDL_DISABLE);
  return true;
}

// The texture goes before its renderer, and the renderer before its window, since destroying a
// renderer also frees its textures. Cleared pointers make a second call harmless.
void SdlHost::CloseWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  vsyncOn_ = false;
  iconSize_ = SDL_Point{0, 0};
}

PresenterResult SdlHost::OpenPresenter(int width, int height, bool vsync) {
  if (!window_) return PresenterResult::NoRenderer;
  Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_ACCELERATED);
  // Falls back to software drawing when no accelerated renderer can be made.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_SOFTWARE);
  if (!renderer_) return PresenterResult::NoRenderer;
  SDL_RendererInfo info;
  // Asking for vsync does not guarantee it, so the renderer is asked what it really does.
  vsyncOn_ = vsync && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
  // The renderer stays open after this failure until CloseWindow; Present does nothing meanwhile,
  // as there is no texture.
  if (!texture_) return PresenterResult::NoTexture;
  textureWidth_ = width;
  textureHeight_ = height;
  return PresenterResult::Ok;
}

void SdlHost::Present(const uint16_t* pixels, int width, int height, int pitch) {
  // The picture must have the size given to OpenPresenter; any other is dropped and does not count
  // as presented.
  if (!renderer_ || !texture_ || width != textureWidth_ || height != textureHeight_) return;
  // The pitch comes in pixels and SDL wants bytes, two per pixel: 320 becomes 640.
  SDL_UpdateTexture(texture_, nullptr, pixels, pitch * 2);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // The largest whole factor that fits, centred on black.
  int scale = std::max(1, std::min(ow / width, oh / height));
  // A 320 x 240 picture on 1920 x 1080 gets scale 4, so 1280 x 960 placed at (320, 60). When the
  // output is smaller than the picture, the scale stays 1 and the offsets turn negative, cutting
  // the edges evenly.
  SDL_Rect dst{(ow - width * scale) / 2, (oh - height * scale) / 2, width * scale, height * scale};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  if (!readySignalled_ && ++presentedFrames_ >= READY_AFTER_FRAMES) SignalReady();
}

void SdlHost::SignalReady() {
  // Set before writing, so that a failed write is reported once and not tried again with every
  // frame.
  readySignalled_ = true;
  if (readyFile_.empty()) return;
  std::FILE* f = std::fopen(readyFile_.c_str(), "w");
  bool ok = f && std::fprintf(f, "presented %u frames\n", presentedFrames_) > 0;
  // Buffered text may reach the disk only on closing, so a failed close counts as a failed write.
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok) std::fprintf(stderr, "qv: cannot write %s\n", readyFile_.c_str());
}

bool SdlHost::PollEvent(Event& event) { return input_.Poll(*this, event); }

bool SdlHost::NextWindowEvent(WindowEvent& w) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:  // the close button, and SIGTERM
        w = {WindowEvent::Kind::Close, 0};
        return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          w = {WindowEvent::Kind::FocusGained, 0};
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          w = {WindowEvent::Kind::FocusLost, 0};
          return true;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Unknown keys are passed on with code 0, which WindowInput::Poll drops. Key-downs from
        // auto-repeat come through like first presses.
        w = {e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp,
             VirtualKeyFromScancode(e.key.keysym.scancode)};
        return true;
      case SDL_JOYDEVICEADDED:  // game controllers come through here as well
        // In this event "which" is a device index, as OpenPad expects; in the "removed" event
        // below it is the instance id that ClosePad expects.
        if (joysticksStarted_) OpenPad(e.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        ClosePad(e.jdevice.which);
        break;
      default:
        break;
    }
  }
  return false;
}

void SdlHost::ShowMessage(const char* text, const char* caption) {
  // Null text or caption counts as empty.
  std::string t = SjisToUtf8(text ? text : "");
  std::string c = SjisToUtf8(caption ? caption : "");
  // On stderr too, before the box waits: a user behind the modal dialog, or
  // one reading a log, learns what failed.
  std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  std::fflush(stderr);
  // window_ may be null, in which case the box has no parent window.
  if (started_ && HasDisplay()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), t.c_str(), window_);
}

bool SdlHost::OpenAudio(int rate, AudioCallback callback, void* user) {
  // An earlier device is closed first, even if the new request is then refused.
  CloseAudio();
  if (!started_ || !callback || rate <= 0) return false;
  // A failure is the caller's to report: the game then runs silent.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // Stored before the device opens, because AudioThunk reads both from SDL's audio thread.
  audioCallback_ = callback;
  audioUser_ = user;
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  // Counted in stereo frames: at 44100 Hz, 1024 of them last about 23 ms.
  want.samples = 1024;
  want.callback = &SdlHost::AudioThunk;
  want.userdata = this;
  SDL_AudioSpec have;
  // SDL converts to whatever the device really takes: the mixer always sees
  // the rate and format it asked for.
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audioDevice_ == 0) {
    audioCallback_ = nullptr;
    audioUser_ = nullptr;
    // Balances the SDL_InitSubSystem above, since CloseAudio does nothing without a device.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens devices paused; the 0 starts playback.
  SDL_PauseAudioDevice(audioDevice_, 0);
  return true;
}

void SdlHost::CloseAudio() {
  if (audioDevice_ == 0) return;
  SDL_CloseAudioDevice(audioDevice_);  // waits for a running callback
  audioDevice_ = 0;
  // Cleared only after the device is closed, or a running callback could call through a null
  // pointer.
  audioCallback_ = nullptr;
  audioUser_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlHost::AudioThunk(void* self, Uint8* stream, int len) {
  auto* host = static_cast<SdlHost*>(self);
  // len is in bytes and a stereo frame of 16-bit samples takes 4, so 4096 bytes ask for 1024
  // frames.
  host->audioCallback_(host->audioUser_, reinterpret_cast<int16_t*>(stream), len / 4);
}

}  // namespace host

namespace host {

// The host lives on this stack frame, so it is uninstalled before it is destroyed and no pointer
// to it is left behind. Returns 1 when SDL cannot start, otherwise the program's own result.
int RunOnSdlHost(int (*program)()) {
  SdlHost sdl;
  if (!sdl.Start()) return 1;
  Install(&sdl);
  const int result = program();
  Install(nullptr);
  return result;
}

}  // namespace host
