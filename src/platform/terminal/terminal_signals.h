#pragma once
// Signals while the program runs on a terminal. Handlers only raise a flag and
// write one byte to a self-pipe, so the key wait (which polls the pipe's read
// end beside the terminal) wakes up; the session acts on the flags itself.
// Crash signals and std::terminate restore the terminal and then die as they
// would have.

enum class TerminalSignal : int {
  kBreak,    // SIGQUIT (Ctrl+\), SIGINT, SIGTERM: the console's Ctrl+Break
  kHangup,   // SIGHUP
  kResize,   // SIGWINCH
  kSuspend,  // SIGTSTP from outside
  kResume,   // SIGCONT
};

// Creates the pipe and installs every handler. A SIGHUP or SIGTSTP that the
// parent left ignored stays ignored (nohup, shells without job control).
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

// Holds off the signals that would act in the middle of a frame.
class FrameSignalsBlocked {
 public:
  FrameSignalsBlocked();
  ~FrameSignalsBlocked();
  FrameSignalsBlocked(const FrameSignalsBlocked&) = delete;
  FrameSignalsBlocked& operator=(const FrameSignalsBlocked&) = delete;
};
