// The view's mouse and keyboard: band selection and drags with the Pick
// tool, rubber bands of the drag tools, drops, arrow-key nudges, Tab and
// Enter.
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "designer/view/Editing.h"
#include "designer/view/Selection.h"
#include "designer/view/Tools.h"
#include "designer/view/ViewCursors.h"
#include "designer/view/ViewGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {

gdi::Point ToGdi(QPoint p) {
    return {p.x(), p.y()};
}

} // namespace

// --- Qt events --------------------------------------------------------------

void CDesignView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnButtonDown(event->position().toPoint());
}

void CDesignView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnButtonDown(event->position().toPoint());
}

void CDesignView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    UpdatePositionPanes(point);
    if (m_buttonDown && (event->buttons() & Qt::LeftButton)) {
        OnDragMove(point);
        return;
    }
    m_dragMode = HitTestCurrent(point);
    UpdateCursor();
}

void CDesignView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_buttonDown)
        OnButtonUp(event->position().toPoint(), (event->modifiers() & Qt::ControlModifier) != 0);
}

void CDesignView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Shift:
        m_shiftDown = true;
        break;
    case Qt::Key_Control:
        m_ctrlDown = true;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_pressedKey = event->key(); // they act on their release
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event); // Page Up, Page Down, Home, End scroll
        break;
    }
}

