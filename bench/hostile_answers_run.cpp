// The program against a terminal whose answers are out of reason, on a pty
// this runner holds the master of: the picture it draws, the peak memory of
// the whole run, and how soon a break during the largest picture there is
// ends it. Prints Markdown tables.
//
//   graphroute_hostile_answers GRAPHROUTE RUNS
//
// Each run answers the start-up questions as a terminal with kitty graphics
// and sixel would, plus one answer under test, types a small graph and Enter
// at the picture prompt, reads the picture whole and ends the program with
// SIGTERM. Peak memory is the child's ru_maxrss. The break: SIGTERM sent at
// a spread of moments after the Enter that starts the picture (2560 x 1920 on
// a 400 x 120 terminal of 10 x 20 cells, the largest the program draws),
// timed from the kill to the child reaped.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "pty_child.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kGate[] = "ENTER - Вход";
constexpr char kToThePicture[] = "\r3\rx2 0\r3 0\r\r";

// The program alone on the pty, drawing through `graphics`, outside any multiplexer.
PtyChild StartWith(const std::string& program, const char* graphics, int columns, int rows) {
  return StartOnPty({program}, columns, rows,
                    {{"LC_ALL", "C.UTF-8"},
                     {"GRAPHROUTE_GRAPHICS", graphics},
                     {"TMUX", nullptr},
                     {"STY", nullptr},
                     {"GRAPHROUTE_SAVE_PICTURES", nullptr}});
}

// Reads and drops everything until the pty closes or `limit` passes.
void DrainToEnd(const PtyChild& child, std::chrono::milliseconds limit) {
  std::string rest;
  ReadUntil(
      child, rest,
      [&](std::string& seen) {
        seen.clear();
        return false;
      },
      limit);
}

constexpr std::chrono::microseconds kReapEvery(200);

// The picture's pixel size as its output names it: kitty's s=W,v=H or the
// sixel raster attributes "1;1;W;H. "" when none was seen.
std::string PictureSize(const std::string& seen) {
  const std::size_t kitty = seen.find("a=T,");
  if (kitty != std::string::npos) {
    const std::size_t s = seen.find("s=", kitty);
    const std::size_t end = seen.find_first_of(",;", seen.find("v=", s) + 2);
    if (s == std::string::npos || end == std::string::npos) return "";
    std::string size = seen.substr(s + 2, end - s - 2);
    const std::size_t comma = size.find(",v=");
    if (comma != std::string::npos) size.replace(comma, 3, " x ");
    return size;
  }
  const std::size_t sixel = seen.find("q\"1;1;");
  if (sixel == std::string::npos) return "";
  std::string size =
      seen.substr(sixel + 6, seen.find_first_not_of("0123456789;", sixel + 6) - sixel - 6);
  const std::size_t semicolon = size.find(';');
  if (semicolon != std::string::npos) size.replace(semicolon, 1, " x ");
  return size;
}

// The picture is whole once the cursor goes to the bottom row after it.
bool PictureDone(const std::string& seen, int rows) {
  const std::size_t start = seen.find("\x1b[?25l");
  return start != std::string::npos &&
         seen.find("\x1b[0m\x1b[" + std::to_string(rows) + ";1H", start) != std::string::npos;
}

struct Answers {
  const char* name;
  std::string reply;  // the answer under test
};

// The answers a kitty terminal that also lists sixel gives, with `reply` among them.
std::string RepliesWith(const std::string& reply) {
  return "\x1b_Gi=31;OK\x1b\\" + reply + "\x1b[?62;4;22c";
}

bool ToThePicture(const PtyChild& child, std::string& seen, const std::string& reply) {
  if (!ReadUntil(
          child, seen,
          [](const std::string& s) { return s.find(kDeviceAttributesQuery) != std::string::npos; },
          std::chrono::seconds(5)))
    return false;
  WriteAll(child.master, RepliesWith(reply));
  if (!ReadUntil(
          child, seen, [](const std::string& s) { return s.find(kGate) != std::string::npos; },
          std::chrono::seconds(5)))
    return false;
  seen.clear();
  WriteAll(child.master, kToThePicture);
  return true;
}

struct MemorySample {
  bool ok = false;
  std::string size;
  long peakKb = 0;
  double pictureMs = 0;
};

MemorySample MeasureMemory(const std::string& program, const char* graphics,
                           const std::string& reply, int columns, int rows) {
  MemorySample sample;
  PtyChild child = StartWith(program, graphics, columns, rows);
  if (child.pid < 0) return sample;
  std::string seen;
  bool shown = ToThePicture(child, seen, reply);
  const auto typed = Clock::now();
  shown = shown && ReadUntil(
                       child, seen, [&](const std::string& s) { return PictureDone(s, rows); },
                       std::chrono::seconds(30));
  sample.pictureMs = std::chrono::duration<double, std::milli>(Clock::now() - typed).count();
  sample.size = PictureSize(seen);
  kill(child.pid, SIGTERM);
  DrainToEnd(child, std::chrono::seconds(5));
  const PtyFinish finish = Reap(child, std::chrono::seconds(5), kReapEvery);
  sample.ok = shown && finish.exited;
  sample.peakKb = finish.peakKb;
  return sample;
}

