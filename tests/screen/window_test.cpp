// The real window under an X display: our own Xvfb when none is set.
// Skips when no display can be had (CI without Xvfb).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/presenter.h"
#include "platform/screen.h"
#include "tests/support/xdisplay.h"

#if QXTO_TEST_X11
#include <X11/Xlib.h>
#include <X11/keysym.h>
#endif

namespace {

// Sixteen bars of 40 pixels fill the 640 columns, bar c covering c * 40 to c * 40 + 39. The circle
// is drawn before Paint because its colour 14 is the border that holds the fill.
void TestPattern(pc::Screen& s) {
  s.Palette(6, 6);
  for (int c = 0; c < 16; ++c) s.FillBox(c * 40, 0, c * 40 + 39, 60, c);
  s.Line(0, 80, 639, 80, 15, 0xCCCC);
  s.Line(0, 90, 639, 340, 12);
  s.Circle(320, 200, 100, 14);
  s.Paint(320, 200, 1, 14);
  s.Locate(10, 30);
  s.Color(15);
  s.Print("QXTO \xC9\xCD\xCD\xBB \xF8 Window test");
  s.SetPen(100, 250);
  s.Draw("C10 bl6E7F7G7H7");
}

#if QXTO_TEST_X11
// Key presses and the pointer through the X server, as a user gives them.
class XUser {
 public:
  // Opens a second connection, apart from the window's own, to the display named by DISPLAY. The
  // other methods use d_ unchecked, so Ok() has to be asked first.
  explicit XUser(uint64_t window) : d_(XOpenDisplay(nullptr)), w_(static_cast<::Window>(window)) {}
  ~XUser() {
    if (d_) XCloseDisplay(d_);
  }
  bool Ok() const { return d_ && w_; }
  // Sent events leave the server's modifier state alone, so Control is tracked here and put into
  // each event by hand.
  void Key(KeySym sym, bool press) {
    XKeyEvent e{};
    e.type = press ? KeyPress : KeyRelease;
    e.display = d_;
    e.window = w_;
    e.root = DefaultRootWindow(d_);
    e.time = CurrentTime;
    e.same_screen = 1;
    e.keycode = XKeysymToKeycode(d_, sym);
    e.state = state_;
    XSendEvent(d_, w_, 1, press ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent*>(&e));
    // Updated after the send because X reports the modifiers as they were before the event: the
    // press of Control goes out without ControlMask, the n that follows carries it, and so does
    // the release of Control.
    if (sym == XK_Control_L) state_ = press ? state_ | ControlMask : state_ & ~ControlMask;
  }
  void Tap(KeySym sym) {
    Key(sym, true);
    Key(sym, false);
  }
  // Moves the server's real pointer, with x and y counted from the window's corner; the server
  // then makes the motion events itself.
  void Pointer(int x, int y) { XWarpPointer(d_, 0, w_, 0, 0, 0, 0, x, y); }
  void Button(int button, bool press, int x, int y) {
    XButtonEvent e{};
    e.type = press ? ButtonPress : ButtonRelease;
    e.display = d_;
    e.window = w_;
    e.root = DefaultRootWindow(d_);
    e.time = CurrentTime;
    e.x = x;
    e.y = y;
    e.same_screen = 1;
    e.button = static_cast<unsigned>(button);
    XSendEvent(d_, w_, 1, press ? ButtonPressMask : ButtonReleaseMask, reinterpret_cast<XEvent*>(&e));
  }
  // X answers BadMatch for a window that is not viewable, so this belongs after the window has
  // been shown.
  void Focus() { XSetInputFocus(d_, w_, RevertToParent, CurrentTime); }
  // Flushes Xlib's buffer and waits for the server to handle it; otherwise requests could stay on
  // this connection while the test pumps the window's. The 0 keeps queued events.
  void Sync() { XSync(d_, 0); }

