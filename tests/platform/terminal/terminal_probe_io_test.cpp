// Asking tmux for its client's features, against a stand-in tmux first on PATH.
#include "platform/terminal/terminal_probe_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_files.h"

namespace {

class StandInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    setenv("PATH", (folder_ + ":" + savedPath_).c_str(), 1);
  }

  void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

  void Script(const std::string& body) {
    const std::string file = folder_ + "/tmux";
    std::ofstream(file) << "#!/bin/sh\n" << body;
    chmod(file.c_str(), 0755);
  }

  ScratchFolder scratch_{"graphroute-tmux"};
  // Must stay declared after scratch_: members are initialised in declaration order, and this one
  // calls scratch_.Path().
  const std::string folder_ = scratch_.Path();
  std::string savedPath_;
};

// A fixed argument list (no shell to expand the format), stdin empty, stderr not ours.
TEST_F(StandInTmux, GetsTheFormatAsOneArgumentAndNothingOnStdin) {
  Script(
      "if read line; then echo \"stdin: $line\"; fi\n"
      "echo \"$#|$1|$2|$3\"\n"
      "echo noise >&2\n");
  EXPECT_EQ(TmuxClientTermFeatures(), "3|display|-p|#{client_termfeatures}\n");
  // With WNOHANG, waitpid gives -1 only when no child exists; a running child would give 0 and a
  // finished, unreaped one its pid.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child left unreaped";
}

TEST_F(StandInTmux, OneThatHangsIsKilledAfterASecond) {
  // The line printed before the hang proves that partial output is discarded. exec makes the shell
  // itself become sleep, so no second process is left holding the pipe after a kill.
  Script("echo 256,sixel\nexec sleep 30\n");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TmuxClientTermFeatures(), "") << "no end of file, no answer";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child left unreaped";
}

TEST_F(StandInTmux, NoTmuxAtAllIsNoAnswer) {
  // The real PATH must go too, or an installed tmux could answer; TearDown restores it.
  setenv("PATH", folder_.c_str(), 1);  // empty: nothing called tmux anywhere
  EXPECT_EQ(TmuxClientTermFeatures(), "");
}

}  // namespace
