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
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kDeviceAttributesQuery[] = "\x1b[c";
constexpr char kDeviceAttributesReply[] = "\x1b[?62;22c";
constexpr char kTitleText[] = "Поиск маршрута в графе";  // the UTF-8 the title box writes
constexpr char kCursorShown[] = "\x1b[?25h";

struct Child {
  pid_t pid = -1;
  int master = -1;
};

Child StartOnPty(const std::vector<std::string>& argv) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  Child child;
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("COLORTERM", "truecolor", 1);
    setenv("LESSHISTFILE", "-", 1);
    unsetenv("LESS");
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return child;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (errno != EINTR)
      return;
  }
}

// Reads into `seen`, answering every device-attributes query as it comes,
// until `done(seen)` holds (true), the pty closes or `limit` passes (false).
template <class Done>
bool ReadUntil(const Child& child, std::string& seen, Done done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  std::size_t answered = 0;  // queries in `seen` already answered
  while (!done(seen)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{child.master, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    if ((ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
    char buffer[65536];
    const ssize_t got = read(child.master, buffer, sizeof buffer);
    if (got <= 0) return done(seen);  // EIO: every slave end has closed
    seen.append(buffer, static_cast<std::size_t>(got));
    std::size_t count = 0;
    for (std::size_t at = seen.find(kDeviceAttributesQuery); at != std::string::npos;
         at = seen.find(kDeviceAttributesQuery, at + 1))
      ++count;
    for (; answered < count; ++answered) WriteAll(child.master, kDeviceAttributesReply);
  }
  return true;
}

struct Finish {
  bool ok = false;
  long peakKb = 0;
};

Finish Reap(Child& child, std::chrono::milliseconds limit) {
  Finish finish;
  const auto deadline = Clock::now() + limit;
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t done = wait4(child.pid, &status, WNOHANG, &usage);
    if (done == child.pid) {
      finish.ok = WIFEXITED(status);
      finish.peakKb = usage.ru_maxrss;
      break;
    }
    if (Clock::now() >= deadline) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  close(child.master);
  return finish;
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
  Child child = StartOnPty(program.argv);
  if (child.pid < 0) return sample;
  std::string seen;
  const bool shown = ReadUntil(child, seen, program.firstScreen, std::chrono::seconds(5));
  sample.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  if (!program.quit.empty()) WriteAll(child.master, program.quit);
  std::string rest;
  ReadUntil(child, rest, NeverDone, std::chrono::seconds(3));  // to its end, answering
  const Finish finish = Reap(child, std::chrono::seconds(3));
  sample.ok = (shown || program.quit.empty()) && finish.ok;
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
  Child child = StartOnPty({graphroute});
  std::string seen;
  const bool atGate = ReadUntil(child, seen, TitleShown, std::chrono::seconds(5));
  const long long before = CpuTicks(child.pid);
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const long long after = CpuTicks(child.pid);
  WriteAll(child.master, "\x1b");
  std::string rest;
  ReadUntil(child, rest, NeverDone, std::chrono::seconds(3));
  const Finish finish = Reap(child, std::chrono::seconds(3));
  std::printf("\n| graphroute waiting at its first gate | CPU used (utime + stime) |\n|---|---|\n");
  if (!atGate || before < 0 || after < 0 || !finish.ok) {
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
