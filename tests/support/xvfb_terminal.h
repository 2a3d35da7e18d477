#pragma once
// A terminal emulator on an X server of its own, for end-to-end tests of pixel
// pictures: Xvfb picks a free display, keys go in with xdotool, and the window
// comes back with xwd. The terminal gets the test's environment without the
// variables that would make the program skip or bend its probe (TMUX, STY,
// COLORTERM, GRAPHROUTE_*), in a UTF-8 locale; both processes end with the object.

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/window_image.h"

// A file written into the terminal's own home before it starts.
struct HomeFile {
  std::string path;  // relative to the home: ".config/konsolerc"
  std::string contents;
};

class XvfbTerminal {
 public:
  // `command` starts the terminal; its window is found by `windowClass`.
  XvfbTerminal(const std::vector<std::string>& command, const std::string& windowClass,
               const std::vector<HomeFile>& homeFiles = {});
  ~XvfbTerminal();
  XvfbTerminal(const XvfbTerminal&) = delete;
  XvfbTerminal& operator=(const XvfbTerminal&) = delete;

  // The window is up and has the keyboard; otherwise failure() says what went wrong.
  bool started() const { return failure_.empty(); }
  const std::string& failure() const { return failure_; }

  void Type(const std::string& text) const;  // literally
  void Press(const std::string& key) const;  // an X key name: Return, Escape, space
  WindowImage Capture() const;               // empty when xwd failed
  // The window made `width` x `height` pixels, as a user dragging its corner would.
  void ResizeWindow(int width, int height) const;

 private:
  std::vector<std::string> XdoTool(std::vector<std::string> arguments) const;

  pid_t server_ = -1;
  pid_t terminal_ = -1;
  std::string display_;
  std::string home_;  // removed with everything in it
  std::string window_;
  std::string errors_;  // the terminal's standard error
  std::string failure_;
};

// The tools an XvfbTerminal needs, besides the terminal itself.
inline const std::vector<std::string> kXvfbTools = {"Xvfb", "xdotool", "xwd", "xwdtopnm"};

// The names among `programs` that are not on PATH, blank-separated; "" when all are.
std::string MissingPrograms(const std::vector<std::string>& programs);
