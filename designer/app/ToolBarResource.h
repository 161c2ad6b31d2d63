// The tool bar of the main frame: its 27 slots (0 is a separator) and the
// button images, drawn here in code as 16 by 15 pixel glyphs.
#pragma once

#include <QPixmap>
#include <span>

inline constexpr int TOOLBAR_SEPARATOR = 0;
inline constexpr int TOOLBAR_BUTTON_WIDTH = 16;
inline constexpr int TOOLBAR_BUTTON_HEIGHT = 15;

// Command ids of the slots, left to right.
std::span<const int> ToolBarSlots();
// The image of a tool bar command; a null pixmap for an id without one.
QPixmap ToolBarImage(int commandId);
// The designer's program icon (a form sheet with a tessera pattern).
QPixmap ProgramIcon(int size);
