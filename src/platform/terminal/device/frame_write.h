#pragma once
// One frame to the terminal. A frame goes out whole: the signals that would act
// on the terminal are held off while it is written, so no other bytes land
// inside one of its escape sequences. When the terminal stops reading (a reader
// that stopped, flow control), the write waits in poll() on the terminal and
// the signal pipe with the break and hang-up signals let through, and gives the
// frame up when one of them comes: the program is to end now, not once the
// output drains. From then on the output counts as stuck (OutputStuck): later
// frames, the "^C" of the break among them, and the restore go out only as far
// as they fit, and the restore's first bytes close whatever sequence was cut.

#include <string_view>

enum class FrameWrite {
  kWritten,
  kGivenUp,  // a break or hang-up came while the terminal took nothing
  kFailed,   // the terminal is gone
};

FrameWrite WriteFrame(int fd, std::string_view bytes);
