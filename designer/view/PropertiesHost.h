// What the Properties window asks of the view that owns it: one private
// message, WM_PROPNOTIFY, sent synchronously with a notification code and an
// argument. The design view's CPropertiesLink implements PropertiesHost;
// tests use a recorder.
#pragma once

// WM_USER + 1000.
inline constexpr unsigned WM_PROPNOTIFY = 0x07E8;

enum PropertiesNotification : int {
    PN_REPAINT = 2,     // the window has moved
    PN_SELECT = 3,      // argument: index of the object to make current
    PN_RENAME = 4,      // store the window's I.D. in the current object if it differs
    PN_APPLY = 5,       // apply the window's values to the current object
    PN_APPLYRETURN = 6, // apply again and take the keyboard focus back
    PN_CHOOSEFONT = 7,  // Font Selection for the current text object
    PN_RESETHOVER = 8,  // the mouse is over the window, not the view
};

class PropertiesHost {
public:
    virtual ~PropertiesHost() = default;
    // The SendMessage(view, WM_PROPNOTIFY, code, argument) of the window; the
    // result is the view's answer (0 unless it has something to say).
    virtual long OnPropNotify(int code, int argument) = 0;
};
