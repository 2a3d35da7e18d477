// The tests' guard of the machine they run on: linked into every test binary,
// it stands in front of the C library's calls that change the file system
// (opening for writing, creating, removing, renaming, linking, making folders)
// and lets them through only inside the test's own scratch folders (whatever
// mkdtemp or mkstemp made in this process), the build tree, and a folder a
// developer names to keep the tests' pictures. Anything else is refused with
// EACCES before it happens and fails the running test, naming the call and the
// path: a test that goes wrong can never replace a machine's /dev/null or
// write into its home. Opening an existing character device (a terminal,
// /dev/null) for writing changes no file and is let through. The programs a
// test starts are not in this process; they get scratch paths to work in.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The folders and files a test may change, with the lock that guards the list.
struct Allowed {
  std::mutex mutex;
  std::vector<std::string> roots;
};

std::string Normalized(const std::string& path);

Allowed& TheAllowed() {
  static Allowed* allowed = [] {
    auto* made = new Allowed;
    made->roots.push_back(Normalized(GRAPHROUTE_BUILD_DIR));
    if (const char* pictures = std::getenv("GRAPHROUTE_SAVE_TEST_PICTURES");
        pictures && *pictures) {
      char cwd[PATH_MAX];
      const std::string named = pictures;
      made->roots.push_back(Normalized(named[0] == '/' || getcwd(cwd, sizeof cwd) == nullptr
                                           ? named
                                           : std::string(cwd) + "/" + named));
    }
    return made;
  }();
  return *allowed;
}

// The path with ".", ".." and doubled slashes taken out, as written: links are
// not followed, so a path is judged by the folder it names.
std::string Normalized(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string part = path.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string joined;
  for (const std::string& part : parts) joined += "/" + part;
  return joined.empty() ? "/" : joined;
}

// The absolute path a call names, relative paths taken from the working
// folder or from the folder `dirfd` stands for.
std::string Absolute(int dirfd, const char* path) {
  if (path[0] == '/') return Normalized(path);
  char base[PATH_MAX] = "";
  if (dirfd == AT_FDCWD) {
    if (getcwd(base, sizeof base) == nullptr) return Normalized(path);
  } else {
    const std::string link = "/proc/self/fd/" + std::to_string(dirfd);
    const ssize_t length = readlink(link.c_str(), base, sizeof base - 1);
    if (length <= 0) return Normalized(path);
    base[length] = '\0';
  }
  return Normalized(std::string(base) + "/" + path);
}

bool Within(const std::string& path, const std::string& root) {
  return path == root || (path.starts_with(root) && (root == "/" || path[root.size()] == '/'));
}

bool IsAllowed(const std::string& path) {
  Allowed& allowed = TheAllowed();
  const std::lock_guard<std::mutex> lock(allowed.mutex);
  for (const std::string& root : allowed.roots)
    if (Within(path, root)) return true;
  return false;
}

void Allow(const char* path) {
  const std::string absolute = Absolute(AT_FDCWD, path);
  Allowed& allowed = TheAllowed();
  const std::lock_guard<std::mutex> lock(allowed.mutex);
  allowed.roots.push_back(absolute);
}

thread_local bool reporting = false;

// True, with errno EACCES and the running test failed, when `path` is outside
// what a test may change. Outside a test (gtest's own start and end) nothing is refused.
bool Refused(const char* call, int dirfd, const char* path) {
  if (reporting || path == nullptr) return false;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return false;
  const std::string absolute = Absolute(dirfd, path);
  if (IsAllowed(absolute)) return false;
  reporting = true;
  ADD_FAILURE() << "the test called " << call << " on " << absolute
                << ", outside its scratch folders and the build tree: refused";
  reporting = false;
  errno = EACCES;
  return true;
}

// Whether an open with these flags may change the file system at `path`.
bool OpenChanges(int dirfd, const char* path, int flags) {
  if ((flags & O_ACCMODE) == O_RDONLY && (flags & (O_CREAT | O_TRUNC)) == 0) return false;
  struct stat status{};
  // An existing device: reading and writing it changes no file.
  return !(fstatat(dirfd, path, &status, 0) == 0 && S_ISCHR(status.st_mode));
}

