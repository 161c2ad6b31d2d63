// Command ids the design view handles (menu, tool bar and accelerator ids),
// with the tool, filter and drag-mode codes they select. The main window
// routes these ids to CDesignView::OnCommand / QueryCommand.
#pragma once

#include <cstdint>

enum ViewCommand : int {
    // View menu and Help.
    ID_VIEW_FULL_SCALE = 32778,
    ID_VIEW_ZOOM_IN = 32779,
    ID_VIEW_ZOOM_OUT = 32780,
    ID_VIEW_DISPLAY_GRID = 32790,
    ID_VIEW_PAGE = 32811,
    ID_VIEW_REFRESH_SCREEN = 32817,
    ID_VIEW_PROPERTIES = 32800,
    ID_FILE_FIELD_DISPLAY_OPTIONS = 32803,
    ID_HELP_DESIGN = 32818,

    // Tools.
    ID_TOOL_TEXT = 32783,
    ID_TOOL_HORZLINE = 32784,
    ID_TOOL_VERTLINE = 32785,
    ID_TOOL_DIAGLINE = 32786,
    ID_TOOL_PICK = 32787,
    ID_TOOL_BITMAP = 32788,
    ID_TOOL_RECTANGLE = 32789,

    // Filters.
    ID_FILTER_ALL = 32793,
    ID_FILTER_DIAGLINES = 32794,
    ID_FILTER_TEXT = 32795,
    ID_FILTER_HORZLINES = 32796,
    ID_FILTER_VERTLINES = 32797,
    ID_FILTER_RECTANGLES = 32798,
    ID_FILTER_BITMAPS = 32799,

    // Edit, Align and Fonts.
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_ALIGN_LEFT = 1084,
    ID_ALIGN_CENTER = 32807,
    ID_ALIGN_RIGHT = 32808,
    ID_ALIGN_TOP = 32809,
    ID_ALIGN_BOTTOM = 32810,
    ID_FONTS_REMAP = 32772,
};

// m_tool.
enum ViewTool : std::int16_t {
    TOOL_PICK = 0,
    TOOL_TEXT = 1,
    TOOL_VERTLINE = 2,
    TOOL_HORZLINE = 3,
    TOOL_DIAGLINE = 4,
    TOOL_RECTANGLE = 5,
    TOOL_BITMAP = 6,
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

// Enable and check state of a command, as the frame's update handlers show it.
struct CommandState {
    bool handled = false; // the view knows the id
    bool enabled = true;
    bool checked = false;
};

// Status bar panes the view writes (pane 0 belongs to the frame's prompts).
enum StatusPane : int {
    PANE_X_POSITION = 1,
    PANE_Y_POSITION = 2,
    PANE_ZOOM = 3,
    PANE_FILTER = 4,
    PANE_FONT = 5,
};
