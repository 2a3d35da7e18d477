// Files opened for the user: only regular files, never blocking, never through
// a symbolic link, whatever stands at the path.
#include "platform/files/safe_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "support/scratch_files.h"
namespace {

class SafeFile : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_ + "/" + name; }
  ScratchFolder scratch_{"graphroute-safe-file"};
  const std::string dir_ = scratch_.Path();
};

TEST_F(SafeFile, WritesAndReadsARegularFileWhole) {
  const std::string path = Path("a.txt");
  ASSERT_EQ(WriteWholeFile(path, "first, longer contents"), 0);
  ASSERT_EQ(WriteWholeFile(path, "second"), 0);  // replaced, not overwritten in part
  std::string read;
  ASSERT_EQ(ReadWholeFile(path, 100, read), 0);
  EXPECT_EQ(read, "second");
  EXPECT_EQ(ReadWholeFile(path, 5, read), kFileTooLarge);
  EXPECT_EQ(ReadWholeFile(Path("missing"), 100, read), ENOENT);
}

// Written files are 0644 less the umask, as a file any program creates;
// whatever mode the file they replace had, and both for a replaced and a new one.
TEST_F(SafeFile, WrittenFilesHaveTheUsualMode) {
  const std::string replaced = Path("replaced.png");
  ASSERT_EQ(WriteWholeFile(replaced, "old"), 0);
  ASSERT_EQ(chmod(replaced.c_str(), 0600), 0);
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
    SCOPED_TRACE(mask);
    const mode_t before = umask(mask);
    const std::string fresh = Path(("new-" + std::to_string(mask)).c_str());
    const int replacedError = WriteWholeFile(replaced, "new");
    const int freshError = WriteNewFile(fresh, "new");
    umask(before);
    ASSERT_EQ(replacedError, 0);
    ASSERT_EQ(freshError, 0);
    for (const std::string& path : {replaced, fresh}) {
      struct stat info{};
      ASSERT_EQ(stat(path.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0644 & ~mask) << path;
    }
  }
}

// A write that fails part way (here the file size limit) leaves the file that
// was there whole, and nothing of its own beside it.
TEST_F(SafeFile, AFailedWriteLeavesTheOldFile) {
  const std::string path = Path("picture.png");
  ASSERT_EQ(WriteWholeFile(path, "the good picture"), 0);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int error = WriteWholeFile(path, std::string(1 << 20, 'x'));
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, EFBIG);
  std::string read;
  ASSERT_EQ(ReadWholeFile(path, 100, read), 0);
  EXPECT_EQ(read, "the good picture");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 1);
}

// Standard input handed over non-blocking is waited for, not refused.
TEST(ReadWholeStream, WaitsOnANonBlockingPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(write(ends[1], "3\n2 0\n", 6), 6);
    close(ends[1]);
  });
  std::string read;
  EXPECT_EQ(ReadWholeStream(ends[0], 100, read), 0);
  writer.join();
  close(ends[0]);
  EXPECT_EQ(read, "3\n2 0\n");
}

// Each of these in the file's place is refused at once; none may block.
TEST_F(SafeFile, RefusesWhatIsNotARegularFile) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0644), 0);
  ASSERT_EQ(mkdir(Path("dir").c_str(), 0755), 0);
  ASSERT_EQ(WriteWholeFile(Path("target"), "x"), 0);
  ASSERT_EQ(symlink(Path("target").c_str(), Path("link").c_str()), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Path("sock");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::string path;
    int error;
  } const cases[] = {
      {Path("fifo"), kFileIsFifo},
      {Path("dir"), kFileIsDirectory},
      {Path("link"), ELOOP},
      {Path("sock"), kFileIsSocket},
  };
  for (const Case& c : cases) {
    std::string read;
    EXPECT_EQ(WriteWholeFile(c.path, "x"), c.error) << c.path;
    EXPECT_EQ(ReadWholeFile(c.path, 100, read), c.error) << c.path;
  }
  close(sock);
  std::string target;
  ASSERT_EQ(ReadWholeFile(Path("target"), 100, target), 0);
  EXPECT_EQ(target, "x");  // the link's target untouched
}

// A character device in the file's place is refused: one made in the scratch
// folder (a null device, which no write could harm), never the machine's own
// /dev/null. Making a device needs root; elsewhere the test is skipped.
TEST_F(SafeFile, RefusesACharacterDevice) {
  const std::string device = Path("null");
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
    GTEST_SKIP() << "cannot make a character device here (" << std::strerror(errno)
                 << "): making one needs root";
  struct stat made{};
  ASSERT_EQ(lstat(device.c_str(), &made), 0);
  ASSERT_TRUE(S_ISCHR(made.st_mode));
  std::string read;
  EXPECT_EQ(WriteWholeFile(device, "x"), kFileIsDevice);
  EXPECT_EQ(ReadWholeFile(device, 100, read), kFileIsDevice);
  ASSERT_EQ(lstat(device.c_str(), &made), 0);
  EXPECT_TRUE(S_ISCHR(made.st_mode)) << "the device was replaced";
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 1) << "something was written beside the device";
}

// A FIFO with a reader that has stopped reading: the open would succeed, the
// write would block for good; it is refused before anything is written.
TEST_F(SafeFile, RefusesAFifoWithAStoppedReader) {
  const std::string fifo = Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteWholeFile(fifo, std::string(1 << 20, 'x')), kFileIsFifo);
  close(reader);
}

TEST(FileErrorText, NamesEachKindPlainly) {
  EXPECT_EQ(FileErrorText(kFileIsFifo), "a FIFO, not a regular file");
  EXPECT_EQ(FileErrorText(ENOENT), "no such file or directory");
  EXPECT_EQ(FileErrorText(ELOOP), "a symbolic link, which is not followed");
}

}  // namespace
