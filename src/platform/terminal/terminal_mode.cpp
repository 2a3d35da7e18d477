#include "platform/terminal/terminal_mode.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/terminal/tty_io.h"

namespace {

// Everything the restore needs, fixed at start-up so a signal handler can use it.
termios savedModes;
int inputFd = -1;
int outputFd = -1;
int savedInputFlags = 0;
int savedOutputFlags = 0;
volatile sig_atomic_t modesSaved = 0;

// ESC \ first: inside an image or other string sequence only the string
// terminator gets the terminal's parser back to ground.
constexpr char kRestoreBytes[] = "\x1b\\\x1b[0m\x1b[?25h\x1b[?7h";

// Modes switched off at start in case a crashed program left them on, then autowrap off
// so that writing the bottom-right cell never scrolls.
constexpr char kStartBytes[] =
    "\x1b[?1049l"                                            // alternate screen
    "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1015l"  // mouse reports
    "\x1b[?2004l"                                            // bracketed paste
    "\x1b[?1004l"                                            // focus reports
    "\x1b[?7l";                                              // autowrap

void SetTermios(const termios& modes, int action) {
  while (tcsetattr(inputFd, action, &modes) != 0 && errno == EINTR) {
  }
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

void EnterRawMode() {
  if (!modesSaved) return;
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
  WriteAll(outputFd, kStartBytes, sizeof kStartBytes - 1);
}

void RestoreTerminal() {
  if (!modesSaved) return;
  const int savedErrno = errno;
  // Blocking again first, so the bytes below cannot meet EAGAIN; a non-blocking
  // descriptor left behind breaks the shell's next reader.
  fcntl(inputFd, F_SETFL, savedInputFlags & ~O_NONBLOCK);
  fcntl(outputFd, F_SETFL, savedOutputFlags & ~O_NONBLOCK);
  WriteAll(outputFd, kRestoreBytes, sizeof kRestoreBytes - 1);
  SetTermios(savedModes, TCSAFLUSH);
  errno = savedErrno;
}
