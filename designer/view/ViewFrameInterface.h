// What the design view asks of the main window around it: the texts of the
// status bar panes and the controls of the dialog bar. The main frame
// implements it; the view holds a pointer that may be null (tests, or a view
// without a frame), in which case nothing is shown.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <string>
#include <vector>

class ViewFrameInterface {
public:
    virtual ~ViewFrameInterface() = default;

    // Pane 1 to 5 of the status bar (ViewCodes.h: StatusPane).
    virtual void setPaneText(int pane, const std::string& text) = 0;

    // Dialog bar: the font combo (1082) holds the font list's I.D.s in list
    // order, so that a combo index is a font index.
    virtual void fillFontCombo(const std::vector<std::string>& fontIds) = 0;
    // Selects the first combo entry, from the top, that begins with prefix,
    // ignoring case (the combo box's own string selection).
    virtual void selectFontInCombo(const std::string& prefix) = 0;
    // The line weight edit (1088), in decimal.
    virtual void showLineWeight(int weight) = 0;
    // The colour pane (1090): its FlashColor property.
    virtual void showColor(gdi::COLORREF color) = 0;
    // The dialog bar's Properties button: "Properties" or "Hide Prop.".
    virtual void setPropertiesButtonCaption(const std::string& caption) = 0;
};
