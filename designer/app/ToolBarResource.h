// The tool bar of the main frame: its slots, taken from the command table's
// rows (0 is a separator), and the button pictures, drawn here in code as 16
// by 15 pixel glyphs.
#pragma once

#include "designer/app/CommandTable.h"

#include <QPixmap>
#include <vector>

inline constexpr int TOOLBAR_SEPARATOR = 0;
inline constexpr int TOOLBAR_BUTTON_WIDTH = 16;
inline constexpr int TOOLBAR_BUTTON_HEIGHT = 15;

// Command ids of the slots, left to right.
std::vector<int> ToolBarSlots();
QPixmap ToolBarImage(ToolBarPicture picture);
// The image of a tool bar command; a null pixmap for an id without a slot.
QPixmap ToolBarImage(int commandId);
// The designer's program icon (a form sheet with a tessera pattern).
QPixmap ProgramIcon(int size);
