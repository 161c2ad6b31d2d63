// The designer's menu 2 and accelerator table 2 as data: every item's text
// (with its mnemonic and the key shown after a tab), command id and status
// line prompt. The main frame builds its menu bar and shortcuts from these
// tables, so the texts and ids live in one place.
#pragma once

#include <span>
#include <string_view>

struct MenuItemResource {
    std::string_view text; // empty: a separator
    int id = 0;
    std::string_view prompt; // status line prompt, may be empty
};

struct MenuResource {
    std::string_view title;
    std::span<const MenuItemResource> items;
};

// A key of the accelerator table. keys uses Qt's portable key text
// ("Ctrl+N", "Alt+Backspace").
struct AcceleratorResource {
    std::string_view keys;
    int id = 0;
};

// The menus of the menu bar, left to right.
std::span<const MenuResource> DesignerMenus();
std::span<const AcceleratorResource> DesignerAccelerators();
// The prompt of a command id, empty when the tables have none.
std::string_view CommandPrompt(int id);

// Strings of the document template and the string table.
inline constexpr std::string_view IDLE_STATUS_TEXT = "For Help, press F1";
inline constexpr std::string_view CONTEXT_HELP_PROMPT = "Select an object on which to get Help";
inline constexpr std::string_view DOCUMENT_TEMPLATE_STRING =
    "Tesseras\nTesseras\nTesseras Document\n\n\nTesseras.Document\nTesseras Document";
