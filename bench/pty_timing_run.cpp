// Start-up and idle figures of whole programs on a pty that this runner holds
// the master of, playing a terminal that answers a device-attributes query
// (ESC [ c) at once. Prints Markdown tables.
//
//   graphroute_pty_timing GRAPHROUTE RUNS IDLE_SECONDS
//
// Start-up is the wall time from just before the fork to the first screen's
// last byte read: for graphroute the title and the cursor shown after it, for
// less the last line of a small file, for /bin/true the end of its output
// (the pty closing), the floor of starting any program this way. Peak memory
// is the child's ru_maxrss. Idle CPU: graphroute waiting at its first gate,
// its utime + stime from /proc sampled before and after the wait.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pty_child.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kTitleText[] = "Поиск маршрута в графе";  // the UTF-8 the title box writes
constexpr char kCursorShown[] = "\x1b[?25h";

constexpr std::chrono::milliseconds kReapEvery(2);

// On an 80 x 25 pty; less keeps no history file and takes none of the user's options.
PtyChild Start(const std::vector<std::string>& argv) {
  return StartOnPty(argv, 80, 25, {{"LESSHISTFILE", "-"}, {"LESS", nullptr}});
}

struct Program {
  const char* name;
  std::vector<std::string> argv;
  bool (*firstScreen)(const std::string& seen);
  std::string quit;  // typed after the first screen; "" when it ends by itself
};

bool TitleShown(const std::string& seen) {
  const std::size_t title = seen.find(kTitleText);
  return title != std::string::npos && seen.find(kCursorShown, title) != std::string::npos;
}
bool LastLineShown(const std::string& seen) {
  return seen.find("line 20 of 20") != std::string::npos;
}
bool NeverDone(const std::string&) {
  return false;
}

struct Sample {
  double startupMs = 0;
  long peakKb = 0;
  bool ok = false;
};

Sample RunOnce(const Program& program) {
  Sample sample;
  const auto begin = Clock::now();
  PtyChild child = Start(program.argv);
  if (child.pid < 0) return sample;
  std::string seen;
  const bool shown =
      ReadUntil(child, seen, program.firstScreen, std::chrono::seconds(5), kDeviceAttributesReply);
  sample.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  if (!program.quit.empty()) WriteAll(child.master, program.quit);
  std::string rest;
  // To its end, answering.
  ReadUntil(child, rest, NeverDone, std::chrono::seconds(3), kDeviceAttributesReply);
  const PtyFinish finish = Reap(child, std::chrono::seconds(3), kReapEvery);
  sample.ok = (shown || program.quit.empty()) && finish.exited;
  sample.peakKb = finish.peakKb;
  return sample;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// utime + stime in clock ticks, from /proc/PID/stat; -1 when unreadable.
long long CpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t afterName = stat.rfind(')');
  if (afterName == std::string::npos) return -1;
  std::istringstream fields(stat.substr(afterName + 2));
  std::string field;
  long long ticks = 0;
  for (int index = 3; index <= 15 && (fields >> field); ++index)  // state is field 3
    if (index == 14 || index == 15) ticks += std::atoll(field.c_str());
  return ticks;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s GRAPHROUTE RUNS IDLE_SECONDS\n", argv[0]);
    return 2;
  }
  const std::string graphroute = argv[1];
  const int runs = std::max(1, std::atoi(argv[2]));
  const int idleSeconds = std::max(1, std::atoi(argv[3]));

  char folder[] = "/tmp/graphroute-pty-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  const std::string smallFile = std::string(folder) + "/small.txt";
  {
    std::ofstream out(smallFile);
    for (int line = 1; line <= 20; ++line) out << "line " << line << " of 20\n";
  }

  const Program programs[] = {
      {"graphroute", {graphroute}, TitleShown, "\x1b"},
      {"less, a 20-line file", {"/usr/bin/less", smallFile}, LastLineShown, "q"},
      {"/bin/true (start to exit)", {"/bin/true"}, NeverDone, ""},
  };
  constexpr int kPrograms = sizeof programs / sizeof programs[0];
  std::vector<double> startup[kPrograms];
  std::vector<double> peak[kPrograms];
  int failures = 0;
  for (int run = 0; run < runs; ++run) {  // in turn, so a drift of the machine hits all alike
    for (int p = 0; p < kPrograms; ++p) {
      const Sample sample = RunOnce(programs[p]);
      if (!sample.ok) {
        ++failures;
        continue;
      }
      startup[p].push_back(sample.startupMs);
      peak[p].push_back(static_cast<double>(sample.peakKb));
    }
  }

  std::printf(
      "| program on a pty | start-up to first screen, median (min – max) | peak resident "
      "memory, median |\n|---|---|---|\n");
  for (int p = 0; p < kPrograms; ++p) {
    if (startup[p].empty()) {
      std::printf("| %s | failed | failed |\n", programs[p].name);
      continue;
    }
    std::printf("| %s | %.2f ms (%.2f – %.2f), %zu runs | %.0f KB |\n", programs[p].name,
                Median(startup[p]), *std::min_element(startup[p].begin(), startup[p].end()),
                *std::max_element(startup[p].begin(), startup[p].end()), startup[p].size(),
                Median(peak[p]));
  }

  // Idle: at the first gate, no key for a while.
  PtyChild child = Start({graphroute});
  std::string seen;
  const bool atGate =
      ReadUntil(child, seen, TitleShown, std::chrono::seconds(5), kDeviceAttributesReply);
  const long long before = CpuTicks(child.pid);
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const long long after = CpuTicks(child.pid);
  WriteAll(child.master, "\x1b");
  std::string rest;
  ReadUntil(child, rest, NeverDone, std::chrono::seconds(3), kDeviceAttributesReply);
  const PtyFinish finish = Reap(child, std::chrono::seconds(3), kReapEvery);
  std::printf("\n| graphroute waiting at its first gate | CPU used (utime + stime) |\n|---|---|\n");
  if (!atGate || before < 0 || after < 0 || !finish.exited) {
    std::printf("| %d s | failed |\n", idleSeconds);
    ++failures;
  } else {
    std::printf("| %d s | %lld ticks (1 tick = %.0f ms) |\n", idleSeconds, after - before,
                1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK)));
  }
  std::remove(smallFile.c_str());
  rmdir(folder);
  if (failures != 0) std::fprintf(stderr, "%d runs failed\n", failures);
  return failures == 0 ? 0 : 1;
}
