/*
 * Decides by object kind what the Properties window displays: its caption, two of its labels,
 * which controls are shown and whether styles are enabled. The functions keep no state and depend
 * only on their arguments.
 */
#include "designer/view/PropertiesControls.h"

#include "designer/document/FormObject.h"

std::string PropertiesCaption(std::int16_t kind) {
    switch (kind) {
    case KIND_TEXT:
        return "Text Properties";
    case KIND_LINE:
        return "Line Properties";
    case KIND_RECTANGLE:
        return "Rectangle Properties";
    case KIND_BITMAP:
        return "Bitmap Properties";
    case KIND_BARCODE:
        return "Barcode Properties";
    default:
        return PROPERTIES_CAPTION;
    }
}

std::string YPosLabel(std::int16_t kind) {
    return kind == KIND_TEXT ? "Baseline:" : "Y Pos:";
}

std::string TextLabel(std::int16_t kind) {
    return kind == KIND_BARCODE ? "Data:" : "Text:";
}

bool IsPropertiesControlShown(int id, std::int16_t kind, float width, float height) {
    switch (id) {
    case IDC_PROP_ID_LIST:
        return false;
    case IDC_PROP_TEXT_LABEL:
    case IDC_PROP_TEXT:
    case IDC_PROP_FONT: // a barcode's font sets its human-readable text
        return kind == KIND_TEXT || kind == KIND_BARCODE;
    case IDC_PROP_IMPORT:
        return kind == KIND_TEXT;
    case IDC_PROP_SYMBOLOGY_LABEL:
    case IDC_PROP_SYMBOLOGY:
    case IDC_PROP_ECC_LABEL:
    case IDC_PROP_ECC:
    case IDC_PROP_HUMAN_READABLE:
    case IDC_PROP_QUIET_ZONES:
    case IDC_PROP_DATA_FIELD:
        return kind == KIND_BARCODE;
    case IDC_PROP_FILE_LABEL:
    case IDC_PROP_FILE:
    case IDC_PROP_RESIZABLE:
    case IDC_PROP_OPAQUE:
        return kind == KIND_BITMAP;
    case IDC_PROP_WIDTH:
        return kind != KIND_LINE || width != 0.0f;
    case IDC_PROP_HEIGHT:
        return kind != KIND_LINE || height != 0.0f;
    // Ids without a case, such as the position and repeat controls, show for all kinds, so a
    // control meant for certain kinds needs its own case above.
    default:
        return true;
    }
}

bool IsStylesEnabled(std::int16_t kind) {
    return kind != KIND_BITMAP && kind != KIND_BARCODE;
}
