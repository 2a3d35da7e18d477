#pragma once
// The graph file formats as one table: a row a format, with the name
// --format gives it, the endings of the file names it is told by, the look of
// its first meaningful line, and its reader. A format that is only named (its
// reader null) is refused by that name rather than read as another format.
// Adding a format is one row here and its reader in a file of its own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graph/files/graph_file_format.h"

struct GraphFile;

// What a format passes over as comments, so that a file of nothing else is
// told to be empty whatever its format.
enum class CommentStyle : uint8_t {
  kNone,
  kHash,     // '#' to the end of the line
  kDot,      // '#' lines, // and /* */
  kPercent,  // '%' to the end of the line
  kDimacs,   // a line starting with the word "c"
};

using GraphReader = bool (*)(std::string_view name, std::string_view bytes,
                             const GraphReadOptions& options, GraphFile& out, std::string& message);

struct GraphFormat {
  GraphFileFormat format;    // meaningless for a format only named
  std::string_view name;     // the --format value; empty for a format only named
  std::string_view title;    // how messages name it: "a CSV edge table", "Matrix Market"
  std::string_view endings;  // ".net .paj": file name endings, case-blind, blank-separated
  // Whether the file's first meaningful line (past a byte-order mark, blank
  // lines and '#' lines), given with all that follows it, is this format's;
  // null for a format told only by its ending or --format.
  bool (*looks)(std::string_view text);
  CommentStyle comments;
  GraphReader read;  // null: named, not read
};

// Every row, in the order the looks are tried.
std::span<const GraphFormat> GraphFormats();

// The row of a format read.
const GraphFormat& FormatRow(GraphFileFormat format);

// The row whose ending `name` has; null when none has.
const GraphFormat* FormatByEnding(std::string_view name);

// The row whose look the file's first meaningful line has; null when none has.
const GraphFormat* FormatByLook(std::string_view bytes);

// The row of the format that messages call `title`; null when there is none.
const GraphFormat* FormatTitled(std::string_view title);

// Whether the file is igraph's LGL, which only a file no reader takes is held to.
bool LooksLikeLgl(std::string_view bytes);

// The file from its first meaningful line on: past a byte-order mark, blanks
// and whole lines of '#' comments. Empty when there is none.
std::string_view FirstMeaningfulLine(std::string_view bytes);

// The first line of `text`, without its '\n' or '\r'.
std::string_view LineOf(std::string_view text);
