#include "support/xvfb_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/command_output.h"
#include "support/tmux_pane.h"

namespace {

// Left out of the terminal's environment: each would change what the program
// decides from its probe, point it at another display, terminal or desktop
// session, or give it the settings of the machine's user.
constexpr const char* kDroppedVariables[] = {
    "TMUX",
    "STY",
    "COLORTERM",
    "DISPLAY",
    "WAYLAND_DISPLAY",
    "WINDOWID",
    "KITTY_WINDOW_ID",
    "KONSOLE_DBUS_SERVICE",
    "VTE_VERSION",
    "MLTERM",
    "DBUS_SESSION_BUS_ADDRESS",
    "SESSION_MANAGER",
    "HOME",
    "XDG_CONFIG_HOME",
    "XDG_CACHE_HOME",
    "XDG_DATA_HOME",
    "XDG_STATE_HOME",
    "XDG_RUNTIME_DIR",
    "LANG",
    "LC_ALL",
    "LC_CTYPE",
    "GRAPHROUTE_GRAPHICS",
    "GRAPHROUTE_COLOURS",
    "GRAPHROUTE_SAVE_PICTURES",
};

// The private home's folders, each named by its XDG variable.
struct HomeFolder {
  const char* variable;
  const char* path;
};
constexpr HomeFolder kHomeFolders[] = {
    {"XDG_CONFIG_HOME", ".config"},    {"XDG_CACHE_HOME", ".cache"},
    {"XDG_DATA_HOME", ".local/share"}, {"XDG_STATE_HOME", ".local/state"},
    {"XDG_RUNTIME_DIR", "runtime"},
};

bool Dropped(const char* entry) {
  return std::any_of(std::begin(kDroppedVariables), std::end(kDroppedVariables),
                     [entry](const char* name) {
                       const std::size_t length = std::strlen(name);
                       return std::strncmp(entry, name, length) == 0 && entry[length] == '=';
                     });
}

std::vector<std::string> TerminalEnvironment(const std::string& display, const std::string& home) {
  std::vector<std::string> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!Dropped(*entry)) out.emplace_back(*entry);
  }
  out.push_back("DISPLAY=" + display);
  out.push_back("HOME=" + home);
  for (const HomeFolder& folder : kHomeFolders)
    out.push_back(std::string(folder.variable) + "=" + home + "/" + folder.path);
  out.push_back("LC_ALL=C.UTF-8");
  out.push_back("LIBGL_ALWAYS_SOFTWARE=1");  // kitty's OpenGL from Mesa's software renderer
  // GTK's accessibility bridge waits for a session bus there is none of.
  out.push_back("NO_AT_BRIDGE=1");
  return out;
}

// A fresh home with its XDG folders (the runtime one private, as XDG
// wants it) and `files` in it; "" when it failed.
std::string MakeHome(const std::vector<HomeFile>& files) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/graphroute-home-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return "";
  namespace fs = std::filesystem;
  std::error_code error;
  for (const HomeFolder& folder : kHomeFolders)
    fs::create_directories(pattern + "/" + folder.path, error);
  fs::permissions(pattern + "/runtime", fs::perms::owner_all, error);
  for (const HomeFile& file : files) {
    const fs::path path = fs::path(pattern) / file.path;
    fs::create_directories(path.parent_path(), error);
    std::ofstream(path, std::ios::binary) << file.contents;
  }
  return pattern;
}

std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

// Starts `argv` with standard input and output on /dev/null and its errors to
// `errors`, as the leader of a process group of its own; `keptFd`, when not
// -1, becomes its descriptor `keptAs`. -1 when it could not start.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::string& errors, int keptFd = -1, int keptAs = -1) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (keptFd >= 0) posix_spawn_file_actions_adddup2(&actions, keptFd, keptAs);
  pid_t pid = -1;
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> env = Pointers(environment);
  const int failed = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : -1;
}

