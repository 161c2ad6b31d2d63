// The document's pages: page number = position + 1, the current page (the
// one being recorded; in the preview, the one shown) and, while a page is
// open, its recording context with the handle the C interface knows it by.
// Opening, closing, merging and playing pages are CViewerFrame's operations
// (PageStore.cpp): closing a page draws its template's fields with the
// instance's drawing context.
#pragma once

#include "engine/DocPage.h"
#include "platform/gdi/DeviceContext.h"

#include <cstdint>
#include <vector>

struct PageStore {
    // The page of m_curPage, null before the first page.
    CDocPage* currentPage() {
        if (m_curPage < 1 || static_cast<std::size_t>(m_curPage) > m_pages.size())
            return nullptr;
        return &m_pages[static_cast<std::size_t>(m_curPage) - 1];
    }
    bool isPageOpen() const { return m_hRecordDC != nullptr; }

    std::vector<CDocPage> m_pages;
    std::int16_t m_curPage = 0;
    gdi::DeviceContext* m_hRecordDC = nullptr;
    std::uint16_t m_hRecordHandle = 0;
};
