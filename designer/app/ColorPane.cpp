/*
 * Paints a small swatch in the colour last given to SetFlashColor.
 */
#include "designer/app/ColorPane.h"

#include <QPainter>

namespace {

// The colour is taken apart and rebuilt because a COLORREF keeps red in its lowest byte, unlike
// Qt's packed colours.
QColor toQColor(gdi::COLORREF color) {
    return QColor(gdi::GetRValue(color), gdi::GetGValue(color), gdi::GetBValue(color));
}

constexpr int MARGIN = 2;

} // namespace

FlashSwatch::FlashSwatch(QWidget* parent) : QWidget(parent) {
    // Inside the constructor this calls FlashSwatch's own sizeHint(), so the swatch is fixed at 20
    // by 20.
    setFixedSize(sizeHint());
}

void FlashSwatch::SetFlashColor(gdi::COLORREF color) {
    m_flashColor = color;
    // Only schedules a repaint; several colours set in a row may be painted once, with the last.
    update();
}

void FlashSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, toQColor(PANE_FILL_COLOR));
    // A recessed bevel: dark on the top and left, light on the bottom and right.
    const QRect inner = all.adjusted(MARGIN, MARGIN, -MARGIN - 1, -MARGIN - 1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
    painter.fillRect(inner.adjusted(1, 1, 0, 0), toQColor(m_flashColor));
}
