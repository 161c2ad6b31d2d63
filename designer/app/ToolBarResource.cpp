/*
 * Draws the tool bar's pictures and the program icon in code with QPainter, and works out the tool
 * bar's layout from the command table. A picture request by command id finds the command's row and
 * passes its picture on to the drawing overload, which paints one glyph on a transparent pixmap.
 * The glyphs use fixed pixel coordinates, so they suit only the tool bar's button size, while the
 * program icon scales with the size asked for.
 */
#include "designer/app/ToolBarResource.h"

#include "designer/app/CommandTable.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <utility>

namespace {

const QColor INK(0, 0, 0);
const QColor PAPER(255, 255, 255);
const QColor SHADOW(128, 128, 128);
const QColor ACCENT(0, 0, 128);

// A sheet with a folded corner, the base of several glyphs.
void drawSheet(QPainter& p, const QRect& r) {
    // QRect's right() is left plus width minus 1, so a sheet at (1, 1) sized 8 by 9 has its right
    // edge at x 8. Its cut corner runs from (5, 1) to (8, 4), and the two fold lines meet at (5,
    // 4).
    QPolygon sheet;
    sheet << r.topLeft() << QPoint(r.right() - 3, r.top()) << QPoint(r.right(), r.top() + 3)
          << r.bottomRight() << r.bottomLeft();
    p.setPen(INK);
    p.setBrush(PAPER);
    p.drawPolygon(sheet);
    p.drawLine(r.right() - 3, r.top(), r.right() - 3, r.top() + 3);
    p.drawLine(r.right() - 3, r.top() + 3, r.right(), r.top() + 3);
}

// Only the first character of sign counts: '+' adds the upright stroke, and anything else leaves
// the bar alone as a minus.
void drawMagnifier(QPainter& p, const char* sign) {
    p.setPen(QPen(INK, 1));
    p.setBrush(PAPER);
    p.drawEllipse(QRect(1, 1, 9, 9));
    p.setPen(QPen(INK, 2));
    p.drawLine(9, 9, 14, 14);
    p.setPen(QPen(ACCENT, 1));
    p.drawLine(3, 5, 8, 5);
    if (sign[0] == '+')
        p.drawLine(5, 3, 5, 8);
}

// Horizontal bars of different lengths against a guide line.
void drawAlignment(QPainter& p, ToolBarPicture picture) {
    p.setPen(SHADOW);
    p.setBrush(ACCENT);
    switch (picture) {
    case ToolBarPicture::AlignLeft: // left
        p.drawLine(1, 0, 1, 14);
        p.drawRect(3, 2, 10, 3);
        p.drawRect(3, 9, 6, 3);
        break;
    case ToolBarPicture::AlignCenter: // centre
        p.drawLine(7, 0, 7, 14);
        p.drawRect(2, 2, 11, 3);
        p.drawRect(4, 9, 7, 3);
        break;
    // Both bars end at the same x, 2 + 10 and 6 + 6, just left of the guide at 14.
    case ToolBarPicture::AlignRight: // right
        p.drawLine(14, 0, 14, 14);
        p.drawRect(2, 2, 10, 3);
        p.drawRect(6, 9, 6, 3);
        break;
    case ToolBarPicture::AlignTop: // top
        p.drawLine(0, 1, 15, 1);
        p.drawRect(2, 3, 3, 10);
        p.drawRect(9, 3, 3, 6);
        break;
    // Takes every value without a case above, so a new alignment picture needs its own case or it
    // is drawn as bottom. Here the bars share their lower edge, 1 + 10 and 5 + 6.
    default: // bottom
        p.drawLine(0, 13, 15, 13);
        p.drawRect(2, 1, 3, 10);
        p.drawRect(9, 5, 3, 6);
        break;
    }
}

// Each case sets the pen and brush it needs, because the helpers leave theirs changed in the
// painter.
void drawGlyph(QPainter& p, ToolBarPicture picture) {
    switch (picture) {
    case ToolBarPicture::Open: // open: a folder
        p.setPen(INK);
        p.setBrush(QColor(255, 255, 0));
        p.drawRect(1, 4, 12, 9);
        p.drawRect(1, 2, 5, 2);
        break;
    case ToolBarPicture::Save: // save: a disk
        p.setPen(INK);
        p.setBrush(ACCENT);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(PAPER);
        p.drawRect(4, 1, 7, 5);
        p.drawRect(3, 9, 9, 5);
        break;
    case ToolBarPicture::Cut: // cut: scissors
        p.setPen(INK);
        p.setBrush(Qt::NoBrush);
        p.drawLine(4, 1, 10, 9);
        p.drawLine(11, 1, 5, 9);
        p.drawEllipse(QRect(2, 9, 4, 4));
        p.drawEllipse(QRect(9, 9, 4, 4));
        break;
    case ToolBarPicture::Copy: // copy: two sheets
        drawSheet(p, QRect(1, 1, 8, 9));
        // Drawn second so that its paper fill covers the overlapping corner of the first sheet.
        drawSheet(p, QRect(6, 5, 8, 9));
        break;
    case ToolBarPicture::ZoomIn:
        drawMagnifier(p, "+");
        break;
    case ToolBarPicture::ZoomOut:
        drawMagnifier(p, "-");
        break;
    case ToolBarPicture::Page: // page
        drawSheet(p, QRect(3, 1, 9, 13));
        p.setPen(SHADOW);
        // Four text lines, at y 5, 7, 9 and 11, starting just below the fold, which ends at y 4.
        for (int y = 5; y <= 11; y += 2)
            p.drawLine(5, y, 10, y);
        break;
    case ToolBarPicture::Pick: { // pick: an arrow
        QPolygon arrow;
        arrow << QPoint(4, 1) << QPoint(4, 12) << QPoint(7, 9) << QPoint(9, 14) << QPoint(11, 13)
              << QPoint(9, 8) << QPoint(12, 8);
        p.setPen(INK);
        p.setBrush(PAPER);
        p.drawPolygon(arrow);
        break;
    }
    case ToolBarPicture::Text: { // text: a serif A
        QFont font("Times New Roman");
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        p.setPen(INK);
        p.drawText(QRect(0, 0, TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT), Qt::AlignCenter, "A");
        break;
    }
    case ToolBarPicture::DiagonalLine:
        p.setPen(QPen(INK, 2));
        p.drawLine(2, 13, 13, 2);
        break;
    case ToolBarPicture::VerticalLine:
        p.setPen(QPen(INK, 2));
        p.drawLine(8, 1, 8, 14);
        break;
    case ToolBarPicture::HorizontalLine:
        p.setPen(QPen(INK, 2));
        p.drawLine(1, 7, 14, 7);
        break;
    case ToolBarPicture::Rectangle:
        p.setPen(QPen(INK, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 3, 13, 9);
        break;
    case ToolBarPicture::Bitmap: // bitmap: a landscape in a frame
        p.setPen(INK);
        p.setBrush(QColor(128, 255, 255));
        p.drawRect(1, 2, 13, 11);
        p.setBrush(QColor(0, 128, 0));
        p.drawPolygon(QPolygon({QPoint(2, 12), QPoint(6, 6), QPoint(9, 10), QPoint(11, 8), QPoint(13, 12)}));
        break;
    case ToolBarPicture::Barcode: // barcode: bars of two widths over a line of digits
        // Without a pen a rectangle fills exactly its width. An outline would widen each bar by a
        // pixel and close the one-pixel gaps, such as x 2 between the bars at 1 and 3.
        p.setPen(Qt::NoPen);
        p.setBrush(INK);
        for (const auto& [x, width] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{6, 1}, std::pair{8, 1},
                                       std::pair{10, 2}, std::pair{13, 1}})
            p.drawRect(x, 1, width, 10);
        p.setPen(SHADOW);
        p.drawLine(2, 13, 13, 13);
        break;
    case ToolBarPicture::FontManager: // font manager: a large and a small letter
    {
        QFont big("Arial");
        big.setPixelSize(13);
        p.setFont(big);
        p.setPen(ACCENT);
        p.drawText(QRect(0, 0, 10, 15), Qt::AlignCenter, "F");
        QFont small("Arial");
        small.setPixelSize(8);
        p.setFont(small);
        p.setPen(INK);
        p.drawText(QRect(8, 5, 8, 10), Qt::AlignCenter, "f");
        break;
    }
    case ToolBarPicture::LineWeight: // line weight: three strokes of growing width
        p.setPen(QPen(INK, 1));
        p.drawLine(1, 3, 14, 3);
        p.setPen(QPen(INK, 2));
        p.drawLine(1, 7, 14, 7);
        p.setPen(QPen(INK, 3));
        p.drawLine(1, 12, 14, 12);
        break;
    case ToolBarPicture::Color: // colour: four swatches
        p.setPen(INK);
        p.setBrush(QColor(255, 0, 0));
        p.drawRect(1, 1, 6, 6);
        p.setBrush(QColor(0, 255, 0));
        p.drawRect(8, 1, 6, 6);
        p.setBrush(QColor(0, 0, 255));
        p.drawRect(1, 8, 6, 6);
        p.setBrush(QColor(255, 255, 0));
        p.drawRect(8, 8, 6, 6);
        break;
    // The alignment pictures arrive here, as would a picture with no case of its own.
    default:
        drawAlignment(p, picture);
        break;
    }
}

} // namespace

