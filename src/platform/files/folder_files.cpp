/*
 * Lists a folder's entries and removes single regular files, each through a descriptor opened on
 * the folder, and returns 0 or the reason as a number.
 */
#include "platform/files/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/safe_file.h"

int ListFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    // Saved before close, which may change errno.
    const int error = errno;
    close(fd);
    return error;
  }
  // readdir returns null at the end and on failure alike; only errno, cleared beforehand, tells
  // them apart.
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  const int error = errno;
  closedir(dir);
  return error;
}

// Looked at and removed through the folder's own descriptor, so a folder
// renamed in between cannot send the removal elsewhere.
int RemoveRegularFile(const std::string& folder, const std::string& name) {
  const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
  if (dirFd < 0) return errno;
  struct stat info;
  // A symbolic link is examined itself, so NotRegular gives ELOOP and it stays.
  int error =
      fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? NotRegular(info) : errno;
  if (error == 0 && unlinkat(dirFd, name.c_str(), 0) != 0) error = errno;
  close(dirFd);
  return error;
}
