#pragma once
// Signals while the program runs on a terminal. Handlers only raise a flag and
// write one byte to a self-pipe, so the key wait (which polls the pipe's read
// end beside the terminal) wakes up; the session acts on the flags itself. The
// break and hang-up signals also cut short any call they interrupt (no
// SA_RESTART): every wait of the program either polls the pipe or gives up on
// EINTR, so it ends within its own bound at most.
// Crash signals and std::terminate restore the terminal and then die as they
// would have; so does every other signal whose default action ends the process
// (SIGUSR1, SIGALRM, SIGPIPE, the real-time signals ...), so the shell still
// sees which signal ended it.

#include <signal.h>

enum class TerminalSignal : int {
  kBreak,    // SIGQUIT (Ctrl+\), SIGINT, SIGTERM: the console's Ctrl+Break
  kHangup,   // SIGHUP
  kResize,   // SIGWINCH
  kSuspend,  // SIGTSTP from outside
  kResume,   // SIGCONT
};

// Creates the pipe and installs every handler. A SIGHUP or SIGTSTP that the
// parent left ignored stays ignored (nohup, shells without job control), and so
// does any of the other ending signals; one that already has a handler (a
// profiler's SIGPROF) keeps it.
void InstallTerminalSignals();

// The pipe's read end for poll(), -1 before InstallTerminalSignals.
int SignalWakeFd();
// Empties the pipe after poll() reported it readable.
void DrainSignalWake();

bool SignalRaised(TerminalSignal which);
// True once per raising: reads and clears the flag.
bool TakeSignal(TerminalSignal which);

// Stops the process group as an outside SIGTSTP would; returns once it is
// continued. The caller restores the terminal first and re-enters raw mode after.
void StopForSuspend();

// Holds off the signals that would act in the middle of a frame. A write that
// has to wait for the terminal waits under waitMask(), which lets the break and
// hang-up signals through: a terminal that stopped reading must not make them
// wait for it.
class FrameSignalsBlocked {
 public:
  FrameSignalsBlocked();
  ~FrameSignalsBlocked();
  FrameSignalsBlocked(const FrameSignalsBlocked&) = delete;
  FrameSignalsBlocked& operator=(const FrameSignalsBlocked&) = delete;

  const sigset_t& waitMask() const { return waitMask_; }

 private:
  sigset_t previous_;
  sigset_t waitMask_;
};
