#pragma once
// Low-level terminal input and output shared by the session, its signal
// handlers and its restore routine. WriteAll is async-signal-safe.

#include <cstddef>
#include <cstdint>

enum class WriteStep { kAll, kFull, kFailed };

// Writes what the descriptor takes now, moving `data` and `size` past it: kAll
// when every byte went, kFull when a non-blocking descriptor has no room left,
// kFailed when it is gone. The one write loop under all the others.
WriteStep WriteWhatFits(int fd, const char*& data, std::size_t& size);

// Writes every byte, finishing partial writes and waiting out EAGAIN on a
// non-blocking descriptor, for as long as it takes. False when the descriptor
// fails (terminal gone). For tools; the program itself writes through
// WriteFrame and WriteWithin, whose waits a break ends.
bool WriteAll(int fd, const char* data, std::size_t size);

enum class WriteEnd { kAll, kTimedOut, kFailed };

// Writes to a non-blocking descriptor, waiting at most `waitMs` in all for the
// terminal to take the bytes (0: only what fits now); the rest is dropped. For a
// terminal that may have stopped reading. Async-signal-safe.
WriteEnd WriteWithin(int fd, const char* data, std::size_t size, int waitMs);

// Milliseconds of a monotonic clock.
uint64_t MonotonicMs();

struct TerminalSize {
  int columns;
  int rows;
};

// The terminal's size in cells. A terminal that does not report one (an error,
// or 0 x 0 as a fresh pty says) is taken to be 80 x 25.
TerminalSize ReadTerminalSize(int fd);

struct WindowSize {
  int columns;
  int rows;
  int xPixels = 0;  // 0 when the tty does not know
  int yPixels = 0;
};

// The tty's own figures, pixels included; zeros for what it does not know.
WindowSize ReadWindowSize(int fd);
