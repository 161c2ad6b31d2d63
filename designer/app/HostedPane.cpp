/*
 * Wraps a control that lives in the control host so that the dialog bar can use it as its colour
 * pane. Create makes sure the class is loaded, has the host build the control and hands it out
 * only with a window and a FlashColor property. The colour methods rely on those checks and go
 * through the host's property calls.
 */
#include "designer/app/HostedPane.h"

#include "platform/vbhost/ControlWindow.h"
#include "platform/vbhost/Host.h"

namespace {

constexpr int PANE_SIZE_PIXELS = 16; // 10 by 10 dialog units of the bar's font

// The values stored with the bar's template, set when the bar is made.
const vbhost::PropertyList& templateProperties() {
    // Built on the first call and shared by later ones.
    static const vbhost::PropertyList properties{
        {"AlignCaption", "0"},
        {"Margin", "2"},
        {"Caption", " "},
        {"FlashColor", "RGB(128, 255, 255)"},
        {"Shape", "0"},
        {"Bevel", "1"},
        {"ClickMode", "True"},
        {"Outline", "False"},
        {"PaneText", ""},
        {"AlignPaneText", "0"},
        {"PaneWidthPercent", "75"},
        {"FontName", "Arial"},
        {"FontNameNS", "Arial"},
        {"FontSize", "12"},
        {"FontSizeNS", "12"},
        {"FontBold", "False"},
        {"FontItalic", "False"},
        {"FontUnderline", "False"},
        {"FontBoldNS", "False"},
        {"FontItalicNS", "False"},
        {"FontUnderlineNS", "False"},
        {"RecessStyle", "1"},
        {"FillColor", "RGB(192, 192, 192)"},
    };
    return properties;
}

// The index is negative when the control has no such property. Create refuses such a control, so
// the colour methods use the index without testing it.
int flashColorIndex(const VBControl& control) {
    return vbhost::Host::instance().FindProperty(control, "FlashColor");
}

} // namespace

std::unique_ptr<HostedPane> HostedPane::Create(QWidget* parent) {
    vbhost::Host& host = vbhost::Host::instance();
    // The library is loaded only while the class is unknown; a further pane finds the model
    // already there.
    if (host.FindModel(PANE_CLASS) == nullptr && host.LoadControlLibrary(PANE_LIBRARY).empty())
        return nullptr;
    VBControl* control = host.CreateControl(PANE_CLASS, gdi::Rect{0, 0, PANE_SIZE_PIXELS, PANE_SIZE_PIXELS},
                                            parent, PANE_CONTROL_NAME, templateProperties());
    if (control == nullptr || control->window == nullptr || flashColorIndex(*control) < 0)
        return nullptr;
    // The bar's layout places the window; it has no size of its own to offer.
    control->window->setFixedSize(PANE_SIZE_PIXELS, PANE_SIZE_PIXELS);
    // The constructor is private, which puts it out of reach of std::make_unique.
    return std::unique_ptr<HostedPane>(new HostedPane(control));
}

HostedPane::~HostedPane() {
    // The window may already be gone with the bar it sat in.
    if (m_control != nullptr && m_control->window != nullptr)
        vbhost::Host::instance().DestroyControl(m_control);
}

void HostedPane::SetFlashColor(gdi::COLORREF color) {
    vbhost::Host::instance().SetProperty(*m_control, flashColorIndex(*m_control), vbhost::Colour{color});
}

gdi::COLORREF HostedPane::FlashColor() const {
    vbhost::PropertyValue value;
    vbhost::Host::instance().GetProperty(*m_control, flashColorIndex(*m_control), value);
    // A value of another type than Colour reads as 0, which is black as a COLORREF.
    if (const auto* colour = std::get_if<vbhost::Colour>(&value))
        return colour->value;
    return 0;
}

QWidget* HostedPane::widget() const {
    return m_control->window;
}
