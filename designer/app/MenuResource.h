// The designer's menu 2 and accelerator table 2, built from the command
// table: a menu holds the rows of its MenuId in table order, each row's keys
// are its accelerators. The main frame builds its menu bar and shortcuts
// from these, so every text, key and id lives in the command's one row.
#pragma once

#include "designer/app/CommandTable.h"

#include <span>
#include <string_view>
#include <vector>

struct MenuResource {
    std::string_view title;
    MenuId menu = MenuId::None;
};

// A key of the accelerator table. keys uses Qt's portable key text
// ("Ctrl+N", "Alt+Backspace").
struct AcceleratorResource {
    std::string_view keys;
    int id = 0;
};

// The menus of the menu bar, left to right.
std::span<const MenuResource> DesignerMenus();
// The rows of a menu, top to bottom (separators are the rows' own flag).
std::vector<const CommandRow*> MenuItems(MenuId menu);
std::vector<AcceleratorResource> DesignerAccelerators();

// Strings of the document template and the string table.
inline constexpr std::string_view IDLE_STATUS_TEXT = "For Help, press F1";
inline constexpr std::string_view CONTEXT_HELP_PROMPT = "Select an object on which to get Help";
inline constexpr std::string_view DOCUMENT_TEMPLATE_STRING =
    "Tesseras\nTesseras\nTesseras Document\n\n\nTesseras.Document\nTesseras Document";
