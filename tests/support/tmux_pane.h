#pragma once
// A private tmux server with one pane running dash, for end-to-end tests in a
// real terminal. Every instance has its own socket and scratch folder, so tests
// can run side by side. The pane's shell has an empty prompt (nothing is drawn
// after a program ends) and COLORTERM=truecolor (colours come back exact).

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_files.h"  // ReadWholeFile, for the files a pane's program writes

class TmuxPane {
 public:
  TmuxPane(int columns, int rows);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  bool started() const { return started_; }
  // A private folder for files the pane's commands write; removed with the pane.
  const std::string& folder() const { return folder_; }

  // Output of one tmux command on this server ("" when it failed).
  std::string Tmux(const std::vector<std::string>& arguments) const;

  void Type(std::string_view text) const;  // literally, byte by byte
  void Press(std::string_view key) const;  // a tmux key name: Enter, Escape, C-\ ...
  void TypeLine(std::string_view command) const { Type(command), Press("Enter"); }
  void Resize(int columns, int rows) const;

  std::string Capture() const;       // capture-pane -e -p -N: text with SGR
  std::string PlainCapture() const;  // text only
  std::string Display(std::string_view format) const;

 private:
  std::string socket_;
  std::string folder_;
  bool started_ = false;
};

// Polls `ready` until it holds or `timeout` has passed; true when it held.
bool WaitUntil(const std::function<bool()>& ready,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));
