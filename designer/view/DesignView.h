// CDesignView: the designer's one view of a CDesignDoc. A scrolling window
// that shows the form's page at a zoom, the grid, every form object from a
// cached page picture (a metafile rebuilt after each edit and played on every
// paint), and the selection frames. It owns the tools that create objects,
// the selection and the editing commands, and the link to the Properties
// window.
//
// The designer's command table (designer/app/CommandTable.h) runs the view's
// commands through the handlers below; the main window shows what the view
// writes through ViewFrameInterface. The document reaches the view through
// DesignViewInterface, the Properties window through PropertiesHost.
//
// Screen feedback (selection frames, rubber bands, drag outlines) is drawn by
// exclusive-or on m_screen, the client area's image, so that drawing it again
// removes it; a paint re-renders m_screen only when something asked for a
// repaint.
#pragma once

#include "designer/document/DesignViewInterface.h"
#include "designer/document/FormObject.h"
#include "designer/view/PropertiesHost.h"
#include "designer/view/PropertiesWindowInterface.h"
#include "designer/view/ViewCodes.h"
#include "designer/view/ViewFrameInterface.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Metafile.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDesignDoc;

namespace gdi {
class DeviceContext;
}

// Which axis a coordinate conversion uses (the scroll position differs).
enum class Axis { X, Y };

inline constexpr const char* DESIGN_HELP_FILE = "design.hlp";
inline constexpr const char* CODE_OPTIONS_HELP_FILE = "codeopts.hlp";
inline constexpr const char* MISSING_FONT_MESSAGE =
    "The current Font List does not contain font definitions for all Text Objects.  Either add additional "
    "fonts to the Font List, or edit the Text Objects.";
inline constexpr const char* NO_OBJECTS_FOR_FILTER_MESSAGE = "No objects found for this filter!";
inline constexpr const char* BITMAP_NOT_VALID_MESSAGE = "Bitmap file not valid!";
inline constexpr const char* MISSING_FONT_PANE_TEXT = "Missing Font";

class CDesignView : public QAbstractScrollArea, public DesignViewInterface, public PropertiesHost {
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

    // The program installs how the Properties window is made; without a
    // factory the Properties command does nothing.
    using PropertiesFactory = std::function<std::unique_ptr<PropertiesWindowInterface>(CDesignView&)>;
    void setPropertiesFactory(PropertiesFactory factory) { m_propertiesFactory = std::move(factory); }
    PropertiesWindowInterface* propertiesWindow() const { return m_propertiesWnd.get(); }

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

    // --- Tools ----------------------------------------------------------------
    void OnToolPick();
    void OnToolText();
    void OnToolVertLine();
    void OnToolHorzLine();
    void OnToolDiagLine();
    void OnToolRectangle();
    void OnToolBitmap();
    // Creates one object from m_tool (and the band for the drag tools);
    // returns its index, the last of the document's objects.
    int CreateFromTool();

    // --- Filters, Edit, Align, Fonts ------------------------------------------
    void OnFilter(SelectionFilter filter);
    void OnFilterAll() { OnFilter(FILTER_ALL); }
    void OnFilterText() { OnFilter(FILTER_TEXT); }
    void OnFilterVertLines() { OnFilter(FILTER_VERTLINES); }
    void OnFilterHorzLines() { OnFilter(FILTER_HORZLINES); }
    void OnFilterDiagLines() { OnFilter(FILTER_DIAGLINES); }
    void OnFilterRectangles() { OnFilter(FILTER_RECTANGLES); }
    void OnFilterBitmaps() { OnFilter(FILTER_BITMAPS); }
    void OnEditCut();
    void OnEditCopy();
    void OnAlignLeft();
    void OnAlignCenter();
    void OnAlignRight();
    void OnAlignTop();
    void OnAlignBottom();
    void OnRemapFont();
    bool canCut() const;
    bool canCopy() const { return canCut(); }
    bool canRemapFont() const;

    // --- Properties window ----------------------------------------------------
    // Toggles the window.
    void OnProperties();
    bool isPropertiesOpen() const { return m_propertiesWnd != nullptr; }
    long OnPropNotify(int code, int argument) override;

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

    // --- Selection -------------------------------------------------------------
    void ShowSelectionFrames(bool show);
    DragMode HitTestCurrent(QPoint point) const;
    void SelectInBand(QPoint point);
    bool PassesFilter(int index) const;
    void SelectFirstInFilter();
    // Pixel deltas of the left, top, right and bottom edges.
    void NudgeSelection(int dl, int dt, int dr, int db);
    // The object becomes current and the only selected one (-1: none).
    void SelectOnly(int index);
    void DeselectAll();
    // The object's rectangle in client pixels.
    gdi::Rect clientRectOf(int index) const;
    // A client rectangle in form units, each corner converted.
    FormRect clientToFormRect(const gdi::Rect& client) const;

