// CDesignView: the designer's one view of a CDesignDoc. A scrolling window
// that shows the form's page at a zoom, the grid, every form object from a
// cached page picture (a metafile rebuilt after each edit and played on every
// paint), and the selection frames. The view keeps the geometry, the painting
// and the dispatch of mouse and keyboard input; it owns the parts that do the
// rest: the tools that create objects (CViewTools), the selection
// (CViewSelection), the editing commands (CViewEditing) and the link to the
// Properties window (CPropertiesLink).
//
// The designer's command table (designer/app/CommandTable.h) runs the view's
// commands through the handlers below; the main window shows what the view
// writes through ViewFrameInterface. The document reaches the view through
// DesignViewInterface, the Properties window reaches the view's
// CPropertiesLink through PropertiesHost.
//
// Screen feedback (selection frames, rubber bands, drag outlines) is drawn by
// exclusive-or on m_screen, the client area's image, so that drawing it again
// removes it; a paint re-renders m_screen only when something asked for a
// repaint.
#pragma once

#include "designer/document/DesignViewInterface.h"
#include "designer/document/FormObject.h"
#include "designer/view/PropertiesLink.h"
#include "designer/view/ViewCodes.h"
#include "designer/view/ViewEditing.h"
#include "designer/view/ViewFrameInterface.h"
#include "designer/view/ViewSelection.h"
#include "designer/view/ViewTools.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/PlaybackIndex.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CDesignDoc;

namespace gdi {
class DeviceContext;
}

inline constexpr const char* DESIGN_HELP_FILE = "design.hlp";
inline constexpr const char* CODE_OPTIONS_HELP_FILE = "codeopts.hlp";
inline constexpr const char* MISSING_FONT_MESSAGE =
    "The current Font List does not contain font definitions for all Text Objects.  Either add additional "
    "fonts to the Font List, or edit the Text Objects.";
inline constexpr const char* NO_OBJECTS_FOR_FILTER_MESSAGE = "No objects found for this filter!";
inline constexpr const char* BITMAP_NOT_VALID_MESSAGE = "Bitmap file not valid!";
inline constexpr const char* MISSING_FONT_PANE_TEXT = "Missing Font";
// The font pane names the kind of a current barcode, whose font only sets
// its human-readable text.
inline constexpr const char* BARCODE_PANE_TEXT = "Barcode";

class CDesignView : public QAbstractScrollArea, public DesignViewInterface {
    Q_OBJECT
public:
    explicit CDesignView(CDesignDoc& document, QWidget* parent = nullptr);
    ~CDesignView() override;
    CDesignView(const CDesignView&) = delete;
    CDesignView& operator=(const CDesignView&) = delete;

    CDesignDoc& document() { return m_document; }
    const CDesignDoc& document() const { return m_document; }
    void setFrame(ViewFrameInterface* frame) { m_frame = frame; }
    ViewFrameInterface* frame() const { return m_frame; }

    // --- the view's parts ---------------------------------------------------
    CViewTools& tools() { return m_tools; }
    const CViewTools& tools() const { return m_tools; }
    CViewSelection& selection() { return m_selection; }
    const CViewSelection& selection() const { return m_selection; }
    CViewEditing& editing() { return m_editing; }
    const CViewEditing& editing() const { return m_editing; }
    CPropertiesLink& properties() { return m_properties; }
    const CPropertiesLink& properties() const { return m_properties; }

    // --- framework life ---------------------------------------------------
    // The first update: current object 0 (or none), layout, zoom pane, dialog
    // bar, filter pane.
    void OnInitialUpdate();
    // A document update; hint 1 also resets zoom, filter and selection.
    void OnUpdate(int hint);

    // --- View menu (zoom, grid, repaint), field display, help ---------------
    void OnFullScale();
    void OnPage();
    void OnZoomIn();
    void OnZoomOut();
    void OnDisplayGrid();
    void OnRefreshScreen();
    void OnFieldDisplayOptions();
    void OnHelp();
    bool canZoomIn() const { return m_scale != m_maxScale; }
    bool canZoomOut() const { return !m_pageFit; }

    // --- Dialog bar -------------------------------------------------------------
    void FillFontCombo();
    void SelectFontInCombo(int index);
    void ShowLineWeight(int weight);
    void ShowColor(gdi::COLORREF color);

    // --- Layout, picture, conversions ------------------------------------------
    void RecalcLayout();
    // Decorated pictures show data fields as the display options say; plain
    // ones (metafile export) leave them out.
    void RebuildPicture(bool decorated);
    int FormToClient(int v, Axis axis) const;
    int ClientToForm(int v, Axis axis) const;
    // Point in client pixels.
    int scrollPosition(Axis axis) const;
    // Scrolls so that the form point lies under the client point, as far as
    // the scroll ranges allow.
    void ScrollFormPointTo(int formX, int formY, QPoint client);
    // The object's rectangle in client pixels.
    gdi::Rect clientRectOf(int index) const;
    // A client rectangle in form units, each corner converted.
    FormRect clientToFormRect(const gdi::Rect& client) const;

