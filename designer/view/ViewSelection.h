// CViewSelection: the design view's selection. Every form object carries its
// own selected flag; one selected object is the current one, the one the
// Properties window shows and the mouse grips. The selection keeps the
// current object, the filter that narrows what can be selected, what a press
// on the current object grips, and the selection frames drawn by inversion
// on the view's screen, with the filter and font panes. The rules
// themselves are the pure functions of Selection.h.
#pragma once

#include "designer/view/ViewCodes.h"
#include "platform/gdi/GdiObjects.h"

#include <QPoint>
#include <cstdint>

class CDesignView;

namespace gdi {
class DeviceContext;
}

class CViewSelection {
public:
    explicit CViewSelection(CDesignView& view);
    CViewSelection(const CViewSelection&) = delete;
    CViewSelection& operator=(const CViewSelection&) = delete;

    // --- state ---------------------------------------------------------------
    // Index of the current object, -1 for none.
    int current() const { return m_current; }
    void setCurrent(int index) { m_current = static_cast<std::int16_t>(index); }
    std::int16_t filter() const { return m_filter; }
    std::int16_t dragMode() const { return m_dragMode; }
    void setDragMode(DragMode mode) { m_dragMode = mode; }
    bool framesShown() const { return m_framesShown; }
    // The current object's index when it names an object of the document.
    bool hasCurrent() const;

    // --- the frames -------------------------------------------------------------
    void ShowSelectionFrames(bool show);
    // A repaint's frames, drawn on top of the freshly rendered screen.
    void PaintFrames(gdi::DeviceContext& dc);

    // --- choosing objects ---------------------------------------------------
    // The object becomes current and the only selected one (-1: none).
    void SelectOnly(int index);
    void DeselectAll();
    // Removes the selection mark of the object at index (no-op for -1).
    void removeSelectionMarks(int index);
    // The first object, or none, becomes current and selected (the first
    // update and a replaced form).
    void SelectFirstObject();
    // A new object becomes current and the only selected one, with its frame.
    void MakeNewObjectCurrent(int index);
    // Object index becomes current beside the other selected objects; a
    // filter that excludes it is reset to all objects.
    void MakeCurrentAlso(int index);
    DragMode HitTestCurrent(QPoint point) const;
    // Selects the objects inside the band from anchor to point, or else the
    // object under point.
    void SelectInBand(QPoint anchor, QPoint point);
    bool PassesFilter(int index) const;
    // The first object that passes the filter becomes current.
    void SelectFirstInFilter();
    // Tab and Shift+Tab: the next object in the filter, or the next selected
    // one when several are.
    void OnTabKey(bool backwards);

    // --- Filters menu -------------------------------------------------------
    void OnFilter(SelectionFilter filter);
    // Back to all objects without choosing another object (a replaced form).
    void ResetFilter() { m_filter = FILTER_ALL; }

    // --- around dialogs ----------------------------------------------------
    // Keeps the current object and hides the selection while a dialog is
    // open; the restore puts it back (if it still exists) and repaints.
    int HideForDialog();
    void RestoreAfterDialog(int saved);

    // --- panes ----------------------------------------------------------------
    void ShowFilterPane();
    void ShowFontPane();

private:
    void DrawSelectionFrames(gdi::DeviceContext& dc);

    CDesignView& m_view;
    std::int16_t m_current = -1;
    std::int16_t m_filter = FILTER_ALL;
    std::int16_t m_dragMode = DRAG_NONE;
    bool m_framesShown = false;
    gdi::GdiObjectPtr m_currentFrameBrush;
};
