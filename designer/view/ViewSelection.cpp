/*
 * Keeps track of which objects are selected, which one is current and which filter applies, and
 * draws the frames that show it. An object's m_selected mark makes it part of the selection, while
 * m_current is the index of the one the panes and Properties window describe. Frames are drawn by
 * exclusive-or, so m_framesShown has to match the screen. Changes to marks or to m_current are
 * made with the frames hidden; otherwise the next drawing would not cancel the last. A full
 * repaint goes through PaintFrames, which starts again from a clean picture.
 */
#include "designer/view/ViewSelection.h"

#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "designer/view/Selection.h"
#include "platform/ui/Services.h"

namespace {

// The exclusive-or combines this with the background: over white, 255 xor 128 gives 127, and over
// black it gives 128.
constexpr gdi::COLORREF OTHER_FRAME_COLOR = gdi::RGB(128, 128, 128);
constexpr gdi::COLORREF FRAME_TEXT_COLOR = gdi::RGB(255, 0, 0);

} // namespace

CViewSelection::CViewSelection(CDesignView& view)
    : m_view(view), m_currentFrameBrush(CreateCurrentFrameBrush()) {}

bool CViewSelection::hasCurrent() const {
    // The upper limit catches an index left over after objects were deleted.
    return m_current >= 0 && m_current < m_view.document().objectCount();
}

// --- the frames -------------------------------------------------------------

void CViewSelection::DrawSelectionFrames(gdi::DeviceContext& dc) {
    const CDesignDoc& document = m_view.document();
    // One drawing shows the frames and an identical one removes them. Marks, rectangles, scale and
    // current object must be unchanged in between.
    dc.SetROP2(gdi::R2_XORPEN);
    dc.SetBkColor(gdi::RGB(0, 0, 0));
    dc.SetTextColor(FRAME_TEXT_COLOR);
    const gdi::GdiObjectPtr otherBrush = gdi::CreateSolidBrush(OTHER_FRAME_COLOR);
    for (int i = 0; i < document.objectCount(); ++i) {
        const CFormObject& object = document.objectAt(i);
        if (!object.m_selected)
            continue;
        // The current object has its own brush. If m_current changed while the frames were shown,
        // erasing would use the wrong brush and leave traces.
        gdi::SelectedObject brush(dc, i == m_current ? m_currentFrameBrush : otherBrush, false);
        for (const gdi::Rect& bar :
             SelectionFrameBars(m_view.clientRectOf(i), FrameWeight(object, m_view.scale())))
            dc.Rectangle(bar.left, bar.top, bar.right, bar.bottom);
    }
    // Deleted only after the loop, when the guards that selected it are gone.
    dc.DeleteObject(otherBrush);
    dc.SetROP2(gdi::R2_COPYPEN);
}

void CViewSelection::PaintFrames(gdi::DeviceContext& dc) {
    // Frames always go on top, by inversion.
    m_framesShown = false;
    // Without a current object no frames are drawn, even if other objects are still marked.
    // HideForDialog makes use of this.
    if (hasCurrent()) {
        m_view.document().objectAt(m_current).m_selected = 1;
        DrawSelectionFrames(dc);
        m_framesShown = true;
    }
    ShowFontPane();
}

void CViewSelection::ShowSelectionFrames(bool show) {
    // A pending repaint draws the frames itself; inverting them on top of it
    // would take them away again.
    m_view.ensureScreen();
    // Drawing is a toggle, so a second request for the same state has to stop here or it would
    // reverse the first.
    if (show == m_framesShown)
        return;
    // Nothing is erased in this case; only the flag is cleared. Callers must therefore hide the
    // frames before they set m_current to -1.
    if (!hasCurrent()) {
        m_framesShown = false;
        ShowFontPane();
        return;
    }
    m_view.document().objectAt(m_current).m_selected = 1;
    ShowFontPane();
    m_view.WithClientDC([this](gdi::DeviceContext& dc) { DrawSelectionFrames(dc); });
    m_framesShown = show;
}

// --- choosing objects -------------------------------------------------------

void CViewSelection::removeSelectionMarks(int index) {
    CDesignDoc& document = m_view.document();
    // Indices out of range are ignored, so MakeCurrentAlso can pass an m_current of -1.
    if (index >= 0 && index < document.objectCount())
        document.objectAt(index).m_selected = 0;
}

void CViewSelection::DeselectAll() {
    CDesignDoc& document = m_view.document();
    for (int i = 0; i < document.objectCount(); ++i)
        document.objectAt(i).m_selected = 0;
}

// An index out of range, such as -1, leaves no object marked. Nothing is drawn here, so the caller
// hides and shows the frames.
void CViewSelection::SelectOnly(int index) {
    DeselectAll();
    m_current = static_cast<std::int16_t>(index);
    if (hasCurrent())
        m_view.document().objectAt(index).m_selected = 1;
}

// Marks the first object without clearing other marks or drawing frames.
void CViewSelection::SelectFirstObject() {
    CDesignDoc& document = m_view.document();
    m_current = document.objectCount() > 0 ? 0 : -1;
    if (m_current >= 0)
        document.objectAt(m_current).m_selected = 1;
}

void CViewSelection::MakeNewObjectCurrent(int index) {
    ShowSelectionFrames(false);
    SelectOnly(index);
    ShowSelectionFrames(true);
    m_view.properties().Refresh();
}

