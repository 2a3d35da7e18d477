#pragma once
// The graph file readers under fuzzed files, shared by their fuzz targets
// and the tests that replay the inputs they found. The input is the file.
//
// A file read gives a stored graph (symmetric, loop-free, within 1..count)
// (names, if any, only for its vertices and shown cleaned) and a typing that the dialogue's own
// graph entry, fed it, turns into the same graph bit for bit, and that the typed reader reads back
// to the same graph and the same typing. A file refused gives one line "NAME:LINE: what" with a
// line of the file, or "NAME: what" for a fault of the whole file as file_messages.h allows,
// well-formed UTF-8 without a control (file text is quoted through the outside-text cleaner).
// Either way a second read of the same bytes gives the same outcome.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "graph/files/graph_file.h"

// The first check that failed, "" when all held: the file read in `format`.
std::string CheckGraphFileReader(GraphFileFormat format, const uint8_t* data, std::size_t size,
                                 const GraphReadOptions& options = {});
// The same for a file called `name`, its format told by the name and content.
std::string CheckGraphFileNamed(std::string_view name, const uint8_t* data, std::size_t size,
                                const GraphReadOptions& options = {});
