// The picture on the terminal: what Show and Erase send for each output, the
// saved PNG files, and the terminal console switching between picture and text.
#include "platform/terminal/pictures/picture_output.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogue/dialogue_texts.h"
#include "dialogue/platform_wording.h"
#include "platform/console/scripted_keyboard.h"
#include "platform/console/text_console.h"
#include "platform/graphics/graphics_screen.h"
#include "platform/graphics/png_image.h"
#include "platform/terminal/terminal_console.h"
#include "support/scratch_files.h"

namespace {

// A small picture on a started screen: cyan ground, one red line, one labelled disc.
class DrawnScreen {
 public:
  DrawnScreen()
      : console_(keyboard_),
        graphics_(std::make_unique<GraphicsScreen>(console_, RussianPlatformWords())) {
    graphics_->Start("");
    Draw(100);
  }
  void Draw(int x) {
    graphics_->SetBackgroundColour(3);
    graphics_->SetColour(4);
    graphics_->Line(10, 10, x, 200);
    graphics_->SetColour(15);
    graphics_->SetFillSolid(15);
    graphics_->PieSlice(x, 200, 0, 360, 10);
    graphics_->SetColour(4);
    graphics_->SetTextAlignment(HorizontalAlign::kCentre, VerticalAlign::kCentre);
    graphics_->WriteText(x, 200, "7");
  }
  GraphicsScreen& graphics() { return *graphics_; }
  TextConsole& console() { return console_; }

 private:
  ScriptedKeyboard keyboard_{""};
  TextConsole console_;
  std::unique_ptr<GraphicsScreen> graphics_;
};

PictureSetup SetupFor(PictureMode mode) {
  PictureSetup setup;
  setup.mode = mode;
  setup.colours = ColourMode::kTrueColour;
  setup.words = RussianPlatformWords();
  return setup;  // 10 x 20 cells
}

bool Has(const std::string& bytes, const std::string& part) {
  return bytes.find(part) != std::string::npos;
}

TEST(PictureOutput, EachOutputShowsThePictureAndPlacesTheCursor) {
  const struct {
    PictureMode mode;
    const char* start;   // what opens the picture
    const char* placed;  // where it goes on an 80 x 25 terminal of 10 x 20 cells
  } kModes[] = {
      {PictureMode::kSixel, "\x1bP9;1;0q\"1;1;640;480", "\x1b[1;9H"},
      {PictureMode::kKitty, "\x1b_Ga=T,f=24,o=z,s=640,v=480", "\x1b[1;9H"},
      {PictureMode::kCells, "\x1b[1;8H", "\x1b[1;8H"},
  };
  for (const auto& c : kModes) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    DrawnScreen screen;
    PictureOutput output(SetupFor(c.mode));
    const std::string shown = output.Show(screen.graphics(), {80, 25});
    EXPECT_TRUE(output.Up());
    EXPECT_TRUE(shown.starts_with("\x1b[?25l"));  // no cursor over the picture
    EXPECT_TRUE(Has(shown, "\x1b[H\x1b[2J"));     // whatever was there goes first
    EXPECT_TRUE(Has(shown, c.start));
    EXPECT_TRUE(Has(shown, c.placed));
    EXPECT_TRUE(shown.ends_with("\x1b[25;1H"));  // the cursor put on the free bottom row
    const std::string erased = output.Erase();
    EXPECT_FALSE(output.Up());
    EXPECT_TRUE(Has(erased, "\x1b[H\x1b[2J"));
    EXPECT_EQ(Has(erased, "\x1b_Ga=d,d=I"), c.mode == PictureMode::kKitty);
  }
}