// The old current object loses its mark while the other marks stay. The index must be valid, as it
// is used unchecked. The frames are left hidden for the caller to show again.
void CViewSelection::MakeCurrentAlso(int index) {
    ShowSelectionFrames(false);
    removeSelectionMarks(m_current);
    m_current = static_cast<std::int16_t>(index);
    m_view.document().objectAt(index).m_selected = 1;
    // An object the filter would leave out can still become current; the filter then falls back to
    // all objects.
    if (!PassesFilter(index))
        m_filter = FILTER_ALL;
    ShowFilterPane();
}

bool CViewSelection::PassesFilter(int index) const {
    return ObjectPassesFilter(m_view.document().objectAt(index), m_filter);
}

DragMode CViewSelection::HitTestCurrent(QPoint point) const {
    if (!hasCurrent())
        return DRAG_NONE;
    return HitTestObject(m_view.document().objectAt(m_current), m_view.clientRectOf(m_current),
                         m_view.scale(), {point.x(), point.y()}, m_view.viewport()->width(),
                         m_view.viewport()->height());
}

void CViewSelection::SelectInBand(QPoint anchor, QPoint point) {
    CDesignDoc& document = m_view.document();
    const auto rectOf = [this](int i) { return m_view.clientRectOf(i); };
    const std::vector<int> inside =
        ObjectsInBand(document, m_filter, {anchor.x(), anchor.y()}, {point.x(), point.y()}, rectOf);
    // Marks are added to those already set; a caller that wants a fresh selection has to clear
    // them first.
    for (int i : inside)
        document.objectAt(i).m_selected = 1;
    if (!inside.empty()) {
        m_current = static_cast<std::int16_t>(inside.front());
        return;
    }
    // A band that holds no object acts as a click at its end point. The object hit becomes
    // current, and its mark is set when the frames are next drawn. With no hit the current object
    // stays.
    const int hit = ObjectAtPoint(document, m_filter, {point.x(), point.y()}, rectOf);
    if (hit >= 0)
        m_current = static_cast<std::int16_t>(hit);
}

void CViewSelection::SelectFirstInFilter() {
    const CDesignDoc& document = m_view.document();
    if (document.objectCount() > 0) {
        ShowSelectionFrames(false);
        DeselectAll();
        // Still -1 after the loop means that no object passed the filter.
        m_current = -1;
        for (int i = 0; i < document.objectCount(); ++i) {
            if (PassesFilter(i)) {
                SelectOnly(i);
                break;
            }
        }
        if (m_current >= 0) {
            ShowSelectionFrames(true);
            m_view.properties().Refresh();
        } else {
            ui::services().MessageBox(NO_OBJECTS_FOR_FILTER_MESSAGE, APPLICATION_TITLE, ui::MB_OK);
            m_view.properties().Empty();
        }
    } else {
        // An empty document is not reported with a message; only the Properties window is emptied.
        m_current = -1;
        m_view.properties().Empty();
    }
    ShowFilterPane();
}

void CViewSelection::OnTabKey(bool backwards) {
    const CDesignDoc& document = m_view.document();
    if (document.objectCount() <= 1)
        return;
    ShowSelectionFrames(false);
    // With at most one object selected, Tab moves the selection itself through the objects that
    // pass the filter. If none is found the selection stays as it is.
    if (SelectedCount(document) <= 1) {
        const int next = NextInFilter(document, m_filter, m_current, backwards);
        if (next >= 0 && PassesFilter(next))
            SelectOnly(next);
    } else {
        // With several selected, the marks stay and only the current object moves among them,
        // whatever the filter.
        m_current = static_cast<std::int16_t>(NextSelected(document, m_current, backwards));
    }
    ShowSelectionFrames(true);
    m_view.properties().Refresh();
}

void CViewSelection::OnFilter(SelectionFilter filter) {
    // Has to be set first, because SelectFirstInFilter reads it for the search and for the filter
    // pane.
    m_filter = filter;
    SelectFirstInFilter();
}

// --- around dialogs ---------------------------------------------------------

int CViewSelection::HideForDialog() {
    const int saved = m_current;
    // Must come before m_current is cleared, or the frames would stay on the screen with the flag
    // saying they are gone.
    ShowSelectionFrames(false);
    m_current = -1;
    return saved;
}

void CViewSelection::RestoreAfterDialog(int saved) {
    // The dialog's command may have removed objects: a saved index of 4 with 4 objects left
    // becomes -1. The repaint then brings the frames back through PaintFrames.
    m_current = static_cast<std::int16_t>(saved < m_view.document().objectCount() ? saved : -1);
    m_view.repaint();
}

// --- panes ------------------------------------------------------------------

void CViewSelection::ShowFilterPane() {
    m_view.SetPane(PANE_FILTER, FilterName(m_filter));
}

void CViewSelection::ShowFontPane() {
    const CDesignDoc& document = m_view.document();
    // Stays empty for lines, rectangles, bitmaps or no current object, which clears the pane.
    std::string text;
    if (hasCurrent()) {
        const CFormObject& object = document.objectAt(m_current);
        if (object.isText()) {
            const CFontEntry* font = document.fontOf(object);
            text = font ? font->m_id : MISSING_FONT_PANE_TEXT;
        } else if (object.isBarcode()) {
            text = BARCODE_PANE_TEXT;
        }
    }
    m_view.SetPane(PANE_FONT, text);
}
