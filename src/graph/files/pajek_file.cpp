// Pajek's networks (.net, and the project files .paj that hold them).
#include <string_view>

#include "graph/files/file_words.h"
#include "graph/files/format_readers.h"

bool LooksLikePajek(std::string_view text) {
  for (const std::string_view start : {"*vertices", "*network"})
    if (text.size() >= start.size() && SameWordIgnoringCase(text.substr(0, start.size()), start))
      return true;
  return false;
}
