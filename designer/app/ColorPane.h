// The dialog bar's colour pane (control 1090): all the designer asks of it
// is to show a colour through its FlashColor property. FlashSwatch is the
// stand-in the bar uses while the pane control cannot be hosted: a sunken
// pane with a light grey frame and the colour inside.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QWidget>

class FlashColorPane {
public:
    virtual ~FlashColorPane() = default;
    virtual void SetFlashColor(gdi::COLORREF color) = 0;
    virtual gdi::COLORREF FlashColor() const = 0;
};

// The colour the pane shows before the view's first update.
inline constexpr gdi::COLORREF INITIAL_FLASH_COLOR = gdi::RGB(128, 255, 255);
inline constexpr gdi::COLORREF PANE_FILL_COLOR = gdi::RGB(192, 192, 192);

class FlashSwatch : public QWidget, public FlashColorPane {
    Q_OBJECT
public:
    explicit FlashSwatch(QWidget* parent = nullptr);
    void SetFlashColor(gdi::COLORREF color) override;
    gdi::COLORREF FlashColor() const override { return m_flashColor; }
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    gdi::COLORREF m_flashColor = INITIAL_FLASH_COLOR;
};
