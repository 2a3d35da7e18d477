#include "dialogue/batch_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogue/command_line.h"
#include "dialogue/graph_file_load.h"
#include "graph/route_search.h"
#include "graph/shown_text.h"
#include "picture/draw_graph.h"
#include "platform/console/number_input.h"
#include "platform/console/text_console.h"
#include "platform/files/safe_file.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/png_image.h"

namespace {

constexpr int kExitFound = 0;
constexpr int kExitNotFound = 1;
constexpr int kExitTrouble = 2;

// The graphics screen reports through a console; a batch run has no keys.
class NoKeys : public Keyboard {
 public:
  KeyEvent NextEvent() override { return KeyEvent::Break(); }
  bool BreakPending() override { return false; }
  void DiscardPending() override {}
};

// What the run works on, module-level so that the big records stay off the stack.
struct BatchState {
  GraphFile file;
  Graph working;
  Graph routeGraph;
  Route route;
  PixelImage image;
};
BatchState batch;

int Trouble(const std::string& what) {
  std::fprintf(stderr, "graphroute: %s\n", what.c_str());
  return kExitTrouble;
}

// An endpoint as the prompts read it: their number grammar, then 1..vertexCount.
bool ReadEndpoint(const char* text, uint8_t vertexCount, uint8_t& vertex, std::string& fault) {
  const auto number = ParseNumberToken(text);
  if (!number) {
    fault = std::string(1, '\'') + ShownText(text) + "' is not a vertex number";
    return false;
  }
  if (*number < 1 || *number > vertexCount) {
    fault = "there is no vertex " + std::to_string(*number) + ": the graph's vertices are 1.." +
            std::to_string(vertexCount);
    return false;
  }
  vertex = static_cast<uint8_t>(*number);
  return true;
}

// The picture exactly as the dialogue draws it, written as PNG.
bool WritePicture(const char* path, uint8_t vertexCount, const Graph& graph, std::string& fault) {
  NoKeys keys;
  TextConsole console(keys);
  GraphicsScreen graphics(console);
  DrawPicture(graphics, vertexCount, graph);
  graphics.ShownImage(batch.image);
  graphics.Close();
  const int error = WriteWholeFile(path, EncodePng(batch.image));
  if (error == 0) return true;
  fault = ShownText(path) + ": " + FileErrorText(error);
  return false;
}

std::string RouteText(const Route& route, const char* separator) {
  std::string text;
  for (int p = 1; p <= route.length; ++p) {
    if (p > 1) text += separator;
    text += std::to_string(route.vertices[p]);
  }
  return text;
}

std::string JsonText(const GraphFile& file, uint8_t start, uint8_t end, bool found,
                     const Route& route) {
  return "{\"vertices\":" + std::to_string(file.vertexCount) +
         ",\"edges\":" + std::to_string(EdgeCount(file.vertexCount, file.graph)) +
         ",\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(end) +
         ",\"found\":" + (found ? "true" : "false") +
         ",\"length\":" + std::to_string(found ? route.length - 1 : 0) + ",\"route\":[" +
         (found ? RouteText(route, ",") : "") + "]}\n";
}

bool WriteOut(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

}  // namespace

int RunBatch(const CommandLine& line) {
  if (const auto refused = LoadGraphFile(line.graphFile, batch.file)) return *refused;
  const uint8_t vertexCount = batch.file.vertexCount;
  uint8_t start = 0;
  uint8_t end = 0;
  std::string fault;
  if (!ReadEndpoint(line.start, vertexCount, start, fault) ||
      !ReadEndpoint(line.end, vertexCount, end, fault))
    return Trouble(fault);

  batch.working = batch.file.graph;
  const bool found = WalkRoute(vertexCount, start, end, batch.working, batch.route);
  ClearGraph(batch.routeGraph);
  if (found) MarkRoute(batch.route, batch.routeGraph);  // after a failure the discs alone

  if (line.picture != nullptr && !WritePicture(line.picture, vertexCount, batch.file.graph, fault))
    return Trouble(fault);
  if (line.routePicture != nullptr &&
      !WritePicture(line.routePicture, vertexCount, batch.routeGraph, fault))
    return Trouble(fault);

  std::string out;
  if (line.json) {
    out = JsonText(batch.file, start, end, found, batch.route);
  } else if (found) {
    out = RouteText(batch.route, " ") + "\n";
  } else {
    std::fprintf(stderr, "graphroute: vertex %d cannot be reached from vertex %d\n", end, start);
  }
  if (!out.empty() && !WriteOut(out))
    return Trouble(std::string("write error: ") + std::strerror(errno));
  return found ? kExitFound : kExitNotFound;
}