void CDesignView::keyReleaseEvent(QKeyEvent* event) {
    // Editing keys act once per release: a held key does not repeat.
    if (event->isAutoRepeat())
        return;
    const bool pressedHere = event->key() == m_pressedKey;
    if (pressedHere)
        m_pressedKey = 0;
    switch (event->key()) {
    case Qt::Key_Shift:
        m_shiftDown = false;
        break;
    case Qt::Key_Control:
        m_ctrlDown = false;
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (pressedHere)
            OnArrowKey(event->key());
        break;
    case Qt::Key_Tab:
        if (pressedHere)
            OnTabKey(m_shiftDown);
        break;
    case Qt::Key_Backtab:
        if (pressedHere)
            OnTabKey(true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (pressedHere)
            OnEnterKey();
        break;
    default:
        break;
    }
}

bool CDesignView::focusNextPrevChild(bool) {
    return false;
}

// --- mouse --------------------------------------------------------------------

void CDesignView::UpdateCursor() {
    viewport()->setCursor(CursorFor(m_tool, m_dragMode));
}

void CDesignView::UpdatePositionPanes(QPoint point) {
    const int r = m_document.resolution();
    SetPane(PANE_X_POSITION, PositionPaneText(ClientToForm(point.x(), Axis::X), r, m_document.pageWidth()));
    SetPane(PANE_Y_POSITION, PositionPaneText(ClientToForm(point.y(), Axis::Y), r, m_document.pageHeight()));
}

void CDesignView::OnButtonDown(QPoint point) {
    ShowSelectionFrames(false);
    m_anchor = m_dragPoint = point;
    m_buttonDown = true;
    m_dragFeedbackShown = false;
    m_dragMode = HitTestCurrent(point);
    m_banding = IsDragTool(m_tool) || m_dragMode == DRAG_NONE;
}

gdi::Rect CDesignView::DraggedClientRect(int index, QPoint point) const {
    // Line ends stop at the page's edge or the last visible pixel.
    const int xmax = std::min<int>(m_pageWidthPx, viewport()->width() - 1);
    const int ymax = std::min<int>(m_pageHeightPx, viewport()->height() - 1);
    return DraggedRect(m_document.objectAt(index), clientRectOf(index), static_cast<DragMode>(m_dragMode),
                       point.x() - m_anchor.x(), point.y() - m_anchor.y(), xmax, ymax);
}

void CDesignView::DrawDragFeedback(QPoint point) {
    WithClientDC([&](gdi::DeviceContext& dc) {
        for (int i = 0; i < m_document.objectCount(); ++i)
            if (m_document.objectAt(i).m_selected)
                DrawOutlineFeedback(dc, DraggedClientRect(i, point));
    });
}

void CDesignView::OnDragMove(QPoint point) {
    if (m_banding) {
        const int bandTool = m_tool;
        WithClientDC([&](gdi::DeviceContext& dc) {
            DrawBandFeedback(dc, bandTool, ToGdi(m_anchor), ToGdi(m_dragPoint));
            const gdi::Point constrained = ConstrainToTool(m_tool, ToGdi(m_anchor), ToGdi(point));
            m_dragPoint = QPoint(constrained.x, constrained.y);
            DrawBandFeedback(dc, bandTool, ToGdi(m_anchor), ToGdi(m_dragPoint));
        });
        return;
    }
    if (m_dragFeedbackShown)
        DrawDragFeedback(m_dragPoint);
    DrawDragFeedback(point);
    m_dragFeedbackShown = true;
    m_dragPoint = point;
    ShowLiveValues(point);
}

void CDesignView::ShowLiveValues(QPoint point) {
    if (!m_propertiesWnd || m_current < 0 || m_current >= m_document.objectCount())
        return;
    m_propertiesWnd->showLiveRect(clientToFormRect(DraggedClientRect(m_current, point)),
                                  m_document.objectAt(m_current).m_kind, m_document.resolution());
}

void CDesignView::OnButtonUp(QPoint point, bool ctrlHeld) {
    setFocus();
    m_buttonDown = false;
    if (IsDragTool(m_tool)) {
        // The object is built from the anchor and the last drag point.
        WithClientDC([&](gdi::DeviceContext& dc) {
            DrawBandFeedback(dc, m_tool, ToGdi(m_anchor), ToGdi(m_dragPoint));
        });
        m_banding = false;
        const int index = CreateFromTool();
        m_tool = TOOL_PICK;
        MakeNewObjectCurrent(index);
    } else {
        if (m_banding) {
            WithClientDC([&](gdi::DeviceContext& dc) {
                DrawBandFeedback(dc, TOOL_PICK, ToGdi(m_anchor), ToGdi(m_dragPoint));
            });
            if (!ctrlHeld)
                DeselectAll();
            SelectInBand(point);
        } else {
            if (m_dragFeedbackShown)
                DrawDragFeedback(m_dragPoint);
            DropSelection(point);
        }
        m_banding = false;
        ShowSelectionFrames(true);
        refreshProperties();
    }
    m_dragFeedbackShown = false;
    m_anchor.setX(-1);
    m_dragPoint.setX(-1);
    viewport()->setCursor(Qt::ArrowCursor);
}

void CDesignView::DropSelection(QPoint point) {
    // A click without movement keeps the stored rectangles: at any zoom but
    // full scale the round trip through client pixels would shift them.
    const bool moved = point != m_anchor;
    for (int i = 0; moved && i < m_document.objectCount(); ++i)
        if (m_document.objectAt(i).m_selected)
            m_document.objectAt(i).m_rect = clientToFormRect(DraggedClientRect(i, point));
    CommitEdit();
}

// --- keyboard -------------------------------------------------------------------

void CDesignView::OnArrowKey(int key) {
    struct Deltas {
        int dl, dt, dr, db;
    };
    Deltas d{0, 0, 0, 0};
    switch (key) {
    case Qt::Key_Left:
        d = m_shiftDown ? Deltas{0, 0, -1, 0} : Deltas{-1, 0, -1, 0};
        break;
    case Qt::Key_Right:
        d = m_shiftDown ? Deltas{0, 0, 1, 0} : Deltas{1, 0, 1, 0};
        break;
    case Qt::Key_Up:
        d = m_shiftDown ? Deltas{0, 0, 0, -1} : Deltas{0, -1, 0, -1};
        break;
    default:
        d = m_shiftDown ? Deltas{0, 0, 0, 1} : Deltas{0, 1, 0, 1};
        break;
    }
    NudgeSelection(d.dl, d.dt, d.dr, d.db);
}

void CDesignView::OnTabKey(bool backwards) {
    if (m_document.objectCount() <= 1)
        return;
    ShowSelectionFrames(false);
    if (SelectedCount(m_document) <= 1) {
        const int next = NextInFilter(m_document, m_filter, m_current, backwards);
        if (next >= 0 && PassesFilter(next))
            SelectOnly(next);
    } else {
        m_current = static_cast<std::int16_t>(NextSelected(m_document, m_current, backwards));
    }
    ShowSelectionFrames(true);
    refreshProperties();
}

void CDesignView::OnEnterKey() {
    if (!m_propertiesWnd) {
        OpenProperties();
        setFocus();
    } else if (m_ctrlDown) {
        m_ctrlDown = false;
        CloseProperties();
    } else if (!m_returnedFromProperties) {
        m_propertiesWnd->takeFocus();
    }
    m_returnedFromProperties = false;
}
