/*
 * Holds the designer's commands as one constant table and answers questions about them by id.
 * FindCommand picks the row, QueryCommand works out from the row and the context whether the
 * command is handled, enabled and checked, and RunCommand asks QueryCommand again before it calls
 * the row's function. Most row functions are short forwards to the document, the view, the frame
 * or a helper. They use the context's pointers without a test, so they should be reached through
 * QueryCommand or RunCommand and not called straight from a row.
 */
#include "designer/app/CommandTable.h"

#include "designer/app/CodeMenu.h"
#include "designer/app/FormPrinting.h"
#include "designer/app/MainFrame.h"
#include "designer/app/MetafileExport.h"
#include "designer/app/SettingsCommands.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"

namespace {

using Target = CommandTarget;
using Picture = ToolBarPicture;

// Row functions read more easily with the context's parts by name. They run
// only when the row's target exists (see QueryCommand).
CDesignDoc& doc(CommandContext& c) {
    // The document is used as an object and not through a pointer, so there is no null case here,
    // and rows with another target may use it too, as the Font Manager row does.
    return c.document;
}
// Needs a non-null view. Rows whose target is View get that from QueryCommand; a row with another
// target has to test c.view itself before it comes here.
CDesignView& view(CommandContext& c) {
    return *c.view;
}
// Chosen for the enabled and checked functions, which get a const context. A const context alone
// would not protect the object its pointer leads to; the const in the return type does, so asking
// for a command's state can call only const methods of the view.
const CDesignView& view(const CommandContext& c) {
    return *c.view;
}
// Needs a non-null frame, which the target Frame ensures.
CMainFrame& frame(CommandContext& c) {
    return *c.frame;
}
// The read-only counterpart for state queries, such as whether the tool bar is shown.
const CMainFrame& frame(const CommandContext& c) {
    return *c.frame;
}

// Print needs the frame's printer and the view's page.
void printOnFramePrinter(CommandContext& c) {
    // The row's target is Frame, so QueryCommand has vouched for the frame but not for the view,
    // and the view must be tested here. Without a view nothing is printed, yet the command still
    // counts as run: RunCommand returns true and records the change as usual.
    if (c.view != nullptr)
        PrintForm(view(c), frame(c).printer());
}

// Fields must be named in the order CommandRow declares them, and a field left out takes its
// default there. A missing run makes a command unhandled, a missing enabled leaves it enabled, and
// a missing checked leaves it unchecked. The functions capture nothing, so all they work on comes
// from the context or from globals. The shortcut shown after the tab in text and the entries in
// keys are separate strings and must be changed together. toolBarSlot is independent of row order:
// Zoom In has slot 6 and Page slot 7, though Page's row comes first.
const CommandRow COMMANDS[] = {
    // --- File ---------------------------------------------------------------
    {.id = ID_FILE_NEW,
     .target = Target::Document,
     .menu = MenuId::File,
     .text = "&New\tCtrl+N",
     .prompt = "Create a new Tessera",
     .keys = {"Ctrl+N"},
     .run = [](CommandContext& c) { doc(c).onFileNew(); }},
    {.id = ID_FILE_OPEN,
     .target = Target::Document,
     .menu = MenuId::File,
     .text = "&Open...\tCtrl+O",
     .prompt = "Open an existing Tessera",
     .keys = {"Ctrl+O"},
     .toolBarSlot = 0,
     .picture = Picture::Open,
     .run = [](CommandContext& c) { doc(c).onFileOpen(); }},
    {.id = ID_FILE_SAVE,
     .target = Target::Document,
     .menu = MenuId::File,
     .text = "&Save\tCtrl+S",
     .prompt = "Save the active Tessera",
     .keys = {"Ctrl+S"},
     .toolBarSlot = 1,
     .picture = Picture::Save,
     .run = [](CommandContext& c) { doc(c).onFileSave(); }},
    {.id = ID_FILE_SAVE_AS,
     .target = Target::Document,
     .menu = MenuId::File,
     .text = "Save &As...",
     .prompt = "Save the active Tessera with a new name",
     .run = [](CommandContext& c) { doc(c).onFileSaveAs(); }},
    {.id = ID_FILE_PRINT,
     .target = Target::Frame,
     .menu = MenuId::File,
     .separatorBefore = true,
     .text = "&Print...\tCtrl+P",
     .prompt = "Print the active Tessera",
     .keys = {"Ctrl+P"},
     .run = [](CommandContext& c) { printOnFramePrinter(c); }},
    {.id = ID_FILE_PRINT_SETUP,
     .target = Target::Frame,
     .menu = MenuId::File,
     .text = "P&rint Setup...",
     .prompt = "Change the printer and printing options",
     .run = [](CommandContext& c) { frame(c).printer().runSetup(); }},
    {.id = ID_FILE_FIELD_DISPLAY_OPTIONS,
     .target = Target::View,
     .menu = MenuId::File,
     .text = "&Field Display Options...",
     .prompt = "Set how data fields are shown",
     .run = [](CommandContext& c) { view(c).OnFieldDisplayOptions(); }},
    {.id = ID_CREATE_METAFILE,
     .target = Target::View,
     .menu = MenuId::File,
     .separatorBefore = true,
     .text = "Create &Windows MetaFile...",
     .prompt = "Create a Windows metafile",
     .run = [](CommandContext& c) { ExportMetafile(view(c), false); }},
    {.id = ID_CREATE_PLACEABLE_METAFILE,
     .target = Target::View,
     .menu = MenuId::File,
     .text = "Create Placeable &MetaFile...",
     .prompt = "Create an Aldus style (placeable) metafile",
     .run = [](CommandContext& c) { ExportMetafile(view(c), true); }},
    {.id = ID_FILE_CREATE_TEMPLATE,
     .target = Target::Document,
     .menu = MenuId::File,
     .text = "Create &Data Template File...",
     .prompt = "Create a data template file",
     .run = [](CommandContext& c) { doc(c).onCreateDataTemplate(); }},
    {.id = ID_APP_EXIT,
     .target = Target::Frame,
     .menu = MenuId::File,
     .separatorBefore = true,
     .text = "E&xit",
     .prompt = "Quit the application; prompts to save the document",
     .run = [](CommandContext& c) { frame(c).close(); }},
    // The framework's preview of the print callbacks: routed, but nothing
    // sends it and it has no handler.
    {.id = ID_FILE_PRINT_PREVIEW, .prompt = "Display full pages"},

    // --- Edit ---------------------------------------------------------------
    {.id = ID_EDIT_UNDO,
     .target = Target::Document,
     .menu = MenuId::Edit,
     .text = "&Undo\tCtrl+Z",
     .prompt = "Undo the last change",
     .keys = {"Ctrl+Z", "Alt+Backspace"},
     .run = [](CommandContext& c) { doc(c).undo(); },
     .enabled = [](const CommandContext& c) { return c.document.canUndo(); }},
    {.id = ID_EDIT_REDO,
     .target = Target::Document,
     .menu = MenuId::Edit,
     .text = "Re&do\tCtrl+Y",
     .prompt = "Redo the change last undone",
     .keys = {"Ctrl+Y", "Ctrl+Shift+Z"},
     .run = [](CommandContext& c) { doc(c).redo(); },
     .enabled = [](const CommandContext& c) { return c.document.canRedo(); }},
    {.id = ID_EDIT_RESTORE,
     .target = Target::Document,
     .menu = MenuId::Edit,
     .separatorBefore = true,
     .text = "&Restore",
     .prompt = "Restore to the last saved version",
     .run = [](CommandContext& c) { doc(c).onEditRestore(); },
     .enabled = [](const CommandContext& c) { return c.document.isModified(); }},
    {.id = ID_EDIT_CUT,
     .target = Target::View,
     .menu = MenuId::Edit,
     .separatorBefore = true,
     .text = "Cu&t\tCtrl+X",
     .prompt = "Delete selected object(s)",
     .keys = {"Ctrl+X", "Shift+Del"},
     .toolBarSlot = 3,
     .picture = Picture::Cut,
     .run = [](CommandContext& c) { view(c).editing().OnEditCut(); },
     .enabled = [](const CommandContext& c) { return view(c).editing().canCut(); }},
    {.id = ID_EDIT_COPY,
     .target = Target::View,
     .menu = MenuId::Edit,
     .text = "Co&py...",
     .prompt = "Copy the selected objects to a new location",
     .keys = {"Ctrl+C", "Ctrl+Ins"},
     .toolBarSlot = 4,
     .picture = Picture::Copy,
     .run = [](CommandContext& c) { view(c).editing().OnEditCopy(); },
     .enabled = [](const CommandContext& c) { return view(c).editing().canCopy(); }},
    {.id = ID_EDIT_PASTE,
     .target = Target::View,
     .menu = MenuId::Edit,
     .text = "P&aste\tCtrl+V",
     .prompt = "Insert the objects last cut",
     .keys = {"Ctrl+V", "Shift+Ins"},
     .run = [](CommandContext& c) { view(c).editing().OnEditPaste(); },
     .enabled = [](const CommandContext& c) { return view(c).editing().canPaste(); }},
    {.id = ID_APPLY_COLOR,
     .target = Target::View,
     .menu = MenuId::Edit,
     .separatorBefore = true,
     .text = "Apply &Color",
     .prompt = "Apply the current color to selected objects",
     .run = [](CommandContext& c) { ApplyColor(view(c)); }},
    {.id = ID_APPLY_LINE_WEIGHT,
     .target = Target::View,
     .menu = MenuId::Edit,
     .text = "Apply Line &Weight",
     .prompt = "Apply the current line weight to selected objects",
     .run = [](CommandContext& c) { ApplyLineWeight(view(c)); }},
    {.id = ID_APPLY_FONT,
     .target = Target::View,
     .menu = MenuId::Edit,
     .text = "Apply &Font",
     .prompt = "Apply the current font to selected text objects",
     .run = [](CommandContext& c) { ApplyFont(view(c)); }},
    {.id = ID_PAGE_LAYOUT,
     .target = Target::Document,
     .menu = MenuId::Edit,
     .separatorBefore = true,
     .text = "&Page Layout...",
     .prompt = "Edit page layout",
     .run = [](CommandContext& c) { doc(c).onPageLayout(); }},
    {.id = ID_LINE_WEIGHT,
     .target = Target::View,
     .menu = MenuId::Edit,
     .text = "&Line Weight...",
     .prompt = "Set current line weight",
     .toolBarSlot = 19,
     .picture = Picture::LineWeight,
     .run = [](CommandContext& c) { ChooseLineWeight(view(c)); }},
    {.id = ID_CURRENT_COLOR,
     .target = Target::View,
     .menu = MenuId::Edit,
     .text = "C&olor...",
     .prompt = "Set the current color",
     .toolBarSlot = 20,
     .picture = Picture::Color,
     .run = [](CommandContext& c) { ChooseCurrentColor(view(c)); }},

    // --- View ---------------------------------------------------------------
    {.id = ID_VIEW_TOOLBAR,
     .target = Target::Frame,
     .menu = MenuId::View,
     .text = "&Toolbar",
     .prompt = "Show or hide the toolbar",
     .run = [](CommandContext& c) { frame(c).ToggleToolBar(); },
     .checked = [](const CommandContext& c) { return frame(c).isToolBarShown(); }},
    {.id = ID_VIEW_STATUS_BAR,
     .target = Target::Frame,
     .menu = MenuId::View,
     .text = "&Status Bar",
     .prompt = "Show or hide the status bar",
     .run = [](CommandContext& c) { frame(c).ToggleStatusBar(); },
     .checked = [](const CommandContext& c) { return frame(c).isStatusBarShown(); }},
    {.id = ID_VIEW_PROPERTIES,
     .target = Target::View,
     .menu = MenuId::View,
     .text = "&Properties...",
     .prompt = "Show properties window",
     .run = [](CommandContext& c) { view(c).properties().OnProperties(); },
     .checked = [](const CommandContext& c) { return view(c).properties().isOpen(); }},
    {.id = ID_VIEW_FULL_SCALE,
     .target = Target::View,
     .menu = MenuId::View,
     .separatorBefore = true,
     .text = "&Full Scale",
     .prompt = "Show the page at full scale",
     .run = [](CommandContext& c) { view(c).OnFullScale(); }},
    {.id = ID_VIEW_PAGE,
     .target = Target::View,
     .menu = MenuId::View,
     .text = "P&age",
     .prompt = "Fit the whole page in the window",
     .toolBarSlot = 7,
     .picture = Picture::Page,
     .run = [](CommandContext& c) { view(c).OnPage(); }},
    {.id = ID_VIEW_ZOOM_IN,
     .target = Target::View,
     .menu = MenuId::View,
     .text = "Zoom &In",
     .prompt = "Enlarge the page",
     .toolBarSlot = 6,
     .picture = Picture::ZoomIn,
     .run = [](CommandContext& c) { view(c).OnZoomIn(); },
     .enabled = [](const CommandContext& c) { return view(c).canZoomIn(); }},
    {.id = ID_VIEW_ZOOM_OUT,
     .target = Target::View,
     .menu = MenuId::View,
     .text = "Zoom &Out",
     .prompt = "Reduce the page",
     .toolBarSlot = 8,
     .picture = Picture::ZoomOut,
     .run = [](CommandContext& c) { view(c).OnZoomOut(); },
     .enabled = [](const CommandContext& c) { return view(c).canZoomOut(); }},
    {.id = ID_VIEW_DISPLAY_GRID,
     .target = Target::View,
     .menu = MenuId::View,
     .separatorBefore = true,
     .text = "&Display Grid",
     .prompt = "Show or hide the grid",
     .run = [](CommandContext& c) { view(c).OnDisplayGrid(); },
     .checked = [](const CommandContext& c) { return view(c).isGridOn(); }},
    {.id = ID_VIEW_REFRESH_SCREEN,
     .target = Target::View,
     .menu = MenuId::View,
     .text = "&Refresh Screen",
     .prompt = "Repaint the page",
     .run = [](CommandContext& c) { view(c).OnRefreshScreen(); }},

    // --- Tools: a tool's item is checked while it is the tool; Bitmap never
    // is, since it is the tool only while its bitmap is placed.
    {.id = ID_TOOL_PICK,
     .target = Target::View,
     .menu = MenuId::Tools,
     .text = "&Pick",
     .prompt = "Select pick tool",
     .toolBarSlot = 10,
     .picture = Picture::Pick,
     .run = [](CommandContext& c) { view(c).tools().SelectTool(TOOL_PICK); },
     .checked = [](const CommandContext& c) { return view(c).tools().tool() == TOOL_PICK; }},
    {.id = ID_TOOL_TEXT,
     .target = Target::View,
     .menu = MenuId::Tools,
     .text = "&Text",
     .prompt = "Select text tool",
     .toolBarSlot = 11,
     .picture = Picture::Text,
     .run = [](CommandContext& c) { view(c).tools().OnToolText(); },
     .checked = [](const CommandContext& c) { return view(c).tools().tool() == TOOL_TEXT; }},
    {.id = ID_TOOL_DIAGLINE,
     .target = Target::View,
     .menu = MenuId::Tools,
     .text = "&Diagonal Line",
     .prompt = "Select diagonal line tool",
     .toolBarSlot = 12,
     .picture = Picture::DiagonalLine,
     .run = [](CommandContext& c) { view(c).tools().SelectTool(TOOL_DIAGLINE); },
     .checked = [](const CommandContext& c) { return view(c).tools().tool() == TOOL_DIAGLINE; }},
    {.id = ID_TOOL_VERTLINE,
     .target = Target::View,
     .menu = MenuId::Tools,
     .text = "&Vertical Line",
     .prompt = "Select vertical line tool",
     .toolBarSlot = 13,
     .picture = Picture::VerticalLine,
     .run = [](CommandContext& c) { view(c).tools().SelectTool(TOOL_VERTLINE); },
     .checked = [](const CommandContext& c) { return view(c).tools().tool() == TOOL_VERTLINE; }},
    {.id = ID_TOOL_HORZLINE,
     .target = Target::View,
     .menu = MenuId::Tools,
     .text = "&Horizontal Line",
     .prompt = "Select horizontal line tool",
     .toolBarSlot = 14,
     .picture = Picture::HorizontalLine,
     .run = [](CommandContext& c) { view(c).tools().SelectTool(TOOL_HORZLINE); },
     .checked = [](const CommandContext& c) { return view(c).tools().tool() == TOOL_HORZLINE; }},
    {.id = ID_TOOL_RECTANGLE,
     .target = Target::View,
     .menu = MenuId::Tools,
     .text = "&Rectangle",
     .prompt = "Select rectangle tool",
     .toolBarSlot = 15,
     .picture = Picture::Rectangle,
     .run = [](CommandContext& c) { view(c).tools().SelectTool(TOOL_RECTANGLE); },
     .checked = [](const CommandContext& c) { return view(c).tools().tool() == TOOL_RECTANGLE; }},
    {.id = ID_TOOL_BITMAP,
     .target = Target::View,
     .menu = MenuId::Tools,
     .text = "&Bitmap",
     .prompt = "Select bitmap tool",
     .toolBarSlot = 16,
     .picture = Picture::Bitmap,
     .run = [](CommandContext& c) { view(c).tools().OnToolBitmap(); }},

    // --- Filters: the active filter's item is checked ----------------------
    {.id = ID_FILTER_ALL,
     .target = Target::View,
     .menu = MenuId::Filters,
     .text = "&All Objects",
     .prompt = "Allow selection of all object types",
     .run = [](CommandContext& c) { view(c).selection().OnFilter(FILTER_ALL); },
     .checked = [](const CommandContext& c) { return view(c).selection().filter() == FILTER_ALL; }},
    {.id = ID_FILTER_TEXT,
     .target = Target::View,
     .menu = MenuId::Filters,
     .text = "&Text",
     .prompt = "Allow selection of only text objects",
     .run = [](CommandContext& c) { view(c).selection().OnFilter(FILTER_TEXT); },
     .checked = [](const CommandContext& c) { return view(c).selection().filter() == FILTER_TEXT; }},
    {.id = ID_FILTER_DIAGLINES,
     .target = Target::View,
     .menu = MenuId::Filters,
     .text = "&Diagonal Lines",
     .prompt = "Allow selection of only diagonal line objects",
     .run = [](CommandContext& c) { view(c).selection().OnFilter(FILTER_DIAGLINES); },
     .checked = [](const CommandContext& c) { return view(c).selection().filter() == FILTER_DIAGLINES; }},
    {.id = ID_FILTER_VERTLINES,
     .target = Target::View,
     .menu = MenuId::Filters,
     .text = "&Vertical Lines",
     .prompt = "Allow selection of only vertical line objects",
     .run = [](CommandContext& c) { view(c).selection().OnFilter(FILTER_VERTLINES); },
     .checked = [](const CommandContext& c) { return view(c).selection().filter() == FILTER_VERTLINES; }},
    {.id = ID_FILTER_HORZLINES,
     .target = Target::View,
     .menu = MenuId::Filters,
     .text = "&Horizontal Lines",
     .prompt = "Allow selection of only horizontal line objects",
     .run = [](CommandContext& c) { view(c).selection().OnFilter(FILTER_HORZLINES); },
     .checked = [](const CommandContext& c) { return view(c).selection().filter() == FILTER_HORZLINES; }},
    {.id = ID_FILTER_RECTANGLES,
     .target = Target::View,
     .menu = MenuId::Filters,
     .text = "&Rectangles",
     .prompt = "Allow selection of only rectangle objects",
     .run = [](CommandContext& c) { view(c).selection().OnFilter(FILTER_RECTANGLES); },
     .checked = [](const CommandContext& c) { return view(c).selection().filter() == FILTER_RECTANGLES; }},
    {.id = ID_FILTER_BITMAPS,
     .target = Target::View,
     .menu = MenuId::Filters,
     .text = "&Bitmaps",
     .prompt = "Allow selection of only bitmap objects",
     .run = [](CommandContext& c) { view(c).selection().OnFilter(FILTER_BITMAPS); },
     .checked = [](const CommandContext& c) { return view(c).selection().filter() == FILTER_BITMAPS; }},

    // --- Fonts --------------------------------------------------------------
    {.id = ID_FONT_MANAGER,
     .target = Target::View,
     .menu = MenuId::Fonts,
     .text = "Font &Manager...",
     .prompt = "Font manager window",
     .toolBarSlot = 18,
     .picture = Picture::FontManager,
     .run = [](CommandContext& c) { RunFontManager(view(c)); },
     .enabled = [](const CommandContext& c) { return c.document.isFontListLoaded(); }},
    {.id = ID_FONTS_REMAP,
     .target = Target::View,
     .menu = MenuId::Fonts,
     .text = "&Re-Map Font...",
     .prompt = "Change all occurrences of one font to another",
     .run = [](CommandContext& c) { view(c).editing().OnRemapFont(); },
     .enabled = [](const CommandContext& c) { return view(c).editing().canRemapFont(); }},
    {.id = ID_FONTS_NEW_LIST,
     .target = Target::Document,
     .menu = MenuId::Fonts,
     .separatorBefore = true,
     .text = "&New Font List...",
     .prompt = "Create a new font list",
     .run = [](CommandContext& c) { doc(c).onNewFontList(); }},
    {.id = ID_FONTS_OPEN_LIST,
     .target = Target::Document,
     .menu = MenuId::Fonts,
     .text = "&Open Font List...",
     .prompt = "Open an existing font list",
     .run = [](CommandContext& c) { doc(c).onOpenFontList(); }},
    {.id = ID_FONTS_SAVE_LIST_AS,
     .target = Target::Document,
     .menu = MenuId::Fonts,
     .text = "&Save As...",
     .prompt = "Save the font list with a new name",
     .run = [](CommandContext& c) { doc(c).onSaveFontListAs(); }},

    // --- Align --------------------------------------------------------------
    {.id = ID_ALIGN_LEFT,
     .target = Target::View,
     .menu = MenuId::Align,
     .text = "&Left",
     .prompt = "Align seletected objects to the left",
     .toolBarSlot = 22,
     .picture = Picture::AlignLeft,
     .run = [](CommandContext& c) { view(c).editing().OnAlignLeft(); }},
    {.id = ID_ALIGN_CENTER,
     .target = Target::View,
     .menu = MenuId::Align,
     .text = "&Center",
     .prompt = "Center selected objects",
     .toolBarSlot = 23,
     .picture = Picture::AlignCenter,
     .run = [](CommandContext& c) { view(c).editing().OnAlignCenter(); }},
    {.id = ID_ALIGN_RIGHT,
     .target = Target::View,
     .menu = MenuId::Align,
     .text = "&Right",
     .prompt = "Align selected objects to the right",
     .toolBarSlot = 24,
     .picture = Picture::AlignRight,
     .run = [](CommandContext& c) { view(c).editing().OnAlignRight(); }},
    {.id = ID_ALIGN_TOP,
     .target = Target::View,
     .menu = MenuId::Align,
     .text = "&Top",
     .prompt = "Align selected objects to the top",
     .toolBarSlot = 25,
     .picture = Picture::AlignTop,
     .run = [](CommandContext& c) { view(c).editing().OnAlignTop(); }},
    {.id = ID_ALIGN_BOTTOM,
     .target = Target::View,
     .menu = MenuId::Align,
     .text = "&Bottom",
     .prompt = "Align selected objects to the bottom",
     .toolBarSlot = 26,
     .picture = Picture::AlignBottom,
     .run = [](CommandContext& c) { view(c).editing().OnAlignBottom(); }},

    // --- Code ---------------------------------------------------------------
    {.id = ID_CODE_GENERATE,
     .target = Target::View,
     .menu = MenuId::Code,
     .text = "&Generate Code",
     .prompt = "Generate source code, and copy to clipboard",
     .run = [](CommandContext& c) { GenerateCode(view(c)); }},
    {.id = ID_CODE_OPTIONS,
     .target = Target::View,
     .menu = MenuId::Code,
     .text = "&Code Options...",
     .prompt = "Set source code generator preferences",
     .run = [](CommandContext& c) { EditCodeOptions(view(c)); }},

    // --- Help, and the framework's help and pane commands ------------------
    {.id = ID_HELP_DESIGN,
     .target = Target::View,
     .menu = MenuId::Help,
     .text = "&Help...",
     .prompt = "Open the designer's help",
     .keys = {"F1"},
     .run = [](CommandContext& c) { view(c).OnHelp(); }},
    {.id = ID_CODE_MENU_HELP,
     .target = Target::View,
     .menu = MenuId::Help,
     .text = "&Code Menu Help...",
     .prompt = "Help on Code Menu",
     .run = [](CommandContext&) { ShowCodeMenuHelp(); }},
    {.id = ID_APP_ABOUT,
     .target = Target::Frame,
     .menu = MenuId::Help,
     .text = "&About...",
     .prompt = "Display program information and version number",
     .run = [](CommandContext& c) { frame(c).OnAppAbout(); }},
    {.id = ID_HELP_INDEX, .run = [](CommandContext& c) { frame(c).OnHelpIndex(); }},
    {.id = ID_DEFAULT_HELP, .run = [](CommandContext& c) { frame(c).OnHelpIndex(); }},
    {.id = ID_HELP_USING, .run = [](CommandContext& c) { frame(c).OnHelpUsing(); }},
    {.id = ID_CONTEXT_HELP, .run = [](CommandContext& c) { frame(c).OnContextHelp(); }},
    {.id = ID_HELP, .run = [](CommandContext& c) { frame(c).OnHelp(); }},
    // One view, no splitter: there is no other pane to go to.
    {.id = ID_NEXT_PANE, .keys = {"F6"}, .run = [](CommandContext&) {}},
    {.id = ID_PREV_PANE, .keys = {"Shift+F6"}, .run = [](CommandContext&) {}},
};

// Tells whether the object a row works on is present in this context. This is the check that lets
// row functions dereference the view or the frame without testing it. It looks at one target only,
// so a row that needs two objects, as Print does, has to check the second one itself.
bool targetExists(const CommandContext& context, CommandTarget target) {
    switch (target) {
    case CommandTarget::Document:
        // The context has no state without a document, so these commands are handled even when
        // there is no view and no frame.
        return true;
    case CommandTarget::View:
        // This also decides for rows that do not use the view at all: Code Menu Help has the
        // target View and so is unhandled while there is none.
        return context.view != nullptr;
    case CommandTarget::Frame:
        return context.frame != nullptr;
    }
    // Reached only by a value that is none of the three cases. A new target therefore counts as
    // absent, and its commands as unhandled, until it gets a case above.
    return false;
}

} // namespace

