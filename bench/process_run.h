#pragma once
// A whole program run to its end, timed by the wall clock and by the CPU time
// the kernel counted for it, for the runners that set graphroute beside other
// programs. Headers only, so that the bench globs need no care.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

struct ProcessRun {
  bool ran = false;  // started and exited with 0
  double wallMs = 0;
  double cpuMs = 0;
  std::size_t bytes = 0;  // standard output's length, for RunProcessCounted only
};

// Spawns `argv` with `actions`, calls `whileRunning(spawned, run)` (to read its
// pipe, say) and waits for its end; the clock covers all of it.
template <typename WhileRunning>
ProcessRun SpawnTimed(const std::vector<std::string>& argv,
                      const posix_spawn_file_actions_t& actions, WhileRunning whileRunning) {
  ProcessRun run;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto begin = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const bool spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0;
  whileRunning(spawned, run);
  if (!spawned) return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  run.ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  return run;
}

// `output` null: standard output to /dev/null; else to that file. Standard
// error always goes to /dev/null.
inline ProcessRun RunProcess(const std::vector<std::string>& argv, const char* output = nullptr) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output ? output : "/dev/null",
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const ProcessRun run = SpawnTimed(argv, actions, [](bool, ProcessRun&) {});
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// Standard output counted through a pipe, its bytes read as they come;
// standard error to /dev/null.
inline ProcessRun RunProcessCounted(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const ProcessRun run = SpawnTimed(argv, actions, [&](bool spawned, ProcessRun& counted) {
    close(out[1]);
    char buffer[65536];
    for (ssize_t n; spawned && (n = read(out[0], buffer, sizeof buffer)) > 0;)
      counted.bytes += static_cast<std::size_t>(n);
    close(out[0]);
  });
  posix_spawn_file_actions_destroy(&actions);
  return run;
}
