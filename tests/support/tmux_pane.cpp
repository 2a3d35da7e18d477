#include "support/tmux_pane.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/command_output.h"

namespace {

// The pid separates test processes and the counter separates panes within one: the second pane of
// process 812 ends in "-812-1".
std::string UniqueName() {
  static std::atomic<int> counter{0};
  return "graphroute-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

// The server's socket is in the pane's own folder (tmux -S), not in the
// machine's shared /tmp/tmux-UID, so that nothing of it outlives the pane.
TmuxPane::TmuxPane(int columns, int rows) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/" + UniqueName() + "-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  socket_ = folder_ + "/tmux";
  // An empty configuration of the pane's own, so no user's settings apply.
  const std::string configuration = folder_ + "/tmux.conf";
  std::ofstream(configuration).flush();
  // Chained in one call: the server must not exit between the session and the option.
  RunCaptured({"tmux",
               "-S",
               socket_,
               "-f",
               configuration,
               "new-session",
               "-d",
               "-x",
               std::to_string(columns),
               "-y",
               std::to_string(rows),
               "-e",
               "COLORTERM=truecolor",
               "env",
               "-u",
               "ENV",
               "PS1=",
               "/bin/dash",
               ";",
               "set-option",
               "-g",
               "window-size",
               "manual"});
  started_ = !Tmux({"display-message", "-p", "#{pane_pid}"}).empty();
}

TmuxPane::~TmuxPane() {
  RunCaptured({"tmux", "-S", socket_, "kill-server"});
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

std::string TmuxPane::Tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv{"tmux", "-S", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCaptured(argv);
}

void TmuxPane::Type(std::string_view text) const {
  // With -l the text "Enter" is typed as five letters; Press omits it, so there the same word is
  // the key.
  Tmux({"send-keys", "-l", std::string(text)});
}

void TmuxPane::Press(std::string_view key) const {
  Tmux({"send-keys", std::string(key)});
}

void TmuxPane::Resize(int columns, int rows) const {
  // Takes effect because the window size was set to manual at the start.
  Tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxPane::Capture() const {
  // -N keeps trailing blanks, which may carry a background colour.
  return Tmux({"capture-pane", "-e", "-p", "-N"});
}

std::string TmuxPane::PlainCapture() const {
  return Tmux({"capture-pane", "-p"});
}

std::string TmuxPane::Display(std::string_view format) const {
  std::string text = Tmux({"display-message", "-p", std::string(format)});
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

bool WaitUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Asked before the clock is read, so even a zero timeout tests once.
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
