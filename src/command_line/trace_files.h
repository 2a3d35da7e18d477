#pragma once
// The walk of a batch run as files: every frame as a PNG of its own
// (--trace-frames DIR), or the walk as the dialogue plays it in one looping
// GIF (--trace-animation FILE.gif). Both draw through the frame stepper on an
// open graphics screen, the route picture last.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "graph/graph_store.h"
#include "graph/walk_steps.h"

class GraphicsScreen;
class VertexNameLabels;

struct TraceWalk {
  uint8_t vertexCount;
  const Graph* inputGraph;
  const WalkSteps* steps;
  const VertexNameLabels* names;  // beside the discs of every frame; null: none
};

// DIR/step-NNNN.png from 0001: frame 1 is the graph before the first step.
// The numbers have one width for the run, four digits or as many as the
// count needs, so that the names sort in order. Before the first is written,
// the frames an earlier run left there are removed (regular files of frame
// names only, and their temporaries), so the folder never holds two runs'
// frames. False with `fault` set when a file could not be made or written.
bool WriteTraceFrames(GraphicsScreen& graphics, const char* folder, const TraceWalk& walk,
                      std::string& fault);

// The frames an untouched play shows, each held `frameMs` (20 ms at least, the
// shortest frame viewers keep), then the route picture for 2 s, looping; written
// as saved pictures are, beside the file and renamed into place.
bool WriteTraceAnimation(GraphicsScreen& graphics, const char* path, const TraceWalk& walk,
                         uint32_t frameMs, std::string& fault);

// Writes the bytes an encoder made as the whole file at `path`, as saved
// pictures are written; with none (the encoder failed), or when the write
// fails, false with `fault` set ("PATH: the WHAT could not be made", or the
// reason), and whatever stood at `path` is left as it was.
bool WriteFileOrFault(const std::string& path, const std::optional<std::string>& bytes,
                      const char* what, std::string& fault);

// How many digits the frame names of a walk of `frames` frames have.
int FrameNameDigits(int32_t frames);

// Whether `name` is a frame file's name: "step-", four digits or more
// numbering from 1, ".png".
bool IsFrameName(std::string_view name);

// A line on standard error while a long job writes its frames: once the job
// has taken over a second, "graphroute: frames K/N" rewritten in place (a
// carriage return, no escape sequence), ended with a line end. Only on a
// terminal: a log keeps no such line.
class ProgressLine {
 public:
  ProgressLine(std::FILE* out, bool toTerminal, uint64_t startMs);
  void Update(int32_t done, int32_t total, uint64_t nowMs);
  void Finish(int32_t done, int32_t total, uint64_t nowMs);

 private:
  void Write(int32_t done, int32_t total);

  std::FILE* out_;
  bool toTerminal_;
  uint64_t startMs_;
  uint64_t lastMs_ = 0;
  bool shown_ = false;
};
