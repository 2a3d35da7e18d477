// A graph file whose format is told by its content alone, as for a FILE
// without a known ending (harness/graph_file_harness.h): the looks of every
// format, the typed format and the edge list tried in turn, and the messages
// of the format the file most resembles. With and without --undirected.
#include <cstdio>
#include <cstdlib>

#include "harness/graph_file_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = CheckGraphFileNamed("fuzzed.graph", data, size);
  if (fault.empty()) fault = CheckGraphFileNamed("fuzzed.graph", data, size, {true});
  if (!fault.empty()) {
    std::fprintf(stderr, "graph file told by content: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
