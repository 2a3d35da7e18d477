// The trace's files: frame names of one width, which names are frames, and
// the progress line a long job shows on a terminal.
#include "command_line/trace_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(TraceFiles, FrameNamesHaveOneWidth) {
  const struct {
    int32_t frames;
    int digits;
  } kCases[] = {{2, 4}, {508, 4}, {9999, 4}, {10000, 5}, {64264, 5}, {100000, 6}};
  for (const auto& c : kCases) EXPECT_EQ(FrameNameDigits(c.frames), c.digits) << c.frames;
}

// Any run's frame, whatever its count and width, goes before a run writes
// its own; nothing else does.
TEST(TraceFiles, WhichNamesAreFrames) {
  const struct {
    const char* name;
    bool frame;
  } kCases[] = {
      {"step-0001.png", true},
      {"step-0508.png", true},
      {"step-00001.png", true},  // a longer run's width
      {"step-10000.png", true},
      {"step-0000.png", false},  // never a frame: they count from 1
      {"step-1.png", false},     // fewer than four digits: not ours
      {"step-001.png", false},
      {"step-0001.gif", false},
      {"step-0001.png.graphroute-aA4vFB", false},  // a temporary, taken away as one
      {"step-00a1.png", false},
      {"step--001.png", false},
      {"Step-0009.png", false},
      {"notes-0009.png", false},
      {"step-.png", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsFrameName(c.name), c.frame) << c.name;
}

// What the line wrote, from a stream in memory.
class Written {
 public:
  Written() : file_(open_memstream(&buffer_, &size_)) {}
  ~Written() {
    std::fclose(file_);
    std::free(buffer_);
  }
  std::FILE* File() { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// One call to the line: `done` of `total` frames at `ms`.
struct ProgressCall {
  int32_t done;
  int32_t total;
  uint64_t ms;
};

TEST(TraceFiles, ProgressOnlyOnATerminalAndAfterASecond) {
  const struct {
    const char* what;
    bool toTerminal;
    uint64_t startMs;
    std::vector<ProgressCall> updates;
    ProgressCall finish;
    const char* written;
  } kCases[] = {
      {"a quick job", true, 5000, {{1, 3, 5400}, {2, 3, 5900}}, {3, 3, 6000}, ""},
      {"a long job, but not on a terminal", false, 0, {{1, 3, 5000}}, {3, 3, 9000}, ""},
      {"a long job on a terminal: rewritten in place, ten times a second at most",
       true,
       0,
       {{10, 508, 900}, {12, 508, 1001}, {13, 508, 1050}, {20, 508, 1101}},
       {508, 508, 1200},
       "\rgraphroute: frames 12/508\rgraphroute: frames 20/508\rgraphroute: frames 508/508\n"},
      {"ended by a failure after a second",
       true,
       0,
       {},
       {7, 508, 1500},
       "\rgraphroute: frames 7/508\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    Written out;
    ProgressLine progress(out.File(), c.toTerminal, c.startMs);
    for (const ProgressCall& u : c.updates) progress.Update(u.done, u.total, u.ms);
    progress.Finish(c.finish.done, c.finish.total, c.finish.ms);
    EXPECT_EQ(out.Text(), c.written);
  }
}

}  // namespace
