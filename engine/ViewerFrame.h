// CViewerFrame: the engine instance. It owns the document (pages, the drawing
// context, the data fields and font list of the current template) and every
// preview and print setting; while the preview is shown it is also that
// window. The page store operations (open, close, save, merge, play) live
// here too, in PageStore.cpp.
#pragma once

#include "engine/DataField.h"
#include "engine/DocPage.h"
#include "engine/draw/DrawContext.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using EngineCallback = void (*)();

class CPreviewWindow;
// Takes the Document Viewer down when the instance goes (engine/preview/).
struct PreviewWindowCloser {
    void operator()(CPreviewWindow* window) const;
};

class CViewerFrame {
public:
    explicit CViewerFrame(std::uint16_t parentWnd);
    ~CViewerFrame();
    CViewerFrame(const CViewerFrame&) = delete;
    CViewerFrame& operator=(const CViewerFrame&) = delete;

    // --- Page store --------------------------------------------------------
    // Ends the open page's recording (drawing its data fields first when it
    // has a template) and, open or not, discards the data fields.
    void ClosePage();
    // Opens a new page; returns its recording context, null on failure.
    gdi::DeviceContext* AddPage(const std::string& templateFile, const std::string& title, float width,
                                float height, int resolution, int landscape);
    // Only while a page is open: closes it and writes its recording to path.
    void SavePage(const std::string& path);
    // Attaches a standard metafile file as the current page's form layer.
    MetafilePtr MergeTswForm(const std::string& path);
    void MergeMetafile(const std::string& path, float x, float y, float width, float height);
    // Closes the open page and plays page pageNumber (1-based) into dc.
    // false for a page number outside 1..page count.
    bool DrawPage(gdi::DeviceContext& dc, const gdi::Rect& rect, int pageNumber);
    // Plays a page (0-based index) and records its size as the displayed one.
    void PlayPage(std::size_t index, gdi::DeviceContext& dc, const gdi::Rect& rect);
    // The page of m_curPage, null before the first page.
    CDocPage* currentPage();
    bool isPageOpen() const { return m_hRecordDC != nullptr; }

    // Members in the order of the engine instance.
    CDrawContext m_drawContext{DrawVariant::Engine};
    std::vector<CDocPage> m_pages;
    std::vector<CFontEntry> m_fontEntries;
    std::vector<CDataField> m_dataFields;
    std::string m_title = "Document Viewer";
    std::string m_fontListName;
    gdi::DeviceContext* m_hRecordDC = nullptr;
    std::uint16_t m_hRecordHandle = 0; // the recording context's handle at the C interface
    // Preview view state: set when the preview opens.
    std::int16_t m_vScroll = 0;
    std::int16_t m_hScroll = 0;
    std::int16_t m_barHeight = 0;
    std::int16_t m_curPage = 0;
    std::int16_t m_pixelsPerInch = 0; // preview view state
    std::int16_t m_firstPrintPage = 1;
    std::int16_t m_lastPrintPage = 1;
    std::int16_t m_shadowWidth = 0;
    std::int16_t m_printAll = 1;
    std::int16_t m_printRange = 0;
    std::int16_t m_printCurrent = 0;
    std::int16_t m_firePrintEvent = 0;
    std::int16_t m_printEventOnly = 0;
    std::int16_t m_printDialog = 1;
    std::int16_t m_zoomedIn = 0;
    std::int16_t m_fireClosingEvent = 0;
    gdi::COLORREF m_deskColor;
    gdi::Rect m_viewRect; // preview view state
    float m_pageWidthIn = 0.0f; // size of the page last played
    float m_pageHeightIn = 0.0f;
    float m_percentScreen = 0.97f;
    float m_vertAdjust = 0.0f;
    float m_horzAdjust = 0.0f;
    float m_zoom = 1.0f; // preview view state
    std::uint16_t m_parentWnd;
    // m_buttonBar, m_statusBar and the remaining preview view state come
    // with the preview window.
    EngineCallback m_printCallback = nullptr;
    EngineCallback m_closingCallback = nullptr;
    // The Document Viewer while it is shown (the window holds the button bar,
    // the status bar and the rest of the view state).
    std::unique_ptr<CPreviewWindow, PreviewWindowCloser> m_previewWindow;
};
