// A folder's names, and removing a regular file there and nothing else.
#include "platform/files/folder_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/safe_file.h"
#include "support/scratch_files.h"

namespace {

// Works on real entries in a scratch folder: each test creates what it needs, calls ListFolder or
// RemoveRegularFile, and compares the returned code, 0 for success and otherwise an errno value or
// one of the kFileIs codes. What is left on disk is checked as well as the code.
class FolderFiles : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  bool There(const std::string& name) const {
    struct stat info;
    // lstat looks at the link itself; stat would follow it and report on the target instead.
    return lstat(Path(name).c_str(), &info) == 0;
  }
  ScratchFolder scratch_{"graphroute-folder-files"};
  const std::string dir_ = scratch_.Path();
};

TEST_F(FolderFiles, ListsTheNames) {
  std::ofstream(Path("a.png")) << "a";
  ASSERT_EQ(mkdir(Path("sub").c_str(), 0755), 0);
  std::vector<std::string> names;
  ASSERT_EQ(ListFolder(dir_, names), 0);
  // A folder's entries come in no fixed order, so they are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.png", "sub"}));
  EXPECT_EQ(ListFolder(Path("none"), names), ENOENT);
  EXPECT_EQ(ListFolder(Path("a.png"), names), ENOTDIR);
}

TEST_F(FolderFiles, RemovesARegularFileOnly) {
  std::ofstream(Path("file")) << "x";
  std::ofstream(Path("target")) << "kept";
  ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
  ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  const struct {
    const char* name;
    int error;
  } kCases[] = {
      {"file", 0},           {"link", ELOOP},  {"folder", kFileIsDirectory},
      {"fifo", kFileIsFifo}, {"none", ENOENT},
  };
  for (const auto& c : kCases) EXPECT_EQ(RemoveRegularFile(dir_, c.name), c.error) << c.name;
  EXPECT_FALSE(There("file"));
  // The target is checked beside the link, because a removal that followed the link would have
  // deleted the target.
  for (const char* kept : {"link", "target", "folder", "fifo"}) EXPECT_TRUE(There(kept)) << kept;
}

}  // namespace
