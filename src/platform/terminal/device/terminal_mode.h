#pragma once
// The terminal's modes: the settings found at start-up, the raw mode the
// program runs in, and the one routine that puts the settings back. The
// restore routine uses only what was prepared at start-up and only
// async-signal-safe calls, so signal handlers and the terminate handler run it too.

#include <string_view>

// Records the termios of `inFd` and the file status flags of both descriptors,
// and builds the restore bytes. False when `inFd` has no termios.
bool SaveTerminalModes(int inFd, int outFd);

// Raw input with Ctrl+\ still raising SIGQUIT (Ctrl+C and Ctrl+Z arrive as
// keys), non-blocking input and output. Called at start-up and again on
// resume; false before SaveTerminalModes. The caller then writes
// RawModeStartBytes as a frame, so a terminal that takes nothing cannot hold
// the program up before its first frame.
bool EnterRawMode();

// Autowrap off, and the reports we never use (mouse, bracketed paste, focus)
// and the alternate screen switched off.
std::string_view RawModeStartBytes();

// Cancels a half-written escape sequence (CAN) and closes a half-written image
// or other string sequence (ESC \), resets colours, shows the cursor, turns
// autowrap back on, restores termios (TCSAFLUSH) and clears O_NONBLOCK. It
// never waits long: with the output stuck, or a terminal that takes its bytes
// not within a moment, what does not fit is dropped and termios is restored at
// once (TCSANOW) with the typed-ahead input dropped.
// Does nothing before SaveTerminalModes; safe to run any number of times.
void RestoreTerminal();

// The bytes the restore writes before it restores termios (tests feed them to an emulator).
std::string_view RestoreBytes();

// Output is stuck while a write waits for a terminal that stopped reading, and
// for good once a frame was given up for a break. Async-signal-safe.
void SetOutputStuck(bool stuck);
bool OutputStuck();