 private:
  Display* d_;
  ::Window w_;
  unsigned state_ = 0;
};
#endif

// Pumps until n keys came (or some seconds of tries passed); the keys read.
std::vector<std::string> PumpKeys(pc::WindowPresenter& win, pc::Screen& s, pc::Input& in, size_t n,
                                  int tries = 600) {
  std::vector<std::string> keys;
  for (int i = 0; i < tries && keys.size() < n; ++i) {
    win.Pump(s, in);
    // Empties the queue after each pump, so the result can hold more than n keys, and fewer when
    // the tries run out. The default 600 tries of 5 ms make at least three seconds.
    for (std::string k = in.Inkey(); !k.empty(); k = in.Inkey()) keys.push_back(k);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return keys;
}

}  // namespace

TEST(Window, ShowsThePageTakesKeysAndMouseAndMatchesTheHeadlessPicture) {
  // Declared before win: the display must exist before the window opens, and locals are destroyed
  // in reverse order, so the window goes first.
  testsupport::XDisplay display;
  if (!display.Get()) GTEST_SKIP() << "no X display and no Xvfb";
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto win = pc::OpenWindow("QXTO window test", 640, 480);
  if (!win) GTEST_SKIP() << "the display would not open a window";

  pc::Screen screen;
  pc::Input input;
  TestPattern(screen);
  ASSERT_TRUE(testsupport::PumpUntilShown(*win, screen, input));

  const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "tests" / "screen";
  std::filesystem::create_directories(dir);
  const std::string png = (dir / "window_pattern.png").string();
  // The expected picture takes the headless way, saved as PNG and read back, so the window's
  // pixels are compared with something it did not draw.
  ASSERT_TRUE(pc::SavePng(screen, png));
  std::vector<uint32_t> want;
  int w = 0, h = 0;
  ASSERT_TRUE(pc::LoadPng(png, want, w, h));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 350);
  // Pixel (245, 30) lies in bar 6, which covers columns 240 to 279 and rows 0 to 60.
  EXPECT_EQ(want[static_cast<size_t>(30 * 640 + 6 * 40 + 5)], 0xAAAA00u);  // palette 6 -> 6

  int px, py, pw, ph;
  // The 350 rows of the page are stretched to 480 on the window, while the width stays at 640.
  win->PictureRect(px, py, pw, ph);
  EXPECT_EQ(pw, 640);
  EXPECT_EQ(ph, 480);
  std::vector<uint32_t> shot;
  int sw = 0, sh = 0;
  ASSERT_TRUE(win->Snapshot(shot, sw, sh));
  EXPECT_EQ(testsupport::Mismatches(shot, sw, 0, 0, want, w, h, px, py, pw, ph), 0);

  // A screenshot of the display itself, when the display is our own.
  if (display.Own() && std::system("command -v import >/dev/null 2>&1") == 0) {
    const std::string grab = (dir / "window_grab.png").string();
    win->Pump(screen, input);
    const std::string cmd = "import -window root " + grab + " 2>/dev/null";
    // A failed grab skips the comparison and does not fail the test.
    if (std::system(cmd.c_str()) == 0) {
      std::vector<uint32_t> root;
      int rw = 0, rh = 0;
      ASSERT_TRUE(pc::LoadPng(grab, root, rw, rh));
      int wx, wy;
      win->WindowPosition(wx, wy);
      // The window must lie wholly inside the grabbed root picture, or the comparison would index
      // past its right or bottom edge.
      ASSERT_LE(wx + 640, rw);
      ASSERT_LE(wy + 480, rh);
      EXPECT_EQ(testsupport::Mismatches(root, rw, wx, wy, want, w, h, px, py, pw, ph), 0);
    }
  }