// The span refers to the table itself and copies no rows. The table has static storage, so the
// span and pointers to its rows stay usable while the program runs, and callers can read the rows
// but not change them.
std::span<const CommandRow> DesignerCommands() {
    return COMMANDS;
}

// Searches the table once per target, so a Document row wins over a View row with the same id, and
// a View row over a Frame row, wherever they stand in the table. Each id has a single row at
// present, so the order does not change any result now. The context plays no part: if an id had
// both a View and a Frame row, the View row would be returned even with no view open, and the
// Frame row would not step in.
const CommandRow* FindCommand(int id) {
    // Document, view, frame is the order of precedence. A new target has to be added to this list
    // as well as to targetExists(), or its rows will not be found.
    for (const CommandTarget target : {CommandTarget::Document, CommandTarget::View, CommandTarget::Frame}) {
        for (const CommandRow& row : COMMANDS) {
            // Within one target the first matching row wins, so a second row with the same id and
            // target would never be reached.
            if (row.id == id && row.target == target)
                return &row;
        }
    }
    // An unknown id is an ordinary result and not an error; callers must test for null before
    // using the row.
    return nullptr;
}

// Needs no context, so a prompt can be had for a command that is disabled or has no handler:
// ID_FILE_PRINT_PREVIEW gives "Display full pages" although it cannot be run.
std::string_view CommandPrompt(int id) {
    const CommandRow* row = FindCommand(id);
    // An unknown id gives an empty view. The prompts written in the table are string literals, so
    // the returned view does not dangle once the caller keeps it.
    return row != nullptr ? row->prompt : std::string_view{};
}

