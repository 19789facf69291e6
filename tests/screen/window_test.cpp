// The real window under an X display: our own Xvfb when none is set.
// Skips when no display can be had (CI without Xvfb).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/presenter.h"
#include "platform/screen.h"

namespace {

class XDisplay {
 public:
  ~XDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // True when a display is set or an Xvfb of ours started.
  bool Get() {
    const char* d = std::getenv("DISPLAY");
    if (d && *d) return true;
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char buf[32];
    while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) return false;
    number.pop_back();
    setenv("DISPLAY", (":" + number).c_str(), 1);
    own_ = true;
    return true;
  }
  bool Own() const { return own_; }

 private:
  pid_t pid_ = -1;
  bool own_ = false;
};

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

// Every screen pixel against the window pixel at the centre of its place in
// the picture (the window stretches 350 lines to the 4:3 height).
int Mismatches(const std::vector<uint32_t>& shot, int shotW, int originX, int originY,
               const std::vector<uint32_t>& png, int w, int h, int px, int py, int pw, int ph) {
  int bad = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int wx = originX + px + (2 * x + 1) * pw / (2 * w);
      const int wy = originY + py + (2 * y + 1) * ph / (2 * h);
      bad += shot[static_cast<size_t>(wy * shotW + wx)] != png[static_cast<size_t>(y * w + x)];
    }
  return bad;
}

bool PumpUntilShown(pc::WindowPresenter& win, pc::Screen& s, pc::Input& in) {
  for (int i = 0; i < 400; ++i) {
    win.Pump(s, in);
    if (win.ShownGeneration() == s.Generation()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

TEST(Window, ShowsThePageTakesKeysAndMouseAndMatchesTheHeadlessPicture) {
  XDisplay display;
  if (!display.Get()) GTEST_SKIP() << "no X display and no Xvfb";
  setenv("SDL_RENDER_DRIVER", "software", 0);
  auto win = pc::OpenWindow("QXTO window test", 640, 480);
  if (!win) GTEST_SKIP() << "the display would not open a window";

  pc::Screen screen;
  pc::Input input;
  TestPattern(screen);
  ASSERT_TRUE(PumpUntilShown(*win, screen, input));

  const auto dir = std::filesystem::path(QXTO_BINARY_DIR) / "tests" / "screen";
  std::filesystem::create_directories(dir);
  const std::string png = (dir / "window_pattern.png").string();
  ASSERT_TRUE(pc::SavePng(screen, png));
  std::vector<uint32_t> want;
  int w = 0, h = 0;
  ASSERT_TRUE(pc::LoadPng(png, want, w, h));
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 350);
  EXPECT_EQ(want[static_cast<size_t>(30 * 640 + 6 * 40 + 5)], 0xAAAA00u);  // palette 6 -> 6

  int px, py, pw, ph;
  win->PictureRect(px, py, pw, ph);
  EXPECT_EQ(pw, 640);
  EXPECT_EQ(ph, 480);
  std::vector<uint32_t> shot;
  int sw = 0, sh = 0;
  ASSERT_TRUE(win->Snapshot(shot, sw, sh));
  EXPECT_EQ(Mismatches(shot, sw, 0, 0, want, w, h, px, py, pw, ph), 0);

  // A screenshot of the display itself, when the display is our own.
  if (display.Own() && std::system("command -v import >/dev/null 2>&1") == 0) {
    const std::string grab = (dir / "window_grab.png").string();
    win->Pump(screen, input);
    const std::string cmd = "import -window root " + grab + " 2>/dev/null";
    if (std::system(cmd.c_str()) == 0) {
      std::vector<uint32_t> root;
      int rw = 0, rh = 0;
      ASSERT_TRUE(pc::LoadPng(grab, root, rw, rh));
      int wx, wy;
      win->WindowPosition(wx, wy);
      ASSERT_LE(wx + 640, rw);
      ASSERT_LE(wy + 480, rh);
      EXPECT_EQ(Mismatches(root, rw, wx, wy, want, w, h, px, py, pw, ph), 0);
    }
  }

  // Keys through the window's own event path.
  using pc::key::Id;
  win->InjectKey(Id::F1, 0);
  win->InjectKey(Id::Char, 0, 'a');
  win->InjectText("a");
  win->InjectKey(Id::Char, pc::key::kCtrl, 'n');
  win->InjectKey(Id::Char, pc::key::kAlt, 's');
  win->InjectText("s");  // a window system may send the text as well: it is dropped
  win->InjectKey(Id::PgUp, pc::key::kCtrl);
  win->InjectKey(Id::Enter, 0);
  win->InjectText("\xC2\xB0");  // the degree sign
  win->Pump(screen, input);
  EXPECT_EQ(input.Inkey(), pc::key::Extended(59));
  EXPECT_EQ(input.Inkey(), "a");
  EXPECT_EQ(input.Inkey(), "\x0E");
  EXPECT_EQ(input.Inkey(), pc::key::Extended(31));
  EXPECT_EQ(input.Inkey(), pc::key::Extended(132));
  EXPECT_EQ(input.Inkey(), "\r");
  EXPECT_EQ(input.Inkey(), "\xF8");
  EXPECT_EQ(input.Inkey(), "");

  // The mouse in 640-wide screen coordinates, through the 4:3 stretch.
  win->InjectMouse(320, 240, 1);
  win->Pump(screen, input);
  EXPECT_EQ(input.Mouse().x, 320);
  EXPECT_EQ(input.Mouse().y, 175);
  EXPECT_EQ(input.Mouse().buttons, 1);
  win->InjectMouse(639, 479, 2);
  win->Pump(screen, input);
  EXPECT_EQ(input.Mouse().x, 639);
  EXPECT_EQ(input.Mouse().y, 349);
  EXPECT_EQ(input.Mouse().buttons, 2);

  // A change of page shows; closing asks the program to quit.
  ASSERT_EQ(screen.SetPages(1, 1), 0);
  ASSERT_TRUE(PumpUntilShown(*win, screen, input));
  ASSERT_TRUE(win->Snapshot(shot, sw, sh));
  EXPECT_EQ(shot[static_cast<size_t>(10 * sw + 10)], 0u);
  EXPECT_FALSE(input.QuitRequested);
  win->InjectClose();
  win->Pump(screen, input);
  EXPECT_TRUE(input.QuitRequested);
}
