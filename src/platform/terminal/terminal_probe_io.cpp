#include "platform/terminal/terminal_probe_io.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/terminal/device/terminal_signals.h"
#include "platform/terminal/device/tty_io.h"
#include "platform/terminal/output/render_sgr.h"

namespace {

constexpr uint64_t kTmuxLimitMs = 1000;
constexpr std::size_t kMostTmuxOutput = 4096;

// Ctrl+Break, a hang-up or a stop request ends the asking at once; the key
// wait then acts on the flag as at any other time. A resize only wakes the poll.
bool SignalEndsTheQuestions() {
  return SignalRaised(TerminalSignal::kBreak) || SignalRaised(TerminalSignal::kHangup) ||
         SignalRaised(TerminalSignal::kSuspend);
}

// Milliseconds until `deadline`, as poll's timeout; 0 once it has passed.
int RemainingMs(uint64_t deadline) {
  const uint64_t now = MonotonicMs();
  return now >= deadline ? 0 : static_cast<int>(deadline - now);
}

// Waits for `pid` until `deadline` or a signal that ends the questions, then
// kills it; it is reaped either way (a killed child goes at once).
void Reap(pid_t pid, uint64_t deadline) {
  int status = 0;
  while (MonotonicMs() < deadline && !SignalEndsTheQuestions()) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) return;
    const timespec pause{0, 2'000'000};  // 2 ms
    nanosleep(&pause, nullptr);
  }
  kill(pid, SIGKILL);
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

// Keys typed during the questions stay queued; the wait stops when the queue is full.
TerminalAbilities TerminalConsole::AskTerminal(const std::string& query, uint32_t limitMs) {
  TerminalAbilities abilities;
  Emit(query);
  const uint64_t deadline = MonotonicMs() + limitMs;
  while (!gone_ && !abilities.answered && !SignalEndsTheQuestions()) {
    const int timeout = RemainingMs(deadline);
    if (decoder_.KeyCount() == KeyDecoder::kKeyCapacity || timeout == 0) break;
    WaitForInput(timeout);
    while (decoder_.HasReply()) ApplyReply(abilities, decoder_.PopReply());
  }
  // Terminals print the questions they do not know; the first frame covers only 80 x 25.
  Emit(kClearAll);
  return abilities;
}

ProbeResult ProbeTerminal(TerminalConsole& terminal, int inFd, int outFd) {
  const char* term = std::getenv("TERM");
  const char* tmux = std::getenv("TMUX");
  const char* sty = std::getenv("STY");
  ProbeResult result;
  result.probed = isatty(inFd) == 1 && tcgetpgrp(inFd) == getpgrp();
  if (result.probed) {
    const Multiplexer known = DetectMultiplexer(tmux, sty, term, "");
    result.abilities = terminal.AskTerminal(ProbeQuery(term, known), kProbeLimitMs);
  }
  const TerminalAbilities& abilities = result.abilities;
  result.multiplexer = DetectMultiplexer(tmux, sty, term, abilities.version);

  // tmux is asked only when its answer could change the choice.
  const char* graphics = std::getenv("GRAPHROUTE_GRAPHICS");
  result.picture = ChoosePictureMode(abilities, graphics, result.multiplexer, false);
  if (result.picture != ChoosePictureMode(abilities, graphics, result.multiplexer, true) &&
      TermFeaturesListSixel(TmuxClientTermFeatures()))
    result.picture = ChoosePictureMode(abilities, graphics, result.multiplexer, true);

  result.colours = ChooseColourMode(abilities, std::getenv("GRAPHROUTE_COLOURS"), term,
                                    std::getenv("COLORTERM"), result.multiplexer);
  const WindowSize size = ReadWindowSize(outFd);
  result.cell = CellSizeFor(abilities, size.columns, size.rows, size.xPixels, size.yPixels);
  return result;
}

// A fixed argument list and no shell; stdin and stderr are /dev/null, every
// signal default and unblocked in the child.
std::string TmuxClientTermFeatures() {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  char tmux[] = "tmux";
  char display[] = "display";
  char print[] = "-p";
  char format[] = "#{client_termfeatures}";
  char* argv[] = {tmux, display, print, format, nullptr};
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, tmux, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(out[1]);
  if (failed != 0) {
    close(out[0]);
    return "";
  }

  std::string output;
  bool ended = false;  // end of file: tmux has written everything
  const uint64_t deadline = MonotonicMs() + kTmuxLimitMs;
  while (!ended && !SignalEndsTheQuestions()) {
    const int timeout = RemainingMs(deadline);
    if (timeout == 0) break;
    // The signal pipe too: a break that comes just before the poll still wakes it.
    pollfd ready[2] = {{out[0], POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    if (poll(ready, ready[1].fd >= 0 ? 2 : 1, timeout) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // The flags, not the pipe's bytes, say what came; the key wait looks at them before it polls.
    if (ready[1].revents != 0) DrainSignalWake();
    if (ready[0].revents == 0) continue;
    char bytes[256];
    const ssize_t count = read(out[0], bytes, sizeof bytes);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      ended = true;
    } else if (output.size() < kMostTmuxOutput) {
      output.append(bytes, static_cast<std::size_t>(count));
    }
  }
  close(out[0]);
  Reap(pid, ended ? deadline : 0);
  return ended ? output : "";
}
