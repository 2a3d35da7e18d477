#include "dialogue/program_flow.h"
#include "platform/terminal/terminal_session.h"

int main() { return RunInTerminal(RunProgram); }
