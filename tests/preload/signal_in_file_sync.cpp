// Preloaded into the real program by the tests: the Nth time the program
// syncs a regular file (GRAPHROUTE_TEST_SIGNAL_AT=N), which it does with the
// file's temporary written and not yet renamed, it is sent the signal
// GRAPHROUTE_TEST_SIGNAL, exactly as if it came from outside at that moment.
#include <dlfcn.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int SettingOf(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoi(value) : 0;
}

}  // namespace

extern "C" int fsync(int fd) {
  static int fileSyncs = 0;  // this process's regular-file syncs so far
  struct stat info{};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      ++fileSyncs == SettingOf("GRAPHROUTE_TEST_SIGNAL_AT"))
    kill(getpid(), SettingOf("GRAPHROUTE_TEST_SIGNAL"));
  using Sync = int (*)(int);
  static const auto realSync = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
  return realSync(fd);
}
