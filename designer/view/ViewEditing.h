// CViewEditing: the design view's editing commands on the selected objects:
// dragging them with the mouse (outlines drawn by inversion while the button
// is held, the objects moved or resized on release), arrow-key nudges, Cut,
// Copy with an offset, the alignments and Re-Map Font. The rules are the
// pure functions of Editing.h; this class erases and redraws around them.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <QPoint>

class CDesignView;

class CViewEditing {
public:
    explicit CViewEditing(CDesignView& view) : m_view(view) {}
    CViewEditing(const CViewEditing&) = delete;
    CViewEditing& operator=(const CViewEditing&) = delete;

    // --- Edit, Align and Fonts menus -------------------------------------------
    // Cut deletes the selected objects and puts them on the clipboard; Paste
    // appends the clipboard's objects as the new selection.
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    bool canPaste() const;
    void OnAlignLeft();
    void OnAlignCenter();
    void OnAlignRight();
    void OnAlignTop();
    void OnAlignBottom();
    void OnRemapFont();
    bool canCut() const;
    bool canCopy() const { return canCut(); }
    bool canRemapFont() const;

    // Moves or resizes the selected objects by pixel deltas of the left, top,
    // right and bottom edges (the arrow keys).
    void NudgeSelection(int dl, int dt, int dr, int db);

    // --- dragging the selection --------------------------------------------
    // A press or a release: no outlines are on the screen.
    void ResetDrag() { m_dragFeedbackShown = false; }
    // The outlines follow the pointer; an open Properties window shows the
    // current object's values as releasing here would leave them.
    void FollowDrag(QPoint point);
    // The release: the outlines go, the selected objects take their place.
    void Drop(QPoint point);

private:
    // Where object index would go if the button were released at point.
    gdi::Rect DraggedClientRect(int index, QPoint point) const;
    void DrawDragFeedback(QPoint point);

    CDesignView& m_view;
    bool m_dragFeedbackShown = false; // the dragged outlines are on the screen
};
