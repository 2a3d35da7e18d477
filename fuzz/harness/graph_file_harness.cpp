#include "harness/graph_file_harness.h"

#include <cstring>
#include <string_view>

#include "dialogue/dialogue_texts.h"
#include "dialogue/enter_graph.h"
#include "dialogue/graph_keys.h"
#include "graph/files/file_messages.h"
#include "harness/clean_text_check.h"
#include "picture/vertex_label.h"
#include "platform/console/program_end.h"
#include "platform/console/text_console.h"

namespace {

// Passed to the reader as the file's name and expected again at the start of its messages, so both
// uses must share this constant.
constexpr char kName[] = "fuzzed.graph";

// How the file is read: in a format chosen, or told by its name and content.
struct Reading {
  std::string_view name;
  bool byName;
  GraphFileFormat format;
  GraphReadOptions options;

  bool operator()(std::string_view bytes, GraphFile& file, std::string& message) const {
    return byName ? ReadGraphFile(name, bytes, options, file, message)
                  : ReadGraphFileAs(format, name, bytes, options, file, message);
  }
};

// Names only in a named graph, each one shown through the cleaner.
std::string NamesFault(const GraphFile& file) {
  // Goes over every vertex up to MaxVertices, not just those in the graph, so that a name left
  // beyond vertexCount is found.
  for (int v = 1; v <= MaxVertices; ++v) {
    const uint8_t vertex = static_cast<uint8_t>(v);
    if (!file.names.named) {
      if (file.names.of[v].length != 0) return "a name in a graph without names";
      continue;
    }
    if (v > file.vertexCount && file.names.of[v].length != 0) return "a name beyond the vertices";
    if (std::string fault = CleanTextFault(VertexLabel(file.names, vertex)); !fault.empty())
      return "a vertex label with " + fault;
  }
  return "";
}

// Asks about every column from 0 to 255, so a stray neighbour outside the graph shows too: with 3
// vertices, 2-4 is out of place.
std::string StoredGraphFault(const GraphFile& file) {
  if (file.vertexCount < 1) return "vertex count 0";
  for (int u = 1; u <= MaxVertices; ++u) {
    for (int v = 0; v <= 255; ++v) {
      if (!HasNeighbour(file.graph, static_cast<uint8_t>(u), static_cast<uint8_t>(v))) continue;
      if (v == 0 || v == u || u > file.vertexCount || v > file.vertexCount)
        return "edge " + std::to_string(u) + "-" + std::to_string(v) + " out of place";
      // The range test above comes first, so v is a vertex of the graph by the time it serves as a
      // row. An edge 2-3 must be found from 3 as well as from 2.
      if (!HasNeighbour(file.graph, static_cast<uint8_t>(v), static_cast<uint8_t>(u)))
        return "edge " + std::to_string(u) + "-" + std::to_string(v) + " in one row only";
    }
  }
  return "";
}

std::string TypingLinesFault(const std::string& typing) {
  if (typing.empty() || typing.back() != '\r') return "typing does not end with Enter";
  std::size_t line = 0;
  for (const char c : typing) {
    if (c == '\r') {
      if (line == 0) return "an empty typed line";
      line = 0;
    } else if (++line > static_cast<std::size_t>(kLineLimit)) {
      return "a typed line longer than line input keeps";
    }
  }
  return "";
}

// Any key asked for beyond the typing: the typing was short.
struct TypingShort {};
class NoMoreKeys : public Keyboard {
 public:
  // Throwing unwinds out of EnterGraph, so a dialogue that still wants input becomes a reported
  // fault instead of a wait or an endless loop.
  KeyEvent NextEvent() override { throw TypingShort{}; }
  bool BreakPending() override { return false; }
  void DiscardPending() override {}
};

// The dialogue's graph entry fed the keys the program types for the file.
std::string DialogueFault(const GraphFile& file) {
  const std::string keys = GraphKeys(file);  // the console reads it in place
  NoMoreKeys keyboard;
  TextConsole console(keyboard);
  console.TypeAhead(keys);
  uint8_t vertexCount = 0;
  static Graph typedGraph;
  static Graph routeGraph;
  try {
    EnterGraph(console, RussianTexts(), vertexCount, typedGraph, routeGraph);
  } catch (const TypingShort&) {
    return "the dialogue asked for more than the typing";
  } catch (const ProgramEnd& end) {
    return "the dialogue ended with " + std::to_string(end.exitCode);
  }
  if (vertexCount != file.vertexCount) return "the dialogue took another vertex count";
  if (std::memcmp(&typedGraph, &file.graph, sizeof typedGraph) != 0)
    return "the dialogue made another graph";
  return "";
}

// A message in one of the forms file_messages.h allows: a line of the file, or
// none for a fault about the whole file.
std::string MessageFault(std::string_view name, std::string_view bytes,
                         const std::string& message) {
  if (!std::string_view(message).starts_with(std::string(name) + ":"))
    return "message without the name";
  long line = 0;
  std::string_view what;
  if (!SplitFileMessage(name, message, line, what)) return "message without a line";
  long lines = 1;
  for (const char c : bytes) lines += c == '\n';
  if (line != 0 && (line < 1 || line > lines)) return "message names line " + std::to_string(line);
  if (what.empty()) return "a message that says nothing";
  // File text is quoted through the outside-text cleaner, which keeps UTF-8 letters.
  if (std::string fault = CleanTextFault(message); !fault.empty()) return "message with " + fault;
  return "";
}

std::string CheckReading(const Reading& reading, const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static GraphFile file;
  static GraphFile again;
  std::string message;
  std::string messageAgain;
  const bool read = reading(bytes, file, message);
  const bool readAgain = reading(bytes, again, messageAgain);
  if (read != readAgain || message != messageAgain || file.typing != again.typing ||
      std::memcmp(&file.graph, &again.graph, sizeof file.graph) != 0 ||
      std::memcmp(&file.names, &again.names, sizeof file.names) != 0)
    return "a second read differs";
  if (!read) return MessageFault(reading.name, bytes, message);
  if (!message.empty()) return "a message beside a graph";
  if (std::string fault = StoredGraphFault(file); !fault.empty()) return fault;
  if (std::string fault = NamesFault(file); !fault.empty()) return fault;
  if (std::string fault = TypingLinesFault(file.typing); !fault.empty()) return fault;

  std::string asFile = file.typing;
  for (char& c : asFile)
    if (c == '\r') c = '\n';
  if (!ReadGraphFileAs(GraphFileFormat::kTyped, kName, asFile, again, messageAgain))
    return "the typing reads back as " + messageAgain;
  if (again.vertexCount != file.vertexCount ||
      std::memcmp(&again.graph, &file.graph, sizeof file.graph) != 0)
    return "the typing reads back as another graph";
  if (again.typing != file.typing) return "the typing reads back as another typing";
  return DialogueFault(file);
}

}  // namespace

std::string CheckGraphFileReader(GraphFileFormat format, const uint8_t* data, std::size_t size,
                                 const GraphReadOptions& options) {
  return CheckReading({kName, false, format, options}, data, size);
}

std::string CheckGraphFileNamed(std::string_view name, const uint8_t* data, std::size_t size,
                                const GraphReadOptions& options) {
  return CheckReading({name, true, GraphFileFormat::kTyped, options}, data, size);
}
