// The walk's files, timed as whole processes beside their peers. Prints
// Markdown tables.
//
//   graphroute_trace_files GRAPHROUTE COMPLETE_255 PIL_FRAMES PYTHON RUNS
//
// 1. --trace-frames on 255 vertices and 600 random edges, from 1 to 255,
//    beside PIL_FRAMES (a Python script with PIL: the same frames drawn from
//    nothing one by one and saved as 16-colour PNG files) run by PYTHON; time
//    and bytes per frame, medians of RUNS runs in turn.
// 2. --trace-animation of COMPLETE_255 (examples/complete-255.txt) from 1 to
//    255, beside ImageMagick making a GIF of the same frames as PNG files
//    (`convert -delay 15 -loop 0 -layers Optimize`); the frames are taken out
//    of our GIF once, untimed, with `convert -coalesce`.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "process_run.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct FolderSize {
  std::size_t files = 0;
  std::uintmax_t bytes = 0;
};

FolderSize SizeOf(const std::string& folder, const std::string& extension) {
  FolderSize size;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) {
      ++size.files;
      size.bytes += entry.file_size();
    }
  return size;
}

void Empty(const std::string& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

// 600 distinct edges among 1..255 from raw generator output (the standard
// distributions differ between libraries), as a typed file and an edge list.
bool WriteRandomGraph(const std::string& typed, const std::string& edgeList) {
  std::mt19937 rng(600);
  std::set<std::pair<int, int>> edges;
  while (edges.size() < 600) {
    const int u = static_cast<int>(rng() % 255) + 1, v = static_cast<int>(rng() % 255) + 1;
    if (u != v) edges.insert({std::min(u, v), std::max(u, v)});
  }
  std::ofstream file(typed), list(edgeList);
  file << "255\n";
  for (int u = 1; u < 255; ++u) {
    for (const auto& [a, b] : edges)
      if (a == u) file << b << ' ';
    file << "0\n";
  }
  for (const auto& [a, b] : edges) list << a << ' ' << b << '\n';
  return static_cast<bool>(file) && static_cast<bool>(list);
}

struct Contender {
  const char* title;
  std::vector<std::string> argv;
  std::string folder;  // emptied before each run; its files counted after
  const char* extension;
  std::vector<double> wall, cpu;
  FolderSize size;
  bool ok = true;
};

void RunInTurn(std::vector<Contender>& contenders, int runs) {
  for (int run = 0; run < runs; ++run)
    for (Contender& c : contenders) {
      if (!c.folder.empty()) Empty(c.folder);
      const ProcessRun process = RunProcess(c.argv);
      c.ok = c.ok && process.ran;
      c.wall.push_back(process.wallMs);
      c.cpu.push_back(process.cpuMs);
      if (!c.folder.empty()) c.size = SizeOf(c.folder, c.extension);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s GRAPHROUTE COMPLETE_255 PIL_FRAMES PYTHON RUNS\n", argv[0]);
    return 2;
  }
  const std::string graphroute = argv[1], complete = argv[2], pilFrames = argv[3], python = argv[4];
  const int runs = std::max(1, std::atoi(argv[5]));
  char made[] = "/tmp/graphroute-trace-files-XXXXXX";
  if (mkdtemp(made) == nullptr) return 1;
  const std::string folder = made;
  int failures = 0;

  // 1. --trace-frames beside PIL.
  const std::string typed = folder + "/random-600.txt", edges = folder + "/random-600.edges",
                    walk = folder + "/walk.json";
  if (!WriteRandomGraph(typed, edges)) return 1;
  if (!RunProcess({graphroute, "--route", "1", "255", "--trace", "--json", typed}, walk.c_str())
           .ran)
    return 1;
  std::vector<Contender> frames = {
      {"`graphroute --trace-frames`",
       {graphroute, "--route", "1", "255", "--trace-frames", folder + "/ours", typed},
       folder + "/ours",
       ".png",
       {},
       {},
       {}},
      {"Python and PIL, each frame drawn and saved (`bench/tools/pil_frames.py`)",
       {python, pilFrames, "255", edges, walk, folder + "/pil"},
       folder + "/pil",
       ".png",
       {},
       {},
       {}},
  };
  RunInTurn(frames, runs);
  const FolderSize oursFrames = frames[0].size;
  std::printf(
      "| 255 vertices, 600 random edges, 1 → 255: %zu frames, %d runs in turn | per frame, "
      "wall (median) | per frame, CPU | bytes per frame | time / graphroute's | bytes / "
      "graphroute's |\n|---|---|---|---|---|---|\n",
      oursFrames.files, runs);
  for (const Contender& c : frames) {
    if (!c.ok || c.size.files != oursFrames.files) {
      std::printf("| %s | did not run | – | – | – | – |\n", c.title);
      ++failures;
      continue;
    }
    const double n = static_cast<double>(c.size.files);
    std::printf("| %s | %.2f ms | %.2f ms | %.1f KB | %.2f | %.2f |\n", c.title, Median(c.wall) / n,
                Median(c.cpu) / n, static_cast<double>(c.size.bytes) / n / 1000,
                Median(c.wall) / Median(frames[0].wall),
                static_cast<double>(c.size.bytes) / static_cast<double>(oursFrames.bytes));
  }

  // 2. --trace-animation beside ImageMagick.
  const std::string gif = folder + "/ours.gif", pngs = folder + "/png", theirs = folder + "/im.gif";
  std::vector<Contender> animations = {
      {"`graphroute --trace-animation`",
       {graphroute, "--route", "1", "255", "--trace-animation", gif, complete},
       "",
       nullptr,
       {},
       {},
       {}},
  };
  RunInTurn(animations, 1);  // made once to take the frames from
  Empty(pngs);
  if (!RunProcess({"convert", gif, "-coalesce", pngs + "/frame-%04d.png"}).ran) ++failures;
  std::vector<std::string> convert = {"convert", "-delay", "15", "-loop", "0"};
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pngs)) names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  convert.insert(convert.end(), names.begin(), names.end());
  convert.insert(convert.end(), {"-layers", "Optimize", theirs});
  animations[0].wall.clear();
  animations[0].cpu.clear();
  animations.push_back(
      {"ImageMagick on the same frames as PNG files: `convert -delay 15 -loop 0 "
       "-layers Optimize`",
       convert,
       "",
       nullptr,
       {},
       {},
       {}});
  RunInTurn(animations, runs);
  const double oursBytes = static_cast<double>(fs::file_size(gif));
  std::printf(
      "\n| the walk on the complete graph on 255 vertices as one GIF, 1 → 255: %zu frames, %d "
      "runs in turn | wall, median | CPU, median | bytes | time / graphroute's | bytes / "
      "graphroute's |\n|---|---|---|---|---|---|\n",
      names.size(), runs);
  const std::string outputs[] = {gif, theirs};
  for (std::size_t i = 0; i < animations.size(); ++i) {
    const Contender& c = animations[i];
    if (!c.ok || !fs::exists(outputs[i])) {
      std::printf("| %s | did not run | – | – | – | – |\n", c.title);
      ++failures;
      continue;
    }
    const double bytes = static_cast<double>(fs::file_size(outputs[i]));
    std::printf("| %s | %.0f ms | %.0f ms | %.0f | %.2f | %.2f |\n", c.title, Median(c.wall),
                Median(c.cpu), bytes, Median(c.wall) / Median(animations[0].wall),
                bytes / oursBytes);
  }
  fs::remove_all(folder);
  if (failures != 0) std::fprintf(stderr, "%d runs failed\n", failures);
  return failures == 0 ? 0 : 1;
}
