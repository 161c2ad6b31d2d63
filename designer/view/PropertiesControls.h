// Dialog 113, the Properties window: its control ids and which of them each
// kind of object shows. The static labels take the free ids of the window's
// range 1021-1045, so that emptying the window hides them with their edits.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int IDD_PROPERTIES = 113;

enum PropertiesControl : int {
    IDC_PROP_ID_LIST = 1021,    // drop-down of every I.D., shown only while picking
    IDC_PROP_COLOR = 1022,      // "Color..."
    IDC_PROP_STYLES = 1023,     // "Styles..."
    IDC_PROP_ID_LABEL = 1024,   // "ID:"
    IDC_PROP_XPOS_LABEL = 1025, // "X Pos:"
    IDC_PROP_YPOS_LABEL = 1026, // "Y Pos:" or "Baseline:"
    IDC_PROP_XPOS = 1027,
    IDC_PROP_YPOS = 1028,
    IDC_PROP_REPEATS_LABEL = 1029, // "Repeats:"
    IDC_PROP_REPEATS = 1030,
    IDC_PROP_XOFFSET = 1031,
    IDC_PROP_YOFFSET = 1032,
    IDC_PROP_XOFFSET_LABEL = 1033, // "X Offset:"
    IDC_PROP_YOFFSET_LABEL = 1034, // "Y Offset:"
    IDC_PROP_WIDTH_LABEL = 1035,   // "Width:"
    IDC_PROP_WIDTH = 1036,
    IDC_PROP_HEIGHT_LABEL = 1037, // "Height:"
    IDC_PROP_HEIGHT = 1038,
    IDC_PROP_TEXT_LABEL = 1039, // "Text:"
    IDC_PROP_FONT = 1040,       // "Font..."
    IDC_PROP_TEXT = 1041,       // multi-line edit
    IDC_PROP_ID = 1042,
    IDC_PROP_LIST = 1043,       // "List"
    IDC_PROP_FILE_LABEL = 1044, // "File:"
    IDC_PROP_FILE = 1045,       // the bitmap's path
    IDC_PROP_IMPORT = 1047,     // "Import...", text only
    IDC_PROP_RESIZABLE = 1061,  // "Allow Re-Sizing"
    IDC_PROP_OPAQUE = 1062,     // "Opaque Background"
    // A barcode's own controls, beyond the window's original range.
    IDC_PROP_SYMBOLOGY_LABEL = 1070, // "Symbology:"
    IDC_PROP_SYMBOLOGY = 1071,       // drop-down list of the symbologies
    IDC_PROP_ECC_LABEL = 1072,       // "Error Correction:"
    IDC_PROP_ECC = 1073,             // drop-down list of the levels, enabled where the symbology has them
    IDC_PROP_HUMAN_READABLE = 1074,  // "Human-Readable Text", drawn under the linear symbologies
    IDC_PROP_QUIET_ZONES = 1075,     // "Quiet Zones"
    IDC_PROP_DATA_FIELD = 1076,      // "Replace data at runtime (data field)"
};

inline constexpr int PROPERTIES_FIRST_CONTROL = IDC_PROP_ID_LIST;
inline constexpr int PROPERTIES_LAST_CONTROL = IDC_PROP_FILE;

inline constexpr const char* PROPERTIES_CAPTION = "Properties";

// The window's caption for an object of that kind ("Text Properties" ...);
// "Properties" for a kind the designer does not know.
std::string PropertiesCaption(std::int16_t kind);
// The label of the Y Pos edit.
std::string YPosLabel(std::int16_t kind);
// The label of the Text edit: a barcode's text is its data.
std::string TextLabel(std::int16_t kind);

// Whether the window shows control `id` for an object of `kind` whose values
// have that width and height (a line hides the edit of a zero extent). The
// I.D. drop-down is never shown this way: it appears only while the user
// picks from it.
bool IsPropertiesControlShown(int id, std::int16_t kind, float width, float height);
// "Styles..." is disabled for bitmaps and barcodes, which have no style
// dialog (a barcode's styles are in the window itself).
bool IsStylesEnabled(std::int16_t kind);
