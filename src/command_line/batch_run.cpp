#include "command_line/batch_run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "command_line/command_line.h"
#include "command_line/graph_file_load.h"
#include "command_line/output_clash.h"
#include "command_line/standard_output.h"
#include "command_line/trace_files.h"
#include "dialogue/platform_wording.h"
#include "dialogue/trace_option.h"
#include "graph/route_search.h"
#include "graph/walk_steps.h"
#include "picture/draw_graph.h"
#include "picture/vertex_label.h"
#include "picture/vertex_name_labels.h"
#include "platform/console/number_input.h"
#include "platform/console/outside_text.h"
#include "platform/console/text_console.h"
#include "platform/files/earlier_temporaries.h"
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

// A batch run's pictures say it in English, as all its output does.
constexpr char kNamesLeftOut[] = "names: --vertices";

// What the run works on: one for each run, on the heap, being large.
struct BatchState {
  GraphFile file;
  Graph working;
  Graph routeGraph;
  Route route;
  PixelImage image;
  WalkSteps steps;  // kept with --trace, --trace-frames or --trace-animation
};

int Trouble(const std::string& what) {
  std::fprintf(stderr, "graphroute: %s\n", what.c_str());
  return kExitTrouble;
}

// An endpoint by the file's name for it, when the file names its vertices:
// a 0-based file's "1" is its second vertex, never vertex 1.
bool ReadNamedEndpoint(const char* text, const GraphFile& file, uint8_t& vertex,
                       std::string& fault) {
  const int found = FindVertexByName(file.names, file.vertexCount, text);
  if (found > 0) {
    vertex = static_cast<uint8_t>(found);
    return true;
  }
  // Only long names can agree as far as they are kept, and --vertices would show them alike.
  if (found < 0)
    fault = "more than one vertex's name begins with the first " +
            std::to_string(kVertexNameBytes) + " bytes of '" + CleanOutsideText(text) +
            "', and names are told apart by those alone; shorten them in the file";
  else
    fault = "no vertex is named '" + CleanOutsideText(text) +
            "'; graphroute --vertices FILE lists them";
  return false;
}

// An endpoint as the prompts read it: their number grammar, then 1..vertexCount.
bool ReadEndpoint(const char* text, const GraphFile& file, uint8_t& vertex, std::string& fault) {
  if (file.names.named) return ReadNamedEndpoint(text, file, vertex, fault);
  const uint8_t vertexCount = file.vertexCount;
  const auto number = ParseNumberToken(text);
  if (!number) {
    fault = std::string(1, '\'') + CleanOutsideText(text) + "' is not a vertex number";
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
// `image`: where the picture is taken, the run's.
bool WritePicture(const char* path, uint8_t vertexCount, const Graph& graph,
                  const VertexNameLabels& names, PixelImage& image, std::string& fault) {
  NoKeys keys;
  TextConsole console(keys);
  GraphicsScreen graphics(console, RussianPlatformWords());  // open: its words never show
  DrawPicture(graphics, vertexCount, graph, &names);
  graphics.ShownImage(image);
  graphics.Close();
  RemoveEarlierTemporariesOf(path);
  return WriteFileOrFault(path, EncodePng(image), "picture", fault);
}

// The walk's frames as files, drawn on a screen opened as the dialogue opens it.
bool WriteTraceFiles(const CommandLine& line, uint8_t vertexCount, const VertexNameLabels& names,
                     const BatchState& batch, std::string& fault) {
  NoKeys keys;
  TextConsole console(keys);
  GraphicsScreen graphics(console, RussianPlatformWords());  // open: its words never show
  DrawPicture(graphics, vertexCount, batch.routeGraph, &names);
  const TraceWalk walk{vertexCount, &batch.file.graph, &batch.steps, &names};
  const bool written =
      (line.traceFrames == nullptr || WriteTraceFrames(graphics, line.traceFrames, walk, fault)) &&
      (line.animation == nullptr ||
       WriteTraceAnimation(graphics, line.animation, walk,
                           TraceFrameMs(std::getenv("GRAPHROUTE_TRACE_MS")), fault));
  graphics.Close();
  return written;
}

// One line a step, in the order the walk took them; the vertices by their names when they have
// them.
std::string StepLines(const WalkSteps& steps, const VertexNames& names) {
  std::string text;
  for (int32_t i = 0; i < steps.count; ++i) {
    const WalkStep& step = steps.steps[i];
    if (names.named) {
      text += StepWord(step.kind);
      text.append(" ")
          .append(VertexLabel(names, step.from))
          .append(" ")
          .append(VertexLabel(names, step.to));
    } else {
      text += FormatStep(step).View();
    }
    text += '\n';
  }
  return text;
}

// ,"steps":[["forward",1,2],["back",2,1]]
std::string StepsJson(const WalkSteps& steps) {
  std::string text = ",\"steps\":[";
  for (int32_t i = 0; i < steps.count; ++i) {
    const WalkStep& step = steps.steps[i];
    if (i > 0) text += ',';
    text += "[\"" + std::string(StepWord(step.kind)) + "\",";
    text += std::to_string(step.from) + "," + std::to_string(step.to) + "]";
  }
  return text + "]";
}

std::string RouteText(const Route& route, const char* separator) {
  std::string text;
  for (int p = 1; p <= route.length; ++p) {
    if (p > 1) text += separator;
    text += std::to_string(route.vertices[p]);
  }
  return text;
}

// The route by the file's names, separated by blanks.
std::string RouteNames(const Route& route, const VertexNames& names) {
  std::string text;
  for (int p = 1; p <= route.length; ++p) {
    if (p > 1) text += ' ';
    text += VertexLabel(names, route.vertices[p]);
  }
  return text;
}

// A cleaned name as a JSON string: the cleaner has left no control, so only
// the quote and the backslash need escaping.
std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + "\"";
}

// ,"names":["run","intr"]: the route by name, for files that name their vertices.
std::string NamesJson(const Route& route, bool found, const VertexNames& names) {
  if (!names.named) return "";
  std::string text = ",\"names\":[";
  for (int p = 1; found && p <= route.length; ++p) {
    if (p > 1) text += ',';
    text += JsonString(VertexLabel(names, route.vertices[p]));
  }
  return text + "]";
}

std::string JsonText(const GraphFile& file, uint8_t start, uint8_t end, bool found,
                     const Route& route, const WalkSteps* steps) {
  return "{\"vertices\":" + std::to_string(file.vertexCount) +
         ",\"edges\":" + std::to_string(EdgeCount(file.vertexCount, file.graph)) +
         ",\"start\":" + std::to_string(start) + ",\"end\":" + std::to_string(end) +
         ",\"found\":" + (found ? "true" : "false") +
         ",\"length\":" + std::to_string(found ? route.length - 1 : 0) + ",\"route\":[" +
         (found ? RouteText(route, ",") : "") + "]" + NamesJson(route, found, file.names) +
         (steps != nullptr ? StepsJson(*steps) : "") + "}\n";
}

}  // namespace

