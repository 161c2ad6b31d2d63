// CViewTools: the design view's tools. Pick is the editing tool; Text and
// Bitmap create an object at once; the three line tools and Rectangle create
// one from a drag, following the pointer with a rubber band drawn by
// inversion. After any creation the tool returns to Pick and the new object
// becomes the only selected and the current one. The band from m_anchor to
// m_dragPoint also serves band selection with Pick. What each tool makes and
// how the band is drawn are the pure functions of Tools.h.
#pragma once

#include "designer/document/FormObject.h"
#include "designer/view/ViewCodes.h"

#include <QPoint>
#include <cstdint>
#include <string>

class CDesignView;

class CViewTools {
public:
    explicit CViewTools(CDesignView& view) : m_view(view) {}
    CViewTools(const CViewTools&) = delete;
    CViewTools& operator=(const CViewTools&) = delete;

    std::int16_t tool() const { return m_tool; }

    // --- Tools menu -----------------------------------------------------------
    // Pick and the drag tools: the tool waits for the mouse.
    void SelectTool(std::int16_t tool);
    void OnToolText();
    void OnToolBitmap();
    // Creates one object from m_tool (and the band for the drag tools);
    // returns its index, the last of the document's objects.
    int CreateFromTool();

    // --- the band -------------------------------------------------------------
    QPoint anchor() const { return m_anchor; }
    QPoint dragPoint() const { return m_dragPoint; }
    void setDragPoint(QPoint point) { m_dragPoint = point; }
    bool isBanding() const { return m_banding; }
    // A button press at point: the band starts there.
    void StartPress(QPoint point, bool banding);
    // The band follows the pointer, constrained by the tool.
    void FollowBand(QPoint point);
    // Removes the band from the screen and ends it.
    void EndBand();
    // A drag tool's release: the object from the band, then Pick.
    void FinishDragTool();
    // The press is over: no anchor until the next one.
    void EndPress();

private:
    // Adds the object, marks the document, refills the Properties window's
    // I.D. list, rebuilds and repaints; returns the new object's index.
    int CreateObject(std::int16_t kind, const FormRect& rect, const std::string& text, const std::string& id);
    int AfterObjectAdded();
    void DrawBand(std::int16_t tool);

    CDesignView& m_view;
    std::int16_t m_tool = TOOL_PICK;
    QPoint m_anchor{-1, 0};
    QPoint m_dragPoint{-1, 0};
    bool m_banding = false;
};
