/*
 * Filters the command table into menus and shortcuts afresh on each call. The results point into
 * that table rather than copying its rows, so they hold only while the table does.
 */
#include "designer/app/MenuResource.h"

#include <array>

namespace {

constexpr std::array MENUS{
    MenuResource{"&File", MenuId::File},       MenuResource{"&Edit", MenuId::Edit},
    MenuResource{"&View", MenuId::View},       MenuResource{"&Tools", MenuId::Tools},
    MenuResource{"F&ilters", MenuId::Filters}, MenuResource{"F&onts", MenuId::Fonts},
    MenuResource{"&Align", MenuId::Align},     MenuResource{"&Code", MenuId::Code},
    MenuResource{"&Help", MenuId::Help},
};

} // namespace

std::span<const MenuResource> DesignerMenus() {
    return MENUS;
}

std::vector<const CommandRow*> MenuItems(MenuId menu) {
    std::vector<const CommandRow*> items;
    for (const CommandRow& row : DesignerCommands()) {
        // None is refused even as an argument; otherwise it would return the rows that belong to
        // no menu.
        if (menu != MenuId::None && row.menu == menu)
            items.push_back(&row);
    }
    return items;
}

std::vector<AcceleratorResource> DesignerAccelerators() {
    std::vector<AcceleratorResource> accelerators;
    for (const CommandRow& row : DesignerCommands()) {
        for (std::string_view keys : row.keys) {
            // A row with two keys gives two entries with the same id.
            if (!keys.empty())
                accelerators.push_back({keys, row.id});
        }
    }
    return accelerators;
}