// Around the picture the terminal is black, in every output and colour mode,
// as a monitor's border is; taking the picture away leaves the terminal's own
// background again.
TEST(PictureOutput, TheSurroundingsAreBlackUntilThePictureGoes) {
  const struct {
    ColourMode colours;
    const char* black;
  } kColours[] = {
      {ColourMode::kTrueColour, "\x1b[0;48;2;0;0;0m\x1b[H\x1b[2J"},
      {ColourMode::kIndexed256, "\x1b[0;48;5;16m\x1b[H\x1b[2J"},
      {ColourMode::kAnsi16, "\x1b[0;40m\x1b[H\x1b[2J"},
  };
  for (const PictureMode mode : {PictureMode::kKitty, PictureMode::kSixel, PictureMode::kCells}) {
    for (const auto& c : kColours) {
      SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " " +
                   std::to_string(static_cast<int>(c.colours)));
      DrawnScreen screen;
      PictureSetup setup = SetupFor(mode);
      setup.colours = c.colours;
      PictureOutput output(setup);
      const std::string shown = output.Show(screen.graphics(), {80, 25});
      EXPECT_TRUE(shown.starts_with(std::string("\x1b[?25l") + c.black));
      EXPECT_EQ(shown.find("\x1b[0m\x1b[H\x1b[2J"), std::string::npos);
      EXPECT_TRUE(output.Erase().ends_with("\x1b[0m\x1b[H\x1b[2J"));
    }
  }
}

