/*
 * Writes to descriptors that may be non-blocking, and reads the clock and the window size.
 * WriteAll and WriteWithin share one loop: WriteWhatFits pushes until the descriptor is full, poll
 * waits for room, and writing resumes at the advanced pointer. The first waits without limit, the
 * second until a MonotonicMs deadline.
 */
#include "platform/terminal/device/tty_io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/console/screen.h"

WriteStep WriteWhatFits(int fd, const char*& data, std::size_t& size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written > 0) {
      data += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return WriteStep::kFull;
    // A return of 0 with bytes still to send ends here too, so the loop cannot spin without
    // progress.
    return WriteStep::kFailed;
  }
  return WriteStep::kAll;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  for (;;) {
    const WriteStep step = WriteWhatFits(fd, data, size);
    if (step != WriteStep::kFull) return step == WriteStep::kAll;
    pollfd ready{fd, POLLOUT, 0};
    if (poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
    // After EINTR revents still holds its initial 0, so the loop goes round and tries the write
    // again.
    if ((ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
  }
}

WriteEnd WriteWithin(int fd, const char* data, std::size_t size, int waitMs) {
  // One deadline covers the whole call, so partial writes and interrupted polls do not restart the
  // wait; with waitMs 0 the first kFull already times out.
  const uint64_t deadline = MonotonicMs() + static_cast<uint64_t>(waitMs);
  for (;;) {
    const WriteStep step = WriteWhatFits(fd, data, size);
    if (step == WriteStep::kAll) return WriteEnd::kAll;
    if (step == WriteStep::kFailed) return WriteEnd::kFailed;
    const uint64_t now = MonotonicMs();
    if (now >= deadline) return WriteEnd::kTimedOut;
    pollfd ready{fd, POLLOUT, 0};
    const int remaining = static_cast<int>(deadline - now);
    if (poll(&ready, 1, remaining) < 0 && errno != EINTR) return WriteEnd::kFailed;
    if ((ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return WriteEnd::kFailed;
  }
}

uint64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec / 1000000);
}

TerminalSize ReadTerminalSize(int fd) {
  winsize size{};
  // A single zero dimension discards both, so 0 x 24 becomes the default size rather than a mix.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return {kScreenColumns, kScreenRows};
  return {size.ws_col, size.ws_row};
}

WindowSize ReadWindowSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {0, 0, 0, 0};
  return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}