// The index in the result is the slot number and the value a command id. Rows may come in any slot
// order, and if two name the same slot the later row wins.
std::vector<int> ToolBarSlots() {
    std::vector<int> result;
    for (const CommandRow& row : DesignerCommands()) {
        if (row.toolBarSlot == NO_TOOLBAR_SLOT)
            continue;
        const auto slot = static_cast<std::size_t>(row.toolBarSlot);
        // Growing fills the gaps with separators: a first row in slot 3 makes four entries, of
        // which 0 to 2 stay separators until a row claims them. The highest slot used sets the
        // length.
        if (result.size() <= slot)
            result.resize(slot + 1, TOOLBAR_SEPARATOR);
        result[slot] = row.id;
    }
    return result;
}

QPixmap ToolBarImage(ToolBarPicture picture) {
    if (picture == ToolBarPicture::None)
        return {};
    QPixmap image(TOOLBAR_BUTTON_WIDTH, TOOLBAR_BUTTON_HEIGHT);
    // A new QPixmap has undefined contents, so it is cleared before the glyph is painted over part
    // of it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawGlyph(painter, picture);
    return image;
}

// An unknown id and a command without a tool bar slot both give a null pixmap, even if the row
// names a picture.
QPixmap ToolBarImage(int commandId) {
    const CommandRow* row = FindCommand(commandId);
    return row != nullptr && row->toolBarSlot != NO_TOOLBAR_SLOT ? ToolBarImage(row->picture) : QPixmap{};
}

