/*
 * Edits cells in place without bounds checks or moving the cursor.
 */
#include "platform/console/screen.h"

void FillRect(Screen& screen, Rect rect, Cell cell) {
  for (int y = rect.y1; y <= rect.y2; ++y)
    for (int x = rect.x1; x <= rect.x2; ++x) screen.At(x, y) = cell;
}

void ScrollRectUp(Screen& screen, Rect rect, uint8_t attr) {
  // Top to bottom, so each row is copied before being overwritten.
  for (int y = rect.y1; y < rect.y2; ++y)
    for (int x = rect.x1; x <= rect.x2; ++x) screen.At(x, y) = screen.At(x, y + 1);
  FillRect(screen, Rect{rect.x1, rect.y2, rect.x2, rect.y2}, Cell{' ', attr});
}
