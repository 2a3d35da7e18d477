#include "platform/graphics/program_entry.h"

ProgramEnd RunToEnd(const PlatformProgram& program, TextConsole& console,
                    GraphicsScreen& graphics) {
  try {
    program(console, graphics);
  } catch (const ProgramEnd& caught) {
    return caught;
  }
  return ProgramEnd{kExitEsc, 0};
}