// The pixels the tty reports bound the picture; a tty that says 0 or 65535
// does not know them. Whatever the room, four times 640 x 480 at most.
TEST(PictureOutput, ThePictureStaysWithinTheTtysPixelsAndFourTimesItsSize) {
  const struct {
    const char* name;
    WindowSize size;
    const char* kittySize;
  } kCases[] = {
      {"no pixels known", {400, 120, 0, 0}, "s=2560,v=1920"},
      {"pixels unknown", {400, 120, 65535, 65535}, "s=2560,v=1920"},
      {"pixels plenty", {400, 120, 4000, 2400}, "s=2560,v=1920"},
      {"pixels for 1280 x 960", {400, 120, 1400, 1000}, "s=1280,v=960"},
      {"pixels for less than 640 x 480", {400, 120, 500, 500}, "s=500,v=375"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    DrawnScreen screen;
    PictureOutput output(SetupFor(PictureMode::kKitty));
    EXPECT_TRUE(Has(output.Show(screen.graphics(), c.size), c.kittySize));
  }
}

// A sixel reaches down to the bottom of the last cell row it touches, black
// under the picture: mlterm shows what a frame drawn over the one before
// leaves unpainted there white. Cells of 9 x 19 put 480 rows 14 short of 26 rows.
TEST(PictureOutput, ASixelPaintsItsLastCellRowWhole) {
  const struct {
    int cellHeight;
    const char* raster;
  } kCases[] = {{19, "\"1;1;640;494"}, {20, "\"1;1;640;480"}, {16, "\"1;1;640;480"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.cellHeight);
    DrawnScreen screen;
    PictureSetup setup = SetupFor(PictureMode::kSixel);
    setup.cellWidth = 9;
    setup.cellHeight = c.cellHeight;
    PictureOutput output(setup);
    output.Show(screen.graphics(), {100, 32});
    screen.Draw(120);  // the next frame, over the one shown
    const std::string frame = output.Show(screen.graphics(), {100, 32}, true);
    EXPECT_TRUE(Has(frame, c.raster));
    EXPECT_EQ(Has(frame, ";2;0;0;0"), c.cellHeight == 19) << "a black colour register";
  }
}

// A kitty image is the terminal's until deleted: showing again (after a
// resize) deletes the one on screen first, and the new one fills the new size.
TEST(PictureOutput, KittyShownAgainReplacesItsImage) {
  DrawnScreen screen;
  PictureOutput output(SetupFor(PictureMode::kKitty));
  const std::string first = output.Show(screen.graphics(), {80, 25});
  const std::size_t id = first.find(",i=");
  ASSERT_NE(id, std::string::npos);
  const std::string number = first.substr(id + 3, first.find(',', id + 3) - id - 3);
  const std::string again = output.Show(screen.graphics(), {200, 60});
  EXPECT_TRUE(again.starts_with("\x1b[?25l\x1b_Ga=d,d=I,i=" + number));
  EXPECT_TRUE(Has(again, "s=1280,v=960"));
  EXPECT_TRUE(Has(output.Erase(), "\x1b_Ga=d,d=I,i="));
}

class SavedPictures : public ::testing::Test {
 protected:
  ScratchFolder scratch_{"graphroute-saved"};
  const std::string folder_ = scratch_.Path();
};

// Each new picture once, numbered in the order shown; a redraw of the same picture saves nothing.
TEST_F(SavedPictures, EveryNewPictureIsWrittenOnce) {
  DrawnScreen screen;
  PictureSetup setup = SetupFor(PictureMode::kSixel);
  setup.saveDirectory = folder_;
  PictureOutput output(setup);
  output.Show(screen.graphics(), {80, 25});
  output.Show(screen.graphics(), {100, 40});  // a resize
  screen.Draw(300);
  output.Show(screen.graphics(), {80, 25});

  const auto saved = std::make_unique<PixelImage>();
  const auto shown = std::make_unique<PixelImage>();
  ASSERT_TRUE(DecodePng(ReadWholeFile(folder_ + "/picture-002.png"), *saved));
  screen.graphics().ShownImage(*shown);
  EXPECT_EQ(std::memcmp(saved->pixels, shown->pixels, sizeof shown->pixels), 0);
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/picture-001.png"));
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/picture-003.png"));
}

// A folder that cannot take the file: one line on the bottom row, the picture still shown.
// The folder's name comes from outside: its control characters never reach the terminal.
TEST_F(SavedPictures, AFailureIsOneLineAndThePictureStillShows) {
  DrawnScreen screen;
  PictureSetup setup = SetupFor(PictureMode::kSixel);
  setup.saveDirectory = folder_ + "/missing\x1b]0;owned\x07";
  PictureOutput output(setup);
  const std::string shown = output.Show(screen.graphics(), {200, 60});
  EXPECT_TRUE(Has(shown, "\x1bP9;1;0q"));
  EXPECT_TRUE(Has(shown, "\x1b[60;1H\x1b[2KКартинка не сохранена: " + folder_ +
                             "/missing?]0;owned?/picture-001.png: нет такого каталога"));
  EXPECT_FALSE(Has(shown, "\x1b]0;owned"));
}

// The notices' texts as the callers give them: the line words whatever it is given.
const std::string_view kPictureNotice = RussianPlatformWords().pictureNotSaved;
const std::string_view kGraphNotice = RussianTexts().Text(TextId::kGraphNotSaved);

// A graph that could not be kept says so in the same line, by its own word.
TEST(SaveFailureNotice, OneLineWhiteOnRedAtTheBottom) {
  EXPECT_EQ(SaveFailureNotice({kGraphNotice, "g\x1b[2J/graph-001.txt", ENOTDIR},
                              RussianPlatformWords(), {80, 25}),
            "\x1b[0;97;41m\x1b[25;1H\x1b[2KГраф не сохранён: g?[2J/graph-001.txt: это не "
            "каталог\x1b[0m");
}

// A path too long for the row gives way in its middle, so that the reason is
// never lost: the line fills the row exactly, counted in characters.
TEST(SaveFailureNotice, ALongPathIsShortenedSoTheReasonShows) {
  const std::string deep =
      "/home/someone/pictures/of/graphs/saved/in/a/very/deep/folder/picture-001.png";
  const std::string russian =
      "/home/пользователь/графы/сохранённые/за/весь/долгий/день/graph-001.txt";
  const std::string fits = "/" + std::string(20, 'f') + "/picture-001.png";  // 37: the room left
  const struct {
    const char* name;
    std::string_view text;
    std::string path;
    int error;
    WindowSize size;
    std::string line;
  } cases[] = {
      {"just fits",
       kPictureNotice,
       fits,
       ENOSPC,
       {80, 25},
       "Картинка не сохранена: " + fits + ": нет места на диске"},
      {"a long folder",
       kPictureNotice,
       deep,
       ENOSPC,
       {80, 25},
       "Картинка не сохранена: /home/someo.../folder/picture-001.png: нет места на диске"},
      {"a long folder named in Cyrillic",
       kGraphNotice,
       russian,
       ENOTDIR,
       {80, 25},
       "Граф не сохранён: /home/пользова...есь/долгий/день/graph-001.txt: это не каталог"},
      {"a wider terminal",
       kGraphNotice,
       russian,
       ENOTDIR,
       {120, 25},
       "Граф не сохранён: " + russian + ": это не каталог"},
      // Narrower than any terminal the program runs on: the line is cut as a last resort.
      {"no room even for the reason",
       kPictureNotice,
       deep,
       ENOSPC,
       {40, 25},
       "Картинка не сохранена: ...: нет места на"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SaveFailureNotice({c.text, c.path, c.error}, RussianPlatformWords(), c.size),
              "\x1b[0;97;41m\x1b[25;1H\x1b[2K" + c.line + "\x1b[0m");
  }
  // The English texts are shorter, and the path keeps more.
  PlatformWords words = RussianPlatformWords();
  words.pictureNotSaved = "Picture not saved: %s: %s";
  words.saveFailures[static_cast<std::size_t>(SaveFailure::kDiskFull)] = "no room on the disk";
  const std::string english =
      SaveFailureNotice({words.pictureNotSaved, deep, ENOSPC}, words, {80, 25});
  EXPECT_EQ(english,
            "\x1b[0;97;41m\x1b[25;1H\x1b[2KPicture not saved: "
            "/home/someon...ep/folder/picture-001.png: no room on the disk\x1b[0m");
}

// The same line in the user's language: the words handed in with their places
// filled, the reason in that language too.
TEST_F(SavedPictures, AFailureSpeaksTheLanguageOfItsWords) {
  DrawnScreen screen;
  PictureSetup setup = SetupFor(PictureMode::kSixel);
  setup.words.pictureNotSaved = "Picture not saved: %s: %s";
  setup.words.saveFailures[static_cast<std::size_t>(SaveFailure::kNoSuchFolder)] =
      "no such directory";
  setup.saveDirectory = folder_ + "/missing";
  PictureOutput output(setup);
  const std::string shown = output.Show(screen.graphics(), {200, 60});
  EXPECT_TRUE(Has(shown, "\x1b[60;1H\x1b[2KPicture not saved: " + folder_ +
                             "/missing/picture-001.png: no such directory"));
}

// The terminal console on a pty: while the graphics screen is open a frame is
// the picture; once it closes, the next frame erases it and repaints every cell.
TEST(TerminalPictures, FramesShowThePictureWhileOpenThenTheTextAgain) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  const auto drain = [master] {
    std::string bytes;
    char buffer[65536];
    pollfd ready{master, POLLIN, 0};
    while (poll(&ready, 1, 200) > 0) {
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  };
  {
    TerminalConsole terminal(slave, slave, RussianPlatformWords(), ColourMode::kTrueColour, 50);
    DrawnScreen screen;
    terminal.ShowPicturesOf(screen.graphics(), SetupFor(PictureMode::kKitty));
    terminal.Present(screen.console().screen());
    const std::string picture = drain();
    EXPECT_TRUE(Has(picture, "\x1b_Ga=T"));
    terminal.Present(screen.console().screen());  // nothing new to show
    screen.graphics().Close();
    terminal.Present(screen.console().screen());
    const std::string text = drain();
    EXPECT_TRUE(text.starts_with("\x1b_Ga=d,d=I"));
    EXPECT_FALSE(Has(text, "\x1b_Ga=T"));
    EXPECT_TRUE(Has(text, "\x1b[25;1H" + std::string(80, ' ')));  // every cell, to the last row
  }
  close(slave);
  close(master);
}

}  // namespace
