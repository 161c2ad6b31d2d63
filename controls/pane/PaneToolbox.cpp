#include "controls/pane/PaneToolbox.h"

#include <QPainter>
#include <QPolygon>
#include <QRect>

namespace pane {
namespace {

// A pane sunk into the face: shadowed at the top left, lit at the bottom
// right, as the control draws itself.
void DrawRecessedPane(QPainter& painter, const QRect& pane) {
    painter.fillRect(pane, QColor(0, 128, 128));
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(pane.topLeft(), pane.topRight());
    painter.drawLine(pane.topLeft(), pane.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(pane.bottomLeft(), pane.bottomRight());
    painter.drawLine(pane.topRight(), pane.bottomRight());
}

// A circle with the digit 2 inside, drawn with strokes so that it needs no
// font.
void DrawCircledTwo(QPainter& painter, const QRect& face) {
    const int side = std::min(face.width(), face.height()) - 1;
    const QRect circle(face.center().x() - side / 2, face.center().y() - side / 2, side, side);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    const QPoint c = circle.center();
    const int h = side / 4;
    const QPolygon two({{c.x() - h, c.y() - h / 2},
                        {c.x() - h / 2, c.y() - h},
                        {c.x() + h / 2, c.y() - h},
                        {c.x() + h, c.y() - h / 2},
                        {c.x() + h, c.y()},
                        {c.x() - h, c.y() + h},
                        {c.x() + h, c.y() + h}});
    painter.drawPolyline(two);
}

} // namespace

void DrawToolboxPicture(QPainter& painter, const QRect& face, controls::ToolboxPicture picture) {
    if (picture == controls::ToolboxPicture::Monochrome || picture == controls::ToolboxPicture::Small) {
        DrawCircledTwo(painter, face);
        return;
    }
    const int gap = 2;
    const int height = (face.height() - gap) / 2;
    DrawRecessedPane(painter, QRect(face.left(), face.top(), face.width(), height));
    DrawRecessedPane(painter, QRect(face.left(), face.top() + height + gap, face.width(), height));
}

} // namespace pane
