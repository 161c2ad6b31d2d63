/*
 * Carries out the editing commands and mouse drags on the objects marked as selected. The frames
 * and drag outlines are drawn by inversion and erased by drawing them again, so they have to go
 * while the objects still have their old rectangles and marks. The menu commands therefore hide
 * the frames first, then change the document, and then rebuild and repaint the view. A drag leaves
 * the document alone until Drop; until then it lives in the anchor and drag point kept by the
 * view's tools and in m_dragFeedbackShown.
 */
#include "designer/view/ViewEditing.h"

#include "designer/document/DesignDoc.h"
#include "designer/view/CopyOffsetsDlg.h"
#include "designer/view/DesignView.h"
#include "designer/view/Editing.h"
#include "designer/view/ObjectClipboard.h"
#include "designer/view/RemapFontDlg.h"
#include "designer/view/Tools.h"
#include "platform/gdi/Saturate.h"
#include "platform/ui/Services.h"

#include <algorithm>

namespace {

// The alignment commands share their ending: only an alignment that had
// objects to move marks the document.
template <typename Align> void RunAlignment(CDesignView& view, Align align) {
    // Must come before align(), which moves the objects the frames are computed from.
    view.selection().ShowSelectionFrames(false);
    if (align())
        view.CommitEdit();
    else
        view.selection().ShowSelectionFrames(true);
}

} // namespace

// --- Edit, Align and Fonts menus --------------------------------------------

bool CViewEditing::canCut() const {
    // Asks only whether the document has objects, not whether one is selected. canCopy shares this
    // answer.
    return m_view.document().objectCount() > 0;
}

bool CViewEditing::canRemapFont() const {
    // The dialog offers the document's fonts, so the list has to be loaded as well.
    return m_view.document().objectCount() > 0 && m_view.document().isFontListLoaded();
}

void CViewEditing::OnEditCut() {
    CDesignDoc& document = m_view.document();
    CViewSelection& selection = m_view.selection();
    selection.ShowSelectionFrames(false);
    // The records are taken from the selected objects, so encoding has to come before
    // DeleteSelected.
    const ClipboardObjects cut = EncodeSelectedObjects(document);
    ui::services().SetClipboardData(OBJECTS_MIME_TYPE, cut.records, cut.text);
    DeleteSelected(document);
    document.setModified(true);
    // After the deletion the old index may name another object or lie past the end. It is dropped
    // before a new current object is chosen.
    selection.setCurrent(-1);
    selection.SelectFirstInFilter();
    m_view.RebuildPicture(true);
    m_view.repaint();
}

bool CViewEditing::canPaste() const {
    // Tests only that data of this type is present. OnEditPaste can still turn it down when it
    // does not decode.
    return ui::services().ClipboardData(OBJECTS_MIME_TYPE).has_value();
}

void CViewEditing::OnEditPaste() {
    const std::optional<std::vector<std::uint8_t>> records = ui::services().ClipboardData(OBJECTS_MIME_TYPE);
    if (!records)
        return;
    // Undecodable or empty data ends the command before the frames or the document have been
    // touched.
    auto objects = DecodeClipboardObjects(*records);
    if (!objects || objects->empty())
        return;
    CDesignDoc& document = m_view.document();
    CViewSelection& selection = m_view.selection();
    selection.ShowSelectionFrames(false);
    // Pasted objects are appended, so the count before the paste is the index of the first one:
    // with 5 objects it is 5. Reading it after PasteObjects would give an index past the end.
    const int first = document.objectCount();
    const PasteResult result = PasteObjects(document, std::move(*objects));
    document.setModified(true);
    selection.setCurrent(first);
    m_view.RebuildPicture(true);
    m_view.repaint();
    // Does nothing when the repaint has already drawn the frames, because the selection then knows
    // they are shown.
    selection.ShowSelectionFrames(true);
    m_view.properties().Refresh();
    m_view.SetPane(0, PastePaneText(result));
}

void CViewEditing::OnEditCopy() {
    CDesignDoc& document = m_view.document();
    CViewSelection& selection = m_view.selection();
    // This also leaves the view without a current object, so a repaint behind the dialog draws no
    // frames. Each way out must either restore the saved index or choose a new one.
    const int saved = selection.HideForDialog();
    CCopyOffsetsDlg dialog(&m_view);
    const bool ok = dialog.DoModal() == ui::IDOK;
    const int r = document.resolution();
    // Offsets are multiplied by the resolution and cut toward zero: 0.25 at resolution 300 gives
    // 75 form units, while 0.003 gives 0.
    const int dx = static_cast<int>(static_cast<float>(r) * dialog.m_horizontalOffset);
    const int dy = static_cast<int>(static_cast<float>(r) * dialog.m_verticalOffset);
    // Two zero offsets count as a cancel, since the copies would lie exactly on their originals.
    if (!ok || (dx == 0 && dy == 0)) {
        selection.RestoreAfterDialog(saved);
        return;
    }
    CopySelected(document, dx, dy);
    document.setModified(true);
    selection.setCurrent(-1);
    // The saved index is given up here. The new current object is the first one that passes the
    // filter, which need not be one of the copies.
    selection.SelectFirstInFilter();
    m_view.RebuildPicture(true);
    m_view.repaint();
}

