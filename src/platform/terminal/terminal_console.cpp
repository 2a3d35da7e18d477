#include "platform/terminal/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "platform/console/program_end.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/device/frame_write.h"
#include "platform/terminal/device/terminal_mode.h"
#include "platform/terminal/device/terminal_signals.h"
#include "platform/terminal/device/tty_io.h"
#include "platform/terminal/output/output_charset.h"
#include "platform/terminal/output/render_sgr.h"
#include "platform/terminal/output/size_notice.h"

namespace {

// Input is read only while the key queue is empty, and never more bytes at
// once than the queue has room for keys, so a paste is never cut short.
constexpr std::size_t kReadChunk = 200;

// The longest wait between two looks at the clock when nothing is pending.
constexpr int64_t kLongestPollMs = int64_t{60} * 1000;

constexpr char kAskForFullSize[] = "\x1b[8;25;80t";

}  // namespace

TerminalConsole::TerminalConsole(int inFd, int outFd, const PlatformWords& words, ColourMode mode,
                                 uint32_t escTimeoutMs, TestCrash crash)
    : inFd_(inFd),
      outFd_(outFd),
      words_(words),
      decoder_(escTimeoutMs),
      renderer_(mode),
      crash_(crash) {}

void TerminalConsole::StartRawMode() {
  if (EnterRawMode()) Emit(std::string(RawModeStartBytes()));
}

void TerminalConsole::CheckSize() {
  Refit(false);
}

void TerminalConsole::ShowPicturesOf(const GraphicsScreen& graphics, PictureSetup setup) {
  graphics_ = &graphics;
  pictures_ = std::make_unique<PictureOutput>(std::move(setup));
}

void TerminalConsole::StopPictures() {
  graphics_ = nullptr;
}

bool TerminalConsole::PictureUp() const {
  return pictures_ != nullptr && pictures_->Up();
}

bool TerminalConsole::PictureWanted() const {
  return graphics_ != nullptr && graphics_->IsOpen();
}

// --- Keyboard ---

std::optional<KeyEvent> TerminalConsole::TakeEvent() {
  ServiceSignals();
  if (gone_) EndProgram(kExitBreak);
  if (tooSmall_) decoder_.DiscardKeys();  // typed at the notice: never meant for the program
  if (TakeSignal(TerminalSignal::kBreak)) return KeyEvent::Break();
  if (decoder_.HasKey()) return decoder_.PopKey();
  return std::nullopt;
}

KeyEvent TerminalConsole::NextEvent() {
  ProvokeTestCrash(crash_);
  for (;;) {
    if (const std::optional<KeyEvent> event = TakeEvent()) return *event;
    WaitForInput();
    DropReplies();
  }
}

// The terminal is looked at once even when the limit is 0, so keys typed
// meanwhile are seen; signals and resizes are served as at any wait.
std::optional<KeyEvent> TerminalConsole::NextEventWithin(uint32_t limitMs) {
  const uint64_t deadline = MonotonicMs() + limitMs;
  for (bool looked = false;; looked = true) {
    if (const std::optional<KeyEvent> event = TakeEvent()) return event;
    const uint64_t now = MonotonicMs();
    if (looked && now >= deadline) return std::nullopt;
    WaitForInput(now < deadline ? static_cast<int64_t>(deadline - now) : 0);
    DropReplies();
  }
}

uint64_t TerminalConsole::NowMs() {
  return MonotonicMs();
}

bool TerminalConsole::BreakPending() {
  return SignalRaised(TerminalSignal::kBreak);
}

void TerminalConsole::DiscardPending() {
  decoder_.DiscardKeys();
}

// A paste arrives faster than it is read: what the tty already holds counts as
// waiting too, so a paste of any length costs one frame.
bool TerminalConsole::KeyWaiting() {
  if (gone_ || tooSmall_) return false;
  if (!decoder_.HasKey()) {
    WaitForInput(0);
    DropReplies();
  }
  return decoder_.HasKey();
}

// --- ConsoleView ---

void TerminalConsole::Present(const Screen& screen) {
  shown_ = screen;
  hasFrame_ = true;
  ServiceSignals();  // a resize since the last frame redraws this one in full
  if (gone_ || tooSmall_) return;
  if (PictureWanted()) {
    if (!pictures_->Up()) {
      Repaint();
    } else if (pictures_->ShownRevision() != graphics_->Revision()) {
      // A new picture over the one up: the frames of a walk, one after another.
      Emit(pictures_->Show(*graphics_, PictureWindow(), true));
      renderer_.Invalidate();
    }
    return;
  }
  if (PictureUp()) {
    Repaint();  // the picture goes, the text screen comes back cell by cell
    return;
  }
  Emit(renderer_.Update(screen));
}