struct MemoryRuns {
  long peakKb = 0;            // the largest of the runs
  std::string size;           // the picture the last good run drew
  std::vector<double> times;  // key to picture, a good run each
};

// `runs` runs of MeasureMemory in a row; a failed one adds to `failures` only.
MemoryRuns MeasureMemoryRuns(int runs, int& failures, const std::string& program,
                             const char* graphics, const std::string& reply, int columns,
                             int rows) {
  MemoryRuns figures;
  for (int run = 0; run < runs; ++run) {
    const MemorySample sample = MeasureMemory(program, graphics, reply, columns, rows);
    if (!sample.ok) {
      ++failures;
      continue;
    }
    figures.peakKb = std::max(figures.peakKb, sample.peakKb);
    figures.size = sample.size;
    figures.times.push_back(sample.pictureMs);
  }
  return figures;
}

// Milliseconds from SIGTERM, `delayUs` after the Enter that starts the
// picture, to the child reaped; negative when it failed.
double BreakDuringPicture(const std::string& program, const char* graphics, int delayUs) {
  constexpr int kColumns = 400, kRows = 120;
  PtyChild child = StartWith(program, graphics, kColumns, kRows);
  if (child.pid < 0) return -1;
  std::string seen;
  if (!ToThePicture(child, seen, "\x1b[6;20;10t")) {
    kill(child.pid, SIGKILL);
    Reap(child, std::chrono::seconds(1), kReapEvery);
    return -1;
  }
  // A reader of its own drains the pty meanwhile, as a terminal would.
  bool reading = true;
  std::thread reader([&] {
    char buffer[65536];
    while (reading) {
      pollfd ready{child.master, POLLIN, 0};
      if (poll(&ready, 1, 5) > 0 && read(child.master, buffer, sizeof buffer) <= 0) break;
    }
  });
  std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
  const auto sent = Clock::now();
  kill(child.pid, SIGTERM);
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(child.pid, &status, WNOHANG)) == 0 &&
         Clock::now() - sent < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
  reading = false;
  reader.join();
  if (done != child.pid) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
  }
  close(child.master);
  return done == child.pid && WIFEXITED(status) ? ms : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s GRAPHROUTE RUNS\n", argv[0]);
    return 2;
  }
  const std::string program = argv[1];
  const int runs = std::max(1, std::atoi(argv[2]));
  int failures = 0;

  const Answers answers[] = {
      {"ordinary: cells of 10 x 20 (`CSI 6;20;10 t`)", "\x1b[6;20;10t"},
      {"cell size `CSI 6;65535;65535 t`", "\x1b[6;65535;65535t"},
      {"text area `CSI 4;100000;100000 t`", "\x1b[4;100000;100000t"},
  };
  const char* outputs[] = {"kitty", "sixel", "cells"};
  std::printf(
      "| terminal answer, 80 x 25 | output | picture drawn | key to picture, median | peak "
      "resident memory, largest of %d runs |\n|---|---|---|---|---|\n",
      runs);
  for (const Answers& answer : answers) {
    for (const char* output : outputs) {
      const MemoryRuns figures =
          MeasureMemoryRuns(runs, failures, program, output, answer.reply, 80, 25);
      std::printf("| %s | %s | %s | %.1f ms | %ld KB |\n", answer.name, output,
                  figures.size.empty() ? "text cells" : figures.size.c_str(), Median(figures.times),
                  figures.peakKb);
    }
  }
  // The largest picture there is: four times enlarged on a big terminal.
  std::printf(
      "\n| largest picture: 400 x 120 cells of 10 x 20 | output | picture drawn | key "
      "to picture, median | peak resident memory, largest of %d runs |\n"
      "|---|---|---|---|---|\n",
      runs);
  for (const char* output : {"kitty", "sixel"}) {
    const MemoryRuns figures =
        MeasureMemoryRuns(runs, failures, program, output, "\x1b[6;20;10t", 400, 120);
    std::printf("| | %s | %s | %.1f ms | %ld KB |\n", output, figures.size.c_str(),
                Median(figures.times), figures.peakKb);
  }

  std::printf(
      "\n| break (SIGTERM) during the largest picture | sent after the Enter | to the program "
      "reaped, median | worst |\n|---|---|---|---|\n");
  for (const char* output : {"kitty", "sixel"}) {
    std::vector<double> latencies;
    for (int run = 0; run < runs; ++run) {
      for (const int delayUs : {0, 2000, 5000, 10000, 20000, 40000}) {
        const double ms = BreakDuringPicture(program, output, delayUs);
        if (ms < 0) {
          ++failures;
          continue;
        }
        latencies.push_back(ms);
      }
    }
    std::printf("| %s, 2560 x 1920 | 0 to 40 ms, %zu breaks | %.1f ms | %.1f ms |\n", output,
                latencies.size(), Median(latencies),
                latencies.empty() ? 0.0 : *std::max_element(latencies.begin(), latencies.end()));
  }
  if (failures != 0) std::fprintf(stderr, "%d runs failed\n", failures);
  return failures == 0 ? 0 : 1;
}
