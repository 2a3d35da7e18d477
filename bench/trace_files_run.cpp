// The walk's files, timed as whole processes beside their peers. Prints
// Markdown tables.
//
//   graphroute_trace_files GRAPHROUTE COMPLETE_255 PIL_FRAMES PIL_RESAVE PYTHON RUNS
//
// 1. --trace-frames on 255 vertices and 600 random edges, from 1 to 255,
//    beside PIL_FRAMES (a Python script with PIL: the same frames drawn from
//    nothing one by one and saved as 16-colour PNG files) run by PYTHON; time
//    and bytes per frame, medians of RUNS runs in turn.
// 2. --trace-animation of COMPLETE_255 (examples/complete-255.txt) from 1 to
//    255, beside ImageMagick making a GIF of the same frames as PNG files
//    (`convert -delay 15 -loop 0 -layers Optimize`); the frames are taken out
//    of our GIF once, untimed, with `convert -coalesce`.
// 3. Our PNG files beside PIL's for the same pictures (PIL_RESAVE: each of
//    ours read and saved again with PIL's defaults), --picture and every
//    --trace-frames frame, on COMPLETE_255 and on G(100, 0.3); and the time
//    of --picture beside PIL_FRAMES --picture, and of a frame on G(100, 0.3).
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
#include <sstream>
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

// G(n, p): each pair joined when the raw generator's word falls below p of
// its range, so the graph is the same with any standard library.
bool WriteGnp(int n, double p, unsigned seed, const std::string& typed,
              const std::string& edgeList) {
  std::mt19937 rng(seed);
  const auto below = static_cast<std::uint32_t>(p * 4294967296.0);
  std::ofstream file(typed), list(edgeList);
  file << n << "\n";
  for (int u = 1; u < n; ++u) {
    for (int v = u + 1; v <= n; ++v)
      if (rng() < below) {
        file << v << ' ';
        list << u << ' ' << v << '\n';
      }
    file << "0\n";
  }
  return static_cast<bool>(file) && static_cast<bool>(list);
}

// The typed file's edges as "u v" lines (the typed format: the count, then a
// line of higher neighbours ended by 0 for each vertex but the last; lines
// with '#' are comments).
bool WriteEdgeList(const std::string& typed, const std::string& edgeList) {
  std::ifstream in(typed);
  std::ofstream list(edgeList);
  std::string line;
  int vertex = -1;  // the count's line is vertex 0
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    if (++vertex == 0) continue;
    for (int w; words >> w && w != 0;) list << vertex << ' ' << w << '\n';
  }
  return static_cast<bool>(list);
}

// What PIL_RESAVE printed: the bytes of PIL's files for `files`.
double PilBytes(const std::string& python, const std::string& resave,
                const std::vector<std::string>& files, const std::string& scratch) {
  std::vector<std::string> argv = {python, resave};
  argv.insert(argv.end(), files.begin(), files.end());
  if (!RunProcess(argv, scratch.c_str()).ran) return 0;
  std::ifstream in(scratch);
  double bytes = 0;
  in >> bytes;
  return bytes;
}

std::vector<std::string> PngsIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names;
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

// One walk's frames two ways: graphroute's --trace-frames, and PIL drawing
// the walk graphroute wrote as JSON.
struct FrameRace {
  const char* oursTitle;
  const char* pilTitle;
  std::string graphroute, python, pilFrames;
  std::string last;  // the walk goes from 1 to this vertex
  std::string typed, edges, walk, folder;
};

