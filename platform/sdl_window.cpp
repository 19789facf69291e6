// The SDL2 window presenter.
#include "platform/presenter.h"

#if QXTO_HAVE_SDL

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

struct KeyPair {
  SDL_Keycode sym;
  key::Id id;
};

// Read in both directions: Handle looks up the id of an SDL key, InjectKey the SDL key of an id. A
// key missing here is treated as a character key.
constexpr KeyPair kKeys[] = {
    {SDLK_RETURN, key::Id::Enter},      {SDLK_ESCAPE, key::Id::Escape},     {SDLK_BACKSPACE, key::Id::Backspace},
    {SDLK_TAB, key::Id::Tab},           {SDLK_UP, key::Id::Up},             {SDLK_DOWN, key::Id::Down},
    {SDLK_LEFT, key::Id::Left},         {SDLK_RIGHT, key::Id::Right},       {SDLK_HOME, key::Id::Home},
    {SDLK_END, key::Id::End},           {SDLK_PAGEUP, key::Id::PgUp},       {SDLK_PAGEDOWN, key::Id::PgDn},
    {SDLK_INSERT, key::Id::Ins},        {SDLK_DELETE, key::Id::Del},        {SDLK_F1, key::Id::F1},
    {SDLK_F2, key::Id::F2},             {SDLK_F3, key::Id::F3},             {SDLK_F4, key::Id::F4},
    {SDLK_F5, key::Id::F5},             {SDLK_F6, key::Id::F6},             {SDLK_F7, key::Id::F7},
    {SDLK_F8, key::Id::F8},             {SDLK_F9, key::Id::F9},             {SDLK_F10, key::Id::F10},
    {SDLK_F11, key::Id::F11},           {SDLK_F12, key::Id::F12},           {SDLK_KP_0, key::Id::Kp0},
    {SDLK_KP_1, key::Id::Kp1},          {SDLK_KP_2, key::Id::Kp2},          {SDLK_KP_3, key::Id::Kp3},
    {SDLK_KP_4, key::Id::Kp4},          {SDLK_KP_5, key::Id::Kp5},          {SDLK_KP_6, key::Id::Kp6},
    {SDLK_KP_7, key::Id::Kp7},          {SDLK_KP_8, key::Id::Kp8},          {SDLK_KP_9, key::Id::Kp9},
    {SDLK_KP_PERIOD, key::Id::KpDot},   {SDLK_KP_ENTER, key::Id::KpEnter},  {SDLK_KP_PLUS, key::Id::KpPlus},
    {SDLK_KP_MINUS, key::Id::KpMinus},  {SDLK_KP_MULTIPLY, key::Id::KpStar}, {SDLK_KP_DIVIDE, key::Id::KpSlash},
    {SDLK_PAUSE, key::Id::Break},
};

// On many keyboards the right Alt is AltGr, which types characters: for
// character keys only the left Alt counts as Alt.
unsigned ModsOf(Uint16 mod, bool characterKey) {
  unsigned m = 0;
  if (mod & KMOD_SHIFT) m |= key::kShift;
  if (mod & KMOD_CTRL) m |= key::kCtrl;
  // With KMOD_MODE (AltGr) on, Alt does not count at all. Otherwise right Alt with F1 is Alt-F1,
  // but right Alt with Q is a plain Q.
  if ((mod & (characterKey ? KMOD_LALT : KMOD_ALT)) && !(mod & KMOD_MODE)) m |= key::kAlt;
  if (mod & KMOD_NUM) m |= key::kNumLock;
  return m;
}

// The reverse of ModsOf for injected keys. Alt becomes the left one, since the right one would not
// count for character keys.
Uint16 SdlMods(unsigned m) {
  Uint16 mod = 0;
  if (m & key::kShift) mod |= KMOD_LSHIFT;
  if (m & key::kCtrl) mod |= KMOD_LCTRL;
  if (m & key::kAlt) mod |= KMOD_LALT;
  if (m & key::kNumLock) mod |= KMOD_NUM;
  return mod;
}

