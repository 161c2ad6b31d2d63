// The view's mouse and keyboard dispatch: a press, a drag and a release go
// to the tools (rubber bands), the selection (band selection) or the editing
// part (drags and drops); the arrow keys nudge, Tab cycles, Enter opens or
// enters the Properties window.
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "designer/view/Tools.h"
#include "designer/view/ViewCursors.h"
#include "designer/view/ViewGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

// --- Qt events --------------------------------------------------------------

void CDesignView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnButtonDown(event->position().toPoint());
}

// Qt delivers the second press of a double click here instead of to mousePressEvent. Without this
// forwarding m_buttonDown would stay false and the second release would be ignored.
void CDesignView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        OnButtonDown(event->position().toPoint());
}

void CDesignView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    UpdatePositionPanes(point);
    // Both tests count: m_buttonDown says the press began in this view, and the event says the
    // left button is still held.
    if (m_buttonDown && (event->buttons() & Qt::LeftButton)) {
        OnDragMove(point);
        return;
    }
    // With no drag under way the hit test only chooses the cursor, so the mode has to be stored
    // before UpdateCursor reads it. A press runs the test again at its own point.
    m_selection.setDragMode(m_selection.HitTestCurrent(point));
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
        // A held arrow key repeats, so the nudges act on the press.
        OnArrowKey(event->key());
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Remembering the key ties the action to a press seen here: a release whose press went to
        // another window does not match in keyReleaseEvent and neither cycles nor opens anything.
        m_pressedKey = event->key(); // they act on their release
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event); // Page Up, Page Down, Home, End scroll
        break;
    }
}

