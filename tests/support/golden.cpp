/*
 * Turns screens into text with DumpScreen and compares them line by line, against a stored file or
 * against another screen. Both comparisons end in DiffLines, whose empty result means equal. When
 * only the cells matter, the first line of each dump, its header, is cut off before the
 * comparison.
 */
#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/console/screen_dump.h"

namespace {

// A final newline adds no empty line, so "a" and "a\n" compare as equal.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string DropFirstLine(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end == std::string::npos ? "" : text.substr(end + 1);
}

}  // namespace

std::string DiffLines(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> want = SplitLines(expected);
  const std::vector<std::string> got = SplitLines(actual);
  std::string diff;
  std::string section;
  // Runs to the longer text, so lines missing or added at the end are reported too.
  const std::size_t count = std::max(want.size(), got.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& w = i < want.size() ? want[i] : std::string("<missing>");
    const std::string& g = i < got.size() ? got[i] : std::string("<missing>");
    // A non-empty line without '|' is taken as a title and is remembered, so that later
    // differences can say which layer they are in.
    if (!w.empty() && w.find('|') == std::string::npos) section = w;  // layer titles
    if (w == g) continue;
    diff += "line " + std::to_string(i + 1) + " (" + section + ")\n  - " + w + "\n  + " + g + "\n";
  }
  return diff;
}

::testing::AssertionResult MatchesGolden(const Screen& screen, const std::string& name,
                                         GoldenParts parts) {
  const std::string path = std::string(GOLDEN_DIR) + "/" + name + ".txt";
  std::string actual = DumpScreen(screen);
  const char* update = std::getenv("GRAPHROUTE_UPDATE_GOLDEN");
  // A cells-only comparison never writes, even in update mode: its screen's header is not being
  // vouched for and would replace the one that kAll checks.
  if (update != nullptr && std::string(update) == "1" && parts == GoldenParts::kAll) {
    std::ofstream(path, std::ios::binary) << actual;
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return ::testing::AssertionFailure()
           << "no golden file " << path << " (GRAPHROUTE_UPDATE_GOLDEN=1 writes it); screen:\n"
           << actual;
  }
  std::stringstream buffer;
  buffer << file.rdbuf();
  std::string expected = buffer.str();
  if (parts == GoldenParts::kCellsOnly) {
    // Both sides lose their header, or every later line would be compared with its neighbour.
    expected = DropFirstLine(expected);
    actual = DropFirstLine(actual);
  }
  const std::string diff = DiffLines(expected, actual);
  if (diff.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen differs from " << path << ":\n" << diff;
}

::testing::AssertionResult SameCells(const Screen& expected, const Screen& actual) {
  const std::string diff =
      DiffLines(DropFirstLine(DumpScreen(expected)), DropFirstLine(DumpScreen(actual)));
  if (diff.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "screen differs from the model's:\n" << diff;
}
