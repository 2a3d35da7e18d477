#include "platform/web/web_session.h"

#include <memory>
#include <string>

#include "platform/console/program_end.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/web/page_bridge.h"
#include "platform/web/web_console.h"

int RunInPage(const PlatformWords& words, const PlatformProgram& program) {
  WebConsole page;
  TextConsole console(page, &page);
  const auto graphics = std::make_unique<GraphicsScreen>(console, words);
  page.ShowPicturesOf(*graphics);
  const ProgramEnd end = RunToEnd(program, console, *graphics);
  page.StopPictures();  // an end during a picture leaves the text screen, not the picture
  console.Flush();
  PageProgramEnded(end.exitCode, RuntimeStopLine(end).c_str(), true);
  return end.exitCode;
}

int EndBeforeStartInPage(int exitCode) {
  PageProgramEnded(exitCode, "", false);
  return exitCode;
}
