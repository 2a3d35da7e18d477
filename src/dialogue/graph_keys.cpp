/*
 * Inserts a second Enter after the first, so ShowHowTo's WaitKey does not swallow a neighbour's
 * digit.
 */
#include "dialogue/graph_keys.h"

namespace {

constexpr char kEnter = 13;

}  // namespace

std::string GraphKeys(const GraphFile& file) {
  if (file.typing.empty()) return {};
  const std::size_t countLine = file.typing.find(kEnter) + 1;
  return file.typing.substr(0, countLine) + kEnter + file.typing.substr(countLine);
}
