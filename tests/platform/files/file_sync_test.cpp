// Saved files survive a power cut: the new file's contents reach the disk
// before its name does, and the folder's entry right after. The test binary is
// linked with fsync, rename, renameat2 and link wrapped (CMakeLists.txt), so the
// calls the file code makes are seen in order, fsync can be made to fail, and
// a file system without RENAME_NOREPLACE or hard links (the web page's) can be played.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/earlier_temporaries.h"
#include "platform/files/safe_file.h"
#include "support/scratch_files.h"

namespace {

// What the file code did, in order: "sync file N", "sync folder N", "rename
// to NAME", N an inode number.
std::vector<std::string> calls;
bool failFileSync = false;
bool noHardLinks = false;  // renameat2 without the flag, link without hard links
// While a file is synced, the temporaries of this file in its folder are
// cleaned as another run would clean them: "" cleans none.
std::string cleanDuringSync;

std::string InodeOf(int fd, bool& folder) {
  struct stat info{};
  fstat(fd, &info);
  folder = S_ISDIR(info.st_mode);
  return std::to_string(info.st_ino);
}

std::string InodeAt(const std::string& path) {
  struct stat info{};
  stat(path.c_str(), &info);
  return std::to_string(info.st_ino);
}

}  // namespace

extern "C" {
int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);
int __real_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned int flags);
int __real_link(const char* from, const char* to);

int __wrap_fsync(int fd) {
  bool folder = false;
  const std::string inode = InodeOf(fd, folder);
  calls.push_back(std::string(folder ? "sync folder " : "sync file ") + inode);
  if (!cleanDuringSync.empty() && !folder) RemoveEarlierTemporariesOf(cleanDuringSync);
  if (failFileSync && !folder) {
    errno = EIO;
    return -1;
  }
  return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to) {
  calls.push_back("rename to " + std::filesystem::path(to).filename().string());
  return __real_rename(from, to);
}

int __wrap_renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                     unsigned int flags) {
  if (noHardLinks) {
    errno = EINVAL;
    return -1;
  }
  calls.push_back("rename to " + std::filesystem::path(to).filename().string());
  return __real_renameat2(fromFolder, from, toFolder, to, flags);
}

int __wrap_link(const char* from, const char* to) {
  if (noHardLinks) {
    errno = EMLINK;
    return -1;
  }
  return __real_link(from, to);
}
}

namespace {

class FileSync : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    failFileSync = false;
  }
  void TearDown() override {
    failFileSync = false;
    noHardLinks = false;
    cleanDuringSync.clear();
  }
  int Entries() const {
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++entries;
    return entries;
  }
  ScratchFolder scratch_{"graphroute-file-sync"};
  const std::string dir_ = scratch_.Path();
};

// Replacing a file and writing a new one alike: the file synced, renamed into
// place, then its folder synced; nothing else synced or renamed.
TEST_F(FileSync, TheFileThenItsNameThenTheFolder) {
  const struct {
    const char* name;
    int (*write)(const std::string&, std::string_view);
  } kWrites[] = {{"picture.png", WriteWholeFile}, {"graph-001.txt", WriteNewFile}};
  for (const auto& w : kWrites) {
    SCOPED_TRACE(w.name);
    calls.clear();
    const std::string path = dir_ + "/" + w.name;
    ASSERT_EQ(w.write(path, "contents"), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"sync file " + InodeAt(path),
                                               std::string("rename to ") + w.name,
                                               "sync folder " + InodeAt(dir_)}));
  }
}

// A path without a folder is in the working folder, and that is what is synced.
TEST_F(FileSync, APlainNameSyncsTheWorkingFolder) {
  const std::string before = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  const int error = WriteWholeFile("plain.txt", "x");
  std::filesystem::current_path(before);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], "sync folder " + InodeAt(dir_));
}

// A sync that fails is a failed write: the old file stays, nothing is left beside it.
TEST_F(FileSync, AFailedSyncLeavesTheOldFile) {
  const std::string path = dir_ + "/picture.png";
  ASSERT_EQ(WriteWholeFile(path, "the good picture"), 0);
  failFileSync = true;
  EXPECT_EQ(WriteWholeFile(path, "half a picture"), EIO);
  EXPECT_EQ(WriteNewFile(dir_ + "/graph-001.txt", "a graph"), EIO);
  failFileSync = false;
  std::string read;
  ASSERT_EQ(ReadWholeFile(path, 100, read), 0);
  EXPECT_EQ(read, "the good picture");
  EXPECT_EQ(Entries(), 1);
}

// Another run cleaning the folder in the middle of a write leaves the
// write's temporary alone: the write holds it until it is renamed.
TEST_F(FileSync, ATemporaryBeingWrittenIsNotAnEarlierRunsLeftover) {
  for (const auto write : {WriteWholeFile, WriteNewFile}) {
    const std::string path = dir_ + "/picture-" + std::to_string(Entries()) + ".png";
    cleanDuringSync = path;
    EXPECT_EQ(write(path, "the picture"), 0);
    cleanDuringSync.clear();
    std::string read;
    ASSERT_EQ(ReadWholeFile(path, 100, read), 0);
    EXPECT_EQ(read, "the picture");
  }
  EXPECT_EQ(Entries(), 2);
}

// A new file never replaces anything: a file, a link or a folder there is EEXIST, untouched.
TEST_F(FileSync, ANewFileReplacesNothing) {
  const std::string file = dir_ + "/graph-001.txt";
  ASSERT_EQ(WriteWholeFile(file, "typed first"), 0);
  ASSERT_EQ(symlink(file.c_str(), (dir_ + "/graph-002.txt").c_str()), 0);
  ASSERT_EQ(mkdir((dir_ + "/graph-003.txt").c_str(), 0755), 0);
  for (const char* name : {"graph-001.txt", "graph-002.txt", "graph-003.txt"})
    EXPECT_EQ(WriteNewFile(dir_ + "/" + name, "typed again"), EEXIST) << name;
  std::string read;
  ASSERT_EQ(ReadWholeFile(file, 100, read), 0);
  EXPECT_EQ(read, "typed first");
  EXPECT_EQ(Entries(), 3);
}

// Without RENAME_NOREPLACE and hard links, as in the web page's file system,
// a new file still goes into place whole and still replaces nothing.
TEST_F(FileSync, WithoutHardLinksANewFileStillReplacesNothing) {
  noHardLinks = true;
  const std::string path = dir_ + "/graph-001.txt";
  ASSERT_EQ(WriteNewFile(path, "typed first"), 0);
  EXPECT_EQ(WriteNewFile(path, "typed again"), EEXIST);
  std::string read;
  ASSERT_EQ(ReadWholeFile(path, 100, read), 0);
  EXPECT_EQ(read, "typed first");
  EXPECT_EQ(Entries(), 1);  // nothing left beside it
}

}  // namespace