    // --- After an edit made outside the view (apply commands) -----------------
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
    std::int16_t tool() const { return m_tool; }
    std::int16_t filter() const { return m_filter; }
    std::int16_t dragMode() const { return m_dragMode; }
    bool framesShown() const { return m_framesShown; }
    // The client area as it was last painted or fed back on.
    const QImage& screen() const { return m_screen; }
    // Renders the client area now if a repaint is pending.
    void ensureScreen();

    // --- DesignViewInterface ----------------------------------------------------
    int currentObject() const override { return m_current; }
    void setCurrentObject(int index) override;
    void removeSelectionMarks(int index) override;
    void onDocumentUpdate(DocumentUpdateHint hint) override { OnUpdate(hint); }
    void repaint() override;
    void refillFontList() override;
    void refreshProperties() override;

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
    // Tab and Shift+Tab cycle through the objects, not the window's focus chain.
    bool focusNextPrevChild(bool next) override;

private:
    // Object creation: adds the object, marks the document, refills the
    // Properties window's I.D. list, rebuilds and repaints; then the new
    // object becomes current and the only selected one.
    int CreateObject(std::int16_t kind, const FormRect& rect, const std::string& text, const std::string& id);
    int AfterObjectAdded();
    void MakeNewObjectCurrent(int index);

    // Mouse and keyboard (DesignViewInput.cpp).
    void OnButtonDown(QPoint point);
    void OnDragMove(QPoint point);
    void OnButtonUp(QPoint point, bool ctrlHeld);
    void DropSelection(QPoint point);
    // Where object index would go if the button were released at point.
    gdi::Rect DraggedClientRect(int index, QPoint point) const;
    void DrawDragFeedback(QPoint point);
    void UpdatePositionPanes(QPoint point);
    void UpdateCursor();
    void ShowLiveValues(QPoint point);
    // Keyboard.
    void OnArrowKey(int key);
    void OnTabKey(bool backwards);
    void OnEnterKey();

    // Painting (DesignView.cpp).
    void RenderScreen();
    // Runs draw on a device context over the client image, then shows it.
    void WithClientDC(const std::function<void(gdi::DeviceContext&)>& draw);
    void DrawSelectionFrames(gdi::DeviceContext& dc);
    void ApplyScrollRanges();
    void ShowZoomPane();
    void ShowFilterPane();
    void ShowFontPane();
    void SetPane(int pane, const std::string& text);
    void FillDialogBar();
    void ApplyZoom();

    // Properties window.
    void OpenProperties();
    void CloseProperties();
    void FillPropertiesForCurrent();
    void RefillPropertiesIds();
    void EmptyProperties();
    void SelectFromProperties(int index);
    void ChooseFontForCurrent();

    // Keeps m_current and hides the selection while a dialog is open.
    int HideSelectionForDialog();
    void RestoreSelectionAfterDialog(int saved);
    void SelectTool(std::int16_t tool);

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
    CDrawContext m_recorder{DrawVariant::Designer};
    bool m_gridOn = true;
    gdi::COLORREF m_gridColor = gdi::RGB(192, 192, 192);
    gdi::COLORREF m_labelBackColor = gdi::RGB(255, 255, 255);
    float m_fineGridStep = 0.1f;
    bool m_printing = false;
    bool m_savedGridOn = true;
    std::int16_t m_savedCurrent = -1;
    QImage m_screen;
    bool m_screenDirty = true;

    // Tools.
    std::int16_t m_tool = TOOL_PICK;
    QPoint m_anchor{-1, 0};
    QPoint m_dragPoint{-1, 0};
    bool m_banding = false;
    bool m_dragFeedbackShown = false; // the dragged outlines are on the screen

    // Selection.
    std::int16_t m_current = -1;
    std::int16_t m_filter = FILTER_ALL;
    std::int16_t m_dragMode = DRAG_NONE;
    bool m_framesShown = false;
    bool m_shiftDown = false;
    bool m_ctrlDown = false;
    // The editing key this view saw go down: its release acts. A release
    // whose press went to a dialog that has just closed must not.
    int m_pressedKey = 0;
    bool m_buttonDown = false;
    gdi::GdiObjectPtr m_currentFrameBrush;

    // Properties window.
    PropertiesFactory m_propertiesFactory;
    std::unique_ptr<PropertiesWindowInterface> m_propertiesWnd;
    bool m_returnedFromProperties = false;
};
