#pragma once
// Every text the program shows its user, named. The program speaks Russian:
// each text's Russian form, in UTF-8, is also its key in the message catalogue
// (the msgid of po/graphroute.pot), so a catalogue that lacks a text, or no
// catalogue at all, leaves the Russian text on the screen.
//
// %d, %3d and %s stand for what the program puts in (numbers, a file name);
// a translation may take them in another order as %1$d, %2$d.

#include <cstdint>
#include <string_view>

enum class TextId : uint8_t {
  kTitle,
  kExitKey,
  kEnterKey,
  kContinueKey,
  kDrawKey,
  kCountQuestion,
  kHowTo,
  kNeighbourOf,
  kNeighbourWith,
  kNeighbourNumber,
  kStartQuestion,
  kEndQuestion,
  kReportTitle,
  kRouteFound,
  kRouteNotFound,
  kGraphicsError,
  kSizeNotice,
  kPictureNotSaved,
  kGraphNotSaved,
  kNoSuchFolder,
  kNotAFolder,
  kNoWriteRight,
  kReadOnlyDisk,
  kDiskFull,
  kQuotaExceeded,
  kFileIsLink,
  kNameTooLong,
  kFolderInPlace,
  kFifoInPlace,
  kSocketInPlace,
  kDeviceInPlace,
  kWriteInterrupted,
  kWriteFailed,
  kNamesLeftOut,
  kCount  // not a text: how many there are
};

inline constexpr int kTextCount = static_cast<int>(TextId::kCount);

// The Russian texts in TextId's order. The instruction box's text keeps its
// lines and the blanks that place them; the other boxes place their texts.
// Each text's note says where it stands and, for a text in a box, its room:
// the most columns its widest line may take with its numbers filled in (255
// takes three) and the box's other texts as in Russian. A test holds the
// rooms to the boxes, and the build's check measures every translation.
inline constexpr std::string_view kRussianTexts[kTextCount] = {
    // Where: the title box on the first screen; room: 67 columns.
    "Поиск маршрута в графе",
    // The gates name their keys: "ESC - " and this word, "ENTER - " and the
    // next; keep each word short, the boxes grow to fit it.
    // Where: the Esc key's box of every gate and of the picture prompts; room: 46 columns.
    "Выход",
    // Where: the Enter key's box of the first gate; room: 51 columns.
    "Вход",
    // Where: the Enter key's box of the gate after the search report; room: 51 columns.
    "Продолжить",
    // Where: the Enter key's box of the picture prompts; room: 51 columns.
    "Изобразить",
    // A question; the number is typed after it.
    // Where: the vertex count's box, the number typed after it; room: 67 columns.
    "Введите количество вершин в графе :",
    // The instruction box: keep the line ends; the blanks before a line place
    // it in the box, which is as wide as the longest line.
    // Where: the instruction box above the neighbour lists; room: 74 columns (each line).
    "Вводите для каждой j-ой вершины номера смежных с нею\n"
    "    вершин (только те номера которых больше j)\n"
    "          заканчивая перечень вводом нуля",
    // The neighbour box: "%3d" is the vertex, in three columns; the next text
    // goes below it, and then the heading of the column the numbers are typed in.
    // Where: the neighbour box's first line, left column; room: 66 columns.
    "%3d-ая вершина связана",
    // Where: the neighbour box's second line, left column; room: 66 columns.
    "с вершиной с номером",
    // Where: the neighbour box's right column heading; room: 49 columns.
    "номер",
    // The two endpoint questions share one box.
    // Where: the endpoints' box, first question; room: 71 columns.
    "Введите начальную вершину маршрута :",
    // Where: the endpoints' box, second question; room: 71 columns.
    "Введите конечную вершину маршрута :",
    // The search report: its title in the frame, then the route found from the
    // start to the end vertex and its length, or the end vertex (first) that
    // cannot be reached from the start vertex (second); "%2$d" takes the second
    // number first.
    // Where: the search report's frame, its title; room: 60 columns.
    "Результат поиска :",
    // Where: the search report, the line above the route; room: 76 columns.
    "Найден маршрут из вершины %d в %d длины %d:",
    // Where: the search report when the end cannot be reached; room: 73 columns.
    "Вершина %d недостяжима из вершины %d",
    // Shown when no picture can be drawn at all.
    // Where: the picture prompt's window, when no picture can be drawn.
    "Graphics error: graphics screen could not be opened",
    // The terminal is smaller than the screen: the size needed, then the size it has.
    // Where: the notice on a terminal smaller than 80 x 25, wrapped to it.
    "Нужно окно %dx%d, сейчас %dx%d",
    // A picture could not be saved: the file, then one of the reasons below.
    // Where: the bottom row over a picture, shortened to fit.
    "Картинка не сохранена: %s: %s",
    // A graph entered (--save-graphs) could not be kept: the file, then one of the reasons below.
    // Where: the bottom row of the screen, shortened to fit.
    "Граф не сохранён: %s: %s",
    // Where: a reason after the not-saved notices.
    "нет такого каталога",
    // Where: a reason after the not-saved notices.
    "это не каталог",
    // Where: a reason after the not-saved notices.
    "нет права на запись",
    // Where: a reason after the not-saved notices.
    "диск только для чтения",
    // Where: a reason after the not-saved notices.
    "нет места на диске",
    // Where: a reason after the not-saved notices.
    "превышена квота",
    // Where: a reason after the not-saved notices.
    "файл - символьная ссылка",
    // Where: a reason after the not-saved notices.
    "слишком длинное имя",
    // Where: a reason after the not-saved notices.
    "на месте файла каталог",
    // Where: a reason after the not-saved notices.
    "на месте файла канал",
    // Where: a reason after the not-saved notices.
    "на месте файла сокет",
    // Where: a reason after the not-saved notices.
    "на месте файла устройство",
    // Where: a reason after the not-saved notices.
    "запись прервана",
    // Where: a reason after the not-saved notices.
    "ошибка записи",
    // In the picture's font, when some vertices' names had no room beside
    // their discs: the option that prints them all, as it is typed.
    // Where: the picture's bottom-left corner, when names are left out; room: 30 columns.
    "имена: --vertices",
};
