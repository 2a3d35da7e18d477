#pragma once
// What the web device asks of the page it runs in (web/page.js): the bytes
// typed into the page's terminal, the bytes that terminal shows, the picture
// for the page's save button, and how the program ended. Each call is a few
// lines of JavaScript over the page's own objects; only PageWaitForInput lets
// the browser run in the meantime (Asyncify unwinds the C++ stack around it).

#include <cstddef>
#include <cstdint>

// Moves the oldest piece the terminal delivered (one key, or one paste) into
// `buffer`, at most `room` bytes of it; the rest stays for the next call.
// Returns the byte count, 0 when nothing waits; `pieceEnded` tells whether
// the piece's last byte was among them.
int PageTakeInput(char* buffer, int room, bool& pieceEnded);
// True when Ctrl+Break was typed since the last PageTakeBreak; never waits.
bool PageBreakRaised();
// The same, and lowers it.
bool PageTakeBreak();
// Waits until input or Ctrl+Break arrives, or `limitMs` passes (-1: no limit).
void PageWaitForInput(int64_t limitMs);
// Writes bytes to the page's terminal.
void PageWrite(const char* bytes, std::size_t length);
// Milliseconds on the page's clock, which never goes back.
uint64_t PageNowMs();
// The page's terminal cell in CSS pixels, as its sixel images count them.
int PageCellWidth();
int PageCellHeight();
// The 640 x 480 colour numbers of the picture on the screen, for saving.
void PageKeepPicture(const uint8_t* pixels);
// The step behind the walk's frame on the screen, in the words of a --trace
// line ("" for none), for the page to show under its terminal.
void PageShowStep(const char* words);
// The program is over: its exit code, the line a run-time stop writes, and
// whether it got as far as its first screen (a refused graph file ends it before).
void PageProgramEnded(int exitCode, const char* stopLine, bool ran);
