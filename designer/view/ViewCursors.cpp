/*
 * Draws the tool cursors in code and picks the one to show for a tool and drag mode. CursorFor
 * makes the choice, and ResourceCursor hands out a cursor from a cache that MakeCursor fills on
 * the first request for an id. The drawing helpers leave their pen and brush set in the painter,
 * and MakeCursor relies on that for the extra marks it adds.
 */
#include "designer/view/ViewCursors.h"

#include "designer/view/ViewCodes.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <map>

namespace {

constexpr int CURSOR_SIZE = 32;

// A pencil from its tip at the lower left up to the right.
void DrawPencil(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(1, 30), QPoint(4, 22), QPoint(20, 6), QPoint(25, 11), QPoint(9, 27)}));
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(1, 30), QPoint(2, 26), QPoint(5, 29)}));
    p.drawLine(20, 6, 25, 11);
}

// The arrows span 0 to 24 on both axes, so their centre (12,12) is the hot spot MakeCursor gives
// them.
void DrawMoveArrows(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    p.drawLine(12, 2, 12, 22);
    p.drawLine(2, 12, 22, 12);
    p.drawPolygon(QPolygon({QPoint(12, 0), QPoint(8, 5), QPoint(16, 5)}));
    p.drawPolygon(QPolygon({QPoint(12, 24), QPoint(8, 19), QPoint(16, 19)}));
    p.drawPolygon(QPolygon({QPoint(0, 12), QPoint(5, 8), QPoint(5, 16)}));
    p.drawPolygon(QPolygon({QPoint(24, 12), QPoint(19, 8), QPoint(19, 16)}));
}

QCursor MakeCursor(int id) {
    QPixmap pixmap(CURSOR_SIZE, CURSOR_SIZE);
    // A new QPixmap has undefined contents, so it must be cleared before the shape is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The hot spot is the pencil's tip, the first point of both polygons in DrawPencil. Moving the
    // tip means moving this too.
    QPoint hotSpot(1, 30);
    switch (id) {
    case IDC_MOVE:
        DrawMoveArrows(p);
        hotSpot = {12, 12};
        break;
    case IDC_PENCIL_VERTICAL:
        DrawPencil(p);
        p.drawLine(28, 14, 28, 30);
        break;
    case IDC_PENCIL_HORIZONTAL:
        DrawPencil(p);
        p.drawLine(8, 31, 30, 31);
        hotSpot = {2, 30};
        break;
    case IDC_PENCIL_RECTANGLE:
        DrawPencil(p);
        // DrawPencil leaves a black brush behind, which would fill the rectangle.
        p.setBrush(Qt::NoBrush);
        p.drawRect(20, 20, 10, 8);
        break;
    default:
        DrawPencil(p);
        break;
    }
    // The painter must let go of the pixmap before the cursor is made from it.
    p.end();
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

} // namespace

QCursor ResourceCursor(int id) {
    // Filled on demand and kept until the program ends. QPixmap needs the GUI application object,
    // so the first call must come after that exists, on the GUI thread.
    static std::map<int, QCursor> cursors;
    auto it = cursors.find(id);
    if (it == cursors.end())
        it = cursors.emplace(id, MakeCursor(id)).first;
    return it->second;
}

QCursor CursorFor(int tool, int dragMode) {
    switch (tool) {
    // Only Pick looks at the drag mode; for the other tools it is ignored.
    case TOOL_PICK:
        switch (dragMode) {
        case DRAG_MOVE:
            return ResourceCursor(IDC_MOVE);
        case DRAG_WIDTH:
            return QCursor(Qt::SizeHorCursor);
        case DRAG_HEIGHT:
            return QCursor(Qt::SizeVerCursor);
        default:
            return QCursor(Qt::ArrowCursor);
        }
    case TOOL_TEXT:
    case TOOL_BITMAP:
        return QCursor(Qt::WaitCursor);
    case TOOL_VERTLINE:
        return ResourceCursor(IDC_PENCIL_VERTICAL);
    case TOOL_HORZLINE:
        return ResourceCursor(IDC_PENCIL_HORIZONTAL);
    case TOOL_RECTANGLE:
    case TOOL_BARCODE:
        return ResourceCursor(IDC_PENCIL_RECTANGLE);
    // Diagonal Line has no mark of its own and takes the plain pencil, as does an unknown tool.
    default:
        return ResourceCursor(IDC_PENCIL);
    }
}
