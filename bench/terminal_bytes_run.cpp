// Bytes sent to the terminal over scripted whole runs, beside the least any
// renderer could send for the same frames and beside a full redraw of every
// frame. Prints Markdown table rows.
//
// The lower bound of a frame, against the frame before it: every changed
// cell's glyph (UTF-8) once; one CUP (ESC [ row ; column H) per run of
// adjacent changed cells in a row, except a run that starts where the cursor
// already is; the SGR of this colour mode wherever the attribute changes along
// the changed cells, in writing order; the BELs the frame rings; and one CUP
// more when the cursor must end elsewhere than the last glyph left it. Cursor
// hiding and showing count nothing. The first frame changes every cell.
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/console/cp866.h"
#include "platform/console/key_names.h"
#include "platform/console/screen.h"
#include "platform/terminal/output/render_sgr.h"
#include "platform/terminal/output/screen_renderer.h"
#include "scripted_runs.h"

namespace {

int GlyphBytes(char32_t code) {
  std::string utf8;
  AppendUtf8(utf8, code);
  return static_cast<int>(utf8.size());
}

int CupBytes(int x, int y) {
  std::string out;
  AppendNumber(out, y);
  AppendNumber(out, x);
  return static_cast<int>(out.size()) + 4;
}

class LowerBound {
 public:
  explicit LowerBound(ColourMode mode) : mode_(mode) {}

  long long Frame(const Screen& screen) {
    long long bytes = 0;
    for (int y = 1; y <= kScreenRows; ++y) {
      bool inRun = false;
      for (int x = 1; x <= kScreenColumns; ++x) {
        const Cell cell = screen.At(x, y);
        if (hasFrame_ && cell == shown_.At(x, y)) {
          inRun = false;
          continue;
        }
        if (!inRun && (x != atX_ || y != atY_)) bytes += CupBytes(x, y);
        inRun = true;
        std::string sgr;
        AppendAttributeChange(sgr, mode_, attr_, cell.attr);
        bytes += static_cast<long long>(sgr.size()) + GlyphBytes(cell.glyph);
        attr_ = cell.attr;
        atX_ = x + 1;  // 81: waiting to wrap, so the next position is a move
        atY_ = y;
      }
    }
    if (screen.beepCount > beeps_) bytes += std::min(screen.beepCount - beeps_, kMostBellsPerFrame);
    beeps_ = screen.beepCount;
    if (screen.cursorX != atX_ || screen.cursorY != atY_) {
      bytes += CupBytes(screen.cursorX, screen.cursorY);
      atX_ = screen.cursorX;
      atY_ = screen.cursorY;
    }
    shown_ = screen;
    hasFrame_ = true;
    return bytes;
  }

 private:
  ColourMode mode_;
  Screen shown_;
  bool hasFrame_ = false;
  int attr_ = kAttributeUnknown;
  int atX_ = 0;  // 0: unknown
  int atY_ = 0;
  uint32_t beeps_ = 0;
};

// Sees every presented frame and adds up the three figures.
class ByteCounter : public ConsoleView {
 public:
  explicit ByteCounter(ColourMode mode) : incremental_(mode), full_(mode), bound_(mode) {}

  void Present(const Screen& screen) override {
    ++frames;
    sent += static_cast<long long>(incremental_.Update(screen).size());
    full_.Invalidate();
    fullRedraws += static_cast<long long>(full_.Update(screen).size());
    bound += bound_.Frame(screen);
  }

  long long frames = 0;
  long long sent = 0;
  long long fullRedraws = 0;
  long long bound = 0;

 private:
  ScreenRenderer incremental_;
  ScreenRenderer full_;
  LowerBound bound_;
};

struct NamedRun {
  const char* name;
  std::string script;
};

struct NamedMode {
  const char* name;
  ColourMode mode;
};

std::string Kilobytes(long long bytes) {
  char text[32];
  if (bytes >= 1000 * 1000)
    std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / 1e6);
  else
    std::snprintf(text, sizeof text, "%.1f KB", static_cast<double>(bytes) / 1e3);
  return text;
}

}  // namespace

int main() {
  const NamedRun runs[] = {
      {"example pass (3 vertices, 1 → 3)", ExamplePass()},
      {"50 vertices, 1177 edges typed in, long route report (1 → 50)", AlmostCompletePass(50)},
      {"complete graph on 255 vertices typed in (1 → 255)", CompletePass(255)},
  };
  const NamedMode modes[] = {{"true colour", ColourMode::kTrueColour},
                             {"16 colours", ColourMode::kAnsi16}};
  std::printf(
      "| run | colours | keys | frames | sent | lower bound | sent / bound | "
      "full redraw of every frame |\n|---|---|---|---|---|---|---|---|\n");
  int failures = 0;
  for (const NamedRun& run : runs) {
    for (const NamedMode& mode : modes) {
      ByteCounter counter(mode.mode);
      const RunEnd end = RunWithView(run.script, counter);
      if (!end.ended || end.exitCode != kExitEsc) {
        std::fprintf(stderr, "%s: the script did not end the program with Esc\n", run.name);
        ++failures;
      }
      std::printf("| %s | %s | %zu | %lld | %s (%lld) | %s (%lld) | %.2f | %s |\n", run.name,
                  mode.name, ParseKeys(run.script).size(), counter.frames,
                  Kilobytes(counter.sent).c_str(), counter.sent, Kilobytes(counter.bound).c_str(),
                  counter.bound,
                  static_cast<double>(counter.sent) / static_cast<double>(counter.bound),
                  Kilobytes(counter.fullRedraws).c_str());
    }
  }
  return failures == 0 ? 0 : 1;
}
