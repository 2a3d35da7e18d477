#pragma once
// A graph file read whole and checked, before anything else happens: the
// reading through the safe file module, the checking through the graph file
// module, any fault as one line on standard error.

#include <optional>

#include "graph/files/graph_file.h"

// How standard input is named in messages.
inline constexpr char kStandardInputName[] = "(standard input)";

// Reads `path` ("-": standard input) into `file`, in the format `format`
// names (--format; null: told by the name or the content), as `options` say
// (--undirected). Exit code 2 after a fault, reported as "graphroute: NAME:
// reason" or "graphroute: NAME:LINE: what"; none when the graph is in `file`.
std::optional<int> LoadGraphFile(const char* path, GraphFile& file, const char* format = nullptr,
                                 const GraphReadOptions& options = {});