// Works out a command's state without running it. The three flags separate two kinds of refusal:
// an unhandled command has no row, no function or no target here, while a disabled one has all of
// these but its enabled function says no. Undo with nothing to undo gives handled true, enabled
// false and checked false; Copy without a view gives false for all three.
CommandState QueryCommand(const CommandContext& context, int id) {
    const CommandRow* row = FindCommand(id);
    // The order matters. The row must be known before its fields are read, and the target must
    // exist before the enabled and checked functions below run, since these dereference the view
    // or the frame. For Copy with a null view the test stops here and canCopy() is not called.
    if (row == nullptr || row->run == nullptr || !targetExists(context, row->target))
        return CommandState{false, false, false};
    CommandState state;
    state.handled = true;
    // No enabled function means there is no condition beyond the target. Apply Color, for
    // instance, is enabled whenever there is a view, whether or not anything is selected.
    state.enabled = row->enabled == nullptr || row->enabled(context);
    // Here a missing function means false, the reverse of the line above. The check mark does not
    // depend on enabled, so a disabled command can still be shown as checked.
    state.checked = row->checked != nullptr && row->checked(context);
    return state;
}

// Runs a command if its state allows it, and returns whether its function was called. False covers
// both unhandled and disabled, so a caller that must tell them apart has to use QueryCommand. True
// says nothing about success: a dialog that was cancelled, or the F6 commands with their empty
// functions, return true as well.
bool RunCommand(CommandContext& context, int id) {
    // The state is worked out afresh at this moment, so a caller holding an older answer, for
    // example from before the selection changed, cannot run a command that has since become
    // disabled.
    const CommandState state = QueryCommand(context, id);
    if (!state.handled || !state.enabled)
        return false;
    // The result needs no null test: handled is true only if this same lookup found a row with a
    // function, and the table is constant. The call may last long, since Code Options, for one,
    // keeps its dialog open inside it; the change is recorded only after the dialog has closed.
    FindCommand(id)->run(context);
    // One command is one undo step, whatever it changed.
    context.document.recordChange();
    // By now recordChange() has run for every command that got this far, including Undo, Redo,
    // zooming and Exit. It therefore has to cope with commands that changed nothing, and the
    // document has to outlive the row's function even when that function closes the frame.
    return true;
}
