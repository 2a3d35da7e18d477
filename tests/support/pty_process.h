#pragma once
// A program run on a pty that the test holds the master of, so the test can
// play the terminal: read what the program draws, type, close the terminal,
// and see how the program ended and how much CPU it used. Also a plain run with
// chosen descriptors for the case of no terminal at all.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ProcessEnd {
  bool ended = false;     // false: still running at the deadline
  bool exited = false;    // ended by exit() rather than a signal
  int exitCode = -1;
  int signal = 0;
  double cpuSeconds = 0;  // user + system, over the whole run
};

class PtyProcess {
 public:
  // Starts `path` on a new columns x rows pty, with `environment` added
  // ("NAME=value"); `ignoreHangup` starts it with SIGHUP ignored, as nohup does.
  PtyProcess(const std::string& path, int columns, int rows,
             const std::vector<std::string>& environment = {}, bool ignoreHangup = false);
  ~PtyProcess();  // kills and reaps a program still running
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Reads what the program writes, adding it to `seen`, until `done(seen)` holds
  // or `limit` has passed; true when it held.
  bool ReadUntil(std::string& seen, const std::function<bool(const std::string&)>& done,
                 std::chrono::milliseconds limit);
  void Write(const std::string& bytes);
  void CloseMaster();

  // CPU used so far (user + system), from /proc; -1 when unreadable.
  double CpuSecondsSoFar() const;
  ProcessEnd WaitForEnd(std::chrono::milliseconds timeout);

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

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
