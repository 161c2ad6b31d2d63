// The codes the design view keeps: the tool, filter and drag-mode codes and
// the status bar panes it writes. The commands that select them are rows of
// the designer's command table (designer/app/CommandTable.h).
#pragma once

#include <cstdint>

// m_tool.
enum ViewTool : std::int16_t {
    TOOL_PICK = 0,
    TOOL_TEXT = 1,
    TOOL_VERTLINE = 2,
    TOOL_HORZLINE = 3,
    TOOL_DIAGLINE = 4,
    TOOL_RECTANGLE = 5,
    TOOL_BITMAP = 6,
    TOOL_BARCODE = 7, // a drag tool, like Rectangle
};

// m_filter.
enum SelectionFilter : std::int16_t {
    FILTER_ALL = 0,
    FILTER_TEXT = 1,
    FILTER_VERTLINES = 2,
    FILTER_HORZLINES = 3,
    FILTER_DIAGLINES = 4,
    FILTER_RECTANGLES = 5,
    FILTER_BITMAPS = 6,
};

// m_dragMode: what a press on the current object grips.
enum DragMode : std::int16_t {
    DRAG_NONE = 0,
    DRAG_MOVE = 1,
    DRAG_WIDTH = 2,
    DRAG_HEIGHT = 3,
};

// Status bar panes the view writes (pane 0 belongs to the frame's prompts).
enum StatusPane : int {
    PANE_X_POSITION = 1,
    PANE_Y_POSITION = 2,
    PANE_ZOOM = 3,
    PANE_FILTER = 4,
    PANE_FONT = 5,
};

// Which axis a coordinate conversion uses (the scroll position differs).
enum class Axis { X, Y };
