// Placeholder until the dialogue lands: waits for Esc.
#include "dialogue/program_flow.h"

#include "platform/program_end.h"
#include "platform/text_console.h"

void RunProgram(TextConsole& console) {
  while (console.WaitKey() != 27) {
  }
  EndProgram(kExitEsc);
}