  // Keys through the window's own event path.
  using pc::key::Id;
  win->InjectKey(Id::F1, 0);
  // The key press and its text together must give one "a", not two.
  win->InjectKey(Id::Char, 0, 'a');
  win->InjectText("a");
  win->InjectKey(Id::Char, pc::key::kCtrl, 'n');
  win->InjectKey(Id::Char, pc::key::kAlt, 's');
  win->InjectText("s");  // a window system may send the text as well: it is dropped
  win->InjectKey(Id::PgUp, pc::key::kCtrl);
  win->InjectKey(Id::Enter, 0);
  win->InjectText("\xC2\xB0");  // the degree sign
  win->Pump(screen, input);
  // Keys come out in the order they went in. Ctrl+N is 14, the letter's place in the alphabet, and
  // the degree sign changes from UTF-8 C2 B0 to the single byte F8.
  EXPECT_EQ(input.Inkey(), pc::key::Extended(59));
  EXPECT_EQ(input.Inkey(), "a");
  EXPECT_EQ(input.Inkey(), "\x0E");
  EXPECT_EQ(input.Inkey(), pc::key::Extended(31));
  EXPECT_EQ(input.Inkey(), pc::key::Extended(132));
  EXPECT_EQ(input.Inkey(), "\r");
  EXPECT_EQ(input.Inkey(), "\xF8");
  // The empty answer shows that nothing was left over, such as a doubled letter.
  EXPECT_EQ(input.Inkey(), "");

  // The mouse in 640-wide screen coordinates, through the 4:3 stretch.
  win->InjectMouse(320, 240, 1);
  win->Pump(screen, input);
  EXPECT_EQ(input.Mouse().x, 320);
  // 240 x 350 / 480 = 175.
  EXPECT_EQ(input.Mouse().y, 175);
  EXPECT_EQ(input.Mouse().buttons, 1);
  win->InjectMouse(639, 479, 2);
  win->Pump(screen, input);
  EXPECT_EQ(input.Mouse().x, 639);
  // 479 x 350 / 480 = 349.27, cut to 349, the last row of the page.
  EXPECT_EQ(input.Mouse().y, 349);
  EXPECT_EQ(input.Mouse().buttons, 2);

#if QXTO_TEST_X11
  // The same through the X server: synthetic key events to the window and
  // the real pointer moved over it.
  {
    XUser user(win->NativeWindow());
    ASSERT_TRUE(user.Ok());
    user.Focus();
    user.Sync();
    // The result is thrown away, so keys arriving while the focus settles do not count among those
    // checked below.
    PumpKeys(*win, screen, input, 1, 20);  // let the focus settle
    user.Tap(XK_F7);
    user.Tap(XK_b);
    user.Key(XK_Control_L, true);
    user.Tap(XK_n);
    user.Key(XK_Control_L, false);
    user.Tap(XK_Return);
    user.Sync();
    // Four keys are awaited from five key names, since Control alone gives none; F7 is 65, six
    // after F1's 59.
    const std::vector<std::string> keys = PumpKeys(*win, screen, input, 4);
    EXPECT_EQ(keys, (std::vector<std::string>{pc::key::Extended(65), "b", "\x0E", "\r"}));
    user.Pointer(160, 120);
    user.Sync();
    // The injected mouse left x at 639, so 160 shows that the pointer's move has arrived.
    for (int i = 0; i < 600 && input.Mouse().x != 160; ++i) {
      win->Pump(screen, input);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(input.Mouse().x, 160);
    // The exact result is 87.5, and the fraction is dropped.
    EXPECT_EQ(input.Mouse().y, 87);  // 120 x 350 / 480
    user.Button(1, true, 160, 120);
    user.Sync();
    for (int i = 0; i < 600 && input.Mouse().buttons != 1; ++i) {
      win->Pump(screen, input);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(input.Mouse().buttons, 1);
    user.Button(1, false, 160, 120);
    user.Sync();
  }
#endif

  // A change of page shows; closing asks the program to quit.
  ASSERT_EQ(screen.SetPages(1, 1), 0);
  ASSERT_TRUE(testsupport::PumpUntilShown(*win, screen, input));
  ASSERT_TRUE(win->Snapshot(shot, sw, sh));
  EXPECT_EQ(shot[static_cast<size_t>(10 * sw + 10)], 0u);
  // Checked before the close as well, so that the flag is known to come from it.
  EXPECT_FALSE(input.QuitRequested);
  win->InjectClose();
  win->Pump(screen, input);
  EXPECT_TRUE(input.QuitRequested);
}
