#pragma once
// What the readers say of a file they refuse, for tests that hold it to its
// message.

#include <string>
#include <string_view>

#include "graph/files/graph_file.h"

// The message refusing `bytes` read as the file `name`; "(read)" when the
// file reads, which no expected message is.
inline std::string RefusalOf(std::string_view name, std::string_view bytes) {
  GraphFile file;
  std::string message;
  return ReadGraphFile(name, bytes, file, message) ? "(read)" : message;
}

// The same with the format chosen, not told from the file.
inline std::string RefusalAs(GraphFileFormat format, std::string_view name,
                             std::string_view bytes) {
  GraphFile file;
  std::string message;
  return ReadGraphFileAs(format, name, bytes, file, message) ? "(read)" : message;
}
