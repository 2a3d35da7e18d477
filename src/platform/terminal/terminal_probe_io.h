#pragma once
// The start-up probe on the real terminal: asks, when the terminal is ours to
// ask, and chooses colours, pictures and the cell size from the answers and
// the environment (TERM, COLORTERM, TMUX, STY, GRAPHROUTE_GRAPHICS,
// GRAPHROUTE_COLOURS). Runs after raw mode is on and before the first frame.

#include <cstdint>
#include <string>

#include "platform/terminal/terminal_choices.h"
#include "platform/terminal/terminal_console.h"

// How long the terminal has to answer; no answer in time means text cells.
inline constexpr uint32_t kProbeLimitMs = 1000;

// Asks only when `inFd` is a terminal and we are its foreground process group;
// the cell size comes from `outFd`'s window size.
ProbeResult ProbeTerminal(TerminalConsole& terminal, int inFd, int outFd);

// Runs `tmux display -p '#{client_termfeatures}'` (no shell, at most 1 s) and
// returns its output; "" when it failed or took too long.
std::string TmuxClientTermFeatures();
