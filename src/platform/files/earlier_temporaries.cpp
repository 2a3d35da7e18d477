#include "platform/files/earlier_temporaries.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/files/folder_files.h"
#include "platform/files/safe_file.h"
#include "platform/files/temporary_names.h"

int RemoveUnheldFile(const std::string& folder, const std::string& name) {
  const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (dirFd < 0) return errno;
  const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  struct stat info;
  if (error == 0) error = fstat(fd, &info) == 0 ? NotRegular(info) : errno;
  // The lock is the writer's, held from the temporary's making to its rename.
  if (error == 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) error = errno;
  if (error == 0 && unlinkat(dirFd, name.c_str(), 0) != 0) error = errno;
  if (fd >= 0) close(fd);
  close(dirFd);
  return error;
}

void RemoveEarlierTemporaries(const std::string& folder,
                              const std::function<bool(std::string_view)>& ours) {
  std::vector<std::string> names;
  if (ListFolder(folder, names) != 0) return;
  for (const std::string& name : names) {
    const std::optional<std::string_view> target = TemporaryTarget(name);
    if (target && ours(*target)) RemoveUnheldFile(folder, name);
  }
}

void RemoveEarlierTemporariesOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (file.empty()) return;
  RemoveEarlierTemporaries(folder, [&file](std::string_view target) { return target == file; });
}
