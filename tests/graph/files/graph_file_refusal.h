#pragma once
// What the readers say of a file they refuse, for tests that hold it to its
// message.

#include <cstdint>
#include <string>
#include <string_view>

#include "dialogue/dialogue_scripts.h"
#include "graph/files/graph_file.h"
#include "picture/vertex_label.h"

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

// What reading `bytes` as the file `name` gives, in one line to compare: the
// vertex count and edges ("3: 1-2 2-3"), then the names when the file names
// its vertices (" | 1:a 2:b 3:c"); the message when it is refused.
inline std::string OutcomeOf(std::string_view name, std::string_view bytes,
                             const GraphReadOptions& options = {}) {
  GraphFile file;
  std::string message;
  if (!ReadGraphFile(name, bytes, options, file, message)) return message;
  std::string outcome = std::to_string(file.vertexCount) + ": " + EdgeList(file.graph);
  if (file.names.named) {
    outcome += " |";
    for (int v = 1; v <= file.vertexCount; ++v)
      outcome += " " + std::to_string(v) + ":" + VertexLabel(file.names, static_cast<uint8_t>(v));
  }
  return outcome;
}

// The edges of `file`'s typing read back as a typed file, as the dialogue
// takes it; the message when the typing is refused.
inline std::string TypingEdgesOf(const GraphFile& file) {
  GraphFile typed;
  std::string message;
  if (!ReadGraphFileAs(GraphFileFormat::kTyped, "t", file.typing, typed, message)) return message;
  return EdgeList(typed.graph);
}
