// The designer's command table: one row per command with its named id, the
// menu it sits in, its menu text, status prompt, accelerator keys, tool bar
// slot and picture, the function that runs it and its enabled and checked
// state. The main frame builds menu 2, accelerator table 2, the tool bar and
// the status prompts from the rows and routes every command through them.
//
// Adding a command is adding a row: give the id a name in CommandIds.h and
// the row its place in DesignerCommands() (CommandTable.cpp); the menu, the
// keys, the button and the prompt follow from it.
#pragma once

#include "designer/app/CommandIds.h"

#include <array>
#include <span>
#include <string_view>

class CDesignDoc;
class CDesignView;
class CMainFrame;

// Who handles a command. A command is looked for among the document's rows
// first, then the view's, then the frame's (which include the framework's
// and the application's own); a row whose handler does not exist yet (no
// view, no frame) is not handled.
enum class CommandTarget { Document, View, Frame };

// The menus of menu 2, left to right; None for commands only keys, buttons
// or the framework send.
enum class MenuId { None, File, Edit, View, Tools, Filters, Fonts, Align, Code, Help };

// The tool bar's button pictures (ToolBarResource.cpp draws them).
enum class ToolBarPicture {
    None,
    Open,
    Save,
    Cut,
    Copy,
    ZoomIn,
    Page,
    ZoomOut,
    Pick,
    Text,
    DiagonalLine,
    VerticalLine,
    HorizontalLine,
    Rectangle,
    Bitmap,
    Barcode,
    FontManager,
    LineWeight,
    Color,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignTop,
    AlignBottom,
};

// What a command runs on. The view and the frame may be missing (a view
// tested without a frame, the document before its view exists).
struct CommandContext {
    CDesignDoc& document;
    CDesignView* view = nullptr;
    CMainFrame* frame = nullptr;
};

// Enable and check state of a command, as menu items and buttons show it.
struct CommandState {
    bool handled = false; // a row with a run function and its target exists
    bool enabled = true;
    bool checked = false;
};

inline constexpr int NO_TOOLBAR_SLOT = -1;

struct CommandRow {
    CommandId id;
    CommandTarget target = CommandTarget::Frame;
    MenuId menu = MenuId::None;
    bool separatorBefore = false;           // in its menu
    std::string_view text{};                // menu text, with its mnemonic and the key after a tab
    std::string_view prompt{};              // status line prompt, may be empty
    std::array<std::string_view, 2> keys{}; // accelerators in Qt's portable key text
    int toolBarSlot = NO_TOOLBAR_SLOT;      // 0-based; slots no row takes are separators
    ToolBarPicture picture = ToolBarPicture::None;
    // Null: no handler, so the item is greyed and its keys do nothing. The
    // functions run only on the row's target, which the context then holds.
    void (*run)(CommandContext&) = nullptr;
    bool (*enabled)(const CommandContext&) = nullptr; // null: always enabled
    bool (*checked)(const CommandContext&) = nullptr; // null: never checked
};

// Every row, in menu order.
std::span<const CommandRow> DesignerCommands();
// The row that handles id in the routing order; null when none has it.
const CommandRow* FindCommand(int id);
// The prompt of a command id, empty when its row has none.
std::string_view CommandPrompt(int id);

CommandState QueryCommand(const CommandContext& context, int id);
// Runs the command when it is handled and enabled; false otherwise.
bool RunCommand(CommandContext& context, int id);
