#pragma once
// Files the program reads or writes for its user: a graph file, a saved
// picture. Whatever stands in their place cannot hold the program up or lead
// it elsewhere: the open never blocks (a FIFO without a reader does not wait),
// never follows a symbolic link in the last component, and only a regular file
// is read or written.

#include <cstddef>
#include <string>
#include <string_view>

// Why a file could not be used: an errno value, or one of these for something
// other than a regular file in its place.
inline constexpr int kFileIsFifo = -1;
inline constexpr int kFileIsSocket = -2;
inline constexpr int kFileIsDevice = -3;
inline constexpr int kFileIsDirectory = -4;
inline constexpr int kFileTooLarge = -5;

struct stat;
// 0 for a regular file, else what stands there instead: ELOOP for a symbolic
// link (as an open that does not follow it says), or one of the codes above.
int NotRegular(const struct stat& info);

// Writes `bytes` as the whole file at `path`, 0644 less the umask; 0 when
// written, else the reason. A regular file already there is replaced whole,
// or left as it was when the write fails. The file and then its folder are
// synced to the disk before 0 is returned, so that a power cut leaves either
// the old file or the new one whole.
int WriteWholeFile(const std::string& path, std::string_view bytes);

// The same for a file that must be new: EEXIST, and nothing changed, when
// anything at all stands at `path` already.
int WriteNewFile(const std::string& path, std::string_view bytes);

// Reads the regular file at `path` whole into `out`; 0 when read, else the
// reason (kFileTooLarge past `limit` bytes).
int ReadWholeFile(const std::string& path, std::size_t limit, std::string& out);

// Reads an open descriptor (standard input, which may be a pipe) to its end.
// A signal that interrupts the wait (under the terminal, a break or a hang-up)
// ends it with EINTR.
int ReadWholeStream(int fd, std::size_t limit, std::string& out);

// The reason in plain English, lower case, for messages on standard error.
std::string FileErrorText(int error);
