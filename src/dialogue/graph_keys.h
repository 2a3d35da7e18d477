#pragma once
// The keys a graph file stands for in the dialogue's graph entry.

#include <string>

#include "graph/files/graph_file.h"

// The file's typing with the key the instruction box waits for after the
// count's line; empty when the file has no typing.
std::string GraphKeys(const GraphFile& file);
