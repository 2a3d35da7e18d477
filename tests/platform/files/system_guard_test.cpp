// The guard every test binary carries (tests/support/guard): a test that
// writes, removes or renames outside its scratch folders and the build tree
// is failed, and the call refused before it changes anything.
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_files.h"

namespace {

// The failures the guard reports while `action` runs, kept from the test itself.
template <typename Action>
void CatchFailures(::testing::TestPartResultArray& failures, Action action) {
  const ::testing::ScopedFakeTestPartResultReporter reporter(
      ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
  action();
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

TEST(SystemGuard, FailsATestThatChangesFilesOutsideItsScratchFolder) {
  const ScratchFolder scratch("graphroute-guard");
  // Beside the scratch folder, not in it: a name no folder of the test's own holds.
  const std::string outside = scratch.Path() + "-outside";
  const std::string inside = WriteScratchFile(scratch.Path(), "kept", "x");
  struct Case {
    const char* what;
    void (*action)(const std::string& inside, const std::string& outside);
  } const cases[] = {
      {"a file written",
       [](const std::string&, const std::string& out) { std::ofstream(out) << "x"; }},
      {"a file created by open",
       [](const std::string&, const std::string& out) {
         const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         if (fd >= 0) close(fd);
       }},
      {"a file renamed out",
       [](const std::string& in, const std::string& out) { std::rename(in.c_str(), out.c_str()); }},
      {"a file removed", [](const std::string&, const std::string& out) { unlink(out.c_str()); }},
      {"a folder made",
       [](const std::string&, const std::string& out) {
         std::error_code ignored;
         std::filesystem::create_directory(out, ignored);
       }},
      {"a link made",
       [](const std::string& in, const std::string& out) { symlink(in.c_str(), out.c_str()); }},
  };
  for (const Case& c : cases) {
    ::testing::TestPartResultArray failures;
    CatchFailures(failures, [&] { c.action(inside, outside); });
    EXPECT_EQ(failures.size(), 1) << c.what;
    if (failures.size() > 0) {
      const std::string message = failures.GetTestPartResult(0).message();
      EXPECT_NE(message.find(outside), std::string::npos) << c.what << ": " << message;
    }
    EXPECT_FALSE(Exists(outside)) << c.what << ": the call went through";
    // Only where the guard let it through: nothing may stay behind even then.
    std::error_code ignored;
    if (Exists(outside)) std::filesystem::remove_all(outside, ignored);
    if (!Exists(inside)) WriteScratchFile(scratch.Path(), "kept", "x");
  }
}

// Inside the scratch folder, and on a device such as /dev/null, nothing is refused.
TEST(SystemGuard, LetsTheScratchFolderAndDevicesBe) {
  const ScratchFolder scratch("graphroute-guard");
  const std::string file = scratch.Path() + "/a";
  ::testing::TestPartResultArray failures;
  CatchFailures(failures, [&] {
    std::ofstream(file) << "x";
    EXPECT_EQ(std::rename(file.c_str(), (file + "b").c_str()), 0);
    EXPECT_TRUE(std::filesystem::create_directory(scratch.Path() + "/folder"));
    EXPECT_EQ(unlink((file + "b").c_str()), 0);
    const int null = open("/dev/null", O_WRONLY);
    EXPECT_GE(null, 0);
    if (null >= 0) close(null);
  });
  EXPECT_EQ(failures.size(), 0);
  for (int k = 0; k < failures.size(); ++k)
    ADD_FAILURE() << failures.GetTestPartResult(k).message();
}

}  // namespace
