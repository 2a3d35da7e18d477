#include "platform/terminal/device/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <iterator>

#include "platform/process/default_signal_end.h"
#include "platform/terminal/device/terminal_mode.h"

namespace {

struct FlagSignal {
  int number;
  TerminalSignal flag;
  bool keepIgnored;  // left ignored when the parent ignored it
  // The break and hang-up signals interrupt whatever call the program waits in
  // (it returns EINTR and the caller looks at the flags), so no wait outlasts
  // them; the others restart it, so a resize never cuts a read short.
  bool restart;
};

constexpr FlagSignal kFlagSignals[] = {
    {SIGQUIT, TerminalSignal::kBreak, false, false},
    {SIGINT, TerminalSignal::kBreak, false, false},
    {SIGTERM, TerminalSignal::kBreak, false, false},
    {SIGHUP, TerminalSignal::kHangup, true, false},
    {SIGWINCH, TerminalSignal::kResize, false, true},
    {SIGTSTP, TerminalSignal::kSuspend, true, true},
    {SIGCONT, TerminalSignal::kResume, false, true},
};

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Every other signal whose default action ends the process (signal(7)); the
// real-time signals SIGRTMIN..SIGRTMAX join them at install time. SIGKILL and
// SIGSTOP cannot be caught; nothing can be put back after them. The program
// writes only to the terminal and its own pipe, so a SIGPIPE can only be sent.
constexpr int kEndingSignals[] = {
    SIGUSR1,   SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
    SIGXFSZ,   SIGPIPE, SIGIO,   SIGSYS,    SIGTRAP,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// The signals a frame holds off, and those of them a waiting frame lets through.
constexpr int kFrameSignals[] = {SIGQUIT, SIGINT, SIGTERM, SIGHUP, SIGWINCH, SIGTSTP};
constexpr int kFrameWaitSignals[] = {SIGQUIT, SIGINT, SIGTERM, SIGHUP};

constexpr int kFlagCount = 5;
volatile sig_atomic_t raised[kFlagCount] = {};
int wakePipe[2] = {-1, -1};

struct sigaction previousCrash[std::size(kCrashSignals)];
volatile sig_atomic_t dying = 0;  // the first fatal handler restores, a second one only dies
std::terminate_handler previousTerminate = nullptr;

// Room for the crash handler when the stack itself overflowed.
alignas(16) char alternateStack[64 * 1024];

void OnFlagSignal(int number) {
  const int savedErrno = errno;
  for (const FlagSignal& entry : kFlagSignals) {
    if (entry.number == number) raised[static_cast<int>(entry.flag)] = 1;
  }
  const char byte = 0;
  [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);  // a full pipe wakes anyway
  errno = savedErrno;
}

// Restores the terminal, then hands the signal on to whoever had it before
// (the default action, or a sanitizer's reporter) by raising it again.
void OnCrashSignal(int number) {
  if (!dying) {
    dying = 1;
    RestoreTerminal();
  }
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
    if (kCrashSignals[i] != number) continue;
    struct sigaction next = previousCrash[i];
    if (next.sa_handler == SIG_IGN) next.sa_handler = SIG_DFL;  // a fault must not loop
    sigaction(number, &next, nullptr);
  }
  raise(number);
}

// Restores the terminal, then lets the signal end the process by its default
// action.
void OnEndingSignal(int number) {
  if (!dying) {
    dying = 1;
    RestoreTerminal();
  }
  EndByDefaultAction(number);
}

void OnTerminate() {
  RestoreTerminal();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void InstallFlagHandler(const FlagSignal& entry) {
  struct sigaction current{};
  sigaction(entry.number, nullptr, &current);
  if (entry.keepIgnored && current.sa_handler == SIG_IGN) return;
  struct sigaction action{};
  action.sa_handler = OnFlagSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = entry.restart ? SA_RESTART : 0;
  sigaction(entry.number, &action, nullptr);
}

void InstallCrashHandlers() {
  stack_t current{};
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

// Only a signal still at its default action is taken over: one the parent left
// ignored stays ignored, one with a handler already (a profiler, a sanitizer) keeps it.
void InstallEndingHandler(int number) {
  struct sigaction current{};
  if (sigaction(number, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action{};
  action.sa_handler = OnEndingSignal;
  sigfillset(&action.sa_mask);  // no other handler may run in the middle of the restore
  action.sa_flags = SA_ONSTACK;
  sigaction(number, &action, nullptr);
}

void InstallEndingHandlers() {
  for (int number : kEndingSignals) InstallEndingHandler(number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) InstallEndingHandler(number);
}

}  // namespace

void InstallTerminalSignals() {
  if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    wakePipe[0] = wakePipe[1] = -1;
  }
  for (const FlagSignal& entry : kFlagSignals) InstallFlagHandler(entry);
  InstallCrashHandlers();
  InstallEndingHandlers();
  previousTerminate = std::set_terminate(OnTerminate);
}

int SignalWakeFd() {
  return wakePipe[0];
}

void DrainSignalWake() {
  char bytes[64];
  while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
  }
}

bool SignalRaised(TerminalSignal which) {
  return raised[static_cast<int>(which)] != 0;
}

bool TakeSignal(TerminalSignal which) {
  const int index = static_cast<int>(which);
  if (raised[index] == 0) return false;
  raised[index] = 0;
  return true;
}

void StopForSuspend() {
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

FrameSignalsBlocked::FrameSignalsBlocked() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : kFrameSignals) sigaddset(&set, number);
  sigprocmask(SIG_BLOCK, &set, &previous_);
  sigprocmask(SIG_SETMASK, nullptr, &waitMask_);
  for (int number : kFrameWaitSignals) sigdelset(&waitMask_, number);
}

FrameSignalsBlocked::~FrameSignalsBlocked() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}
