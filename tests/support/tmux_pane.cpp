#include "support/tmux_pane.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Runs `argv` and returns what it wrote to standard output; "" on failure.
std::string RunCaptured(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  int status = 0;
  if (failed == 0) {
    // Read until the command itself has ended: a server it starts keeps the
    // pipe open, so end of file would never come.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    bool ended = false;
    for (;;) {
      char buffer[4096];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0 || ended) break;
      if (errno != EAGAIN && errno != EINTR) break;
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) {
        pollfd ready{out[0], POLLIN, 0};
        poll(&ready, 1, 10);
      }
    }
    if (!ended) waitpid(pid, &status, 0);
  }
  close(out[0]);
  if (failed != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return output;
}

std::string UniqueName() {
  static std::atomic<int> counter{0};
  return "graphroute-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

TmuxPane::TmuxPane(int columns, int rows) : socket_(UniqueName()) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + socket_ + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  // Chained in one call: the server must not exit between the session and the option.
  RunCaptured({"tmux", "-L", socket_, "-f", "/dev/null", "new-session", "-d", "-x",
               std::to_string(columns), "-y", std::to_string(rows), "-e", "COLORTERM=truecolor",
               "env", "-u", "ENV", "PS1=", "/bin/dash", ";", "set-option", "-g", "window-size",
               "manual"});
  started_ = !Tmux({"display-message", "-p", "#{pane_pid}"}).empty();
}

TmuxPane::~TmuxPane() {
  RunCaptured({"tmux", "-L", socket_, "kill-server"});
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

std::string TmuxPane::Tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv{"tmux", "-L", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCaptured(argv);
}

void TmuxPane::Type(std::string_view text) const { Tmux({"send-keys", "-l", std::string(text)}); }

void TmuxPane::Press(std::string_view key) const { Tmux({"send-keys", std::string(key)}); }

void TmuxPane::Resize(int columns, int rows) const {
  Tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxPane::Capture() const { return Tmux({"capture-pane", "-e", "-p", "-N"}); }

std::string TmuxPane::PlainCapture() const { return Tmux({"capture-pane", "-p"}); }

std::string TmuxPane::Display(std::string_view format) const {
  std::string text = Tmux({"display-message", "-p", std::string(format)});
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "";
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
