// CViewerFrame: the engine instance. It owns the document (the page store,
// the drawing context, and the data fields and font list of the current
// template), the preview and print settings and the caller's callbacks; while
// the preview is shown it also owns that window, which keeps the view's own
// state (zoom, scroll positions, bars). The page store operations (open,
// close, save, merge, play) are in PageStore.cpp.
#pragma once

#include "engine/DataField.h"
#include "engine/DocPage.h"
#include "engine/EngineCallbacks.h"
#include "engine/PageStore.h"
#include "engine/draw/DrawContext.h"
#include "engine/preview/PreviewSettings.h"
#include "engine/print/PrintSettings.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
    // Plays a page (0-based index).
    void PlayPage(std::size_t index, gdi::DeviceContext& dc, const gdi::Rect& rect) const;
    CDocPage* currentPage() { return m_pageStore.currentPage(); }
    bool isPageOpen() const { return m_pageStore.isPageOpen(); }

    // --- Strings in the instance's encoding (RVSETTEXTENCODING) -------------
    bool isUtf8() const { return m_drawContext.textEncoding() == TextEncoding::Utf8; }
    // A caller's string (a title) as the screen shows it.
    QString DisplayText(const std::string& text) const;
    // A template's 1252 text as the instance keeps its strings.
    std::string FromTemplate(const std::string& ansi) const;
    // A caller's font name as the font lists keep it (1252).
    std::string FontName(const std::string& name) const;

    // --- The document ------------------------------------------------------
    CDrawContext m_drawContext{DrawVariant::Engine};
    PageStore m_pageStore;
    // The current template's data fields and the font list it named.
    std::vector<CFontEntry> m_fontEntries;
    std::vector<CDataField> m_dataFields;
    std::string m_fontListName;
    // The form file MergeTswForm read last, which the pages merging it share
    // while the file stays as it was.
    struct FormFile {
        std::string path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        MetafilePtr form;
    };
    FormFile m_lastForm;

    // --- Settings and the caller -------------------------------------------
    PreviewSettings m_preview;
    PrintSettings m_print;
    EngineCallbacks m_callbacks;
    // Owner of the preview and of the print dialogs; disabled while the
    // preview is shown.
    std::uint16_t m_parentWnd;
    // The Document Viewer while it is shown.
    std::unique_ptr<CPreviewWindow, PreviewWindowCloser> m_previewWindow;
};
