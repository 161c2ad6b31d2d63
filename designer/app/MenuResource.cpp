#include "designer/app/MenuResource.h"

#include <array>

namespace {

constexpr MenuItemResource SEPARATOR{};

constexpr std::array FILE_MENU{
    MenuItemResource{"&New\tCtrl+N", 57600, "Create a new Tessera"},
    MenuItemResource{"&Open...\tCtrl+O", 57601, "Open an existing Tessera"},
    MenuItemResource{"&Save\tCtrl+S", 57603, "Save the active Tessera"},
    MenuItemResource{"Save &As...", 57604, "Save the active Tessera with a new name"},
    SEPARATOR,
    MenuItemResource{"&Print...\tCtrl+P", 57607, "Print the active Tessera"},
    MenuItemResource{"P&rint Setup...", 57606, "Change the printer and printing options"},
    MenuItemResource{"&Field Display Options...", 32803, "Set how data fields are shown"},
    SEPARATOR,
    MenuItemResource{"Create &Windows MetaFile...", 32801, "Create a Windows metafile"},
    MenuItemResource{"Create Placeable &MetaFile...", 32816, "Create an Aldus style (placeable) metafile"},
    MenuItemResource{"Create &Data Template File...", 32802, "Create a data template file"},
    SEPARATOR,
    MenuItemResource{"E&xit", 57665, "Quit the application; prompts to save the document"},
};

constexpr std::array EDIT_MENU{
    MenuItemResource{"&Restore\tCtrl+Z", 57643, "Restore to the last saved version"},
    SEPARATOR,
    MenuItemResource{"Cu&t\tCtrl+X", 57635, "Delete selected object(s)"},
    MenuItemResource{"Co&py...", 57634, "Copy the selected objects to a new location"},
    SEPARATOR,
    MenuItemResource{"Apply &Color", 32812, "Apply the current color to selected objects"},
    MenuItemResource{"Apply Line &Weight", 32813, "Apply the current line weight to selected objects"},
    MenuItemResource{"Apply &Font", 32814, "Apply the current font to selected text objects"},
    SEPARATOR,
    MenuItemResource{"&Page Layout...", 32776, "Edit page layout"},
    MenuItemResource{"&Line Weight...", 32792, "Set current line weight"},
    MenuItemResource{"C&olor...", 32815, "Set the current color"},
};

constexpr std::array VIEW_MENU{
    MenuItemResource{"&Toolbar", 59392, "Show or hide the toolbar"},
    MenuItemResource{"&Status Bar", 59393, "Show or hide the status bar"},
    MenuItemResource{"&Properties...", 32800, "Show properties window"},
    SEPARATOR,
    MenuItemResource{"&Full Scale", 32778, "Show the page at full scale"},
    MenuItemResource{"P&age", 32811, "Fit the whole page in the window"},
    MenuItemResource{"Zoom &In", 32779, "Enlarge the page"},
    MenuItemResource{"Zoom &Out", 32780, "Reduce the page"},
    SEPARATOR,
    MenuItemResource{"&Display Grid", 32790, "Show or hide the grid"},
    MenuItemResource{"&Refresh Screen", 32817, "Repaint the page"},
};

constexpr std::array TOOLS_MENU{
    MenuItemResource{"&Pick", 32787, "Select pick tool"},
    MenuItemResource{"&Text", 32783, "Select text tool"},
    MenuItemResource{"&Diagonal Line", 32786, "Select diagonal line tool"},
    MenuItemResource{"&Vertical Line", 32785, "Select vertical line tool"},
    MenuItemResource{"&Horizontal Line", 32784, "Select horizontal line tool"},
    MenuItemResource{"&Rectangle", 32789, "Select rectangle tool"},
    MenuItemResource{"&Bitmap", 32788, "Select bitmap tool"},
};

constexpr std::array FILTERS_MENU{
    MenuItemResource{"&All Objects", 32793, "Allow selection of all object types"},
    MenuItemResource{"&Text", 32795, "Allow selection of only text objects"},
    MenuItemResource{"&Diagonal Lines", 32794, "Allow selection of only diagonal line objects"},
    MenuItemResource{"&Vertical Lines", 32797, "Allow selection of only vertical line objects"},
    MenuItemResource{"&Horizontal Lines", 32796, "Allow selection of only horizontal line objects"},
    MenuItemResource{"&Rectangles", 32798, "Allow selection of only rectangle objects"},
    MenuItemResource{"&Bitmaps", 32799, "Allow selection of only bitmap objects"},
};

constexpr std::array FONTS_MENU{
    MenuItemResource{"Font &Manager...", 32771, "Font manager window"},
    MenuItemResource{"&Re-Map Font...", 32772, "Change all occurrences of one font to another"},
    SEPARATOR,
    MenuItemResource{"&New Font List...", 32773, "Create a new font list"},
    MenuItemResource{"&Open Font List...", 32774, "Open an existing font list"},
    MenuItemResource{"&Save As...", 32775, "Save the font list with a new name"},
};

constexpr std::array ALIGN_MENU{
    MenuItemResource{"&Left", 1084, "Align seletected objects to the left"},
    MenuItemResource{"&Center", 32807, "Center selected objects"},
    MenuItemResource{"&Right", 32808, "Align selected objects to the right"},
    MenuItemResource{"&Top", 32809, "Align selected objects to the top"},
    MenuItemResource{"&Bottom", 32810, "Align selected objects to the bottom"},
};

constexpr std::array CODE_MENU{
    MenuItemResource{"&Generate Code", 32820, "Generate source code, and copy to clipboard"},
    MenuItemResource{"&Code Options...", 32821, "Set source code generator preferences"},
};

constexpr std::array HELP_MENU{
    MenuItemResource{"&Help...", 32818, "Open the designer's help"},
    MenuItemResource{"&Code Menu Help...", 32822, "Help on Code Menu"},
    MenuItemResource{"&About...", 57664, "Display program information and version number"},
};

constexpr std::array MENUS{
    MenuResource{"&File", FILE_MENU},       MenuResource{"&Edit", EDIT_MENU},
    MenuResource{"&View", VIEW_MENU},       MenuResource{"&Tools", TOOLS_MENU},
    MenuResource{"F&ilters", FILTERS_MENU}, MenuResource{"F&onts", FONTS_MENU},
    MenuResource{"&Align", ALIGN_MENU},     MenuResource{"&Code", CODE_MENU},
    MenuResource{"&Help", HELP_MENU},
};

constexpr std::array ACCELERATORS{
    AcceleratorResource{"Ctrl+N", 57600},   AcceleratorResource{"Ctrl+O", 57601},
    AcceleratorResource{"Ctrl+S", 57603},   AcceleratorResource{"Ctrl+P", 57607},
    AcceleratorResource{"Ctrl+Z", 57643},   AcceleratorResource{"Alt+Backspace", 57643},
    AcceleratorResource{"Ctrl+X", 57635},   AcceleratorResource{"Shift+Del", 57635},
    AcceleratorResource{"Ctrl+C", 57634},   AcceleratorResource{"Ctrl+Ins", 57634},
    AcceleratorResource{"Ctrl+V", 57637},   AcceleratorResource{"Shift+Ins", 57637},
    AcceleratorResource{"F1", 32818},       AcceleratorResource{"F6", 57680},
    AcceleratorResource{"Shift+F6", 57681},
};

} // namespace

std::span<const MenuResource> DesignerMenus() {
    return MENUS;
}

std::span<const AcceleratorResource> DesignerAccelerators() {
    return ACCELERATORS;
}

std::string_view CommandPrompt(int id) {
    for (const MenuResource& menu : MENUS) {
        for (const MenuItemResource& item : menu.items) {
            if (item.id == id)
                return item.prompt;
        }
    }
    return {};
}
