#include "support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A signal leaves exitCode at -1 and a normal exit leaves signal at 0, so the two ways to end stay
// apart.
ProcessEnd FromStatus(int status, const rusage& usage) {
  ProcessEnd end;
  end.ended = true;
  end.exited = WIFEXITED(status);
  end.exitCode = end.exited ? WEXITSTATUS(status) : -1;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  // The microsecond sum may pass a second: 1 s with 600000 and 700000 microseconds gives 1 + 1.3 =
  // 2.3.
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
    // WNOHANG gives 0 while the child runs; wait4 also delivers the CPU usage of this one child.
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) return FromStatus(status, usage);
    if (done < 0 && errno != EINTR) return {};
    // Tested after wait4, so even a zero timeout looks once.
    if (Clock::now() >= deadline) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Everything readable from `fd` until it stays quiet for `quiet` or ends.
std::string Drain(int fd, std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
  std::string bytes;
  const auto deadline = Clock::now() + limit;
  // `quiet` starts anew with each chunk while `limit` bounds the whole; the deadline is seen only
  // between polls, so a call can overrun it by about one `quiet`.
  while (Clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    const int n = poll(&ready, 1, static_cast<int>(quiet.count()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    // A pipe ends with 0, a pty master with an error once the other side is closed; both keep what
    // was collected.
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

// The fields of /proc/<pid>/stat from the state on (the name before may hold blanks).
std::vector<std::string> StatFields(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::string> fields;
  // The name may itself hold a ')', so the last one counts: "42 (a) b) S 1" yields fields from "S"
  // on.
  const std::size_t afterName = stat.rfind(')');
  if (afterName == std::string::npos) return fields;
  std::istringstream in(stat.substr(afterName + 2));
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

// Field numbers as proc(5) counts them: the state is the 3rd.
constexpr std::size_t kStateField = 3;
constexpr std::size_t kSessionField = 6;
constexpr std::size_t kUtimeField = 14;
constexpr std::size_t kStimeField = 15;

// The list begins with field 3, so field 6 is index 3. A process that is gone has no fields and
// gives "".
std::string Field(const std::vector<std::string>& fields, std::size_t number) {
  return number - kStateField < fields.size() ? fields[number - kStateField] : std::string();
}

// What a shell does for a foreground job: its own process group, given the
// terminal; then it waits and ends the way the job ended.
// path, then `arguments`, as execv takes them.
std::vector<char*> ArgumentVector(const std::string& path,
                                  const std::vector<std::string>& arguments) {
  // The pointers lead into the caller's strings, which must live until execv has run.
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Runs in the session leader and never returns: it forks the job, sends the job's pid through
// `report`, waits, and copies the job's end onto itself.
[[noreturn]] void RunAsShell(const std::string& path, char* const* argv, int report) {
  const pid_t job = fork();
  if (job == 0) {
    // The group must exist before tcsetpgrp names it. The parent makes the same call, so it is set
    // whichever process runs first.
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);  // lets a group not yet in the foreground take the terminal
    tcsetpgrp(STDIN_FILENO, getpid());
    // An ignored signal stays ignored across execv, so the program would otherwise inherit this.
    signal(SIGTTOU, SIG_DFL);
    execv(path.c_str(), argv);
    // _exit skips the exit handlers and stdio buffers copied from the test process.
    _exit(127);
  }
  setpgid(job, job);
  [[maybe_unused]] const ssize_t sent = write(report, &job, sizeof job);
  close(report);
  int status = 0;
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    const int number = WTERMSIG(status);
    // Inherited as ignored or blocked, the signal would not end this process, and the test would
    // see an exit code instead of the job's signal.
    signal(number, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, number);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(number);
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

}  // namespace

// If the pty or the pipe cannot be made, pid_ stays -1 and started() is false. A failing execv
// shows only later, as exit code 127.
PtyProcess::PtyProcess(const std::string& path, int columns, int rows,
                       const std::vector<std::string>& environment, PtyLaunch launch,
                       const std::vector<std::string>& arguments) {
  const std::vector<char*> argv = ArgumentVector(path, arguments);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  int slave = -1;
  int report[2] = {-1, -1};
  if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
  // Read before the fork, while no program can have changed the modes.
  tcgetattr(slave, &modesAtStart_);
  // Close-on-exec keeps the report pipe out of the started program.
  if (pipe2(report, O_CLOEXEC) != 0) return;
  child_ = fork();
  if (child_ == 0) {
    // A copy of the master left in the child would keep the terminal alive after CloseMaster.
    close(master_);
    close(report[0]);
    login_tty(slave);  // a session of its own with the pty as controlling terminal
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // signals that dump core leave no files behind
    // putenv keeps the pointer; the strings stay in the child's memory until execv copies them.
    for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
    if (launch == PtyLaunch::kHangupIgnored) signal(SIGHUP, SIG_IGN);
    if (launch == PtyLaunch::kJob) RunAsShell(path, argv.data(), report[1]);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  // While the test held this side too, ReadToEnd could never see the terminal's last holder go.
  close(slave);
  close(report[1]);
  pid_ = child_;
  if (launch == PtyLaunch::kJob && child_ > 0) {
    pid_t job = -1;
    // Waits until the shell has forked the job. Without a full pid, started() is false, but child_
    // is still reaped by the destructor.
    if (read(report[0], &job, sizeof job) != static_cast<ssize_t>(sizeof job)) job = -1;
    pid_ = job;
  }
  close(report[0]);
}

PtyProcess::~PtyProcess() {
  // Once reaped, the pid may belong to another process, so no signal may be sent to it. A job sits
  // in its own group and is killed separately from its shell.
  if (child_ > 0 && !reaped_) {
    if (pid_ > 0) kill(pid_, SIGKILL);
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

// `done` is asked before the first read, so text already in `seen` can satisfy it. Later it is
// asked after each drain, so `seen` may run on past the match.
bool PtyProcess::ReadUntil(std::string& seen, const std::function<bool(const std::string&)>& done,
                           std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (!done(seen)) {
    if (Clock::now() >= deadline) return false;
    const std::string more =
        Drain(master_, std::chrono::milliseconds(20), std::chrono::milliseconds(200));
    // After the other side has closed, Drain returns empty at once; the sleep keeps the loop from
    // spinning.
    if (more.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    seen += more;
  }
  return true;
}

void PtyProcess::ReadAvailable(std::string& seen) {
  // Zero quiet time means poll does not wait; 200 ms bounds a program that writes without pause.
  seen += Drain(master_, std::chrono::milliseconds(0), std::chrono::milliseconds(200));
}

bool PtyProcess::ReadToEnd(std::string& seen, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    pollfd ready{master_, POLLIN, 0};
    const int n = poll(&ready, 1, 50);
    // A quiet 50 ms or an interrupted poll only leads back to the deadline test.
    if (n <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) {
      seen.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
      return true;  // EIO: nobody holds the other side any more
    }
  }
  return false;
}

void PtyProcess::Write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // The terminal may take only part of the bytes, so the rest is offered again from `done`; an
    // error other than an interruption drops it.
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (errno != EINTR)
      return;
  }
}

void PtyProcess::CloseMaster() {
  if (master_ >= 0) close(master_);
  // Makes a second call, and the destructor, leave the descriptor number alone after it may have
  // been reused.
  master_ = -1;
}

void PtyProcess::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

// On Linux the master reads and sets the termios of the program's side.
termios PtyProcess::Modes() const {
  termios modes{};
  tcgetattr(master_, &modes);
  return modes;
}

double PtyProcess::CpuSecondsSoFar() const {
  const std::vector<std::string> fields = StatFields(pid_);
  // Field 15 is index 12, so at least 13 fields are needed. With 100 ticks a second, 130 user and
  // 20 system ticks give 1.5.
  if (fields.size() <= kStimeField - kStateField) return -1;
  const long long ticks = std::atoll(Field(fields, kUtimeField).c_str()) +
                          std::atoll(Field(fields, kStimeField).c_str());
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long long PtyProcess::BytesWrittenSoFar() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/io");
  for (std::string name; file >> name;) {
    long long value = 0;
    file >> value;
    // wchar counts bytes passed to write calls, terminals included, not just those that reach a
    // disk.
    if (name == "wchar:") return value;
  }
  return -1;
}

char PtyProcess::State() const {
  const std::string state = Field(StatFields(pid_), kStateField);
  return state.empty() ? '?' : state[0];
}

// After a timeout reaped_ stays false, so the call can be repeated and the destructor still kills.
// For a job the usage includes the program's, because the shell has waited for it.
ProcessEnd PtyProcess::WaitForEnd(std::chrono::milliseconds timeout) {
  if (child_ <= 0 || reaped_) return {};
  ProcessEnd end = AwaitPid(child_, timeout);
  reaped_ = end.ended;
  return end;
}

int PtyProcess::SessionMembers() const {
  int members = 0;
  // A session's id is its leader's pid, which is child_ for each launch kind.
  const std::string session = std::to_string(child_);
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only names made of digits are processes, and std::stol would throw on the others. A process
    // that vanishes meanwhile gives "" and does not match.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (Field(StatFields(static_cast<pid_t>(std::stol(name))), kSessionField) == session) ++members;
  }
  return members;
}

std::string ModesText(const termios& modes) {
  // Four 32-bit words in hex with three colons and the terminator need at most 36 bytes.
  char text[64];
  std::snprintf(text, sizeof text, "%x:%x:%x:%x", modes.c_iflag, modes.c_oflag, modes.c_cflag,
                modes.c_lflag);
  std::string result = text;
  for (const cc_t c : modes.c_cc) {
    std::snprintf(text, sizeof text, ":%x", c);
    result += text;
  }
  return result;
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
  // openpty stores the master first, so the arguments are crossed to put the program's side in
  // [0].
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
  // Our copies of the child's ends must go, or the drains below would end by silence and not by
  // end of file.
  for (int fd : {inFds[0], outFds[1], errors[1]}) close(fd);
  // Nothing is read while the program runs; its output waits in kernel buffers.
  run.end = AwaitPid(pid, std::chrono::seconds(20));
  // After 20 seconds the program is killed and reaped, but run.end keeps ended false so the caller
  // can tell.
  if (!run.end.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (outFds[0] >= 0)
    run.output = Drain(outFds[0], std::chrono::milliseconds(50), std::chrono::seconds(2));
  run.errors = Drain(errors[0], std::chrono::milliseconds(50), std::chrono::seconds(2));
  // A pty master given as input stays open until here, since closing it earlier would hang up the
  // program's terminal. Entries of -1 merely make close fail.
  for (int fd : {inFds[1], outFds[0], errors[0]}) close(fd);
  return run;
}