// On the bottom row at once, as a picture that could not be saved says so;
// the cells are left as they are, so the line stays until the screen covers it.
void TerminalConsole::Notice(const FileNotice& notice) {
  ServiceSignals();
  if (gone_ || tooSmall_) return;
  Emit(SaveFailureNotice(notice, words_, PictureWindow()));
  renderer_.ForgetPen();
}

// The cells as the picture counts them (80 x 25 when the tty says none) and the tty's pixels.
WindowSize TerminalConsole::PictureWindow() const {
  const TerminalSize cells = ReadTerminalSize(outFd_);
  const WindowSize window = ReadWindowSize(outFd_);
  return {cells.columns, cells.rows, window.xPixels, window.yPixels};
}

// Everything again: the picture while one is wanted, else the whole text frame
// after a cleared terminal (and the picture taken away, if one was up).
void TerminalConsole::Repaint() {
  if (PictureWanted()) {
    Emit(pictures_->Show(*graphics_, PictureWindow()));
    renderer_.Invalidate();
    return;
  }
  const std::string erase = PictureUp() ? pictures_->Erase() : std::string(kClearAll);
  renderer_.Invalidate();
  Emit(hasFrame_ ? erase + renderer_.Update(shown_) : erase);
}

// --- signals ---

void TerminalConsole::ServiceSignals() {
  if (TakeSignal(TerminalSignal::kHangup)) gone_ = true;
  if (gone_) return;
  if (TakeSignal(TerminalSignal::kSuspend)) Suspend();
  const bool resumed = TakeSignal(TerminalSignal::kResume);
  if (resumed) StartRawMode();  // after a stop we did not see (SIGSTOP), the shell's modes are back
  const bool resized = TakeSignal(TerminalSignal::kResize);
  if (resumed || resized) Refit(true);
}

void TerminalConsole::Suspend() {
  if (PictureUp()) Emit(pictures_->Erase());  // not left over the shell
  RestoreTerminal();
  StopForSuspend();
  TakeSignal(TerminalSignal::kResume);
  StartRawMode();
  Refit(true);
}

// Too small: ask once for the full size (unless the terminal is one not to
// ask), then show only the notice. Big enough:
// the whole frame again, since the terminal may have moved or lost its cells.
void TerminalConsole::Refit(bool redraw) {
  const TerminalSize size = ReadTerminalSize(outFd_);
  if (size.columns < kScreenColumns || size.rows < kScreenRows) {
    std::string bytes;
    if (PictureUp()) bytes = pictures_->Erase();  // a kitty image outlives a clear
    if (mayAskForSize_ && !askedForSize_) bytes += kAskForFullSize;
    askedForSize_ = true;
    tooSmall_ = true;
    decoder_.DiscardKeys();
    Emit(bytes + SizeNotice(words_.sizeNotice, size.columns, size.rows));
    return;
  }
  const bool wasSmall = tooSmall_;
  tooSmall_ = false;
  if (!redraw && !wasSmall) return;
  Repaint();  // a picture is drawn again at the new size
}

// --- terminal input ---

// One wait for input or a signal, at most `limitMs` (-1: as long as nothing
// is pending in the decoder). Replies stay in the decoder for the caller.
void TerminalConsole::WaitForInput(int64_t limitMs) {
  const int64_t pending = decoder_.PendingTimeoutMs(MonotonicMs());
  const int64_t wait =
      pending < 0 || limitMs < 0 ? std::max(pending, limitMs) : std::min(pending, limitMs);
  const int timeout = wait < 0 ? -1 : static_cast<int>(std::min(wait, kLongestPollMs));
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
}

// Never more bytes than the key queue has room for keys, so nothing typed is
// lost. End of file, EIO or any other failure: the terminal is gone. Never
// retried, so a dead terminal cannot make the wait spin.
void TerminalConsole::ReadInput(uint64_t nowMs) {
  char bytes[kReadChunk];
  const auto room = static_cast<std::size_t>(KeyDecoder::kKeyCapacity - decoder_.KeyCount());
  if (room == 0) return;
  const ssize_t count = read(inFd_, bytes, std::min(sizeof bytes, room));
  if (count > 0) {
    decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(count)), nowMs);
  } else if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    gone_ = true;
  }
}

// Past the start-up questions a reply is only ever a late answer; it is dropped.
void TerminalConsole::DropReplies() {
  while (decoder_.HasReply()) decoder_.PopReply();
}

// --- terminal output ---

void TerminalConsole::Emit(const std::string& bytes) {
  if (gone_ || bytes.empty()) return;
  const std::string_view out =
      charset_ != nullptr ? charset_->Convert(bytes) : std::string_view(bytes);
  // A frame given up for a break leaves the break flag raised: the next
  // statement or key wait ends the program.
  if (WriteFrame(outFd_, out) == FrameWrite::kFailed) gone_ = true;
}