// Shows the program's screen in an SDL window and turns the window's events into keys and mouse
// states. The caller alternates Watch, which tells how long it may sleep, with Pump, which handles
// the events and then shows the picture if it changed. The Inject methods put events into SDL's
// queue, so they take the same path through Handle as real ones at the next Pump.
class SdlWindow final : public WindowPresenter {
 public:
  // Frees in reverse order of creation, as the texture belongs to the renderer and the renderer to
  // the window. Each step is tested because Open may have stopped halfway.
  ~SdlWindow() override {
    if (tex_) SDL_DestroyTexture(tex_);
    if (ren_) SDL_DestroyRenderer(ren_);
    if (win_) SDL_DestroyWindow(win_);
    if (inited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Open(const std::string& title, int w, int h) {
    // Without this SDL would catch SIGINT and SIGTERM itself and turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Presenting must not block on the display; Pump keeps the pace itself through frameMs_.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Nearest-pixel scaling. SDL reads the hint when a texture is created, so it is set before
    // Upload makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Without a display to show on there is no window: the program runs
    // headless. SDL_VIDEODRIVER still picks a driver by hand (kmsdrm on a
    // bare console).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool chosen = driver && *driver;
    if (!chosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Set before the next checks can fail, so that the destructor shuts the video subsystem down
    // again.
    inited_ = true;
    const char* used = SDL_GetCurrentVideoDriver();
    // SDL may settle on a driver that shows nothing. Unless it was picked by hand, that counts as
    // having no display.
    if (!chosen && used && (!std::strcmp(used, "offscreen") || !std::strcmp(used, "dummy"))) return false;
    win_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w > 0 ? w : 640,
                            h > 0 ? h : 480, SDL_WINDOW_RESIZABLE);
    if (!win_) return false;
    ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED);
    if (ren_ && RendersOnTheProcessor()) {
      // OpenGL drawn by the processor (no graphics card, a virtual display)
      // costs far more for each picture than SDL's own drawing into the
      // window's memory.
      SDL_DestroyRenderer(ren_);
      // Keeps SDL from sending the window's memory through OpenGL after all, which would bring the
      // same cost back.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      ren_ = nullptr;
    }
    if (!ren_) ren_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
    if (!ren_) return false;
    SDL_DisplayMode mode;
    // The time between pictures in whole milliseconds: 60 Hz gives 1000 / 60 = 16. At least 1 is
    // kept for very high rates, and the default stays when the rate is unknown.
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(win_), 0), &mode) == 0 &&
        mode.refresh_rate > 0)
      frameMs_ = static_cast<Uint32>(std::max(1000 / mode.refresh_rate, 1));
    // Needed for SDL_TEXTINPUT events, by which Handle gets the characters that a key press alone
    // does not settle.
    SDL_StartTextInput();
#if defined(SDL_VIDEO_DRIVER_X11)
    // The X server's connection: readable when an event comes, so a wait
    // sleeps on it instead of polling the window.
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the structure, so it has to be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(win_, &info) && info.subsystem == SDL_SYSWM_X11)
      eventFd_ = ConnectionNumber(info.info.x11.display);