    // --- After an edit ----------------------------------------------------------
    // Sets the document's modified flag, rebuilds the picture and repaints.
    void CommitEdit();

    // --- Metafile export and printing ----------------------------------------
    // The cached picture, or null while there is none.
    const gdi::Metafile* picture() const { return m_picture ? &*m_picture : nullptr; }
    // Takes the picture out of the view (export consumes it).
    std::optional<gdi::Metafile> TakePicture();
    // Grid off, no current object, pictures at zoom 1.0 until OnEndPrinting.
    void OnBeginPrinting();
    void OnEndPrinting();
    bool isPrinting() const { return m_printing; }

    // --- State for the frame and for tests ------------------------------------
    float scale() const { return m_scale; }
    float savedScale() const { return m_savedScale; }
    bool isPageFit() const { return m_pageFit; }
    int pageWidthPx() const { return m_pageWidthPx; }
    int pageHeightPx() const { return m_pageHeightPx; }
    bool isGridOn() const { return m_gridOn; }
    void setGridOn(bool on) { m_gridOn = on; }
    // The client area as it was last painted or fed back on.
    const QImage& screen() const { return m_screen; }
    // Renders the client area now if a repaint is pending.
    void ensureScreen();

    // --- What the parts draw and show through ----------------------------------
    // Runs draw on a device context over the client image, then shows it.
    void WithClientDC(const std::function<void(gdi::DeviceContext&)>& draw);
    void SetPane(int pane, const std::string& text);
    // The cursor for the tool and the drag mode.
    void UpdateCursor();

    // --- DesignViewInterface ----------------------------------------------------
    int currentObject() const override { return m_selection.current(); }
    void setCurrentObject(int index) override { m_selection.setCurrent(index); }
    void removeSelectionMarks(int index) override { m_selection.removeSelectionMarks(index); }
    void onDocumentUpdate(DocumentUpdateHint hint) override { OnUpdate(hint); }
    void repaint() override;
    void refillFontList() override;
    void refreshProperties() override { m_properties.Refresh(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Ctrl+wheel zooms around the pointer; the wheel alone scrolls.
    void wheelEvent(QWheelEvent* event) override;
    // Tab and Shift+Tab cycle through the objects, not the window's focus chain.
    bool focusNextPrevChild(bool next) override;

private:
    // Mouse and keyboard (DesignViewInput.cpp).
    void OnButtonDown(QPoint point);
    void OnDragMove(QPoint point);
    void OnButtonUp(QPoint point, bool ctrlHeld);
    void UpdatePositionPanes(QPoint point);
    void OnArrowKey(int key);
    void OnEnterKey();

    // Painting (DesignView.cpp).
    void RenderScreen();
    void ApplyScrollRanges();
    void ShowZoomPane();
    void FillDialogBar();
    void ApplyZoom();

    CDesignDoc& m_document;
    ViewFrameInterface* m_frame = nullptr;

    // Geometry and painting.
    float m_scale = 1.0f;
    float m_zoomStep = 2.0f;
    float m_maxScale = 2.0f;
    float m_savedScale = 1.0f;
    bool m_pageFit = false;
    std::int16_t m_pageWidthPx = 0;
    std::int16_t m_pageHeightPx = 0;
    std::optional<gdi::Metafile> m_picture;
    gdi::PlaybackIndex m_pictureIndex; // where m_picture's records draw
    CDrawContext m_recorder{DrawVariant::Designer};
    bool m_gridOn = true;
    gdi::COLORREF m_gridColor = gdi::RGB(192, 192, 192);
    gdi::COLORREF m_labelBackColor = gdi::RGB(255, 255, 255);
    float m_fineGridStep = 0.1f;
    bool m_printing = false;
    bool m_savedGridOn = true;
    // Font indices the missing-font message has named since the form or its
    // font list was loaded: it is shown once for each, not after every edit.
    std::set<int> m_reportedMissingFonts;
    std::int16_t m_savedCurrent = -1;
    QImage m_screen;
    bool m_screenDirty = true;

    // Input: modifier keys and the button as this view saw them.
    bool m_shiftDown = false;
    bool m_ctrlDown = false;
    // The editing key this view saw go down: its release acts. A release
    // whose press went to a dialog that has just closed must not.
    int m_pressedKey = 0;
    bool m_buttonDown = false;

    // The parts; they hold a reference to the view, which outlives them.
    CViewSelection m_selection{*this};
    CViewTools m_tools{*this};
    CViewEditing m_editing{*this};
    CPropertiesLink m_properties{*this};
};
