#pragma once
// The walk of a batch run as files: every frame as a PNG of its own
// (--trace-frames DIR), or the walk as the dialogue plays it in one looping
// GIF (--trace-animation FILE.gif). Both draw through the frame stepper on an
// open graphics screen, the route picture last.

#include <cstdint>
#include <cstdio>
#include <string>

#include "graph/graph_store.h"
#include "graph/walk_steps.h"

class GraphicsScreen;

struct TraceWalk {
  uint8_t vertexCount;
  const Graph* inputGraph;
  const WalkSteps* steps;
};

// DIR/step-NNNN.png from 0001: frame 1 is the graph before the first step.
// The numbers have one width for the run, four digits or as many as the
// count needs, so that the names sort in order. Files an earlier run left
// there under such names that this run has not written are removed, and
// nothing else. False with `fault` set when a file could not be written.
bool WriteTraceFrames(GraphicsScreen& graphics, const char* folder, const TraceWalk& walk,
                      std::string& fault);

// The frames an untouched play shows, each held `frameMs` (20 ms at least, the
// shortest frame viewers keep), then the route picture for 2 s, looping; written
// as saved pictures are, beside the file and renamed into place.
bool WriteTraceAnimation(GraphicsScreen& graphics, const char* path, const TraceWalk& walk,
                         uint32_t frameMs, std::string& fault);

// How many digits the frame names of a walk of `frames` frames have.
int FrameNameDigits(int32_t frames);

// Whether `name` is a frame file's name ("step-" four digits or more ".png",
// numbered from 1) that a run of `frames` frames does not write: one numbered
// beyond them, or in another width.
bool IsLeftoverFrameName(const std::string& name, int32_t frames);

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
