#pragma once
// The terminal's modes: the settings found at start-up, the raw mode the
// program runs in, and the one routine that puts the settings back. The
// restore routine uses only what was prepared at start-up and only
// async-signal-safe calls, so signal handlers and the terminate handler run it too.

// Records the termios of `inFd` and the file status flags of both descriptors,
// and builds the restore bytes. False when `inFd` has no termios.
bool SaveTerminalModes(int inFd, int outFd);

// Raw input with Ctrl+\ still raising SIGQUIT (Ctrl+C and Ctrl+Z arrive as
// keys), non-blocking input, autowrap off, and the reports we never use
// (mouse, bracketed paste, focus) and the alternate screen switched off.
// Called at start-up and again on resume.
void EnterRawMode();

// Closes a half-written image sequence, resets colours, shows the cursor, turns
// autowrap back on, restores termios (TCSAFLUSH) and clears O_NONBLOCK.
// Does nothing before SaveTerminalModes; safe to run any number of times.
void RestoreTerminal();
