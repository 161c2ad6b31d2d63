// Command ids handled above the view: the settings and apply commands of the
// dialog bar, metafile export and printing, the Code menu, and the frame's
// and application's own commands. The document's ids are in
// designer/document/DesignDoc.h, the view's in designer/view/ViewCommands.h.
#pragma once

enum AppCommand : int {
    // Current settings and the apply commands.
    ID_FONT_MANAGER = 32771,
    ID_LINE_WEIGHT = 32792,
    ID_APPLY_COLOR = 32812,
    ID_APPLY_LINE_WEIGHT = 32813,
    ID_APPLY_FONT = 32814,
    ID_CURRENT_COLOR = 32815,

    // Export and printing.
    ID_CREATE_METAFILE = 32801,
    ID_CREATE_PLACEABLE_METAFILE = 32816,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT_PREVIEW = 57608,

    // Code menu.
    ID_CODE_GENERATE = 32820,
    ID_CODE_OPTIONS = 32821,
    ID_CODE_MENU_HELP = 32822,

    // The frame and the application.
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_EDIT_PASTE = 57637, // in the accelerators only, without a handler
    ID_HELP_INDEX = 57666,
    ID_HELP_USING = 57667,
    ID_CONTEXT_HELP = 57668,
    ID_HELP = 57669,
    ID_DEFAULT_HELP = 57670,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
};