// True once `pid` has ended; it is left a zombie, so its id, and the group's,
// cannot be taken by another process yet.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// SIGTERM to the group `pid` leads, SIGKILL when the leader has not ended
// within 3 s; then whatever the leader left in its group (a helper daemon) is
// killed before the leader is reaped.
void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  if (!WaitUntil([pid] { return Ended(pid); }, std::chrono::seconds(3))) kill(-pid, SIGKILL);
  WaitUntil([pid] { return Ended(pid); }, std::chrono::seconds(3));
  kill(-pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Xvfb writes the display number it took to `fd` once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? "" : text.substr(0, end);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

}  // namespace

XvfbTerminal::XvfbTerminal(const std::vector<std::string>& command, const std::string& windowClass,
                           const std::vector<HomeFile>& homeFiles) {
  constexpr int kDisplayFd = 3;
  // The home first: the server's output goes into it too, never to a system path
  // that a wrong open could create or truncate.
  home_ = MakeHome(homeFiles);
  if (home_.empty()) {
    failure_ = "no home folder for the terminal";
    return;
  }
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) {
    failure_ = "no pipe";
    return;
  }
  // -noreset: by default the server resets whenever its last client leaves, and
  // each xdotool or xwd run is a client; a terminal connecting then may fail.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset"},
                  environment, home_ + "/server-errors.log", ready[1], kDisplayFd);
  close(ready[1]);
  const std::string number = server_ > 0 ? ReadDisplayNumber(ready[0]) : "";
  close(ready[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start";
    return;
  }
  display_ = ":" + number;

  // In the terminal's own home, a scratch folder of this test's.
  errors_ = home_ + "/terminal-errors.log";
  terminal_ = Spawn(command, TerminalEnvironment(display_, home_), errors_);
  if (terminal_ <= 0) {
    failure_ = command[0] + " did not start";
    return;
  }
  WaitUntil(
      [&] {
        const std::vector<std::string> found =
            XdoTool({"search", "--onlyvisible", "--class", windowClass});
        if (!found.empty()) window_ = found.front();
        return !window_.empty() || Ended(terminal_);
      },
      std::chrono::seconds(15));
  if (window_.empty()) {
    failure_ = "no " + windowClass + " window appeared on " + display_ +
               "; it said: " + ReadWholeFile(errors_);
    return;
  }
  // No window manager gives the focus: take it, and keep the pointer inside.
  XdoTool({"mousemove", "--window", window_, "100", "100", "windowfocus", "--sync", window_});
}

XvfbTerminal::~XvfbTerminal() {
  Stop(terminal_);  // its program gets SIGHUP from the closing pty
  Stop(server_);
  std::error_code error;
  if (!home_.empty()) std::filesystem::remove_all(home_, error);
}

std::vector<std::string> XvfbTerminal::XdoTool(std::vector<std::string> arguments) const {
  arguments.insert(arguments.begin(), {"env", "DISPLAY=" + display_, "xdotool"});
  return Lines(RunCaptured(arguments));
}

void XvfbTerminal::Type(const std::string& text) const {
  XdoTool({"type", "--delay", "20", "--", text});
}

void XvfbTerminal::Press(const std::string& key) const {
  XdoTool({"key", "--delay", "20", "--", key});
}

void XvfbTerminal::ResizeWindow(int width, int height) const {
  XdoTool({"windowsize", "--sync", window_, std::to_string(width), std::to_string(height)});
}

WindowImage XvfbTerminal::Capture() const {
  if (window_.empty()) return {};
  return ParsePpm(RunCaptured({"sh", "-c",
                               "xwd -display " + display_ + " -id " + window_ +
                                   " -silent -nobdrs | xwdtopnm 2>/dev/null"}));
}

std::string MissingPrograms(const std::vector<std::string>& programs) {
  std::string missing;
  for (const std::string& program : programs) {
    if (!OnPath(program)) missing += (missing.empty() ? "" : " ") + program;
  }
  return missing;
}
