// What the design view asks of its Properties window: open it beside the
// view, show an object or nothing, refill the I.D. list, follow a drag and
// take the keyboard focus. The window itself talks back through
// PropertiesHost (WM_PROPNOTIFY), which the view's CPropertiesLink implements.
//
// The view creates the window through a factory the program installs
// (CPropertiesLink::setFactory), so the view builds and tests without
// the window's widgets.
#pragma once

#include "designer/document/FormObject.h"
#include "designer/view/PropertiesValues.h"

#include <string>
#include <vector>

class QWidget;

class PropertiesWindowInterface {
public:
    virtual ~PropertiesWindowInterface() = default;

    // The window's top-level widget (placed and shown by the view).
    virtual QWidget* widget() = 0;
    // Sets the kind, fills the values from the object and shows the
    // controls for its kind.
    virtual void showObject(const CFormObject& object, int index, int resolution) = 0;
    // Hides every control and sets the caption "Properties".
    virtual void empty() = 0;
    // The drop-down of every object's I.D. in object order.
    virtual void refillIdList(const std::vector<std::string>& ids) = 0;
    // While the mouse drags: the position and size that releasing the button
    // would store in the current object (form units), written to the controls.
    virtual void showLiveRect(const FormRect& rect, std::int16_t kind, int resolution) = 0;
    // Moves the keyboard focus into the window.
    virtual void takeFocus() = 0;
    // What the window holds now: read on PN_APPLY and PN_RENAME.
    virtual const PropertiesValues& values() const = 0;
};
