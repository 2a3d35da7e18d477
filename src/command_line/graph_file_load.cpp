#include "command_line/graph_file_load.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/console/outside_text.h"
#include "platform/files/safe_file.h"

namespace {

constexpr int kExitBadFile = 2;

// Far above any graph of 255 vertices, even a DOT file heavy with attributes.
constexpr std::size_t kGraphFileLimit = std::size_t{64} << 20;

}  // namespace

std::optional<int> LoadGraphFile(const char* path, GraphFile& file, const char* format,
                                 const GraphReadOptions& options) {
  GraphFileFormat chosen = GraphFileFormat::kTyped;
  if (format != nullptr && !FormatNamed(format, chosen)) {
    std::fprintf(stderr, "graphroute: --format %s: the formats are %s\n",
                 CleanOutsideText(format).c_str(), FormatNames().c_str());
    return kExitBadFile;
  }
  const bool standardInput = std::string_view(path) == "-";
  const std::string name = standardInput ? kStandardInputName : path;
  std::string bytes;
  const int error = standardInput ? ReadWholeStream(STDIN_FILENO, kGraphFileLimit, bytes)
                                  : ReadWholeFile(name, kGraphFileLimit, bytes);
  if (error != 0) {
    std::fprintf(stderr, "graphroute: %s: %s\n", CleanOutsideText(name).c_str(),
                 FileErrorText(error).c_str());
    return kExitBadFile;
  }
  std::string message;
  const bool read = format != nullptr ? ReadGraphFileAs(chosen, name, bytes, options, file, message)
                                      : ReadGraphFile(name, bytes, options, file, message);
  if (!read) {
    std::fprintf(stderr, "graphroute: %s\n", message.c_str());
    return kExitBadFile;
  }
  return std::nullopt;
}
