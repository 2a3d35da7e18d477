#pragma once
// A batch run's output files against its graph file and each other: a picture
// or an animation written over the graph file, or two outputs written to one
// file, would lose what the run was given or made, so such a run is refused
// before anything is read or written.

#include <optional>

struct CommandLine;

// Exit code 2 and one line on standard error when --picture, --route-picture
// or --trace-animation names the graph file (by any path or link to it, or
// the file standard input reads for "-") or the file another of them names;
// none when every output is a file of its own.
std::optional<int> RefuseOutputClash(const CommandLine& line);
