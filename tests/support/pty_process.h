#pragma once
// A program run on a pty that the test holds the master of, so the test can
// play the terminal: read what the program draws, type, close the terminal,
// and see how the program ended and how much CPU it used, stop reading, resize
// it, read its termios. Also a plain run with chosen descriptors for the case of
// no terminal at all.

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ProcessEnd {
  bool ended = false;   // false: still running at the deadline
  bool exited = false;  // ended by exit() rather than a signal
  int exitCode = -1;
  int signal = 0;
  double cpuSeconds = 0;  // user + system, over the whole run
};

enum class PtyLaunch {
  kSessionLeader,  // the program leads the pty's session, as under a terminal's own login
  kHangupIgnored,  // the same with SIGHUP inherited as ignored, as nohup does
  // A foreground job under a stand-in shell that leads the session, so that job
  // control works (the stop signals are discarded in an orphaned process group).
  // The shell ends as the program ended: same exit code or same signal.
  kJob,
};

class PtyProcess {
 public:
  // Starts `path` with `arguments` on a new columns x rows pty, with
  // `environment` added ("NAME=value"), core dumps off.
  PtyProcess(const std::string& path, int columns, int rows,
             const std::vector<std::string>& environment = {},
             PtyLaunch launch = PtyLaunch::kSessionLeader,
             const std::vector<std::string>& arguments = {});
  ~PtyProcess();  // kills and reaps a program still running
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }  // the program's, also its process group's

  // Reads what the program writes, adding it to `seen`, until `done(seen)` holds
  // or `limit` has passed; true when it held.
  bool ReadUntil(std::string& seen, const std::function<bool(const std::string&)>& done,
                 std::chrono::milliseconds limit);
  // Adds what the program has written so far, without waiting.
  void ReadAvailable(std::string& seen);
  // Reads until every holder of the terminal's other side has closed it.
  bool ReadToEnd(std::string& seen, std::chrono::milliseconds limit);
  void Write(const std::string& bytes);
  void CloseMaster();
  // Sets the pty's size; the kernel sends SIGWINCH to the foreground job.
  void Resize(int columns, int rows);

  // The pty's termios as the program's side has it, and as it was before the start.
  termios Modes() const;
  const termios& modesAtStart() const { return modesAtStart_; }

  // From /proc while the program runs: CPU used (user + system), bytes it has
  // written to any descriptor, and its state letter ('S' sleeping, 'T' stopped);
  // -1 or '?' when unreadable.
  double CpuSecondsSoFar() const;
  long long BytesWrittenSoFar() const;
  char State() const;
  ProcessEnd WaitForEnd(std::chrono::milliseconds timeout);

  // Processes still in the pty's session (every one of ours counted, zombies too).
  int SessionMembers() const;

 private:
  int master_ = -1;
  pid_t pid_ = -1;    // the program
  pid_t child_ = -1;  // our child: the program, or the stand-in shell of a job
  bool reaped_ = false;
  termios modesAtStart_{};
};

// A termios as stty -g would print its fields, for readable comparisons.
std::string ModesText(const termios& modes);

struct PlainRun {
  ProcessEnd end;
  std::string output;  // standard output (read from the pty when it is one)
  std::string errors;  // standard error
};

enum class Stream { kNull, kPipe, kPty };

// Runs `path` with standard input and output of the given kinds (a kPty is a
// fresh 80 x 25 pty whose master the run reads), standard error a pipe. The
// environment is the test's, changed by `environment`: "NAME=value" sets a
// variable, a bare "NAME" removes it.
PlainRun RunWith(const std::string& path, Stream input, Stream output,
                 const std::vector<std::string>& arguments = {},
                 const std::vector<std::string>& environment = {});

// The built program as a script runs it: standard input /dev/null, standard
// output a pipe.
inline PlainRun RunBatch(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {}) {
  return RunWith(GRAPHROUTE_BINARY, Stream::kNull, Stream::kPipe, arguments, environment);
}
