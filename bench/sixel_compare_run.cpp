// Our sixel encoder beside img2sixel on the same 16-colour 640 x 480 picture,
// the complete graph on 255 vertices as the program draws it: bytes written,
// and wall and CPU time of each as a whole process, run in turn the same
// number of times. Prints Markdown table rows.
//
//   graphroute_sixel_compare SIXEL_ENCODE_TOOL [RUNS]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawn_picture.h"
#include "platform/graphics/png_image.h"

extern char** environ;

namespace {

struct ProcessRun {
  bool ok = false;
  std::size_t bytes = 0;
  double wallMs = 0;
  double cpuMs = 0;
};

double Ms(const timespec& t) {
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs `argv` with its standard output counted through a pipe.
ProcessRun RunCounted(const std::vector<std::string>& argv) {
  ProcessRun run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  char buffer[65536];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    run.bytes += static_cast<std::size_t>(n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  clock_gettime(CLOCK_MONOTONIC, &end);
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.wallMs = Ms(end) - Ms(start);
  run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

struct Contender {
  std::string title;
  std::vector<std::string> argv;
  std::vector<double> wall, cpu;
  std::size_t bytes = 0;
  bool ok = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SIXEL_ENCODE_TOOL [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 20;
  char folder[] = "/tmp/graphroute-sixel-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string png = std::string(folder) + "/complete_255.png";
  {
    const DrawnPicture picture = DrawPicture(255, CompleteGraph(255));
    const std::string bytes = EncodePng(*picture.image);
    FILE* file = std::fopen(png.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
      return 1;
    std::fclose(file);
  }
  // Unformatted: a contender a line.
  // clang-format off
  std::vector<Contender> contenders = {
      {"graphroute's encoder", {argv[1], png}, {}, {}, 0, true},
      {"`img2sixel -p 16 -d none -E size`", {"img2sixel", "-p", "16", "-d", "none", "-E", "size", png}, {}, {}, 0, true},
      {"`img2sixel -p 16 -d none`", {"img2sixel", "-p", "16", "-d", "none", png}, {}, {}, 0, true},
  };
  // clang-format on
  for (Contender& c : contenders) RunCounted(c.argv);  // warm the caches once
  for (int i = 0; i < runs; ++i)
    for (Contender& c : contenders) {
      const ProcessRun run = RunCounted(c.argv);
      c.ok = c.ok && run.ok;
      c.bytes = run.bytes;
      c.wall.push_back(run.wallMs);
      c.cpu.push_back(run.cpuMs);
    }
  for (const Contender& c : contenders) {
    if (!c.ok) {
      std::printf("| %s | did not run | – | – |\n", c.title.c_str());
      continue;
    }
    std::printf("| %s | %zu | %.2f ms | %.2f ms |\n", c.title.c_str(), c.bytes, Median(c.wall),
                Median(c.cpu));
  }
  unlink(png.c_str());
  rmdir(folder);
  return 0;
}
