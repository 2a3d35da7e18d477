#include "support/program_run.h"

#include "platform/console/program_end.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"

ScriptRun RunScript(ConsoleProgram program, std::string_view script) {
  ScriptedKeyboard keyboard(script);
  TextConsole console(keyboard);
  ScriptRun run;
  try {
    program(console);
  } catch (const ScriptEnd&) {
    run.ended = false;
  } catch (const ProgramEnd& end) {
    run.ended = true;
    run.exitCode = end.exitCode;
    run.stopLine = RuntimeStopLine(end);
  }
  run.keysLeft = keyboard.Remaining();
  run.screen = console.screen();
  return run;
}
