// Writes of the real program that fail or are cut short: a picture libpng
// cannot make is an error that keeps the file already there, a break signal in
// the middle of a write leaves no temporary and never a mix of two runs'
// frames, and a run takes away the temporaries an earlier run left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/folder_files.h"
#include "platform/graphics/png_image.h"
#include "support/pty_process.h"
#include "support/scratch_files.h"

namespace {

constexpr char kEight[] = "8\n2 3 0\n4 0\n4 7 0\n6 0\n6 0\n7 8 0\n8 0\n";
// Every edge among 1..7, and 7-8: a walk of 25 frames from 1 to 8.
constexpr char kDense[] = "8\n2 3 4 5 6 7 0\n3 4 5 6 7 0\n4 5 6 7 0\n5 6 7 0\n6 7 0\n7 0\n8 0\n";
// The preloads come before the sanitizer's runtime, which must be told so.
constexpr char kPreloadFirst[] = "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0";

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  EXPECT_EQ(ListFolder(folder, names), 0) << folder;
  std::sort(names.begin(), names.end());
  return names;
}

bool IsPicture(const std::string& path) {
  static PixelImage image;
  return DecodePng(ReadWholeFile(path), image);
}

// The built program with standard input /dev/null, no core file from
// SIGQUIT; `before` is shell said before it starts (a trap, say).
PlainRun RunWithoutCore(const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment,
                        const std::string& before = "") {
  std::vector<std::string> shell = {"-c", before + "ulimit -c 0; exec \"$0\" \"$@\"",
                                    GRAPHROUTE_BINARY};
  shell.insert(shell.end(), arguments.begin(), arguments.end());
  return RunWith("/bin/sh", Stream::kNull, Stream::kPipe, shell, environment);
}

struct Output {
  const char* option;
  const char* path;  // under the folder: the picture, or the first frame
};

const Output kOutputs[] = {
    {"--picture", "p.png"},
    {"--route-picture", "p.png"},
    {"--trace-frames", "step-0001.png"},
};

// libpng cannot start, libdeflate has no compressor, libpng fails in the
// middle of the file: exit 2, the file named, and what stood there kept.
TEST(CutShortWrites, APictureThatCannotBeMadeIsAnErrorAndKeepsTheOldFile) {
  for (const char* failure : {"start", "compressor", "chunk"})
    for (const Output& output : kOutputs) {
      SCOPED_TRACE(std::string(failure) + " " + output.option);
      const ScratchFolder scratch("graphroute-unmade");
      const std::string folder = scratch.Path();
      const std::string graph = WriteScratchFile(folder, "g", kEight);
      WriteScratchFile(folder, "p.png", "an earlier picture");
      WriteScratchFile(folder, "step-0001.png", "an earlier frame");
      WriteScratchFile(folder, "step-0002.png", "an earlier frame");
      const std::string target =
          std::string(output.option) == "--trace-frames" ? folder : folder + "/p.png";
      const PlainRun run = RunBatch({"--route", "1", "8", output.option, target, graph},
                                    {"LD_PRELOAD=" PRELOAD_PNG_WRITE_FAILS, kPreloadFirst,
                                     std::string("GRAPHROUTE_TEST_PNG_FAILS=") + failure});
      EXPECT_EQ(run.end.exitCode, 2);
      EXPECT_EQ(run.output, "");
      EXPECT_EQ(run.errors,
                "graphroute: " + folder + "/" + output.path + ": the picture could not be made\n");
      EXPECT_EQ(ReadWholeFile(folder + "/p.png"), "an earlier picture");
      EXPECT_EQ(ReadWholeFile(folder + "/step-0001.png"), "an earlier frame");
      EXPECT_EQ(ReadWholeFile(folder + "/step-0002.png"), "an earlier frame");
      EXPECT_EQ(NamesIn(folder),
                (std::vector<std::string>{"g", "p.png", "step-0001.png", "step-0002.png"}));
    }
}

// giflib fails in the first frame, in a later one, or at the last: the
// animation is not made, what stood there is kept, and nothing leaks on the
// way out (the leak checker is on for this run).
TEST(CutShortWrites, AnAnimationThatCannotBeMadeIsAnErrorAndKeepsTheOldFile) {
  for (const char* failingLine : {"1", "481", "800"}) {
    SCOPED_TRACE(failingLine);
    const ScratchFolder scratch("graphroute-unmade");
    const std::string folder = scratch.Path();
    const std::string gif = WriteScratchFile(folder, "walk.gif", "an earlier animation");
    const PlainRun run = RunBatch(
        {"--route", "1", "8", "--trace-animation", gif, WriteScratchFile(folder, "g", kEight)},
        {"LD_PRELOAD=" PRELOAD_GIF_LINE_FAILS,
         "ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0",
         std::string("GRAPHROUTE_TEST_GIF_LINE_FAILS_AT=") + failingLine});
    EXPECT_EQ(run.end.exitCode, 2);
    EXPECT_EQ(run.errors, "graphroute: " + gif + ": the animation could not be made\n");
    EXPECT_EQ(ReadWholeFile(gif), "an earlier animation");
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"g", "walk.gif"}));
  }
}

struct SignalCase {
  const char* name;
  int signal;
};

