#include "platform/files/safe_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/console/outside_text.h"
#include "platform/files/temporary_list.h"
#include "platform/files/temporary_names.h"

namespace {

// What is at `path` (not followed), as one of the codes; 0 for a regular file
// or when it cannot be told.
int KindAt(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return 0;
  if (S_ISFIFO(info.st_mode)) return kFileIsFifo;
  if (S_ISSOCK(info.st_mode)) return kFileIsSocket;
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return kFileIsDevice;
  if (S_ISDIR(info.st_mode)) return kFileIsDirectory;
  return 0;
}

}  // namespace

int NotRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return 0;
  if (S_ISLNK(info.st_mode)) return ELOOP;
  if (S_ISFIFO(info.st_mode)) return kFileIsFifo;
  if (S_ISSOCK(info.st_mode)) return kFileIsSocket;
  if (S_ISDIR(info.st_mode)) return kFileIsDirectory;
  return kFileIsDevice;
}

namespace {

// The descriptor of a regular file, or -1 with `error` set.
int OpenRegular(const std::string& path, int flags, int& error) {
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    error = errno;
    // A FIFO without a reader or a socket refuses a non-blocking open for writing.
    if (error == ENXIO || error == EISDIR) {
      const int kind = KindAt(path);
      if (kind != 0) error = kind;
    }
    return -1;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    error = errno;
    close(fd);
    return -1;
  }
  if (const int kind = NotRegular(info); kind != 0) {
    error = kind;
    close(fd);
    return -1;
  }
  return fd;
}

int ReadAll(int fd, std::size_t limit, std::string& out) {
  out.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return 0;
    // EINTR too: under the terminal only a break or a hang-up interrupts (the
    // others restart the call), and the program is to end, not wait for more.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Standard input may come non-blocking from whoever started us: wait for it.
      pollfd ready{fd, POLLIN, 0};
      if (poll(&ready, 1, -1) < 0) return errno;
      continue;
    }
    if (got < 0) return errno;
    if (out.size() + static_cast<std::size_t>(got) > limit) return kFileTooLarge;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

// The folder a path names its file in: "" and "name" are in ".".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The folder's entries on the disk: a power cut after a rename then finds the
// new name, not the old one or none. A file system that cannot sync a folder
// (EINVAL) keeps its entries as it will.
int SyncFolder(const std::string& path) {
  const int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// What stands at `path` may be replaced by a file: nothing, or a regular file.
int ReplaceableAt(const std::string& path) {
  struct stat there;
  if (lstat(path.c_str(), &there) == 0) return NotRegular(there);
  return errno == ENOENT ? 0 : errno;
}

// A new file beside `path` under a name of its own, made with the break
// signals held off so that it is in the table of held temporaries from its
// first moment: `temporary` names it, `held` holds it. Its descriptor, with
// the writer's lock taken on it (see temporary_names.h), or -1 with `error`.
int MakeTemporary(const std::string& path, std::string& temporary,
                  std::optional<HeldTemporary>& held, int& error) {
  temporary = TemporaryTemplate(path);
  const TemporarySignalsBlocked blocked;
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);  // O_EXCL: never an existing file
  if (fd < 0) {
    error = errno;
    return -1;
  }
  held.emplace(temporary.c_str());
  flock(fd, LOCK_EX | LOCK_NB);  // a new file: nobody else can hold it yet
  return fd;
}

// `bytes` into the temporary `fd`, on the disk before anything is renamed;
// the descriptor closed, the lock kept on `lock`, a second descriptor of it,
// until the caller closes that. 0 when written, else the reason, with the
// temporary removed.
int WriteTemporary(int fd, const std::string& temporary, std::string_view bytes, int& lock) {
  lock = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  const mode_t mask = umask(0);
  umask(mask);
  int error = fchmod(fd, 0644 & ~mask) == 0 ? 0 : errno;
  for (std::size_t done = 0; error == 0 && done < bytes.size();) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      error = errno;  // EINTR included, as for reading
      continue;
    }
    done += static_cast<std::size_t>(put);
  }
  // The contents on the disk before the name: renamed first, a power cut
  // could leave the name over an empty file.
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}

// The temporary file under `path` when nothing stands there, else EEXIST: a
// hard link is refused as atomically as a rename without replacing.
int LinkInPlace(const std::string& temporary, const std::string& path) {
  if (link(temporary.c_str(), path.c_str()) == 0) {
    unlink(temporary.c_str());
    return 0;
  }
  if (errno != EMLINK) return errno;
  // A file system without hard links (the web page's in-memory one, where
  // this process is the only one writing): looked at, then renamed.
  struct stat there{};
  if (lstat(path.c_str(), &there) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

// The temporary file renamed to `path`, replacing what is there or, with
// `keepOld`, refused with EEXIST when anything is; then the folder synced.
int PutInPlace(const std::string& temporary, const std::string& path, bool keepOld) {
  int error = 0;
  if (!keepOld) {
    error = rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
  } else {
#ifdef RENAME_NOREPLACE
    error = renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0
                ? 0
                : errno;
    // A file system without the flag.
    if (error == EINVAL || error == ENOSYS) error = LinkInPlace(temporary, path);
#else
    error = LinkInPlace(temporary, path);  // a C library without renameat2 (the web page's)
#endif
  }
  if (error != 0) {
    unlink(temporary.c_str());
    return error;
  }
  return SyncFolder(path);
}

// Written beside the file under a name of its own, then renamed over it (or,
// with `keepOld`, linked in only where nothing stands), so a write that fails
// or is cut off by a break leaves the file as it was.
int WriteThroughTemporary(const std::string& path, std::string_view bytes, bool keepOld) {
  std::string temporary;
  std::optional<HeldTemporary> held;
  int error = 0;
  const int fd = MakeTemporary(path, temporary, held, error);
  if (fd < 0) return error;
  int lock = -1;
  error = WriteTemporary(fd, temporary, bytes, lock);
  if (error == 0) error = PutInPlace(temporary, path, keepOld);
  if (lock >= 0) close(lock);
  return error;
}

}  // namespace

int WriteWholeFile(const std::string& path, std::string_view bytes) {
  if (const int error = ReplaceableAt(path); error != 0) return error;
  return WriteThroughTemporary(path, bytes, false);
}

int WriteNewFile(const std::string& path, std::string_view bytes) {
  return WriteThroughTemporary(path, bytes, true);
}

int ReadWholeFile(const std::string& path, std::size_t limit, std::string& out) {
  int error = 0;
  const int fd = OpenRegular(path, O_RDONLY, error);
  if (fd < 0) return error;
  // A regular file never blocks; reading it as usual keeps one loop for both.
  error = ReadAll(fd, limit, out);
  close(fd);
  return error;
}

int ReadWholeStream(int fd, std::size_t limit, std::string& out) {
  return ReadAll(fd, limit, out);
}

std::string FileErrorText(int error) {
  switch (error) {
    case kFileIsFifo:
      return "a FIFO, not a regular file";
    case kFileIsSocket:
      return "a socket, not a regular file";
    case kFileIsDevice:
      return "a device, not a regular file";
    case kFileIsDirectory:
      return "a directory, not a regular file";
    case kFileTooLarge:
      return "file too large";
    case ELOOP:
      return "a symbolic link, which is not followed";
    default: {
      // The system's text, in whatever language and set the C library has.
      std::string text = CleanOutsideText(std::strerror(error));
      if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      return text;
    }
  }
}
