/*
 * Shows one hosted control as a Qt widget and turns what the user does to it into calls on the
 * control's Host. For painting, Qt's paint event asks the host for the picture; the host first has
 * the control repaint it if an area is invalid, and the result is copied to the screen. Picture,
 * invalid area and erase flag belong together: a new client size replaces the picture and makes
 * all of it invalid. Showing a bar shrinks the client area, so the bars are placed and the picture
 * refitted before the control hears of the size.
 */
#include "platform/vbhost/ControlWindow.h"

#include "platform/vbhost/Host.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

namespace vbhost {
namespace {

std::uint16_t KeysOf(const QMouseEvent* event) {
    // buttons() holds the state after the event, so releasing the left button yields 0 and
    // pressing it yields VBMK_LBUTTON.
    return event->buttons() & Qt::LeftButton ? VBMK_LBUTTON : 0;
}

} // namespace

ControlWindow::ControlWindow(VBControl& control, QWidget* parent) : QWidget(parent), m_control(control) {
    setObjectName(QString::fromStdString(control.name));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int bar : {VBSB_HORZ, VBSB_VERT}) {
        auto* scrollBar = new QScrollBar(bar == VBSB_HORZ ? Qt::Horizontal : Qt::Vertical, this);
        scrollBar->setRange(0, 100);
        // With tracking off, value() keeps its last set position while the thumb is dragged; the
        // thumb's own place is read from sliderPosition().
        scrollBar->setTracking(false);
        scrollBar->hide();
        connect(scrollBar, &QScrollBar::actionTriggered, this,
                [this, bar](int action) { OnScrollAction(bar, action); });
        connect(scrollBar, &QScrollBar::sliderReleased, this, [this, bar, scrollBar] {
            m_control.host->Scroll(m_control, bar, VBSB_THUMBPOSITION, scrollBar->sliderPosition());
        });
        m_bars[bar] = scrollBar;
    }
}

ControlWindow::~ControlWindow() = default;

QSize ControlWindow::clientSize() const {
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return QSize(std::max(0, width() - (m_barShown[VBSB_VERT] ? thickness : 0)),
                 std::max(0, height() - (m_barShown[VBSB_HORZ] ? thickness : 0)));
}

QImage& ControlWindow::surface() {
    // At least 1 by 1, because a QImage without size is null and cannot be painted on. While a
    // context is open the old picture stays, since a painter may still be drawing on it; the first
    // call after the last context closes makes the new one.
    const QSize client = clientSize().expandedTo(QSize(1, 1));
    if (m_surface.size() != client && m_openContexts == 0) {
        QImage resized(client, QImage::Format_RGB32);
        resized.fill(Qt::white);
        m_surface = resized;
        m_invalid = true;
        m_erase = true;
        m_invalidArea = QRect();
    }
    return m_surface;
}

void ControlWindow::setScrollBarShown(int bar, bool shown) {
    if (bar != VBSB_HORZ && bar != VBSB_VERT)
        return;
    // Stops here on an unchanged state, so a control that sets its bars again while handling the
    // size message does not set off another one.
    if (m_barShown[bar] == shown)
        return;
    m_barShown[bar] = shown;
    m_bars[bar]->setVisible(shown);
    PlaceScrollBars();
    m_control.host->NotifySize(m_control);
}

bool ControlWindow::scrollBarShown(int bar) const {
    return (bar == VBSB_HORZ || bar == VBSB_VERT) && m_barShown[bar];
}

QScrollBar* ControlWindow::scrollBar(int bar) const {
    return bar == VBSB_HORZ || bar == VBSB_VERT ? m_bars[bar] : nullptr;
}

void ControlWindow::invalidate(bool erase, const QRect& area) {
    const QRect client(QPoint(0, 0), clientSize());
    // An empty argument means the whole client area, and so does an empty m_invalidArea while
    // m_invalid is set. That is why the union below is skipped for an empty m_invalidArea: the
    // whole plus a part is still the whole.
    const QRect part = area.isEmpty() ? client : area.intersected(client);
    if (part.isEmpty() && !area.isEmpty())
        return; // wholly outside the client area: nothing to repaint
    if (!m_invalid)
        m_invalidArea = part;
    else if (!m_invalidArea.isEmpty())
        m_invalidArea |= part;
    m_invalid = true;
    // An erase once asked for stays due until the paint, even if later calls come without one.
    m_erase = m_erase || erase;
    ++m_invalidations;
    update(part);
}

QRect ControlWindow::invalidArea() const {
    if (!m_invalid)
        return {};
    return m_invalidArea.isEmpty() ? QRect(QPoint(0, 0), clientSize()) : m_invalidArea;
}

void ControlWindow::eraseInvalidArea() {
    if (!m_erase)
        return;
    // Must come before invalidArea(): a resize in here makes the whole picture invalid, and an
    // area read earlier would be out of date.
    QImage& picture = surface();
    const QRect area = invalidArea();
    if (area.contains(picture.rect()))
        picture.fill(Qt::white);
    else
        QPainter(&picture).fillRect(area, Qt::white);
    m_erase = false;
}

void ControlWindow::validate() {
    m_invalid = false;
    m_erase = false;
    m_invalidArea = QRect();
}

void ControlWindow::PlaceScrollBars() {
    const QSize client = clientSize();
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_bars[VBSB_HORZ]->setGeometry(0, client.height(), client.width(), thickness);
    m_bars[VBSB_VERT]->setGeometry(client.width(), 0, thickness, client.height());
}

void ControlWindow::paintEvent(QPaintEvent*) {
    const QImage& picture = m_control.host->Paint(m_control);
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

void ControlWindow::resizeEvent(QResizeEvent*) {
    PlaceScrollBars();
    // Equal sizes mean NotifySize has already fitted the picture, so the control is not told
    // twice.
    if (m_surface.size() != clientSize().expandedTo(QSize(1, 1)))
        m_control.host->NotifySize(m_control);
}

void ControlWindow::DeliverMouse(std::uint16_t message, QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_control.host->Mouse(m_control, message, at.x(), at.y(), KeysOf(event));
}

void ControlWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DeliverMouse(VBM_LBUTTONDOWN, event);
}

// Qt sends this in place of the second press, so a double click reaches the control as down, up,
// double click, up.
void ControlWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DeliverMouse(VBM_LBUTTONDBLCLK, event);
}

void ControlWindow::mouseMoveEvent(QMouseEvent* event) {
    DeliverMouse(VBM_MOUSEMOVE, event);
}

void ControlWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DeliverMouse(VBM_LBUTTONUP, event);
}

void ControlWindow::OnScrollAction(int bar, int action) {
    int request = -1;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        request = VBSB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        request = VBSB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        request = VBSB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        request = VBSB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderToMinimum:
        request = VBSB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        request = VBSB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        request = VBSB_THUMBTRACK;
        break;
    default:
        return;
    }
    // The control owns the position: it answers with VBSetScrollPos, and the
    // bar shows what the control set rather than where Qt would move it.
    m_control.host->Scroll(m_control, bar, request, m_bars[bar]->sliderPosition());
    // Qt has moved the slider but not yet the value. With value 40 and a step to 41, a control
    // that does nothing gets the slider back at 40; one that set 45 keeps 45.
    if (request != VBSB_THUMBTRACK)
        m_bars[bar]->setSliderPosition(m_bars[bar]->value());
}

} // namespace vbhost