int RunBatch(const CommandLine& line) {
  if (const auto refused = RefuseOutputClash(line)) return *refused;
  const auto state = std::make_unique<BatchState>();
  BatchState& batch = *state;
  if (const auto refused =
          LoadGraphFile(line.graphFile, batch.file, line.format, {line.undirected}))
    return *refused;
  const uint8_t vertexCount = batch.file.vertexCount;
  uint8_t start = 0;
  uint8_t end = 0;
  std::string fault;
  if (!ReadEndpoint(line.start, batch.file, start, fault) ||
      !ReadEndpoint(line.end, batch.file, end, fault))
    return Trouble(fault);

  // The pictures name the vertices as the dialogue's would.
  const auto names =
      std::make_unique<VertexNameLabels>(batch.file.names, vertexCount, kNamesLeftOut);
  batch.working = batch.file.graph;
  const bool traced = line.trace || line.traceFrames != nullptr || line.animation != nullptr;
  StepRecorder recorder(batch.steps, start);
  const bool found = traced
                         ? WalkRoute(vertexCount, start, end, batch.working, batch.route, recorder)
                         : WalkRoute(vertexCount, start, end, batch.working, batch.route);
  ClearGraph(batch.routeGraph);
  if (found) MarkRoute(batch.route, batch.routeGraph);  // after a failure the discs alone

  if (line.picture != nullptr &&
      !WritePicture(line.picture, vertexCount, batch.file.graph, *names, batch.image, fault))
    return Trouble(fault);
  if (line.routePicture != nullptr &&
      !WritePicture(line.routePicture, vertexCount, batch.routeGraph, *names, batch.image, fault))
    return Trouble(fault);

  if ((line.traceFrames != nullptr || line.animation != nullptr) &&
      !WriteTraceFiles(line, vertexCount, *names, batch, fault))
    return Trouble(fault);

  std::string out;
  if (line.json) {
    out = JsonText(batch.file, start, end, found, batch.route, line.trace ? &batch.steps : nullptr);
  } else {
    if (line.trace)
      out = StepLines(batch.steps, batch.file.names);  // after a failure too: they show why
    if (found) out += RouteNames(batch.route, batch.file.names) + "\n";
  }
  if (const int error = out.empty() ? 0 : WriteOut(out); error != 0)
    return Trouble("write error: " + FileErrorText(error));
  if (!line.json && !found)
    std::fprintf(stderr, "graphroute: vertex %s cannot be reached from vertex %s\n",
                 VertexLabel(batch.file.names, end).c_str(),
                 VertexLabel(batch.file.names, start).c_str());
  return found ? kExitFound : kExitNotFound;
}