bool FopenChanges(const char* path, const char* mode) {
  if (mode == nullptr || (mode[0] == 'r' && std::strchr(mode, '+') == nullptr)) return false;
  return OpenChanges(AT_FDCWD, path, O_WRONLY | O_CREAT);
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t ModeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

// Every open, whichever of the four names it came by, through the C library's openat.
int GuardedOpen(const char* call, int dirfd, const char* path, int flags, mode_t mode) {
  static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  if (OpenChanges(dirfd, path, flags) && Refused(call, dirfd, path)) return -1;
  return next(dirfd, path, flags, mode);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return GuardedOpen("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return GuardedOpen("open", AT_FDCWD, path, flags | O_LARGEFILE, mode);
}

int openat(int dirfd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return GuardedOpen("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return GuardedOpen("openat", dirfd, path, flags | O_LARGEFILE, mode);
}

int creat(const char* path, mode_t mode) {
  static const auto next = Next<int (*)(const char*, mode_t)>("creat");
  if (Refused("creat", AT_FDCWD, path)) return -1;
  return next(path, mode);
}

FILE* fopen(const char* path, const char* mode) {
  static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
  if (FopenChanges(path, mode) && Refused("fopen", AT_FDCWD, path)) return nullptr;
  return next(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
  static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen64");
  if (FopenChanges(path, mode) && Refused("fopen", AT_FDCWD, path)) return nullptr;
  return next(path, mode);
}

int unlink(const char* path) {
  static const auto next = Next<int (*)(const char*)>("unlink");
  if (Refused("unlink", AT_FDCWD, path)) return -1;
  return next(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
  static const auto next = Next<int (*)(int, const char*, int)>("unlinkat");
  if (Refused("unlinkat", dirfd, path)) return -1;
  return next(dirfd, path, flags);
}

int remove(const char* path) {
  static const auto next = Next<int (*)(const char*)>("remove");
  if (Refused("remove", AT_FDCWD, path)) return -1;
  return next(path);
}

int rmdir(const char* path) {
  static const auto next = Next<int (*)(const char*)>("rmdir");
  if (Refused("rmdir", AT_FDCWD, path)) return -1;
  return next(path);
}

int rename(const char* from, const char* to) {
  static const auto next = Next<int (*)(const char*, const char*)>("rename");
  if (Refused("rename", AT_FDCWD, from) || Refused("rename", AT_FDCWD, to)) return -1;
  return next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static const auto next = Next<int (*)(int, const char*, int, const char*)>("renameat");
  if (Refused("renameat", fromDir, from) || Refused("renameat", toDir, to)) return -1;
  return next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static const auto next = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (Refused("renameat2", fromDir, from) || Refused("renameat2", toDir, to)) return -1;
  return next(fromDir, from, toDir, to, flags);
}

int mkdir(const char* path, mode_t mode) {
  static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
  if (Refused("mkdir", AT_FDCWD, path)) return -1;
  return next(path, mode);
}

int symlink(const char* target, const char* path) {
  static const auto next = Next<int (*)(const char*, const char*)>("symlink");
  if (Refused("symlink", AT_FDCWD, path)) return -1;
  return next(target, path);
}

int link(const char* target, const char* path) {
  static const auto next = Next<int (*)(const char*, const char*)>("link");
  if (Refused("link", AT_FDCWD, path)) return -1;
  return next(target, path);
}

int mknod(const char* path, mode_t mode, dev_t device) {
  static const auto next = Next<int (*)(const char*, mode_t, dev_t)>("mknod");
  if (Refused("mknod", AT_FDCWD, path)) return -1;
  return next(path, mode, device);
}

int mkfifo(const char* path, mode_t mode) {
  static const auto next = Next<int (*)(const char*, mode_t)>("mkfifo");
  if (Refused("mkfifo", AT_FDCWD, path)) return -1;
  return next(path, mode);
}

int truncate(const char* path, off_t length) {
  static const auto next = Next<int (*)(const char*, off_t)>("truncate");
  if (Refused("truncate", AT_FDCWD, path)) return -1;
  return next(path, length);
}

// What these make is the test's own, unique by its name.
char* mkdtemp(char* pattern) {
  static const auto next = Next<char* (*)(char*)>("mkdtemp");
  char* made = next(pattern);
  if (made != nullptr) Allow(made);
  return made;
}

int mkstemp(char* pattern) {
  static const auto next = Next<int (*)(char*)>("mkstemp");
  const int fd = next(pattern);
  if (fd >= 0) Allow(pattern);
  return fd;
}

int mkstemps(char* pattern, int suffixLength) {
  static const auto next = Next<int (*)(char*, int)>("mkstemps");
  const int fd = next(pattern, suffixLength);
  if (fd >= 0) Allow(pattern);
  return fd;
}

}  // extern "C"