void CDesignView::wheelEvent(QWheelEvent* event) {
    if ((event->modifiers() & Qt::ControlModifier) == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Ctrl+wheel zooms around the pointer: the form point under it stays.
    const QPoint pointer = event->position().toPoint();
    // The form point is taken before the zoom, while the old scale still holds; ScrollFormPointTo
    // then brings the same point back under the pointer at the new scale.
    const int formX = ClientToForm(pointer.x(), Axis::X);
    const int formY = ClientToForm(pointer.y(), Axis::Y);
    // At the largest zoom a turn up matches neither branch, and neither does a purely horizontal
    // turn (y is 0); the event is accepted all the same, so the view does not scroll.
    if (event->angleDelta().y() > 0 && canZoomIn())
        OnZoomIn();
    else if (event->angleDelta().y() < 0)
        OnZoomOut();
    ScrollFormPointTo(formX, formY, pointer);
    event->accept();
}

void CDesignView::keyReleaseEvent(QKeyEvent* event) {
    // Tab and Enter act once per release: a held key does not repeat.
    if (event->isAutoRepeat())
        return;
    // Compared before the field is cleared; clearing it makes one press good for one action.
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
    case Qt::Key_Tab:
        if (pressedHere)
            m_selection.OnTabKey(m_shiftDown);
        m_document.recordChange();
        break;
    // Qt reports Shift+Tab as a key of its own, so the backward direction is passed outright and
    // does not depend on m_shiftDown.
    case Qt::Key_Backtab:
        if (pressedHere)
            m_selection.OnTabKey(true);
        m_document.recordChange();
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

// Refusing the focus change makes Qt hand Tab and Shift+Tab to keyPressEvent; returning true would
// end their handling before the view saw them.
bool CDesignView::focusNextPrevChild(bool) {
    return false;
}

// --- mouse --------------------------------------------------------------------

void CDesignView::UpdateCursor() {
    viewport()->setCursor(CursorFor(m_tools.tool(), m_selection.dragMode()));
}

void CDesignView::UpdatePositionPanes(QPoint point) {
    const int r = m_document.resolution();
    SetPane(PANE_X_POSITION, PositionPaneText(ClientToForm(point.x(), Axis::X), r, m_document.pageWidth()));
    SetPane(PANE_Y_POSITION, PositionPaneText(ClientToForm(point.y(), Axis::Y), r, m_document.pageHeight()));
}

void CDesignView::OnButtonDown(QPoint point) {
    m_selection.ShowSelectionFrames(false);
    m_buttonDown = true;
    // Clears what an earlier drag left before FollowDrag or Drop can run for this press.
    m_editing.ResetDrag();
    const DragMode mode = m_selection.HitTestCurrent(point);
    m_selection.setDragMode(mode);
    // The flag is true for a drag tool wherever the press lands, and for the other tools when the
    // press misses the current object. Later moves and the release ask isBanding() to choose
    // between the band and the object drag.
    m_tools.StartPress(point, IsDragTool(m_tools.tool()) || mode == DRAG_NONE);
}

void CDesignView::OnDragMove(QPoint point) {
    if (m_tools.isBanding())
        m_tools.FollowBand(point);
    else
        m_editing.FollowDrag(point);
}

// Ends the press in one of three ways: a drag tool finishes its own work, a band selects, and
// anything else drops the dragged objects. The state of the press is cleared only afterwards,
// because these steps still use it.
void CDesignView::OnButtonUp(QPoint point, bool ctrlHeld) {
    setFocus();
    m_buttonDown = false;
    if (IsDragTool(m_tools.tool())) {
        m_tools.FinishDragTool();
    } else {
        if (m_tools.isBanding()) {
            m_tools.EndBand();
            // Without Ctrl the band replaces the selection; with Ctrl the objects selected before
            // are not deselected first.
            if (!ctrlHeld)
                m_selection.DeselectAll();
            // The anchor is read here, ahead of EndPress; with the release point it spans the
            // band.
            m_selection.SelectInBand(m_tools.anchor(), point);
        } else {
            m_editing.Drop(point);
        }
        m_selection.ShowSelectionFrames(true);
        m_properties.Refresh();
    }
    m_editing.ResetDrag();
    m_tools.EndPress();
    // The arrow stays until the next move without a button, which sets the cursor from the tool
    // and the hit test again.
    viewport()->setCursor(Qt::ArrowCursor);
    // A press, its drag and its release are one undo step.
    m_document.recordChange();
}

// --- keyboard -------------------------------------------------------------------

void CDesignView::OnArrowKey(int key) {
    // Changes of the left, top, right and bottom edges, in form units.
    struct Deltas {
        int dl, dt, dr, db;
    };
    // A plain arrow shifts both edges of its axis, so the object moves; with Shift only the right
    // or bottom edge goes, so the size changes. An object from 10 to 50 becomes 11 to 51 on Right,
    // but 10 to 51 on Shift+Right. NudgedRect treats lines specially.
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
    // Only the four arrow keys are passed in, so this is Down.
    default:
        d = m_shiftDown ? Deltas{0, 0, 0, 1} : Deltas{0, 1, 0, 1};
        break;
    }
    m_editing.NudgeSelection(d.dl, d.dt, d.dr, d.db);
    // A run of nudges on one selection is one undo step.
    std::string runKey = "nudge";
    // With objects 0 and 3 selected the key is "nudge 0 3". Another selection gives another key,
    // while direction and Shift are not part of it, so moves and resizes of the same objects share
    // one.
    for (int i = 0; i < m_document.objectCount(); ++i)
        if (m_document.objectAt(i).m_selected != 0)
            runKey += ' ' + std::to_string(i);
    m_document.recordChange(runKey);
}

// Enter steps through states: a closed Properties window opens while the view takes the focus
// back, a further Enter moves the focus into it, and Ctrl+Enter closes it.
void CDesignView::OnEnterKey() {
    if (!m_properties.isOpen()) {
        m_properties.Open();
        setFocus();
    } else if (m_ctrlDown) {
        // Cleared by hand so that the next Enter is not taken for Ctrl+Enter, even if the release
        // of Ctrl never reaches this view.
        m_ctrlDown = false;
        m_properties.Close();
    } else if (!m_properties.returnedFromProperties()) {
        // The returned flag holds back one Enter: this call is skipped while it is set, and it is
        // cleared below whichever branch ran.
        m_properties.window()->takeFocus();
    }
    m_properties.clearReturned();
}