void CViewEditing::OnAlignLeft() {
    RunAlignment(m_view, [this] {
        return AlignSelected(m_view.document(), m_view.selection().current(), AlignEdge::Left);
    });
}
void CViewEditing::OnAlignRight() {
    RunAlignment(m_view, [this] {
        return AlignSelected(m_view.document(), m_view.selection().current(), AlignEdge::Right);
    });
}
void CViewEditing::OnAlignTop() {
    RunAlignment(m_view, [this] {
        return AlignSelected(m_view.document(), m_view.selection().current(), AlignEdge::Top);
    });
}
void CViewEditing::OnAlignBottom() {
    RunAlignment(m_view, [this] {
        return AlignSelected(m_view.document(), m_view.selection().current(), AlignEdge::Bottom);
    });
}
void CViewEditing::OnAlignCenter() {
    // CenterSelected is given no index, so the need for a current object is checked here, before
    // the frames are hidden.
    if (m_view.selection().current() < 0)
        return;
    RunAlignment(m_view, [this] { return CenterSelected(m_view.document()); });
}

void CViewEditing::OnRemapFont() {
    CDesignDoc& document = m_view.document();
    CViewSelection& selection = m_view.selection();
    // Filled in font list order, so an index chosen in the dialog is also a font index.
    std::vector<std::string> ids;
    for (int i = 0; i < document.fontCount(); ++i)
        ids.push_back(document.fontAt(i).m_id);
    // For an object with a font, m_weight holds the font's index. It has to be read before
    // HideForDialog clears the current object.
    int start = 0;
    if (selection.hasCurrent() && document.objectAt(selection.current()).hasFont())
        start = document.objectAt(selection.current()).m_weight;
    const int saved = selection.HideForDialog();
    CRemapFontDlg dialog(ids, &m_view);
    // Both lists start on the same font, so pressing OK without a choice changes nothing.
    dialog.m_from = start;
    dialog.m_to = start;
    if (dialog.DoModal() == ui::IDOK && dialog.m_from >= 0 && dialog.m_to >= 0 &&
        dialog.m_from != dialog.m_to) {
        // The objects changed, so closing must ask about saving them.
        if (RemapFont(document, dialog.m_from, dialog.m_to) > 0)
            document.setModified(true);
        m_view.RebuildPicture(true);
    }
    selection.RestoreAfterDialog(saved);
}

// The deltas are in pixels and become form units by dividing by the scale: at scale 0.25 one pixel
// is 4 units. At scale 2 the quotient is 0.5, and the lower limit raises it to 1.
void CViewEditing::NudgeSelection(int dl, int dt, int dr, int db) {
    CDesignDoc& document = m_view.document();
    // A pixel at zooms above 100% is less than a form unit: a key still
    // moves by one.
    const int unit = std::clamp(gdi::SaturatingCast<int>(1.0f / m_view.scale()), 1, 32767);
    for (int i = 0; i < document.objectCount(); ++i) {
        CFormObject& object = document.objectAt(i);
        if (object.m_selected)
            object.m_rect = NudgedRect(object, dl * unit, dt * unit, dr * unit, db * unit);
    }
    m_view.CommitEdit();
    m_view.properties().Refresh();
}

// --- dragging the selection -------------------------------------------------

gdi::Rect CViewEditing::DraggedClientRect(int index, QPoint point) const {
    // Line ends stop at the page's edge or the last visible pixel.
    const int xmax = std::min<int>(m_view.pageWidthPx(), m_view.viewport()->width() - 1);
    const int ymax = std::min<int>(m_view.pageHeightPx(), m_view.viewport()->height() - 1);
    // Distances are taken from where the drag began, and the stored rectangles do not change
    // during it. The same point therefore gives the same outline, which erasing relies on, and
    // rounding does not build up from move to move.
    const QPoint anchor = m_view.tools().anchor();
    return DraggedRect(m_view.document().objectAt(index), m_view.clientRectOf(index),
                       static_cast<DragMode>(m_view.selection().dragMode()), point.x() - anchor.x(),
                       point.y() - anchor.y(), xmax, ymax);
}

void CViewEditing::DrawDragFeedback(QPoint point) {
    const CDesignDoc& document = m_view.document();
    m_view.WithClientDC([&](gdi::DeviceContext& dc) {
        for (int i = 0; i < document.objectCount(); ++i)
            if (document.objectAt(i).m_selected)
                DrawOutlineFeedback(dc, DraggedClientRect(i, point));
    });
}

void CViewEditing::FollowDrag(QPoint point) {
    // The old outlines are erased at the point they were drawn for. The first move after ResetDrag
    // has none to erase, and inverting there would leave a stray figure.
    if (m_dragFeedbackShown)
        DrawDragFeedback(m_view.tools().dragPoint());
    DrawDragFeedback(point);
    m_dragFeedbackShown = true;
    // The next move or the drop reads this point to erase the outlines, so it must be the one just
    // drawn.
    m_view.tools().setDragPoint(point);
    const CViewSelection& selection = m_view.selection();
    if (m_view.properties().isOpen() && selection.hasCurrent())
        m_view.properties().ShowLiveRect(
            m_view.clientToFormRect(DraggedClientRect(selection.current(), point)),
            m_view.document().objectAt(selection.current()).m_kind);
}

void CViewEditing::Drop(QPoint point) {
    // Must come before the rectangles change, since the outlines are recomputed from them.
    if (m_dragFeedbackShown)
        DrawDragFeedback(m_view.tools().dragPoint());
    m_dragFeedbackShown = false;
    // A click without movement keeps the stored rectangles: at any zoom but
    // full scale the round trip through client pixels would shift them.
    CDesignDoc& document = m_view.document();
    const bool moved = point != m_view.tools().anchor();
    // Each new rectangle depends only on its own object, so storing one does not disturb the next.
    for (int i = 0; moved && i < document.objectCount(); ++i)
        if (document.objectAt(i).m_selected)
            document.objectAt(i).m_rect = m_view.clientToFormRect(DraggedClientRect(i, point));
    m_view.CommitEdit();
}
