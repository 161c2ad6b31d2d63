// The dialog bar's colour pane as the real pane control: "PANE.VBX" loaded
// through the control host, class "PANE", control "IDC_PANE1" with the
// property values the bar's template stores. Where the library cannot be
// loaded the bar shows a FlashSwatch instead (ColorPane.h).
#pragma once

#include "designer/app/ColorPane.h"

#include <memory>

struct VBControl;

inline constexpr const char* PANE_LIBRARY = "PANE.VBX";
inline constexpr const char* PANE_CLASS = "PANE";
inline constexpr const char* PANE_CONTROL_NAME = "IDC_PANE1";

class HostedPane : public FlashColorPane {
public:
    // Null when the control library or class is not available.
    static std::unique_ptr<HostedPane> Create(QWidget* parent);
    ~HostedPane() override;

    void SetFlashColor(gdi::COLORREF color) override;
    gdi::COLORREF FlashColor() const override;
    // The control's window, to place in the bar.
    QWidget* widget() const;

private:
    explicit HostedPane(VBControl* control) : m_control(control) {}
    VBControl* m_control;
};
