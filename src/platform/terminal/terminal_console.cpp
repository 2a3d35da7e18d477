#include "platform/terminal/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/console/program_end.h"
#include "platform/terminal/size_notice.h"
#include "platform/terminal/terminal_mode.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/tty_io.h"

namespace {

// Input is read only while the key queue is empty, and never more bytes at
// once than the queue has room for keys, so a paste is never cut short.
constexpr std::size_t kReadChunk = 200;

// The longest wait between two looks at the clock when nothing is pending.
constexpr int64_t kLongestPollMs = int64_t{60} * 1000;

constexpr char kAskForFullSize[] = "\x1b[8;25;80t";
constexpr char kClearAll[] = "\x1b[0m\x1b[H\x1b[2J";

}  // namespace

TerminalConsole::TerminalConsole(int inFd, int outFd, ColourMode mode, uint32_t escTimeoutMs,
                                 TestCrash crash)
    : inFd_(inFd), outFd_(outFd), decoder_(escTimeoutMs), renderer_(mode), crash_(crash) {}

void TerminalConsole::CheckSize() { Refit(false); }

// --- Keyboard ---

KeyEvent TerminalConsole::NextEvent() {
  ProvokeTestCrash(crash_);
  for (;;) {
    ServiceSignals();
    if (gone_) EndProgram(kExitBreak);
    if (tooSmall_) decoder_.DiscardKeys();  // typed at the notice: never meant for the program
    if (TakeSignal(TerminalSignal::kBreak)) return KeyEvent::Break();
    if (decoder_.HasKey()) return decoder_.PopKey();
    WaitForInput();
  }
}

bool TerminalConsole::BreakPending() { return SignalRaised(TerminalSignal::kBreak); }

void TerminalConsole::DiscardPending() { decoder_.DiscardKeys(); }

// --- ConsoleView ---

void TerminalConsole::Present(const Screen& screen) {
  shown_ = screen;
  hasFrame_ = true;
  ServiceSignals();  // a resize since the last frame redraws this one in full
  if (gone_ || tooSmall_) return;
  Emit(renderer_.Update(screen));
}

// --- signals ---

void TerminalConsole::ServiceSignals() {
  if (TakeSignal(TerminalSignal::kHangup)) gone_ = true;
  if (gone_) return;
  if (TakeSignal(TerminalSignal::kSuspend)) Suspend();
  const bool resumed = TakeSignal(TerminalSignal::kResume);
  if (resumed) EnterRawMode();  // after a stop we did not see (SIGSTOP), the shell's modes are back
  const bool resized = TakeSignal(TerminalSignal::kResize);
  if (resumed || resized) Refit(true);
}

void TerminalConsole::Suspend() {
  RestoreTerminal();
  StopForSuspend();
  TakeSignal(TerminalSignal::kResume);
  EnterRawMode();
  Refit(true);
}

// Too small: ask once for the full size, then show only the notice. Big enough:
// the whole frame again, since the terminal may have moved or lost its cells.
void TerminalConsole::Refit(bool redraw) {
  const TerminalSize size = ReadTerminalSize(outFd_);
  if (size.columns < kScreenColumns || size.rows < kScreenRows) {
    std::string bytes;
    if (!askedForSize_) bytes = kAskForFullSize;
    askedForSize_ = true;
    tooSmall_ = true;
    decoder_.DiscardKeys();
    Emit(bytes + SizeNotice(size.columns, size.rows));
    return;
  }
  const bool wasSmall = tooSmall_;
  tooSmall_ = false;
  if (!redraw && !wasSmall) return;
  renderer_.Invalidate();
  Emit(hasFrame_ ? kClearAll + renderer_.Update(shown_) : std::string(kClearAll));
}

// --- terminal input ---

void TerminalConsole::WaitForInput() {
  const int64_t pending = decoder_.PendingTimeoutMs(MonotonicMs());
  const int timeout = pending < 0 ? -1 : static_cast<int>(std::min(pending, kLongestPollMs));
  pollfd watched[2] = {{inFd_, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
  if (poll(watched, 2, timeout) < 0) {
    // EINTR: the caller looks at the flags and comes back with a fresh timeout.
    if (errno != EINTR && errno != EAGAIN) gone_ = true;
    return;
  }
  const uint64_t nowMs = MonotonicMs();
  if (watched[1].revents != 0) DrainSignalWake();
  if ((watched[0].revents & POLLIN) != 0) {
    ReadInput(nowMs);
  } else if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    gone_ = true;
  }
  decoder_.Tick(nowMs);
  DropReplies();
}

// End of file, EIO or any other failure: the terminal is gone. Never retried,
// so a dead terminal cannot make the wait spin.
void TerminalConsole::ReadInput(uint64_t nowMs) {
  char bytes[kReadChunk];
  const ssize_t count = read(inFd_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), nowMs);
  } else if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    gone_ = true;
  }
}

// We send no queries, so a reply is only ever a late answer to somebody else's; it is dropped.
void TerminalConsole::DropReplies() {
  while (decoder_.HasReply()) decoder_.PopReply();
}

// --- terminal output ---

void TerminalConsole::Emit(const std::string& bytes) {
  if (gone_ || bytes.empty()) return;
  FrameSignalsBlocked blocked;  // a frame cut by a signal could leave a sequence half-written
  if (!WriteAll(outFd_, bytes.data(), bytes.size())) gone_ = true;
}
