#include "platform/terminal/device/terminal_mode.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal/device/tty_io.h"

namespace {

// Everything the restore needs, fixed at start-up so a signal handler can use it.
termios savedModes;
int inputFd = -1;
int outputFd = -1;
int savedInputFlags = 0;
int savedOutputFlags = 0;
volatile sig_atomic_t modesSaved = 0;
volatile sig_atomic_t outputStuck = 0;

// How long the restore waits for a terminal that is slow to take its bytes.
constexpr int kRestoreWaitMs = 200;

// The restore may follow a frame given up in the middle of a sequence. CAN
// first: it cancels a control sequence and is ignored on the ground. Then ESC \:
// inside an image or other string sequence only the string terminator gets the
// parser back to ground (tmux keeps a CAN there as data).
constexpr char kRestoreBytes[] = "\x18\x1b\\\x1b[0m\x1b[?25h\x1b[?7h";

// Modes switched off at start in case a crashed program left them on, then autowrap off
// so that writing the bottom-right cell never scrolls.
constexpr char kStartBytes[] =
    "\x1b[?1049l"                                              // alternate screen
    "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1015l"  // mouse reports
    "\x1b[?2004l"                                              // bracketed paste
    "\x1b[?1004l"                                              // focus reports
    "\x1b[?7l";                                                // autowrap

// TCSAFLUSH waits for the output to drain (a serial line, a slow terminal);
// a break or hang-up interrupts that wait, and then the modes change at once.
void SetTermios(const termios& modes, int action) {
  if (tcsetattr(inputFd, action, &modes) == 0 || errno != EINTR) return;
  while (tcsetattr(inputFd, TCSANOW, &modes) != 0 && errno == EINTR) {
  }
  if (action == TCSAFLUSH) tcflush(inputFd, TCIFLUSH);
}

}  // namespace

bool SaveTerminalModes(int inFd, int outFd) {
  if (tcgetattr(inFd, &savedModes) != 0) return false;
  inputFd = inFd;
  outputFd = outFd;
  savedInputFlags = fcntl(inFd, F_GETFL);
  savedOutputFlags = fcntl(outFd, F_GETFL);
  modesSaved = 1;
  return true;
}

bool EnterRawMode() {
  if (!modesSaved) return false;
  termios raw = savedModes;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl+\ raises SIGQUIT, our Ctrl+Break, even while the program is busy
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  long disabled = fpathconf(inputFd, _PC_VDISABLE);
  if (disabled < 0) disabled = _POSIX_VDISABLE;
  raw.c_cc[VINTR] = static_cast<cc_t>(disabled);  // Ctrl+C is the key 3
  raw.c_cc[VSUSP] = static_cast<cc_t>(disabled);  // Ctrl+Z is the key 26
  raw.c_cc[VQUIT] = 0x1C;                         // Ctrl+\ .
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  SetTermios(raw, TCSANOW);
  fcntl(inputFd, F_SETFL, savedInputFlags | O_NONBLOCK);
  // Output too (often the same open file as input): a frame waits in poll(),
  // where a break can reach it, never in write().
  fcntl(outputFd, F_SETFL, savedOutputFlags | O_NONBLOCK);
  return true;
}

std::string_view RawModeStartBytes() {
  return {kStartBytes, sizeof kStartBytes - 1};
}

// The bytes go out non-blocking, so a terminal that stopped reading holds the
// restore up for kRestoreWaitMs at most; after that, or when a frame already
// found the output stuck, termios changes at once. A non-blocking descriptor
// left behind breaks the shell's next reader, so both end up blocking.
void RestoreTerminal() {
  if (!modesSaved) return;
  const int savedErrno = errno;
  fcntl(outputFd, F_SETFL, savedOutputFlags | O_NONBLOCK);
  const int waitMs = outputStuck ? 0 : kRestoreWaitMs;
  if (WriteWithin(outputFd, kRestoreBytes, sizeof kRestoreBytes - 1, waitMs) != WriteEnd::kAll) {
    outputStuck = 1;
  }
  if (outputStuck) {
    SetTermios(savedModes, TCSANOW);  // TCSAFLUSH and TCSADRAIN wait for the output to drain
    tcflush(inputFd, TCIFLUSH);
  } else {
    SetTermios(savedModes, TCSAFLUSH);
  }
  fcntl(inputFd, F_SETFL, savedInputFlags & ~O_NONBLOCK);
  fcntl(outputFd, F_SETFL, savedOutputFlags & ~O_NONBLOCK);
  errno = savedErrno;
}

std::string_view RestoreBytes() {
  return {kRestoreBytes, sizeof kRestoreBytes - 1};
}

void SetOutputStuck(bool stuck) {
  outputStuck = stuck ? 1 : 0;
}

bool OutputStuck() {
  return outputStuck != 0;
}
