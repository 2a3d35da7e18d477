#include "support/command_output.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

// argv must hold at least the program name, because args[0] is what gets spawned.
std::string RunCaptured(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end has to be closed, or read could never report end of file.
  close(out[1]);
  std::string output;
  int status = 0;
  if (failed == 0) {
    // Read until the command itself has ended: a server it starts keeps the
    // pipe open, so end of file would never come.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    bool ended = false;
    for (;;) {
      char buffer[4096];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // An empty pipe ends the loop only if the child was already reaped on an earlier turn; that
      // extra turn collects what it wrote just before exiting.
      if (n == 0 || ended) break;
      if (errno != EAGAIN && errno != EINTR) break;
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) {
        pollfd ready{out[0], POLLIN, 0};
        // The 10 ms limit brings the loop back to waitpid even when no output arrives.
        poll(&ready, 1, 10);
      }
    }
    if (!ended) waitpid(pid, &status, 0);
  }
  close(out[0]);
  if (failed != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return output;
}

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string file = (folder.empty() ? "." : folder) + "/" + program;
    struct stat info{};
    if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(file.c_str(), X_OK) == 0)
      return true;
  }
  return false;
}