#endif
    return true;
  }

  // Asks OpenGL for the name of its renderer. That needs a current OpenGL context, so it works
  // only after SDL_CreateRenderer has made one.
  bool RendersOnTheProcessor() const {
    SDL_RendererInfo info;
    // Six letters are compared, so that "opengles2" matches as well as "opengl".
    if (SDL_GetRendererInfo(ren_, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
      return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software"));
  }

  // Tells the caller what should end its sleep: events already queued, a picture that is due, or
  // activity on the X connection.
  WaitFor Watch(const Screen& screen) override {
    WaitFor w;
    // Events already read off the connection would not wake a wait on it.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
      w.within = 0;
      return w;
    }
    // A change not shown yet (at most one picture a display frame).
    if (screen.Generation() != shownGeneration_ || dirty_) {
      // Unsigned subtraction stays right when the tick counter wraps round to 0.
      const Uint32 since = SDL_GetTicks() - lastPresent_;
      // The rest of the current display frame in seconds: with 16 ms a frame and the last picture
      // 10 ms ago, 0.006.
      w.within = since >= frameMs_ ? 0 : (frameMs_ - since) / 1000.0;
    }
    if (eventFd_ >= 0) {
      w.fd = eventFd_;
      w.read = true;
    } else {
      // A window system without a connection to watch is looked at each slice.
      w.within = w.within < 0 ? 0.02 : std::min(w.within, 0.02);
    }
    return w;
  }

  // Events come first, then a pointer move the program asked for, then the picture. A change that
  // comes too soon after the last picture is left unshown, and Watch reports the time that
  // remains.
  void Pump(Screen& screen, Input& input) override {
    // Mouse scales with this height, so it has to be current before any event is handled.
    screenHeight_ = screen.Height();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input);
    int wx, wy;
    if (input.TakeWarp(wx, wy) && SDL_GetMouseFocus() == win_) {
      int px, py, pw, ph;
      PictureRect(px, py, pw, ph);
      const double sx = WindowScaleX(), sy = WindowScaleY();
      // The reverse of the sum in Mouse. The added 0.5 aims at the middle of the program's pixel,
      // so that rounding down leads back to it: in a picture 1280 wide without borders, x 100 goes
      // to 201, and 201 * 640 / 1280 is 100 again.
      SDL_WarpMouseInWindow(win_, static_cast<int>((px + (wx + 0.5) * pw / 640) / sx),
                            static_cast<int>((py + (wy + 0.5) * ph / screen.Height()) / sy));
    }
    const Uint32 now = SDL_GetTicks();
    // The first picture, while there is no texture yet, does not wait for the frame time.
    if ((screen.Generation() != shownGeneration_ || dirty_ || !tex_) && (!tex_ || now - lastPresent_ >= frameMs_)) {
      // A redraw that left the picture as it was (the clock, the status
      // box, each tick) is not shown again: showing costs more than looking.
      if (dirty_ || !tex_ || !SameAsShown(screen)) {
        Upload(screen);
        Render();
        SDL_RenderPresent(ren_);
        lastPresent_ = now;
      }
      // Noted even when the picture turned out the same; otherwise Watch would keep asking for a
      // redraw and the comparison would run again.
      shownGeneration_ = screen.Generation();
      dirty_ = false;
    }
  }

  // Gives the window's content as 0xRRGGBB values, black borders included, in the renderer's size.
  // Fails until a first picture has been uploaded.
  bool Snapshot(std::vector<uint32_t>& rgb, int& width, int& height) override {
    if (!tex_) return false;
    // Drawn afresh, as SDL does not promise what the back buffer holds after a present. The pixels
    // have to be read before the present below for the same reason.
    Render();
    SDL_GetRendererOutputSize(ren_, &width, &height);
    rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    if (SDL_RenderReadPixels(ren_, nullptr, SDL_PIXELFORMAT_ARGB8888, rgb.data(), width * 4) != 0) return false;
    for (auto& p : rgb) p &= 0xFFFFFF;
    SDL_RenderPresent(ren_);
    return true;
  }

  // The rectangle is in the renderer's pixels, not in window units. An output of 1920 x 1080 is
  // too wide, so the picture becomes 1440 x 1080 with x = 240 and y = 0.
  void PictureRect(int& x, int& y, int& width, int& height) const override {
    int w = 640, h = 480;
    SDL_GetRendererOutputSize(ren_, &w, &h);
    // The original monitor showed every mode as a 4:3 picture.
    if (w * 3 > h * 4) {
      height = h;
      width = h * 4 / 3;
    } else {
      width = w;
      height = w * 3 / 4;
    }
    x = (w - width) / 2;
    y = (h - height) / 2;
  }

  void WindowPosition(int& x, int& y) const override { SDL_GetWindowPosition(win_, &x, &y); }
  void SetTitle(const std::string& title) override { SDL_SetWindowTitle(win_, title.c_str()); }
  uint64_t ShownGeneration() const override { return shownGeneration_; }

  uint64_t NativeWindow() const override {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(win_, &info) && info.subsystem == SDL_SYSWM_X11)
      return static_cast<uint64_t>(info.info.x11.window);
