/*
 * Turns ordinary signals into flags in a shared array plus a byte in a self-pipe, so the real work
 * happens outside the handlers. A waiter polls the read end, drains it, then takes the flags it
 * acts on. Crashes and std::terminate go another way: they restore the terminal at once and pass
 * control to whoever handled them before. InstallTerminalSignals has to run first, since until
 * then the pipe is -1 and no handler is in place.
 */
#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <iterator>

#include "platform/terminal/terminal_mode.h"

namespace {

struct FlagSignal {
  int number;
  TerminalSignal flag;
  bool keepIgnored;  // left ignored when the parent ignored it
};

constexpr FlagSignal kFlagSignals[] = {
    {SIGQUIT, TerminalSignal::kBreak, false},   {SIGINT, TerminalSignal::kBreak, false},
    {SIGTERM, TerminalSignal::kBreak, false},   {SIGHUP, TerminalSignal::kHangup, true},
    {SIGWINCH, TerminalSignal::kResize, false}, {SIGTSTP, TerminalSignal::kSuspend, true},
    {SIGCONT, TerminalSignal::kResume, false},
};

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Has to match the number of TerminalSignal values, because the enum value is the index into
// raised: kBreak is 0, kResume is 4.
constexpr int kFlagCount = 5;
volatile sig_atomic_t raised[kFlagCount] = {};
int wakePipe[2] = {-1, -1};

struct sigaction previousCrash[std::size(kCrashSignals)];
volatile sig_atomic_t crashing = 0;
std::terminate_handler previousTerminate = nullptr;

// Room for the crash handler when the stack itself overflowed.
alignas(16) char alternateStack[64 * 1024];

void OnFlagSignal(int number) {
  // The handler can interrupt code between a failed call and its look at errno, and write may
  // change errno.
  const int savedErrno = errno;
  for (const FlagSignal& entry : kFlagSignals) {
    // The flag goes up before the byte is written, so whoever the byte wakes finds the flag
    // already set.
    if (entry.number == number) raised[static_cast<int>(entry.flag)] = 1;
  }
  const char byte = 0;
  [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);  // a full pipe wakes anyway
  errno = savedErrno;
}

// Restores the terminal, then hands the signal on to whoever had it before
// (the default action, or a sanitizer's reporter) by raising it again.
void OnCrashSignal(int number) {
  // A second crash inside RestoreTerminal skips the restore and goes straight on to the earlier
  // handler.
  if (!crashing) {
    crashing = 1;
    RestoreTerminal();
  }
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    if (kCrashSignals[i] != number) continue;
    struct sigaction next = previousCrash[i];
    if (next.sa_handler == SIG_IGN) next.sa_handler = SIG_DFL;  // a fault must not loop
    sigaction(number, &next, nullptr);
  }
  // The signal is blocked while its own handler runs, so this one is delivered on return, to the
  // action just put back.
  raise(number);
}

void OnTerminate() {
  RestoreTerminal();
  if (previousTerminate != nullptr) previousTerminate();
  // Reached when there is no earlier handler or it returns. SIGABRT then passes through
  // OnCrashSignal, which calls RestoreTerminal a second time.
  std::abort();
}

void InstallFlagHandler(const FlagSignal& entry) {
  struct sigaction current{};
  sigaction(entry.number, nullptr, &current);
  if (entry.keepIgnored && current.sa_handler == SIG_IGN) return;
  struct sigaction action{};
  action.sa_handler = OnFlagSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(entry.number, &action, nullptr);
}

void InstallCrashHandlers() {
  stack_t current{};
  // An alternate stack that is already set up, such as a sanitizer's, is kept.
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
  }
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    struct sigaction action{};
    action.sa_handler = OnCrashSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    sigaction(kCrashSignals[i], &action, &previousCrash[i]);
  }
}

void SetBlocked(int how) {
  sigset_t set;
  sigemptyset(&set);
  for (int number : {SIGQUIT, SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP}) sigaddset(&set, number);
  sigprocmask(how, &set, nullptr);
}

}  // namespace

void InstallTerminalSignals() {
  // Non-blocking on both ends: a handler must not hang on a full pipe, and DrainSignalWake stops
  // when read finds it empty. A repeated call keeps the existing pipe.
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  signal(SIGPIPE, SIG_IGN);
  for (const FlagSignal& entry : kFlagSignals) InstallFlagHandler(entry);
  InstallCrashHandlers();
  previousTerminate = std::set_terminate(OnTerminate);
}

int SignalWakeFd() { return wakePipe[0]; }

void DrainSignalWake() {
  char bytes[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool SignalRaised(TerminalSignal which) { return raised[static_cast<int>(which)] != 0; }

bool TakeSignal(TerminalSignal which) {
  const int index = static_cast<int>(which);
  if (raised[index] == 0) return false;
  raised[index] = 0;
  return true;
}

void StopForSuspend() {
  // With OnFlagSignal still installed, the kill below would only raise kSuspend again and nothing
  // would stop.
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  kill(0, SIGTSTP);  // the whole job stops, as it would for Ctrl+Z; returns once continued
  for (const FlagSignal& entry : kFlagSignals) {
    if (entry.number == SIGTSTP) InstallFlagHandler(entry);
  }
}

FrameSignalsBlocked::FrameSignalsBlocked() { SetBlocked(SIG_BLOCK); }
// Unblocks outright instead of restoring an earlier mask, so an inner guard would end the hold of
// an outer one.
FrameSignalsBlocked::~FrameSignalsBlocked() { SetBlocked(SIG_UNBLOCK); }
