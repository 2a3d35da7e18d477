#pragma once
// --trace: the key that draws the route picture first plays the walk that
// found it (picture/walk_player.h). The command line sets it; the program
// flow reads it. GRAPHROUTE_TRACE_MS sets how long a frame holds.

#include <cstdint>

// On for the run (--trace), or off again.
void RequestTrace(bool on);
bool TraceRequested();

// Milliseconds a frame holds: `setting` (GRAPHROUTE_TRACE_MS, null when unset)
// when it is a whole number, at most 10000; otherwise 150.
uint32_t TraceFrameMs(const char* setting);