// Writes the race's walk, then its two contenders into `out`; false if the
// walk could not be written.
bool FrameContenders(const FrameRace& race, std::vector<Contender>& out) {
  if (!RunProcess({race.graphroute, "--route", "1", race.last, "--trace", "--json", race.typed},
                  race.walk.c_str())
           .ran)
    return false;
  const std::string ours = race.folder + "/ours", pil = race.folder + "/pil";
  out = {
      {race.oursTitle,
       {race.graphroute, "--route", "1", race.last, "--trace-frames", ours, race.typed},
       ours,
       ".png",
       {},
       {},
       {}},
      {race.pilTitle,
       {race.python, race.pilFrames, race.last, race.edges, race.walk, pil},
       pil,
       ".png",
       {},
       {},
       {}},
  };
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s GRAPHROUTE COMPLETE_255 PIL_FRAMES PIL_RESAVE PYTHON RUNS\n",
                 argv[0]);
    return 2;
  }
  const std::string graphroute = argv[1], complete = argv[2], pilFrames = argv[3],
                    pilResave = argv[4], python = argv[5];
  const int runs = std::max(1, std::atoi(argv[6]));
  char made[] = "/tmp/graphroute-trace-files-XXXXXX";
  if (mkdtemp(made) == nullptr) return 1;
  const std::string folder = made;
  int failures = 0;

  // 1. --trace-frames beside PIL.
  const std::string typed = folder + "/random-600.txt", edges = folder + "/random-600.edges",
                    walk = folder + "/walk.json";
  if (!WriteRandomGraph(typed, edges)) return 1;
  std::vector<Contender> frames;
  if (!FrameContenders({"`graphroute --trace-frames`",
                        "Python and PIL, each frame drawn and saved (`bench/tools/pil_frames.py`)",
                        graphroute, python, pilFrames, "255", typed, edges, walk, folder},
                       frames))
    return 1;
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
  // 3. PNG bytes beside PIL's, and the time beside PIL's drawing.
  const std::string gnp = folder + "/gnp.txt", gnpEdges = folder + "/gnp.edges",
                    completeEdges = folder + "/complete.edges", counted = folder + "/bytes";
  if (!WriteGnp(100, 0.3, 100, gnp, gnpEdges) || !WriteEdgeList(complete, completeEdges)) return 1;
  struct Graph {
    const char* title;
    std::string typed, edges, count, end;
  };
  const Graph graphs[] = {{"complete graph on 255 vertices", complete, completeEdges, "255", "255"},
                          {"G(100, 0.3), seed 100", gnp, gnpEdges, "100", "100"}};
  std::printf(
      "\n| PNG files beside PIL's for the same pictures | files | our bytes | PIL's bytes | ours / "
      "PIL's (goal: at most 1.00) |\n|---|---|---|---|---|\n");
  for (const Graph& g : graphs) {
    const std::string picture = folder + "/picture.png", frameFolder = folder + "/frames";
    Empty(frameFolder);
    if (!RunProcess({graphroute, "--route", "1", g.end, "--picture", picture, "--trace-frames",
                     frameFolder, g.typed})
             .ran) {
      ++failures;
      continue;
    }
    const std::vector<std::string> framesMade = PngsIn(frameFolder);
    const std::vector<std::string> pictures[] = {{picture}, framesMade};
    const char* what[] = {"`--picture`", "`--trace-frames`, every frame"};
    for (int k = 0; k < 2; ++k) {
      double ours = 0;
      for (const std::string& file : pictures[k]) ours += static_cast<double>(fs::file_size(file));
      const double theirs = PilBytes(python, pilResave, pictures[k], counted);
      if (theirs <= 0) ++failures;
      std::printf("| %s, %s | %zu | %.0f | %.0f | %.3f |\n", g.title, what[k], pictures[k].size(),
                  ours, theirs, theirs > 0 ? ours / theirs : 0.0);
    }
  }
  std::printf(
      "\n| the same jobs timed, %d runs in turn | graphroute, wall (median) | Python and PIL, wall "
      "(median) | PIL's / graphroute's (goal: at least 2) |\n|---|---|---|---|\n",
      runs);
  for (const Graph& g : graphs) {
    std::vector<Contender> pictureJobs = {
        {"ours",
         {graphroute, "--route", "1", g.end, "--picture", folder + "/ours.png", g.typed},
         "",
         nullptr,
         {},
         {},
         {}},
        {"PIL",
         {python, pilFrames, "--picture", g.count, g.edges, folder + "/pil.png"},
         "",
         nullptr,
         {},
         {},
         {}},
    };
    RunInTurn(pictureJobs, runs);
    if (!pictureJobs[0].ok || !pictureJobs[1].ok) ++failures;
    std::printf("| %s: `--picture`, whole process | %.2f ms | %.2f ms | %.2f |\n", g.title,
                Median(pictureJobs[0].wall), Median(pictureJobs[1].wall),
                Median(pictureJobs[1].wall) / Median(pictureJobs[0].wall));
  }
  const std::string gnpWalk = folder + "/gnp-walk.json";
  std::vector<Contender> gnpFrames;
  if (!FrameContenders(
          {"ours", "PIL", graphroute, python, pilFrames, "100", gnp, gnpEdges, gnpWalk, folder},
          gnpFrames))
    return 1;
  RunInTurn(gnpFrames, runs);
  if (!gnpFrames[0].ok || !gnpFrames[1].ok || gnpFrames[0].size.files != gnpFrames[1].size.files)
    ++failures;
  const double frameCount = static_cast<double>(std::max<std::size_t>(gnpFrames[0].size.files, 1));
  std::printf("| %s: `--trace-frames`, per frame of %zu | %.2f ms | %.2f ms | %.2f |\n",
              graphs[1].title, gnpFrames[0].size.files, Median(gnpFrames[0].wall) / frameCount,
              Median(gnpFrames[1].wall) / frameCount,
              Median(gnpFrames[1].wall) / Median(gnpFrames[0].wall));

  fs::remove_all(folder);
  if (failures != 0) std::fprintf(stderr, "%d runs failed\n", failures);
  return failures == 0 ? 0 : 1;
}
