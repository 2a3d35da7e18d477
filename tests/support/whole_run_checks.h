#pragma once
// What a whole run must have shown, checked against the model of
// whole_run_script.h by code that shares nothing with the program's graph store
// or search:
//  - how it stopped: exit code and run-time stop line, or waiting at the stage
//    the model stopped at with every key used;
//  - the pictures: one for each key wait a picture was up for, with the pass's
//    vertex labels, the cyan ground, and red near the middle of each edge of a
//    small graph or nowhere off the discs of a graph without edges;
//  - the state: the entered graph against the model's matrix, the endpoints,
//    and for a search that ran: the route is a walk from the start that uses
//    only entered edges, none twice, and stops at its first arrival at the end;
//    routeGraph holds its edges exactly, or nothing after a failure; a failure
//    only when the end cannot be reached from the start at all (a walk that uses
//    every edge at most once and steps back stops only where every vertex it
//    reached has no edge left, so it reaches everything connected to the
//    start); and the route is the one the plain reference walk takes;
//  - the search report on screen when the run waits at the route picture prompt.

#include <string>

#include "dialogue/program_state.h"
#include "support/program_run.h"
#include "support/whole_run_script.h"

// One line per fault found; "" when the run is as expected.
std::string WholeRunFaults(const WholeRun& expected, const ScriptRun& run,
                           const ProgramState& state);
