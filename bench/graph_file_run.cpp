// Graph files, timed as the program runs them. Prints Markdown tables.
//
//   graphroute_graph_file GRAPHROUTE GRAPH_FILE PYTHON PYTHON_ROUTE RUNS
//
// GRAPH_FILE is the complete graph on 255 vertices (examples/complete-255.txt).
//
// 1. `graphroute GRAPH_FILE` on an 80 x 25 pty that this runner holds, which
//    answers a device-attributes query at once: start-up to the first gate
//    (the file read and checked first) beside plain `graphroute`, then Enter
//    at the gate to the graph picture's prompt read in full (the file's 32,639
//    numbers typed through the dialogue), and the bytes sent for that, beside
//    the bytes of the prompt's screen drawn in full on a cleared terminal.
// 2. The batch route from 1 to 255 on that graph as a whole process, beside
//    PYTHON_ROUTE run by the interpreter PYTHON itself (never a wrapper that
//    starts it): the same walk written in Python, on plain lists, on a
//    NetworkX graph and on an igraph graph, and the libraries' own shortest
//    paths; and beside /bin/true, run in turn; medians, and their ratios.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/dialogue_texts.h"
#include "dialogue/platform_wording.h"
#include "dialogue/program_flow.h"
#include "graph/files/graph_file.h"
#include "platform/console/program_end.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/terminal/output/screen_renderer.h"
#include "process_run.h"
#include "pty_child.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kGateText[] = "ENTER - Вход";
constexpr char kPromptText[] = "Изобразить";
constexpr char kCursorShown[] = "\x1b[?25h";

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
double Least(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}
double Most(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}
double Since(Clock::time_point begin) {
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// --- on a pty ---

// True once `text` has come and the cursor was shown after it: the frame is whole.
bool FrameWith(const std::string& seen, const char* text) {
  const std::size_t at = seen.find(text);
  return at != std::string::npos && seen.find(kCursorShown, at) != std::string::npos;
}

// Reads into `seen`, answering device-attributes queries, until `text`'s frame is whole.
bool ReadFrame(const PtyChild& child, std::string& seen, const char* text, int limitMs) {
  return ReadUntil(
      child, seen, [text](const std::string& s) { return FrameWith(s, text); },
      std::chrono::milliseconds(limitMs), kDeviceAttributesReply);
}

void End(PtyChild& child) {
  kill(child.pid, SIGKILL);
  waitpid(child.pid, nullptr, 0);
  close(child.master);
}

struct PtySample {
  bool ok = false;
  double startupMs = 0;
  double toPromptMs = 0;
  std::size_t promptBytes = 0;
};

PtySample RunOnPty(const std::vector<std::string>& argv, bool toPrompt) {
  PtySample sample;
  const auto begin = Clock::now();
  PtyChild child = StartOnPty(argv, 80, 25);
  if (child.pid < 0) return sample;
  std::string seen;
  if (!ReadFrame(child, seen, kGateText, 5000)) {
    End(child);
    return sample;
  }
  sample.startupMs = Since(begin);
  if (toPrompt) {
    std::string after;
    const auto enter = Clock::now();
    WriteAll(child.master, "\r");
    if (!ReadFrame(child, after, kPromptText, 5000)) {
      End(child);
      return sample;
    }
    sample.toPromptMs = Since(enter);
    sample.promptBytes = after.size();
  }
  End(child);
  sample.ok = true;
  return sample;
}

// The picture prompt's screen after the file's pass, drawn in full.
std::size_t FullPromptBytes(const std::string& graphFile) {
  std::ifstream in(graphFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static GraphFile file;
  std::string message;
  if (!ReadGraphFile(graphFile, bytes, file, message)) return 0;
  ScriptedKeyboard keyboard("<Enter>");
  TextConsole console(keyboard);
  GraphicsScreen graphics(console, RussianPlatformWords());
  try {
    RunDialogue(console, graphics, RussianTexts(), DialogueSetup{.graphFile = &file});
  } catch (const ScriptEnd&) {
  } catch (const ProgramEnd&) {
    return 0;
  }
  ScreenRenderer renderer(ColourMode::kTrueColour);
  return renderer.Update(console.screen()).size();
}

// --- whole processes ---

struct Contender {
  const char* title;
  std::vector<std::string> argv;
  std::vector<double> wall, cpu;
  bool ok = true;
};

// The typed file's edges as "u v" lines, for the Python peers.
bool WriteEdgeList(const std::string& graphFile, const std::string& edgeList) {
  std::ifstream in(graphFile, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static GraphFile file;
  std::string message;
  if (!ReadGraphFile(graphFile, bytes, file, message)) return false;
  std::ofstream out(edgeList);
  for (int u = 1; u <= file.vertexCount; ++u)
    for (int v = u + 1; v <= file.vertexCount; ++v)
      if (HasNeighbour(file.graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v)))
        out << u << ' ' << v << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s GRAPHROUTE GRAPH_FILE PYTHON PYTHON_ROUTE RUNS\n", argv[0]);
    return 2;
  }
  const std::string graphroute = argv[1];
  const std::string graphFile = argv[2];
  const std::string python = argv[3];
  const std::string pythonRoute = argv[4];
  const int runs = std::max(1, std::atoi(argv[5]));
  int failures = 0;

  // 1. On a pty, in turn with plain graphroute.
  std::vector<double> startupFile, startupPlain, toPrompt, promptBytes;
  for (int run = 0; run < runs; ++run) {
    const PtySample withFile = RunOnPty({graphroute, graphFile}, true);
    const PtySample plain = RunOnPty({graphroute}, false);
    if (!withFile.ok || !plain.ok) {
      ++failures;
      continue;
    }
    startupFile.push_back(withFile.startupMs);
    startupPlain.push_back(plain.startupMs);
    toPrompt.push_back(withFile.toPromptMs);
    promptBytes.push_back(static_cast<double>(withFile.promptBytes));
  }
  const double fullBytes = static_cast<double>(FullPromptBytes(graphFile));
  std::printf(
      "| complete graph on 255 vertices from a file, on a pty | median (min – max), %zu runs |\n"
      "|---|---|\n",
      toPrompt.size());
  std::printf("| start-up to the first gate, `graphroute FILE` | %.2f ms (%.2f – %.2f) |\n",
              Median(startupFile), Least(startupFile), Most(startupFile));
  std::printf("| start-up to the first gate, `graphroute` | %.2f ms (%.2f – %.2f) |\n",
              Median(startupPlain), Least(startupPlain), Most(startupPlain));
  std::printf(
      "| Enter at the gate to the graph picture's prompt read in full | %.2f ms (%.2f – %.2f) |\n",
      Median(toPrompt), Least(toPrompt), Most(toPrompt));
  std::printf("| start-up and Enter to the prompt, together (goal: under 50 ms) | %.2f ms |\n",
              Median(startupFile) + Median(toPrompt));
  std::printf("| bytes sent from Enter to the prompt | %.0f (%.0f – %.0f) |\n", Median(promptBytes),
              Least(promptBytes), Most(promptBytes));
  std::printf("| the prompt's screen drawn in full | %.0f |\n", fullBytes);
  std::printf("| sent / in full (goal: under 1.1) | %.2f |\n",
              fullBytes > 0 ? Median(promptBytes) / fullBytes : 0.0);

  // 2. Whole processes, in turn.
  char folder[] = "/tmp/graphroute-graph-file-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string edgeList = std::string(folder) + "/complete-255.edges";
  if (!WriteEdgeList(graphFile, edgeList)) return 1;
  std::vector<Contender> contenders = {
      {"`graphroute --route 1 255 complete-255.txt`",
       {graphroute, "--route", "1", "255", graphFile},
       {},
       {}},
      {"the same walk in Python, the edge list read by hand",
       {python, pythonRoute, "walk", edgeList, "1", "255"},
       {},
       {}},
      {"the same walk in Python on NetworkX's graph (`read_edgelist`)",
       {python, pythonRoute, "networkx-walk", edgeList, "1", "255"},
       {},
       {}},
      {"the same walk in Python on igraph's graph (`Read_Edgelist`)",
       {python, pythonRoute, "igraph-walk", edgeList, "1", "255"},
       {},
       {}},
      {"NetworkX: `read_edgelist`, `shortest_path` from 1 to 255",
       {python, pythonRoute, "networkx-shortest", edgeList, "1", "255"},
       {},
       {}},
      {"igraph: `Read_Edgelist`, `get_shortest_paths` from 1 to 255",
       {python, pythonRoute, "igraph-shortest", edgeList, "1", "255"},
       {},
       {}},
      {"`/bin/true`", {"/bin/true"}, {}, {}},
  };
  // Warms the caches once, and keeps what each printed: the walks in Python
  // must give our route exactly, or they are not the same walk.
  std::vector<std::string> printed;
  for (std::size_t i = 0; i < contenders.size(); ++i) {
    const std::string out = std::string(folder) + "/out-" + std::to_string(i);
    RunProcess(contenders[i].argv, out.c_str());
    std::ifstream in(out, std::ios::binary);
    printed.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(out.c_str());
  }
  int sameRoutes = 0, walks = 0;
  for (std::size_t i = 1; i < contenders.size(); ++i) {
    if (std::string(contenders[i].title).find("the same walk") == std::string::npos) continue;
    ++walks;
    if (!printed[0].empty() && printed[i] == printed[0]) ++sameRoutes;
  }
  for (int run = 0; run < runs; ++run)
    for (Contender& c : contenders) {
      const ProcessRun process = RunProcess(c.argv);
      c.ok = c.ok && process.ran;
      c.wall.push_back(process.wallMs);
      c.cpu.push_back(process.cpuMs);
    }
  const double ours = Median(contenders[0].wall);
  std::printf(
      "\n| whole process, %d runs in turn | wall, median (min – max) | CPU, median | wall / "
      "graphroute's |\n"
      "|---|---|---|---|\n",
      runs);
  for (const Contender& c : contenders) {
    if (!c.ok) {
      std::printf("| %s | did not run | – | – |\n", c.title);
      ++failures;
      continue;
    }
    std::printf("| %s | %.2f ms (%.2f – %.2f) | %.2f ms | %.2f |\n", c.title, Median(c.wall),
                Least(c.wall), Most(c.wall), Median(c.cpu), ours > 0 ? Median(c.wall) / ours : 0.0);
  }
  std::printf("\nThe %d walks in Python printed graphroute's route exactly: %s.\n", walks,
              sameRoutes == walks ? "yes, every one" : "**no**");
  if (sameRoutes != walks) ++failures;
  std::remove(edgeList.c_str());
  rmdir(folder);
  if (failures != 0) std::fprintf(stderr, "%d runs failed\n", failures);
  return failures == 0 ? 0 : 1;
}
