#include "platform/terminal/device/frame_write.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal/device/terminal_mode.h"
#include "platform/terminal/device/terminal_signals.h"
#include "platform/terminal/device/tty_io.h"

namespace {

bool EndRequested() {
  return SignalRaised(TerminalSignal::kBreak) || SignalRaised(TerminalSignal::kHangup);
}

// Waits until the terminal takes more or a signal comes. The mask is swapped in
// atomically by ppoll, so a signal that came since the last look cannot be
// missed: it is still pending and interrupts the wait at once.
bool AwaitRoom(int fd, const FrameSignalsBlocked& blocked) {
  pollfd watched[2] = {{fd, POLLOUT, 0}, {SignalWakeFd(), POLLIN, 0}};
  const nfds_t count = watched[1].fd >= 0 ? 2 : 1;
  if (ppoll(watched, count, nullptr, &blocked.waitMask()) < 0) return errno == EINTR;
  // The flags, not the pipe's bytes, say what came; the key wait looks at them before it polls.
  if (count == 2 && watched[1].revents != 0) DrainSignalWake();
  return (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

}  // namespace

FrameWrite WriteFrame(int fd, std::string_view bytes) {
  if (OutputStuck()) {
    const WriteEnd end = WriteWithin(fd, bytes.data(), bytes.size(), 0);
    return end == WriteEnd::kFailed ? FrameWrite::kFailed : FrameWrite::kWritten;
  }
  FrameSignalsBlocked blocked;
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  for (;;) {
    const WriteStep step = WriteWhatFits(fd, data, size);
    if (step == WriteStep::kAll) break;
    if (step == WriteStep::kFailed) return FrameWrite::kFailed;
    SetOutputStuck(true);  // a restore from a signal handler meanwhile must not wait either
    if (EndRequested()) return FrameWrite::kGivenUp;
    if (!AwaitRoom(fd, blocked)) return FrameWrite::kFailed;
  }
  SetOutputStuck(false);
  return FrameWrite::kWritten;
}
