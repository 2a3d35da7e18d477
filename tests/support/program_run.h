#pragma once
// Runs a platform program against a scripted keyboard and reports how it
// stopped: by ending (exit code, run-time stop line) or by running out of keys,
// with every picture the graphics screen showed at a key wait.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/screen.h"
#include "platform/graphics/pixel_image.h"
#include "platform/graphics/program_entry.h"

// A picture as the display showed it while the program waited for a key.
struct ShownPicture {
  PixelImage image;
  std::vector<PictureText> texts;
};

struct ScriptRun {
  bool ended = false;    // false: the script ran out while the program waited for a key
  int exitCode = -1;     // when ended
  std::string stopLine;  // what a run-time stop writes to standard output, "" otherwise
  std::size_t keysLeft = 0;
  bool graphicsOpen = false;      // the graphics screen was still open when the run stopped
  uint64_t graphicsRevision = 0;  // 0 when nothing was ever drawn
  Screen screen;
  std::vector<ShownPicture> pictures;
  // Each file the program could not save, in order: the notice's text with the
  // path and the error's number in its places.
  std::vector<std::string> notSaved;
};

enum class Adapter { kPresent, kMissing };

ScriptRun RunScript(const PlatformProgram& program, std::string_view script,
                    Adapter adapter = Adapter::kPresent);
