#include "support/whole_run_checks.h"

#include <cstring>
#include <vector>

#include "platform/graphics/text_characters.h"
#include "support/screen_text.h"

namespace {

constexpr int kGround = 3;  // cyan
constexpr int kRed = 4;     // lines and labels

class Faults {
 public:
  void Add(const std::string& fault) { text_ += fault + "\n"; }
  // The message is an ordinary argument, built even when the check holds, so whatever it indexes
  // or converts must be valid in both cases.
  void Expect(bool holds, const std::string& fault) {
    if (!holds) Add(fault);
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Indexed by the numeric value of RunStage: the order must follow the enum, and a new stage needs
// its name at the matching place.
const char* const kStageNames[] = {"first gate",    "count prompt", "instruction box",
                                   "neighbour box", "graph prompt", "graph picture",
                                   "start prompt",  "end prompt",   "route prompt",
                                   "route picture", "continue gate"};

std::string StageName(RunStage stage) {
  return kStageNames[static_cast<int>(stage)];
}

// What a waiting stage shows on the text screen; "" for a picture.
struct StageText {
  RunStage stage;
  const char* text;
};
// An empty text means the graphics screen must be open; any other text means it must be closed and
// the text visible. A stage without an entry here gets no screen check, just the check that the
// run has not ended.
const StageText kStageTexts[] = {
    {RunStage::kCount, "Введите количество вершин в графе"},
    {RunStage::kRoutePrompt, "ENTER - Изобразить"},
    {RunStage::kContinueGate, "ENTER - Продолжить"},
    {RunStage::kRoutePicture, ""},
};

// The text must lie within a single row: a phrase wrapped onto the next row is not found.
bool ScreenShows(const Screen& screen, const std::string& text) {
  for (int y = 1; y <= kScreenRows; ++y)
    if (RowText(screen, y).find(text) != std::string::npos) return true;
  return false;
}

// The first difference between a stored graph and the matrix of one on n
// vertices, read straight from the rows' bits; "" when they agree.
std::string GraphDifference(const Graph& graph, const PlainGraph& matrix, int n) {
  // Rows beyond n are compared too and must be empty, so a stray edge left there is reported. With
  // n = 0 the whole graph must be empty, which is how the callers ask for "no edges".
  for (int u = 1; u <= MaxVertices; ++u) {
    uint8_t meant[sizeof(VertexSet::bits)] = {};
    // Vertex v sits in byte v / 8 at bit v % 8: vertex 10 is byte 1, mask 4.
    for (int v = 1; u <= n && v <= n; ++v)
      if (matrix.adjacent[u][v]) meant[v / 8] |= static_cast<uint8_t>(1 << (v % 8));
    const uint8_t* stored = graph.rows[u - 1].bits;
    if (std::memcmp(meant, stored, sizeof meant) == 0) continue;
    // The row is known to differ here, so this looks for the lowest differing number. Bit 0, which
    // stands for no vertex, counts as well.
    for (int v = 0; v <= 255; ++v) {
      const int bit = 1 << (v % 8);
      if ((meant[v / 8] & bit) != (stored[v / 8] & bit))
        return "row " + std::to_string(u) + ((stored[v / 8] & bit) ? " holds " : " lacks ") +
               std::to_string(v);
    }
  }
  return "";
}

// Breadth-first search over the model's matrix. A vertex counts as reachable from itself. The
// queue grows while it is walked, hence the index instead of an iterator.
bool Reachable(const PlainGraph& graph, int from, int to) {
  std::vector<bool> seen(256);
  std::vector<int> queue = {from};
  seen[from] = true;
  for (std::size_t i = 0; i < queue.size(); ++i)
    for (int w = 1; w <= graph.vertexCount; ++w)
      if (graph.adjacent[queue[i]][w] && !seen[w]) {
        // Marked when queued, not when visited, so no vertex enters the queue twice.
        seen[w] = true;
        queue.push_back(w);
      }
  return seen[to];
}

std::string RouteText(const std::vector<int>& route) {
  std::string text;
  for (int v : route) text += (text.empty() ? "" : " ") + std::to_string(v);
  return text;
}

void CheckRoute(Faults& faults, const ExpectedPass& pass, const ProgramState& state,
                const ScriptRun& run, const WholeRun& expected) {
  const Route& route = state.route;
  // Checked first because the length sizes the copy below; a bad one would read outside the array.
  if (route.length < 1 || route.length > kMaxRoutePositions) {
    faults.Add("route length " + std::to_string(route.length));
    return;
  }
  // Positions count from 1, so the copy skips element 0.
  const std::vector<int> got(route.vertices + 1, route.vertices + 1 + route.length);
  const std::string shown = "route " + RouteText(got) + ": ";
  faults.Expect(got.front() == pass.start, shown + "does not begin at the start");
  // Success is read off the route itself: it ends at the wanted vertex. With start equal to end, a
  // route of one position is already a success.
  const bool found = got.back() == pass.end;

  PlainGraph used;
  used.vertexCount = pass.vertexCount;
  for (std::size_t p = 0; p < got.size(); ++p) {
    const int a = got[p];
    // Must come before the matrix lookups below, which use the vertex as an index.
    if (a < 1 || a > pass.vertexCount) {
      faults.Add(shown + "vertex " + std::to_string(a) + " out of range");
      return;
    }
    if (p > 0 && p + 1 < got.size() && a == pass.end)
      faults.Add(shown + "goes on after reaching the end");
    if (p + 1 == got.size()) break;
    const int b = got[p + 1];
    const std::string edge = std::to_string(a) + "-" + std::to_string(b);
    faults.Expect(pass.graph.adjacent[a][b], shown + edge + " is not an entered edge");
    faults.Expect(!used.adjacent[a][b], shown + edge + " used twice");
    // Marked in both directions, so going 2-3 and later 3-2 counts as using the edge twice. The
    // same matrix then serves as the expected routeGraph.
    used.adjacent[a][b] = used.adjacent[b][a] = true;
  }

  // After a failed search the size passed is 0, so routeGraph must be empty even though the walk
  // used edges.
  const std::string routeGraph =
      GraphDifference(state.routeGraph, used, found ? pass.vertexCount : 0);
  faults.Expect(routeGraph.empty(), "routeGraph: " + routeGraph);
  if (!found) {
    faults.Expect(pass.start != pass.end, "no route from a vertex to itself");
    faults.Expect(!Reachable(pass.graph, pass.start, pass.end),
                  "no route found, but " + std::to_string(pass.end) + " is connected to " +
                      std::to_string(pass.start));
  }
  faults.Expect(found == pass.walk.found && got == pass.walk.route,
                shown + "the reference walk goes " + RouteText(pass.walk.route));

  // The report is looked for only while the run waits at the route prompt. It gives the length in
  // edges, one less than the positions: 5 positions read as length 4.
  if (!run.ended && expected.waitingAt == RunStage::kRoutePrompt) {
    const std::string s = std::to_string(pass.start);
    const std::string e = std::to_string(pass.end);
    const std::string report = found ? "Найден маршрут из вершины " + s + " в " + e + " длины " +
                                           std::to_string(route.length - 1) + ":"
                                     : "Вершина " + e + " недостяжима из вершины " + s;
    // A route of many positions scrolls the report's head off the screen.
    if (route.length < 150) faults.Expect(ScreenShows(run.screen, report), "no report: " + report);
  }
}

void CheckState(Faults& faults, const WholeRun& expected, const ScriptRun& run,
                const ProgramState& state) {
  const ExpectedPass& pass = expected.state;
  // Zero means the model never had a count accepted, so there is nothing to compare.
  if (pass.vertexCount == 0) return;
  faults.Expect(state.vertexCount == pass.vertexCount,
                "vertex count " + std::to_string(state.vertexCount) + ", typed " +
                    std::to_string(pass.vertexCount));
  // The model fills its matrix as the numbers are typed, so a run stopped in the middle of the
  // lists is held against the edges entered so far.
  const std::string input = GraphDifference(state.inputGraph, pass.graph, pass.vertexCount);
  faults.Expect(input.empty(), "inputGraph: " + input);
  if (pass.startTaken)
    faults.Expect(state.startVertex == pass.start, "start " + std::to_string(state.startVertex) +
                                                       ", typed " + std::to_string(pass.start));
  if (pass.endTaken)
    faults.Expect(state.endVertex == pass.end,
                  "end " + std::to_string(state.endVertex) + ", typed " + std::to_string(pass.end));
  // Until this pass has searched, routeGraph must be empty, also when an earlier pass left a route
  // in it.
  if (!pass.searched) {
    const PlainGraph none;
    const std::string route = GraphDifference(state.routeGraph, none, 0);
    faults.Expect(route.empty(), "routeGraph before the search: " + route);
    return;
  }
  CheckRoute(faults, pass, state, run, expected);
}

long long SquaredDistance(int x1, int y1, int x2, int y2) {
  const long long dx = x1 - x2;
  const long long dy = y1 - y2;
  return dx * dx + dy * dy;
}

// Looks at a square of side 2 * reach + 1, 25 pixels for a reach of 2, and skips the part that
// falls off the image.
bool RedNear(const PixelImage& image, int x, int y, int reach) {
  for (int py = y - reach; py <= y + reach; ++py)
    for (int px = x - reach; px <= x + reach; ++px)
      if (px >= 0 && py >= 0 && px < kGraphicsWidth && py < kGraphicsHeight &&
          image.pixels[py][px] == kRed)
        return true;
  return false;
}

void CheckPicture(Faults& faults, int index, const ExpectedPicture& meant,
                  const ShownPicture& shown) {
  const std::string name = "picture " + std::to_string(index + 1) + ": ";
  const PixelImage& image = shown.image;
  faults.Expect(image.pixels[0][0] == kGround &&
                    image.pixels[kGraphicsHeight - 1][kGraphicsWidth - 1] == kGround,
                name + "no cyan ground in the corners");
  if (static_cast<int>(shown.texts.size()) != meant.vertexCount) {
    faults.Add(name + std::to_string(shown.texts.size()) + " labels for " +
               std::to_string(meant.vertexCount) + " vertices");
    return;
  }
  for (int v = 1; v <= meant.vertexCount; ++v) {
    const PictureText& text = shown.texts[v - 1];
    const std::string label = KeptText(text);
    faults.Expect(label == std::to_string(v) && text.colour == kRed,
                  name + "label " + std::to_string(v) + " reads \"" + label + "\"");
  }
  // The labels sit on the discs' centres.
  auto at = [&](int v) { return shown.texts[v - 1]; };
  if (meant.vertexCount <= 12) {
    for (const PlainEdge& edge : meant.edges) {
      const int x = (at(edge.u).x + at(edge.v).x) / 2;
      const int y = (at(edge.u).y + at(edge.v).y) / 2;
      faults.Expect(RedNear(image, x, y, 2),
                    name + "no line " + std::to_string(edge.u) + "-" + std::to_string(edge.v));
    }
  }
  if (!meant.edges.empty()) return;
  for (int y = 0; y < kGraphicsHeight; ++y) {
    const uint8_t* row = image.pixels[y];
    for (int x = 0; x < kGraphicsWidth; ++x) {
      const auto* red = static_cast<const uint8_t*>(std::memchr(row + x, kRed, kGraphicsWidth - x));
      if (red == nullptr) break;
      x = static_cast<int>(red - row);
      bool onDisc = false;
      for (int v = 1; v <= meant.vertexCount && !onDisc; ++v)
        onDisc = SquaredDistance(x, y, at(v).x, at(v).y) <= 14 * 14;
      if (!onDisc) {
        faults.Add(name + "red at (" + std::to_string(x) + "," + std::to_string(y) +
                   ") in a picture without edges");
        return;
      }
    }
  }
}

}  // namespace

std::string WholeRunFaults(const WholeRun& expected, const ScriptRun& run,
                           const ProgramState& state) {
  Faults faults;
  if (expected.ended) {
    faults.Expect(run.ended && run.exitCode == expected.exitCode,
                  "expected exit " + std::to_string(expected.exitCode) + ", got " +
                      (run.ended ? "exit " + std::to_string(run.exitCode) : "a wait for a key"));
    // The model ends runs with 0, 255 or 106. Only 106, a refused number, has a stop line; for the
    // others it must be empty.
    faults.Expect(
        run.stopLine == (expected.exitCode == 106 ? "Runtime error 106 at 0001:0000.\n" : ""),
        "stop line \"" + run.stopLine + "\"");
  } else {
    faults.Expect(!run.ended, "expected a wait at the " + StageName(expected.waitingAt) +
                                  ", got exit " + std::to_string(run.exitCode));
    for (const StageText& stage : kStageTexts) {
      if (stage.stage != expected.waitingAt) continue;
      const bool picture = stage.text[0] == 0;
      faults.Expect(run.graphicsOpen == picture,
                    "graphics open: " + std::to_string(run.graphicsOpen));
      if (!picture)
        faults.Expect(ScreenShows(run.screen, stage.text),
                      "not at the " + StageName(stage.stage) + ": no \"" + stage.text + "\"");
    }
  }
  // Leftover keys show that the run stopped sooner than the model, even if the stage or exit code
  // matches.
  faults.Expect(run.keysLeft == 0, std::to_string(run.keysLeft) + " keys left unused");

  // Pictures are paired by index, which makes sense only when both lists are equally long.
  if (run.pictures.size() != expected.pictures.size()) {
    faults.Add(std::to_string(run.pictures.size()) + " pictures shown, " +
               std::to_string(expected.pictures.size()) + " expected");
  } else {
    for (std::size_t i = 0; i < run.pictures.size(); ++i)
      CheckPicture(faults, static_cast<int>(i), expected.pictures[i], run.pictures[i]);
  }

  // The model clears stateExact when a break key ends the run, and the stored state is then not
  // compared.
  if (expected.stateExact) CheckState(faults, expected, run, state);
  return faults.Text();
}
