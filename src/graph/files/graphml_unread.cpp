// GraphML in a build without expat (the web page, when Debian's expat source
// could not be had to build it): refused by name, as a format not read.
#include <string>

#include "graph/files/file_messages.h"
#include "graph/files/format_readers.h"
#include "graph/files/graph_file_format.h"

bool ReadGraphMlGraph(std::string_view name, std::string_view, const GraphReadOptions&, GraphFile&,
                      std::string& message) {
  message = WholeFileMessage(name, "this is GraphML, which this build of graphroute does not read");
  return false;
}
