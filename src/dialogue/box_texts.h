/*
 * Supplies the fixed lines from which the dialogue's gates and prompts are drawn, all made at
 * compile time. The lines of a box are gathered top to bottom in an array, and a box is written
 * from row 2 of its window, so each window has two rows more than its box has lines. The neighbour
 * box has no array, because its second line holds a number known only when it is shown.
 */
#pragma once
// The dialogue's framed boxes, line by line, in code page 866. Each line is one
// column narrower than the window it is written in, so no line wraps; the
// static_asserts hold every line to that width.

#include <string_view>

#include "platform/console/cp866.h"

// Title: window (23,8)-(57,14), 35 columns.
inline constexpr auto kTitleTop = Cp866(" ╔═══════════════════════════════╗");
// The leading blank puts the frame in window columns 2 to 34, leaving one free column on each side
// of the 35.
inline constexpr auto kTitleEmpty = Cp866(" ║                               ║");
inline constexpr auto kTitleName = Cp866(" ║     Поиск маршрута в графе    ║");
inline constexpr auto kTitleBottom = Cp866(" ╚═══════════════════════════════╝");
static_assert(kTitleTop.length == 34 && kTitleEmpty.length == 34);
static_assert(kTitleName.length == 34 && kTitleBottom.length == 34);
// Five lines fill rows 2 to 6 of the window's seven, and the last line end moves the cursor to row
// 7, so nothing scrolls.
inline constexpr std::string_view kTitleBox[] = {kTitleTop, kTitleEmpty, kTitleName, kTitleEmpty,
                                                 kTitleBottom};

// First gate: window (24,19)-(56,23), 33 columns.
inline constexpr auto kFirstGateTop = Cp866(" ┌───────────┐    ┌────────────┐");
inline constexpr auto kFirstGateKeys = Cp866(" │ESC - Выход│    │ENTER - Вход│");
inline constexpr auto kFirstGateBottom = Cp866(" └───────────┘    └────────────┘");
static_assert(kFirstGateTop.length == 32 && kFirstGateKeys.length == 32);
static_assert(kFirstGateBottom.length == 32);
inline constexpr std::string_view kFirstGateBox[] = {kFirstGateTop, kFirstGateKeys,
                                                     kFirstGateBottom};

// Vertex count prompt: window (16,9)-(63,13), 48 columns.
inline constexpr auto kCountTop = Cp866(" ╔════════════════════════════════════════════╗");
// The number goes into the eight blanks after the colon, columns 39 to 46; AskNumber takes its
// field column separately, so rewording must keep the two in step.
inline constexpr auto kCountQuestion = Cp866(" ║ Введите количество вершин в графе :        ║");
inline constexpr auto kCountBottom = Cp866(" ╚════════════════════════════════════════════╝");
static_assert(kCountTop.length == 47 && kCountQuestion.length == 47 && kCountBottom.length == 47);
inline constexpr std::string_view kCountBox[] = {kCountTop, kCountQuestion, kCountBottom};

// How to type the neighbour lists: window (12,10)-(69,16), 58 columns.
inline constexpr auto kHowToTop =
    Cp866(" ╔══════════════════════════════════════════════════════╗");
inline constexpr auto kHowTo1 = Cp866(" ║ Вводите для каждой j-ой вершины номера смежных с нею ║");
// Each edge is thus typed once: 2-5 belongs to the list of 2 and is not asked for again at 5.
inline constexpr auto kHowTo2 = Cp866(" ║     вершин (только те номера которых больше j)       ║");
// Zero can end a list because vertices are numbered from 1.
inline constexpr auto kHowTo3 = Cp866(" ║           заканчивая перечень вводом нуля            ║");
inline constexpr auto kHowToBottom =
    Cp866(" ╚══════════════════════════════════════════════════════╝");
static_assert(kHowToTop.length == 57 && kHowTo1.length == 57 && kHowTo2.length == 57);
static_assert(kHowTo3.length == 57 && kHowToBottom.length == 57);
inline constexpr std::string_view kHowToBox[] = {kHowToTop, kHowTo1, kHowTo2, kHowTo3,
                                                 kHowToBottom};

// Neighbours of vertex i: window (23,10)-(58,15), 36 columns. The second line is
// kNeighbourHead, i right-aligned in 3 columns, kNeighbourTail.
inline constexpr int kVertexNumberWidth = 3;
inline constexpr auto kNeighbourTop = Cp866(" ┌────────────────────────┬───────┐");
// For i = 7 the row is 3 + 3 + 29 = 35 columns, with the number as two blanks and a 7; three
// columns hold any uint8_t, up to 255.
inline constexpr auto kNeighbourHead = Cp866(" │ ");
inline constexpr auto kNeighbourTail = Cp866("-ая вершина связана │ номер │");
inline constexpr auto kNeighbourField = Cp866(" │  с вершиной с номером  │       │");
inline constexpr auto kNeighbourBottom = Cp866(" └────────────────────────┴───────┘");
// One blank fewer than the field between the bars, columns 28 to 34, so starting at 28 or 29 it
// leaves the frame whole.
inline constexpr auto kNeighbourFieldBlanks = Cp866("      ");
static_assert(kNeighbourTop.length == 35 && kNeighbourField.length == 35);
static_assert(kNeighbourBottom.length == 35);
static_assert(kNeighbourHead.length + kVertexNumberWidth + kNeighbourTail.length == 35);
static_assert(kNeighbourFieldBlanks.length == 6);

// Start and end vertex prompts: window (18,9)-(62,13), 45 columns.
inline constexpr auto kEndpointTop = Cp866(" ╔═════════════════════════════════════════╗");
inline constexpr auto kStartQuestion = Cp866(" ║Введите начальную вершину маршрута :     ║");
// The blank before the text makes up for a word one letter shorter, so both colons stand in column
// 38 and the same field, 39 to 43, serves both prompts.
inline constexpr auto kEndQuestion = Cp866(" ║ Введите конечную вершину маршрута :     ║");
inline constexpr auto kEndpointBottom = Cp866(" ╚═════════════════════════════════════════╝");
static_assert(kEndpointTop.length == 44 && kEndpointBottom.length == 44);
static_assert(kStartQuestion.length == 44 && kEndQuestion.length == 44);
inline constexpr std::string_view kStartBox[] = {kEndpointTop, kStartQuestion, kEndpointBottom};
inline constexpr std::string_view kEndBox[] = {kEndpointTop, kEndQuestion, kEndpointBottom};

// Continue gate: window (21,8)-(59,12), 39 columns.
inline constexpr auto kContinueGateTop = Cp866(" ┌───────────┐    ┌──────────────────┐");
// The left box matches the first gate's; the right one is six columns wider, 38 against 32 in all.
inline constexpr auto kContinueGateKeys = Cp866(" │ESC - Выход│    │ENTER - Продолжить│");
inline constexpr auto kContinueGateBottom = Cp866(" └───────────┘    └──────────────────┘");
static_assert(kContinueGateTop.length == 38 && kContinueGateKeys.length == 38);
static_assert(kContinueGateBottom.length == 38);
inline constexpr std::string_view kContinueGateBox[] = {kContinueGateTop, kContinueGateKeys,
                                                        kContinueGateBottom};