QPixmap ProgramIcon(int size) {
    QPixmap icon(size, size);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 32 the margin is 4, which puts the sheet at (4, 2), 24 wide and 28 high.
    const qreal margin = size / 8.0;
    const QRectF sheet(margin, margin / 2, size - 2 * margin, size - margin);
    // The outline never gets thinner than one pixel, which it reaches at size 32 and below.
    p.setPen(QPen(INK, std::max(1.0, size / 32.0)));
    p.setBrush(PAPER);
    p.drawRect(sheet);
    // A small mosaic of tiles on the sheet.
    const std::array<QColor, 4> tiles{QColor(0, 0, 128), QColor(192, 0, 0), QColor(0, 128, 0),
                                      QColor(200, 160, 0)};
    // A quarter of the width leaves room for three columns and half a tile of border on either
    // side. At size 32 a step is 6 and a tile 5.1 wide, so the columns start at x 7, 13 and 19
    // with gaps of 0.9.
    const qreal tile = sheet.width() / 4;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            p.setPen(Qt::NoPen);
            // Row plus column gives each diagonal one colour. The sum runs from 0 to 4, and the
            // remainder keeps it inside the four colours, so the last tile repeats the first
            // one's.
            p.setBrush(tiles[static_cast<std::size_t>((row + col) % 4)]);
            p.drawRect(QRectF(sheet.left() + tile * (col + 0.5), sheet.top() + tile * (row + 0.5),
                              tile * 0.85, tile * 0.85));
        }
    }
    return icon;
}
