#pragma once
// A program on a pty whose master the runner holds, so the runner plays its
// terminal: start it, type, read what it draws (answering its device-attributes
// queries if asked to) and reap it with its peak memory. Shared by the
// whole-program runners; headers only, so that the bench globs need no care.

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

inline constexpr char kDeviceAttributesQuery[] = "\x1b[c";
// What a plain terminal with colour answers to it at once.
inline constexpr char kDeviceAttributesReply[] = "\x1b[?62;22c";

struct PtyChild {
  pid_t pid = -1;
  int master = -1;
};

// A change to the child's environment before its exec; a null value unsets it.
struct EnvironmentChange {
  const char* name;
  const char* value;
};

// Starts argv[0] with `argv` on a columns x rows pty, as a true-colour xterm
// would, with the runner's own `environment` changes after that.
inline PtyChild StartOnPty(const std::vector<std::string>& argv, int columns, int rows,
                           std::initializer_list<EnvironmentChange> environment = {}) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  PtyChild child;
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("COLORTERM", "truecolor", 1);
    for (const EnvironmentChange& change : environment) {
      if (change.value != nullptr)
        setenv(change.name, change.value, 1);
      else
        unsetenv(change.name);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return child;
}

inline void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (errno != EINTR)
      return;
  }
}

// Reads into `seen` until `done(seen)` holds (true), the pty closes or `limit`
// passes (false). With a `reply`, every device-attributes query in `seen` gets
// it once, as the query comes.
template <class Done>
bool ReadUntil(const PtyChild& child, std::string& seen, Done done, std::chrono::milliseconds limit,
               const char* reply = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::size_t answered = 0;  // queries in `seen` already answered
  while (!done(seen)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{child.master, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    char buffer[65536];
    const ssize_t got = read(child.master, buffer, sizeof buffer);
    if (got <= 0) return done(seen);  // EIO: every slave end has closed
    seen.append(buffer, static_cast<std::size_t>(got));
    if (reply == nullptr) continue;
    std::size_t count = 0;
    for (std::size_t at = seen.find(kDeviceAttributesQuery); at != std::string::npos;
         at = seen.find(kDeviceAttributesQuery, at + 1))
      ++count;
    for (; answered < count; ++answered) WriteAll(child.master, reply);
  }
  return true;
}

struct PtyFinish {
  bool exited = false;  // ended by exit() within the limit, not by a signal
  long peakKb = 0;      // the child's ru_maxrss
};

// Waits up to `limit` for the child to end, looking every `pollEvery`, kills
// it once the limit has passed, and closes the master.
inline PtyFinish Reap(PtyChild& child, std::chrono::milliseconds limit,
                      std::chrono::microseconds pollEvery) {
  PtyFinish finish;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t done = wait4(child.pid, &status, WNOHANG, &usage);
    if (done == child.pid) {
      finish.exited = WIFEXITED(status);
      finish.peakKb = usage.ru_maxrss;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(pollEvery);
  }
  close(child.master);
  return finish;
}
