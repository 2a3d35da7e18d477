#include "dialogue/program_flow.h"
#include "platform/terminal_session.h"

int main() { return RunInTerminal(RunProgram); }
