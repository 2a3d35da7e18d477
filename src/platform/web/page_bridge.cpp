#include "platform/web/page_bridge.h"

#include <emscripten.h>

// The page puts its side under Module.graphroutePage before the program starts.
// The bodies are JavaScript, which the C++ formatter would break apart.
// clang-format off

EM_JS(int, PageTakeInputJs, (char* buffer, int room, bool* pieceEnded), {
  return Module.graphroutePage.takeInput(HEAPU8, buffer, room, pieceEnded);
});

// One page function serves both the peek (take is 0) and the take that also clears the break.
EM_JS(int, PageBreakJs, (int take), {
  return Module.graphroutePage.breakTyped(take !== 0) ? 1 : 0;
});

EM_ASYNC_JS(void, PageWaitJs, (double limitMs), {
  await Module.graphroutePage.waitForInput(limitMs);
});

// slice copies the bytes, so the page may keep them after the C++ buffer is reused or freed.
EM_JS(void, PageWriteJs, (const char* bytes, int length), {
  Module.graphroutePage.write(HEAPU8.slice(bytes, bytes + length));
});

EM_JS(int, PageCellJs, (int height), {
  return Module.graphroutePage.cellSize()[height ? 1 : 0];
});

EM_JS(void, PageKeepPictureJs, (const uint8_t* pixels), {
  Module.graphroutePage.keepPicture(HEAPU8.slice(pixels, pixels + 640 * 480));
});

EM_JS(void, PageShowStepJs, (const char* words), {
  Module.graphroutePage.showStep(UTF8ToString(words));
});

EM_JS(void, PageProgramEndedJs, (int exitCode, const char* stopLine, int ran), {
  Module.graphroutePage.programEnded(exitCode, UTF8ToString(stopLine), ran !== 0);
});

// clang-format on

int PageTakeInput(char* buffer, int room, bool& pieceEnded) {
  // Cleared first, so the caller reads a defined value even when the page has nothing to hand
  // over.
  pieceEnded = false;
  return PageTakeInputJs(buffer, room, &pieceEnded);
}

bool PageBreakRaised() {
  return PageBreakJs(0) != 0;
}

bool PageTakeBreak() {
  return PageBreakJs(1) != 0;
}

void PageWaitForInput(int64_t limitMs) {
  PageWaitJs(static_cast<double>(limitMs));
}

void PageWrite(const char* bytes, std::size_t length) {
  if (length > 0) PageWriteJs(bytes, static_cast<int>(length));
}

uint64_t PageNowMs() {
  return static_cast<uint64_t>(emscripten_get_now());
}

int PageCellWidth() {
  return PageCellJs(0);
}

int PageCellHeight() {
  return PageCellJs(1);
}

void PageKeepPicture(const uint8_t* pixels) {
  PageKeepPictureJs(pixels);
}

void PageShowStep(const char* words) {
  PageShowStepJs(words);
}

void PageProgramEnded(int exitCode, const char* stopLine, bool ran) {
  PageProgramEndedJs(exitCode, stopLine, ran ? 1 : 0);
}
