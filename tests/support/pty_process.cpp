#include "support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

ProcessEnd FromStatus(int status, const rusage& usage) {
  ProcessEnd end;
  end.ended = true;
  end.exited = WIFEXITED(status);
  end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  end.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return end;
}

// Polls wait4 so a program that never ends cannot hang the test.
ProcessEnd AwaitPid(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) return FromStatus(status, usage);
    if (done < 0 && errno != EINTR) return {};
    if (Clock::now() >= deadline) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Everything readable from `fd` until it stays quiet for `quiet` or ends.
std::string Drain(int fd, std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  std::string bytes;
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(quiet.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace

PtyProcess::PtyProcess(const std::string& path, int columns, int rows,
                       const std::vector<std::string>& environment, bool ignoreHangup) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    if (ignoreHangup) signal(SIGHUP, SIG_IGN);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

PtyProcess::~PtyProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

bool PtyProcess::ReadUntil(std::string& seen, const std::function<bool(const std::string&)>& done,
                           std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done(seen)) {
    if (Clock::now() >= deadline) return false;
    const std::string more = Drain(master_, std::chrono::milliseconds(20), std::chrono::milliseconds(200));
    if (more.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seen += more;
  }
  return true;
}

void PtyProcess::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<std::size_t>(n);
    else if (errno != EINTR) return;
  }
}

void PtyProcess::CloseMaster() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

double PtyProcess::CpuSecondsSoFar() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t afterName = stat.rfind(')');
  if (afterName == std::string::npos) return -1;
  std::istringstream fields(stat.substr(afterName + 2));
  std::string field;
  long long utime = 0;
  long long stime = 0;
  // Fields from the state on: state is 3rd in the file, utime the 14th, stime the 15th.
  for (int index = 3; index <= 15 && (fields >> field); ++index) {
    if (index == 14) utime = std::atoll(field.c_str());
    if (index == 15) stime = std::atoll(field.c_str());
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

ProcessEnd PtyProcess::WaitForEnd(std::chrono::milliseconds timeout) {
  if (pid_ <= 0 || reaped_) return {};
  ProcessEnd end = AwaitPid(pid_, timeout);
  reaped_ = end.ended;
  return end;
}

PlainRun RunWith(const std::string& path, Stream input, Stream output,
                 const std::vector<std::string>& arguments,
                 const std::vector<std::string>& environment) {
  PlainRun run;
  int inFds[2] = {-1, -1};   // [0] the child's end, [1] ours
  int outFds[2] = {-1, -1};  // [0] ours, [1] the child's end
  int errors[2];
  if (pipe(errors) != 0) return run;
  if (input == Stream::kNull) inFds[0] = open("/dev/null", O_RDONLY);
  if (input == Stream::kPipe && pipe(inFds) == 0) std::swap(inFds[0], inFds[1]);
  if (input == Stream::kPty) openpty(&inFds[1], &inFds[0], nullptr, nullptr, nullptr);
  if (output == Stream::kNull) outFds[1] = open("/dev/null", O_WRONLY);
  if (output == Stream::kPipe && pipe(outFds) != 0) outFds[0] = outFds[1] = -1;
  if (output == Stream::kPty) openpty(&outFds[0], &outFds[1], nullptr, nullptr, nullptr);

  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(inFds[0], STDIN_FILENO);
    dup2(outFds[1], STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    setsid();  // no controlling terminal of the test's own to find
    for (const std::string& entry : environment) {
      if (entry.find('=') == std::string::npos) {
        unsetenv(entry.c_str());
      } else {
        putenv(const_cast<char*>(entry.c_str()));
      }
    }
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  for (int fd : {inFds[0], outFds[1], errors[1]}) close(fd);
  run.end = AwaitPid(pid, std::chrono::seconds(20));
  if (!run.end.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (outFds[0] >= 0) run.output = Drain(outFds[0], std::chrono::milliseconds(50), std::chrono::seconds(2));
  run.errors = Drain(errors[0], std::chrono::milliseconds(50), std::chrono::seconds(2));
  for (int fd : {inFds[1], outFds[0], errors[0]}) close(fd);
  return run;
}
