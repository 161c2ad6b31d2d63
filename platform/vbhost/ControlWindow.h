// The window of one hosted control: a client area the control paints into
// (kept as an image, so what the control drew can be read back without a
// screen) and the two scroll bars a control may show. Mouse input and the
// scroll bars' requests become messages to the control through the host.
#pragma once

#include <QImage>
#include <QWidget>

struct VBControl;
class QScrollBar;

namespace vbhost {

class ControlWindow : public QWidget {
    Q_OBJECT
public:
    ControlWindow(VBControl& control, QWidget* parent);
    ~ControlWindow() override;

    // The client area: the window less the scroll bars shown.
    QSize clientSize() const;
    // The client area's picture, white where nothing was painted yet. It
    // follows the client size, but not while a context paints on it.
    QImage& surface();
    // Contexts open on the surface (VBGetDC, VBBeginPaint).
    void contextOpened() { ++m_openContexts; }
    void contextClosed() { --m_openContexts; }

    // bar: VBSB_HORZ or VBSB_VERT.
    void setScrollBarShown(int bar, bool shown);
    bool scrollBarShown(int bar) const;
    QScrollBar* scrollBar(int bar) const;

    // A repaint is pending (VBInvalidateRect), with erase or without, of
    // the invalid area: the union of the rectangles invalidated since the
    // last paint (an empty area invalidates the whole client area).
    bool isInvalid() const { return m_invalid; }
    bool eraseRequested() const { return m_erase; }
    QRect invalidArea() const;
    void invalidate(bool erase, const QRect& area = QRect());
    // What a paint does first: clears the invalid area when an erase was
    // asked for.
    void eraseInvalidArea();
    void validate();
    int invalidationCount() const { return m_invalidations; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PlaceScrollBars();
    void DeliverMouse(std::uint16_t message, QMouseEvent* event);
    void OnScrollAction(int bar, int action);

    VBControl& m_control;
    QImage m_surface;
    QScrollBar* m_bars[2] = {nullptr, nullptr};
    bool m_barShown[2] = {false, false};
    bool m_invalid = true;
    bool m_erase = true;
    QRect m_invalidArea; // empty while invalid: the whole client area
    int m_invalidations = 0;
    int m_openContexts = 0;
};

} // namespace vbhost
