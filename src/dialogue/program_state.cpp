/*
 * Defines the single record that RunProgram resets and hands to each pass.
 */
#include "dialogue/program_state.h"

ProgramState programState;
