#include "controls/zenta/ZentaToolbox.h"

#include <QPainter>
#include <QRect>

namespace zenta {

void DrawToolboxPicture(QPainter& painter, const QRect& face, controls::ToolboxPicture picture) {
    const bool monochrome = picture == controls::ToolboxPicture::Monochrome;
    // Three sheets, each a step down and to the right of the one behind it;
    // the front one carries lines of text.
    constexpr int kSheets = 3;
    constexpr int kStep = 3;
    const int width = face.width() - 1 - (kSheets - 1) * kStep;
    const int height = face.height() - 1 - (kSheets - 1) * kStep;
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        const QRect paper(face.left() + sheet * kStep, face.top() + sheet * kStep, width, height);
        painter.fillRect(paper, Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(paper);
    }
    const QRect front(face.left() + (kSheets - 1) * kStep, face.top() + (kSheets - 1) * kStep, width, height);
    painter.setPen(monochrome ? QColor(Qt::black) : QColor(0, 0, 128));
    for (int y = front.top() + 3; y < front.bottom() - 1; y += 2)
        painter.drawLine(front.left() + 2, y, front.right() - 2, y);
}

} // namespace zenta