const SignalCase kSignals[] = {
    {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};

// The signal comes while the twelfth frame's temporary is written (past the
// few slots of the table of held temporaries, so each write's slot must
// have been freed for the next): the run ends by it, its first eleven frames
// stay, the earlier run's frames (of another count and width) and a
// temporary an earlier run left are gone.
TEST(CutShortWrites, ASignalInTheMiddleOfTheFramesLeavesAPrefixOfThem) {
  for (const SignalCase& c : kSignals) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch("graphroute-signal");
    const std::string folder = scratch.Path();
    const std::string frames = folder + "/frames";
    ASSERT_EQ(mkdir(frames.c_str(), 0755), 0);
    for (const char* name : {"step-00001.png", "step-0005.png", "step-0099.png",
                             "step-0236.png.graphroute-aA4vFB", "notes.txt"})
      WriteScratchFile(frames, name, "earlier");
    const PlainRun run = RunWithoutCore(
        {"--route", "1", "8", "--trace-frames", frames, WriteScratchFile(folder, "g", kDense)},
        {"LD_PRELOAD=" PRELOAD_SIGNAL_IN_FILE_SYNC, kPreloadFirst, "GRAPHROUTE_TEST_SIGNAL_AT=12",
         "GRAPHROUTE_TEST_SIGNAL=" + std::to_string(c.signal)});
    ASSERT_TRUE(run.end.ended);
    EXPECT_FALSE(run.end.exited) << run.errors;
    EXPECT_EQ(run.end.signal, c.signal);
    std::vector<std::string> expected = {"notes.txt"};
    for (int frame = 1; frame <= 11; ++frame) {
      char name[24];
      std::snprintf(name, sizeof name, "step-%04d.png", frame);
      expected.push_back(name);
      EXPECT_TRUE(IsPicture(frames + "/" + name)) << name;
    }
    EXPECT_EQ(NamesIn(frames), expected);
    EXPECT_EQ(ReadWholeFile(frames + "/notes.txt"), "earlier");
  }
}

// A hang-up the parent left ignored (nohup) stays ignored: the run goes on
// to its end and writes every frame.
TEST(CutShortWrites, AnIgnoredHangupLetsTheRunFinish) {
  const ScratchFolder scratch("graphroute-signal");
  const std::string frames = scratch.Path() + "/frames";
  ASSERT_EQ(mkdir(frames.c_str(), 0755), 0);
  const PlainRun run = RunWithoutCore(
      {"--route", "1", "3", "--trace-frames", frames,
       WriteScratchFile(scratch.Path(), "g", "3\n2 0\n3 0\n")},
      {"LD_PRELOAD=" PRELOAD_SIGNAL_IN_FILE_SYNC, kPreloadFirst, "GRAPHROUTE_TEST_SIGNAL_AT=2",
       "GRAPHROUTE_TEST_SIGNAL=" + std::to_string(SIGHUP)},
      "trap '' HUP; ");
  EXPECT_EQ(run.end.exitCode, 0) << run.errors;
  EXPECT_EQ(NamesIn(frames), (std::vector<std::string>{"step-0001.png", "step-0002.png",
                                                       "step-0003.png", "step-0004.png"}));
}

// In the middle of a picture's write: the picture there before is kept whole.
TEST(CutShortWrites, ASignalInTheMiddleOfAPictureKeepsTheOldOne) {
  for (const SignalCase& c : kSignals) {
    SCOPED_TRACE(c.name);
    const ScratchFolder scratch("graphroute-signal");
    const std::string folder = scratch.Path();
    WriteScratchFile(folder, "p.png", "an earlier picture");
    const PlainRun run = RunWithoutCore(
        {"--route", "1", "8", "--picture", folder + "/p.png",
         WriteScratchFile(folder, "g", kEight)},
        {"LD_PRELOAD=" PRELOAD_SIGNAL_IN_FILE_SYNC, kPreloadFirst, "GRAPHROUTE_TEST_SIGNAL_AT=1",
         "GRAPHROUTE_TEST_SIGNAL=" + std::to_string(c.signal)});
    ASSERT_TRUE(run.end.ended);
    EXPECT_EQ(run.end.signal, c.signal);
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"g", "p.png"}));
    EXPECT_EQ(ReadWholeFile(folder + "/p.png"), "an earlier picture");
  }
}

// Temporaries of the names a run writes are taken away, unless a write holds
// them; those of other names, and files that only look alike, stay.
TEST(CutShortWrites, ARunTakesAwayEarlierTemporariesOfItsNames) {
  const ScratchFolder scratch("graphroute-leftover");
  const std::string folder = scratch.Path();
  for (const char* name :
       {"p.png.graphroute-Stale1", "p.png.graphroute-Held01", "p.png.backup",
        "q.png.graphroute-Other1", "p.png.graphroute-short", "p.png.graphroute-Sta.e1"})
    WriteScratchFile(folder, name, "earlier");
  WriteScratchFile(folder, "walk.gif.graphroute-Stale2", "earlier");
  ASSERT_EQ(mkfifo((folder + "/p.png.graphroute-Fifo01").c_str(), 0644), 0);
  const int held = open((folder + "/p.png.graphroute-Held01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);  // as a write in another process holds its temporary
  const PlainRun run =
      RunBatch({"--route", "1", "8", "--picture", folder + "/p.png", "--trace-animation",
                folder + "/walk.gif", WriteScratchFile(folder, "g", kEight)});
  close(held);
  EXPECT_EQ(run.end.exitCode, 0) << run.errors;
  EXPECT_TRUE(IsPicture(folder + "/p.png"));
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{
                                 "g", "p.png", "p.png.backup", "p.png.graphroute-Fifo01",
                                 "p.png.graphroute-Held01", "p.png.graphroute-Sta.e1",
                                 "p.png.graphroute-short", "q.png.graphroute-Other1", "walk.gif"}));
}

}  // namespace