#endif
    // Without an X11 window there is no number to give.
    return 0;
  }

  // Queues a press and a release, but no typed text; that is what InjectText is for.
  void InjectKey(key::Id id, unsigned mods, char32_t ch) override {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(win_);
    e.key.state = SDL_PRESSED;
    // The character stands unless the table has a key for the id, in which case the loop below
    // replaces it.
    e.key.keysym.sym = static_cast<SDL_Keycode>(ch);
    for (const auto& k : kKeys)
      if (k.id == id) e.key.keysym.sym = k.sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    e.key.keysym.mod = SdlMods(mods);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
  }

  void InjectText(std::string_view utf8) override {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(win_);
    // One byte less than the array holds, so the zeroed event still ends the text with a zero
    // byte.
    const size_t n = std::min(utf8.size(), sizeof e.text.text - 1);
    std::memcpy(e.text.text, utf8.data(), n);
    SDL_PushEvent(&e);
  }

  // Position and buttons are given as in a real event, in window units. The motion comes first and
  // already carries the new button state; press and release events follow for the buttons that
  // changed.
  void InjectMouse(int windowX, int windowY, int buttons) override {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(win_);
    e.motion.x = windowX;
    e.motion.y = windowY;
    e.motion.state = (buttons & 1 ? SDL_BUTTON_LMASK : 0) | (buttons & 2 ? SDL_BUTTON_RMASK : 0) |
                     (buttons & 4 ? SDL_BUTTON_MMASK : 0);
    SDL_PushEvent(&e);
    static constexpr Uint8 kButton[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    for (int b = 0; b < 3; ++b) {
      // The exclusive or leaves just the changed bits: from 1 to 3 it gives 2, so only a right
      // press is sent.
      if (((buttons ^ injectedButtons_) >> b & 1) == 0) continue;
      SDL_Event be{};
      be.type = (buttons >> b & 1) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      be.button.windowID = e.motion.windowID;
      be.button.button = kButton[b];
      be.button.state = (buttons >> b & 1) ? SDL_PRESSED : SDL_RELEASED;
      be.button.x = windowX;
      be.button.y = windowY;
      SDL_PushEvent(&be);
    }
    injectedButtons_ = buttons;
  }

  void InjectClose() override {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }

 private:
  // Renderer pixels for each window unit, for example 2 when a window 1280 wide has an output of
  // 2560. Events count in window units and PictureRect in pixels, so both pointer conversions need
  // this factor. A window without width gives 1 instead of a division by zero.
  double WindowScaleX() const {
    int ww, wh, ow, oh;
    SDL_GetWindowSize(win_, &ww, &wh);
    SDL_GetRendererOutputSize(ren_, &ow, &oh);
    return ww > 0 ? static_cast<double>(ow) / ww : 1;
  }
  double WindowScaleY() const {
    int ww, wh, ow, oh;
    SDL_GetWindowSize(win_, &ww, &wh);
    SDL_GetRendererOutputSize(ren_, &ow, &oh);
    return wh > 0 ? static_cast<double>(oh) / wh : 1;
  }

  // Goes from window units to renderer pixels, takes off the border and scales to 640 by the
  // screen's height. With an output of 1920 x 1080, scale 1 and 350 lines, the point 960, 540
  // becomes (960 - 240) * 640 / 1440 = 320 and 540 * 350 / 1080 = 175.
  void Mouse(int wx, int wy, Input& input) {
    int px, py, pw, ph;
    PictureRect(px, py, pw, ph);
    const double ox = wx * WindowScaleX() - px, oy = wy * WindowScaleY() - py;
    MouseState m = input.Mouse();
    // A pointer over the black border reads as the nearest edge of the picture.
    m.x = std::clamp(static_cast<int>(ox * 640 / std::max(pw, 1)), 0, 639);
    m.y = std::clamp(static_cast<int>(oy * screenHeight_ / std::max(ph, 1)), 0, screenHeight_ - 1);
    m.buttons = buttons_;
    input.SetMouseState(m);
  }

  // The program's bit for an SDL button. Other buttons give 0 and so leave buttons_ as it is.
  static int ButtonBit(Uint8 b) {
    switch (b) {
      case SDL_BUTTON_LEFT: return 1;
      case SDL_BUTTON_RIGHT: return 2;
      case SDL_BUTTON_MIDDLE: return 4;
      default: return 0;
    }
  }

  // A key can reach the program by two ways: as a key press that Translate has a code for, or as
  // typed text. The suppress fields keep one press from coming through both.
  void Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
      case SDL_QUIT: input.QuitRequested = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) input.QuitRequested = true;
        else dirty_ = true;  // exposed, resized, restored: show the picture again
        break;
      case SDL_KEYDOWN: {
        // Text that never followed the previous key must not cost this key its own.
        suppressText_ = false;
        const SDL_Keycode sym = e.key.keysym.sym;
        key::Id id = key::Id::Char;
        for (const auto& k : kKeys)
          if (k.sym == sym) id = k.id;
        const unsigned mods = ModsOf(e.key.keysym.mod, id == key::Id::Char);
        // The Pause key does nothing unless Ctrl is held.
        if (id == key::Id::Break && !(mods & key::kCtrl)) break;
        // Keys outside printable ASCII are left to the text event, which knows the character the
        // layout makes of them.
        if (id == key::Id::Char && (sym < 32 || sym > 126)) break;
        const std::string dos = key::Translate(id, mods, static_cast<char32_t>(sym));
        if (!dos.empty()) {
          input.PushKey(dos);
          // The same key's typed text may follow (Alt-letters on some
          // systems, the keypad): it must not come twice.
          const bool keypad = id >= key::Id::Kp0 && id <= key::Id::KpSlash;
          // The keypad test relies on the ids from Kp0 to KpSlash standing together in key::Id. A
          // keypad key's SDL code is not the character it types, so any single byte is dropped
          // after it; after a character key only that same character is.
          if (id == key::Id::Char || keypad) {
            suppressText_ = true;
            suppressAny_ = keypad;
            suppressChar_ = static_cast<char>(std::tolower(static_cast<int>(sym)));
          }
        }
        break;
      }
      case SDL_TEXTINPUT:
        if (suppressText_) {
          suppressText_ = false;
          const char* t = e.text.text;
          // Only one-byte text can be the echo of the key, with upper and lower case taken as
          // equal. Anything else is typed as usual.
          if (t[0] && !t[1] && (suppressAny_ || std::tolower(static_cast<unsigned char>(t[0])) == suppressChar_))
            break;
        }
        for (char c : key::FromText(e.text.text)) input.PushKey(std::string(1, c));
        break;
      case SDL_MOUSEMOTION:
        // Takes the whole button state from the event, so a release that was never reported is put
        // right at the next movement.
        buttons_ = (e.motion.state & SDL_BUTTON_LMASK ? 1 : 0) | (e.motion.state & SDL_BUTTON_RMASK ? 2 : 0) |
                   (e.motion.state & SDL_BUTTON_MMASK ? 4 : 0);
        Mouse(e.motion.x, e.motion.y, input);
        break;
      case SDL_MOUSEBUTTONDOWN:
        buttons_ |= ButtonBit(e.button.button);
        Mouse(e.button.x, e.button.y, input);
        break;
      case SDL_MOUSEBUTTONUP:
        buttons_ &= ~ButtonBit(e.button.button);
        Mouse(e.button.x, e.button.y, input);
        break;
      default: break;
    }
  }

  // Compares with the copies Upload kept, cheapest test first: height, the 16 colours, then every
  // pixel. Colours count because a palette change alters the picture while the pixels stay the
  // same.
  bool SameAsShown(const Screen& screen) const {
    if (screen.Height() != texHeight_) return false;
    for (int i = 0; i < 16; ++i)
      if (screen.Rgb(i) != shownColours_[static_cast<size_t>(i)]) return false;
    return screen.PagePixels(screen.VisiblePage()) == shownPixels_;
  }

  void Upload(const Screen& screen) {
    const int h = screen.Height();
    // A texture has a fixed size, so a screen mode of another height needs a new one.
    if (!tex_ || texHeight_ != h) {
      if (tex_) SDL_DestroyTexture(tex_);
      tex_ = SDL_CreateTexture(ren_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, h);
      texHeight_ = h;
      if (!tex_) return;
    }
    uint32_t colours[16];
    // Adds full opacity and turns the palette into texture pixels once, so that the loop below
    // only looks them up.
    for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | screen.Rgb(i);
    void* pixels;
    int pitch;
    if (SDL_LockTexture(tex_, nullptr, &pixels, &pitch) != 0) return;
    const auto& src = screen.PagePixels(screen.VisiblePage());
    shownPixels_ = src;
    for (int i = 0; i < 16; ++i) shownColours_[static_cast<size_t>(i)] = screen.Rgb(i);
    for (int y = 0; y < h; ++y) {
      // The pitch is in bytes and may be more than 640 * 4, so the row is found through a byte
      // pointer.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
      const uint8_t* s = &src[static_cast<size_t>(y * 640)];
      // The mask keeps the index inside the 16 colours whatever the byte holds.
      for (int x = 0; x < 640; ++x) row[x] = colours[s[x] & 15];
    }
    SDL_UnlockTexture(tex_);
  }

  // Draws without presenting, which is left to the caller because Snapshot has to read the pixels
  // in between. The clear paints the borders around the picture black.
  void Render() {
    SDL_SetRenderDrawColor(ren_, 0, 0, 0, 255);
    SDL_RenderClear(ren_);
    if (!tex_) return;
    SDL_Rect dst;
    PictureRect(dst.x, dst.y, dst.w, dst.h);
    SDL_RenderCopy(ren_, tex_, nullptr, &dst);
  }

  bool inited_ = false;
  SDL_Window* win_ = nullptr;
  SDL_Renderer* ren_ = nullptr;
  SDL_Texture* tex_ = nullptr;
  int texHeight_ = 0;
  int screenHeight_ = 350;
  uint64_t shownGeneration_ = ~0ULL;
  // Set when the window needs its picture again though the screen has not changed; starts true for
  // the first showing.
  bool dirty_ = true;
  bool suppressText_ = false, suppressAny_ = false;
  char suppressChar_ = 0;
  // buttons_ follows the events as they are handled, injectedButtons_ what was last put into the
  // queue. They differ while injected events still wait.
  int buttons_ = 0, injectedButtons_ = 0;
  Uint32 lastPresent_ = 0, frameMs_ = 16;
  // Borrowed from the X connection, so it is never closed here; -1 when there is none.
  int eventFd_ = -1;
  std::vector<uint8_t> shownPixels_;
  std::array<uint32_t, 16> shownColours_{};
};

}  // namespace

// Null means there is no window to show on. A window opened only halfway is cleaned up by its
// destructor.
std::unique_ptr<WindowPresenter> OpenWindow(const std::string& title, int width, int height) {
  auto w = std::make_unique<SdlWindow>();
  if (!w->Open(title, width, height)) return nullptr;
  return w;
}

}  // namespace pc

#else

namespace pc {
std::unique_ptr<WindowPresenter> OpenWindow(const std::string&, int, int) { return nullptr; }
}  // namespace pc

#endif
