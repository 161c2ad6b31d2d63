// Every command id of the designer by name: the ids of menu 2, accelerator
// table 2, the tool bar, the dialog bar's buttons and the framework commands
// the frame handles. The command table (CommandTable.cpp) gives each id its
// row; nothing else spells an id as a number.
#pragma once

enum CommandId : int {
    // File menu.
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT_PREVIEW = 57608, // routed, but no menu item or key sends it
    ID_FILE_FIELD_DISPLAY_OPTIONS = 32803,
    ID_CREATE_METAFILE = 32801,
    ID_CREATE_PLACEABLE_METAFILE = 32816,
    ID_FILE_CREATE_TEMPLATE = 32802,
    ID_FILE_MRU_FILE1 = 57616, // the recent forms, newest first
    ID_FILE_MRU_FILE2 = 57617,
    ID_FILE_MRU_FILE3 = 57618,
    ID_FILE_MRU_FILE4 = 57619,
    ID_APP_EXIT = 57665,

    // Edit menu.
    ID_EDIT_UNDO = 32823,
    ID_EDIT_REDO = 32824,
    ID_EDIT_RESTORE = 57643,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_APPLY_COLOR = 32812,
    ID_APPLY_LINE_WEIGHT = 32813,
    ID_APPLY_FONT = 32814,
    ID_PAGE_LAYOUT = 32776,
    ID_LINE_WEIGHT = 32792,
    ID_CURRENT_COLOR = 32815,

    // View menu.
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_VIEW_PROPERTIES = 32800,
    ID_VIEW_FULL_SCALE = 32778,
    ID_VIEW_PAGE = 32811,
    ID_VIEW_ZOOM_IN = 32779,
    ID_VIEW_ZOOM_OUT = 32780,
    ID_VIEW_DISPLAY_GRID = 32790,
    ID_VIEW_REFRESH_SCREEN = 32817,

    // Tools menu.
    ID_TOOL_PICK = 32787,
    ID_TOOL_TEXT = 32783,
    ID_TOOL_DIAGLINE = 32786,
    ID_TOOL_VERTLINE = 32785,
    ID_TOOL_HORZLINE = 32784,
    ID_TOOL_RECTANGLE = 32789,
    ID_TOOL_BITMAP = 32788,
    ID_TOOL_BARCODE = 32825, // the first free id after the original commands

    // Filters menu.
    ID_FILTER_ALL = 32793,
    ID_FILTER_TEXT = 32795,
    ID_FILTER_DIAGLINES = 32794,
    ID_FILTER_VERTLINES = 32797,
    ID_FILTER_HORZLINES = 32796,
    ID_FILTER_RECTANGLES = 32798,
    ID_FILTER_BITMAPS = 32799,

    // Fonts menu.
    ID_FONT_MANAGER = 32771,
    ID_FONTS_REMAP = 32772,
    ID_FONTS_NEW_LIST = 32773,
    ID_FONTS_OPEN_LIST = 32774,
    ID_FONTS_SAVE_LIST_AS = 32775,

    // Align menu.
    ID_ALIGN_LEFT = 1084,
    ID_ALIGN_CENTER = 32807,
    ID_ALIGN_RIGHT = 32808,
    ID_ALIGN_TOP = 32809,
    ID_ALIGN_BOTTOM = 32810,

    // Code menu.
    ID_CODE_GENERATE = 32820,
    ID_CODE_OPTIONS = 32821,

    // Help menu and the framework's help and pane commands.
    ID_HELP_DESIGN = 32818,
    ID_CODE_MENU_HELP = 32822,
    ID_APP_ABOUT = 57664,
    ID_HELP_INDEX = 57666,
    ID_HELP_USING = 57667,
    ID_CONTEXT_HELP = 57668,
    ID_HELP = 57669,
    ID_DEFAULT_HELP = 57670,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
};
