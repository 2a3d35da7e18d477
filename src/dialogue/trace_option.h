#pragma once
// --trace's frames: the key that draws the route picture first plays the walk
// that found it (picture/walk_player.h; asked for in DialogueSetup), and
// GRAPHROUTE_TRACE_MS sets how long a frame holds.

#include <cstdint>

// Milliseconds a frame holds: `setting` (GRAPHROUTE_TRACE_MS, null when unset)
// when it is a whole number, at most 10000; otherwise 150.
uint32_t TraceFrameMs(const char* setting);
