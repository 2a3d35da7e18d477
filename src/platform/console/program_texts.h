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
  kCount  // not a text: how many there are
};

inline constexpr int kTextCount = static_cast<int>(TextId::kCount);

// The Russian texts in TextId's order. The instruction box's text keeps its
// lines and the blanks that place them; the other boxes place their texts.
inline constexpr std::string_view kRussianTexts[kTextCount] = {
    // The title on the first screen.
    "Поиск маршрута в графе",
    // The gates name their keys: "ESC - " and this word, "ENTER - " and the
    // next; keep each word short, the boxes grow to fit it.
    "Выход",
    "Вход",
    "Продолжить",
    "Изобразить",
    // A question; the number is typed after it.
    "Введите количество вершин в графе :",
    // The instruction box: keep the line ends; the blanks before a line place
    // it in the box, which is as wide as the longest line.
    "Вводите для каждой j-ой вершины номера смежных с нею\n"
    "    вершин (только те номера которых больше j)\n"
    "          заканчивая перечень вводом нуля",
    // The neighbour box: "%3d" is the vertex, in three columns; the next text
    // goes below it, and then the heading of the column the numbers are typed in.
    "%3d-ая вершина связана",
    "с вершиной с номером",
    "номер",
    // The two endpoint questions share one box.
    "Введите начальную вершину маршрута :",
    "Введите конечную вершину маршрута :",
    // The search report: its title in the frame, then the route found from the
    // start to the end vertex and its length, or the end vertex (first) that
    // cannot be reached from the start vertex (second); "%2$d" takes the second
    // number first.
    "Результат поиска :",
    "Найден маршрут из вершины %d в %d длины %d:",
    "Вершина %d недостяжима из вершины %d",
    // Shown when no picture can be drawn at all.
    "Graphics error: graphics screen could not be opened",
    // The terminal is smaller than the screen: the size needed, then the size it has.
    "Нужно окно %dx%d, сейчас %dx%d",
    // A picture could not be saved: the file, then one of the reasons below.
    "Картинка не сохранена: %s: %s",
    // A graph entered (--save-graphs) could not be kept: the file, then one of the reasons below.
    "Граф не сохранён: %s: %s",
    "нет такого каталога",
    "это не каталог",
    "нет права на запись",
    "диск только для чтения",
    "нет места на диске",
    "превышена квота",
    "файл - символьная ссылка",
    "слишком длинное имя",
    "на месте файла каталог",
    "на месте файла канал",
    "на месте файла сокет",
    "на месте файла устройство",
    "запись прервана",
    "ошибка записи",
};
