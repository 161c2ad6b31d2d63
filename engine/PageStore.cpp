// The page store of CViewerFrame: opening and closing pages, saving a page
// as a metafile file, merging metafiles into a page, and playing pages.
#include "engine/DataFields.h"
#include "engine/MetafileLoading.h"
#include "engine/PlatformBridge.h"
#include "engine/ViewerFrame.h"

// The order matters: the template's fields are drawn while the recording still accepts output,
// EndRecording then yields the metafile, and only after that are the handle released and the open
// state cleared. With no page open, just the data fields are dropped, so a second call finds
// nothing left to end.
void CViewerFrame::ClosePage() {
    if (m_pageStore.m_hRecordDC) {
        CDocPage* page = currentPage();
        if (page && !page->m_templateFile.empty())
            DrawTemplateFields(*this, *page);
        gdi::Metafile recording = m_drawContext.EndRecording();
        ReportUnrepresentable(*this, m_pageStore.m_pages.size());
        if (page && recording.isValid())
            page->m_recording = std::make_shared<gdi::Metafile>(std::move(recording));
        bridge::ReleaseHandle(m_pageStore.m_hRecordHandle);
        m_pageStore.m_hRecordHandle = 0;
        m_pageStore.m_hRecordDC = nullptr;
    }
    m_dataFields.clear();
}

gdi::DeviceContext* CViewerFrame::AddPage(const std::string& templateFile, const std::string& title,
                                          float width, float height, int resolution, int landscape) {
    // The previous recording must be stored before m_curPage moves on, because ClosePage attaches
    // it to whatever currentPage() returns.
    ClosePage();
    CDocPage page;
    page.m_templateFile = templateFile;
    page.m_title = title;
    page.m_width = width;
    page.m_height = height;
    page.m_resolution = CDrawContext::ClampToInt16(resolution);
    page.m_landscape = static_cast<std::int16_t>(landscape);
    // Growing the vector can move the pages, so a CDocPage pointer taken before this call must not
    // be used after it. For the third page the new entry is at index 2 and m_curPage becomes 3.
    m_pageStore.m_pages.push_back(std::move(page));
    m_pageStore.m_curPage = CDrawContext::ClampToInt16(static_cast<double>(m_pageStore.m_pages.size()));

    gdi::DeviceContext* dc = m_drawContext.StartRecording(width, height, resolution);
    if (!dc)
        return nullptr;
    m_pageStore.m_hRecordDC = dc;
    m_pageStore.m_hRecordHandle = bridge::RegisterDC(dc);
    // The white fill comes first because anything drawn before it would be painted over.
    dc->PatBlt(0, 0, m_drawContext.pageWidthDots(), m_drawContext.pageHeightDots(), gdi::WHITENESS);
    if (!templateFile.empty())
        ReadTemplateFields(*this, templateFile);
    return dc;
}

void CViewerFrame::SavePage(const std::string& path) {
    if (!m_pageStore.m_hRecordDC)
        return;
    ClosePage();
    CDocPage* page = currentPage();
    // A recording that was not valid was never stored by ClosePage, hence the null test. When the
    // copy fails, the page keeps its recording in memory.
    if (!page || !page->m_recording || !page->m_recording->CopyTo(path))
        return;
    // The page now plays the file's copy, as a disk metafile would.
    if (std::optional<gdi::Metafile> saved = gdi::Metafile::Load(path))
        page->m_recording = std::make_shared<gdi::Metafile>(std::move(*saved));
}

MetafilePtr CViewerFrame::MergeTswForm(const std::string& path) {
    CDocPage* page = currentPage();
    if (!page)
        return nullptr;
    // The handle stands for the old form's raw pointer, so it goes before the reset below, which
    // may free that metafile.
    if (page->m_formHandle)
        bridge::ReleaseHandle(page->m_formHandle);
    page->m_formHandle = 0;
    page->m_formMetafile.reset();
    // A merge attaches the same form to every page: it is read once and
    // shared, unless the file has changed since.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // The time is asked for only when the size was found: a successful second call would clear ec
    // and hide the first error.
    const std::filesystem::file_time_type modified =
        ec ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, ec);
    FormFile& last = m_lastForm;
    if (ec || last.path != path || last.size != size || last.modified != modified || !last.form) {
        // Emptied before loading, so a failed read leaves nothing to share and the next merge
        // tries the file again.
        last = FormFile();
        std::optional<gdi::Metafile> form = gdi::Metafile::Load(path);
        if (!form)
            return nullptr;
        last.form = std::make_shared<gdi::Metafile>(std::move(*form));
        // Without a size and time the form is kept with an empty path, so the next merge reads the
        // file anew instead of sharing it.
        if (!ec)
            last = FormFile{path, size, modified, last.form};
    }
    page->m_formMetafile = last.form;
    page->m_formHandle = bridge::RegisterMetafile(page->m_formMetafile.get());
    return page->m_formMetafile;
}

void CViewerFrame::MergeMetafile(const std::string& path, float x, float y, float width, float height) {
    CDocPage* page = currentPage();
    if (!page)
        return;
    page->m_mergedMetafile.reset();
    // A file that cannot be loaded leaves the page without a merged picture, though its rectangle
    // is still replaced below.
    if (std::optional<gdi::Metafile> merged = LoadStandardOrPlaceable(path))
        page->m_mergedMetafile = std::make_shared<gdi::Metafile>(std::move(*merged));
    page->m_mergeX = x;
    page->m_mergeY = y;
    page->m_mergeWidth = width;
    page->m_mergeHeight = height;
}

void CViewerFrame::PlayPage(std::size_t index, gdi::DeviceContext& dc, const gdi::Rect& rect) const {
    // An index past the last page makes at() throw std::out_of_range; DrawPage checks its number
    // first.
    m_pageStore.m_pages.at(index).Play(dc, rect);
}

bool CViewerFrame::DrawPage(gdi::DeviceContext& dc, const gdi::Rect& rect, int pageNumber) {
    // Closing first gives the open page a recording to play; it happens even when the page number
    // is then refused.
    ClosePage();
    if (pageNumber < 1 || static_cast<std::size_t>(pageNumber) > m_pageStore.m_pages.size())
        return false;
    PlayPage(static_cast<std::size_t>(pageNumber) - 1, dc, rect);
    return true;
}
