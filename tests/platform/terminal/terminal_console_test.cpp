// The terminal console on a pty inside the test process: what it reads as
// keys, what it draws while the terminal is too small, and the end of file.

#include "platform/terminal/terminal_console.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "dialogue/platform_wording.h"
#include "dialogue/program_flow.h"
#include "platform/console/cp866.h"
#include "platform/console/program_end.h"
#include "platform/terminal/device/terminal_signals.h"
#include "support/golden.h"
#include "support/program_run.h"
#include "support/vterm_screen.h"

namespace {

using namespace std::chrono_literals;

class PtyConsole : public ::testing::Test {
 protected:
  void Open(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    termios raw{};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    // A lost key would leave NextEvent waiting for ever; closing the master ends the wait.
    watchdog_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!done_.wait_for(lock, 20s, [this] { return finished_; })) Close();
    });
  }

  void TearDown() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    if (watchdog_.joinable()) watchdog_.join();
    Close();
    if (slave_ >= 0) close(slave_);
  }

  void Close() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // Everything the console has written so far.
  std::string Drawn() {
    std::string bytes;
    char buffer[4096];
    for (;;) {
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 100) <= 0) return bytes;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }

  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  int master_ = -1;
  int slave_ = -1;
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
};

TEST_F(PtyConsole, APastedLineOf126CharactersAndItsEnterArriveWhole) {
  Open(80, 25);
  TerminalConsole console(slave_, slave_, RussianPlatformWords(), ColourMode::kTrueColour, 50);
  // An odd start puts a read boundary inside a two-byte letter.
  std::string paste = "a";
  for (int i = 0; i < 125; ++i) paste += "Ж";
  Type(paste + "\r");
  EXPECT_EQ(console.NextEvent(), KeyEvent::Character('a'));
  const auto zhe = static_cast<uint8_t>(Cp866FromUnicode(U'Ж'));
  int letters = 0;
  while (letters < 125 && console.NextEvent() == KeyEvent::Character(zhe)) ++letters;
  EXPECT_EQ(letters, 125);
  EXPECT_EQ(console.NextEvent(), KeyEvent::Character(13));
}

// A wait with a time limit: it runs out with nothing typed, looks at the
// terminal even with no time at all, and lets a lone Esc count within it.
TEST_F(PtyConsole, AWaitWithATimeLimit) {
  Open(80, 25);
  TerminalConsole console(slave_, slave_, RussianPlatformWords(), ColourMode::kTrueColour, 50);
  const uint64_t before = console.NowMs();
  EXPECT_EQ(console.NextEventWithin(120), std::nullopt);
  EXPECT_GE(console.NowMs() - before, 120u);

  Type("n");
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(console.NextEventWithin(0), KeyEvent::Character('n'));
  Type("\x1b[C");
  EXPECT_EQ(console.NextEventWithin(1000), KeyEvent::Scan(scan::kRight));

  Type("\x1b");
  const uint64_t typed = console.NowMs();
  EXPECT_EQ(console.NextEventWithin(1000), KeyEvent::Character(27));
  EXPECT_GE(console.NowMs() - typed, 40u) << "a lone Esc waits its own time";
  EXPECT_LT(console.NowMs() - typed, 900u) << "and no longer";
}

TEST_F(PtyConsole, EndOfFileEndsTheProgramWith255) {
  Open(80, 25);
  TerminalConsole console(slave_, slave_, RussianPlatformWords(), ColourMode::kTrueColour, 50);
  Close();
  try {
    console.NextEvent();
    FAIL() << "a key from a closed terminal";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 255);
  }
}

TEST_F(PtyConsole, ALargerTerminalShowsTheModelAtTheTopLeftAndNothingElse) {
  Open(100, 30);
  TerminalConsole console(slave_, slave_, RussianPlatformWords(), ColourMode::kTrueColour, 50);
  console.CheckSize();
  console.Present(RunScript(RunProgram, "").screen);
  VtermScreen terminal(30, 100);
  terminal.Feed(Drawn());
  EXPECT_TRUE(MatchesGolden(terminal.Read(ColourMode::kTrueColour).screen,
                            "dialogue/title_first_gate", GoldenParts::kCellsOnly));
  EXPECT_EQ(terminal.CellsTouchedOutside(), 0);
}

// While too small: the notice only, keys dropped, Ctrl+Break still taken; once
// it fits, the model's last frame in full and keys again.
TEST_F(PtyConsole, TooSmallShowsOnlyTheNoticeAndDropsKeysUntilItFits) {
  InstallTerminalSignals();
  Open(79, 25);
  TerminalConsole console(slave_, slave_, RussianPlatformWords(), ColourMode::kTrueColour, 50);
  console.CheckSize();
  std::string drawn = Drawn();
  EXPECT_EQ(drawn.find("\x1b[8;25;80t"), 0u) << "asks for 80 x 25 first";
  EXPECT_NE(drawn.find("Need 80x25, now 79x25"), std::string::npos);

  const ScriptRun model = RunScript(RunProgram, "");
  console.Present(model.screen);
  EXPECT_EQ(Drawn(), "") << "the model is not drawn on a small terminal";

  Type("x");
  // Ctrl+Break once the console has read the key (the pty's input queue is empty).
  std::thread breaker([this] {
    int waiting = 1;
    for (int tries = 0; tries < 2000 && waiting > 0; ++tries) {
      ioctl(slave_, FIONREAD, &waiting);
      std::this_thread::sleep_for(1ms);
    }
    kill(getpid(), SIGQUIT);
  });
  EXPECT_EQ(console.NextEvent(), KeyEvent::Break());
  breaker.join();

  Resize(80, 25);
  console.CheckSize();
  VtermScreen terminal;
  terminal.Feed(drawn + Drawn());
  EXPECT_TRUE(MatchesGolden(terminal.Read(ColourMode::kTrueColour).screen,
                            "dialogue/title_first_gate", GoldenParts::kCellsOnly));
  Type("y");
  EXPECT_EQ(console.NextEvent(), KeyEvent::Character('y')) << "the x typed at the notice was kept";
}

// A terminal that would only pretend to become 80 x 25 is not asked: it shows
// the notice at once, and never the request.
TEST_F(PtyConsole, ATerminalNotToAskGetsTheNoticeAlone) {
  Open(60, 20);
  TerminalConsole console(slave_, slave_, RussianPlatformWords(), ColourMode::kTrueColour, 50);
  console.AskForFullSize(false);
  console.CheckSize();
  const std::string drawn = Drawn();
  EXPECT_EQ(drawn.find("\x1b[8;"), std::string::npos) << "no resize request";
  EXPECT_NE(drawn.find("Need 80x25, now 60x20"), std::string::npos);
}

}  // namespace
