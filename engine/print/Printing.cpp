/*
 * Turns the stored document pages into printer jobs. PrintDocument drives the work: it checks for
 * a printer, lets RunPrintOptions edit the choices kept in frame.m_print, asks PagesToPrint for
 * the page numbers, then hands each page with a fresh job to PrintPage. PrintPage reads the
 * metrics from the job's device context, has PlaceOnPrinter compute the viewports and plays the
 * page's metafiles into them. The dialog has to run before PagesToPrint, because frame.m_print is
 * the only path by which the range and the adjustments reach the later steps; the copy count alone
 * is returned directly.
 */
#include "engine/print/Printing.h"

#include "engine/ViewerFrame.h"
#include "engine/print/PrintOptionsDlg.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/Saturate.h"
#include "platform/ui/Application.h"
#include "platform/ui/HandleRegistry.h"
#include "platform/ui/Services.h"

#include <algorithm>

namespace {

int Truncate(double value) {
    return gdi::TruncateToPixels(value);
}

void ShowPrintMessage(std::uint16_t owner, const char* text) {
    ui::services().MessageBox(text, ui::ApplicationTitle(), ui::MB_OK | ui::MB_ICONEXCLAMATION, owner);
}

void PlayLayer(gdi::DeviceContext& dc, const gdi::Metafile& layer, gdi::Point origin, gdi::Size extent) {
    // The mapping mode comes first, since GDI honours a viewport extent only in a scalable mode;
    // that extent is what stretches the layer to its size in printer pixels.
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetViewportOrg(origin.x, origin.y);
    dc.SetViewportExt(extent.cx, extent.cy);
    gdi::PlayMetaFile(dc, layer);
}

// Runs the Print Options dialog on the stored choices and, on OK, stores the
// new ones. Returns the number of copies, or none when cancelled.
std::optional<int> RunPrintOptions(CViewerFrame& frame, int currentPage, QWidget* owner) {
    CPrintOptionsDlg dialog(owner);
    dialog.m_pageCount = static_cast<int>(frame.m_pageStore.m_pages.size());
    dialog.m_allPages = frame.m_print.m_printAll;
    // The current-page choice is remembered as a choice, not as a number: if page 3 was printed
    // that way and the user now looks at page 5, the dialog opens with 5 to 5.
    if (frame.m_print.m_printCurrent) {
        dialog.m_fromPage = dialog.m_toPage = static_cast<std::int16_t>(currentPage);
    } else if (frame.m_print.m_printAll) {
        dialog.m_fromPage = 1;
        dialog.m_toPage = static_cast<std::int16_t>(frame.m_pageStore.m_pages.size());
    } else {
        dialog.m_fromPage = frame.m_print.m_firstPrintPage;
        dialog.m_toPage = frame.m_print.m_lastPrintPage;
    }
    dialog.m_horizontal = frame.m_print.m_horzAdjust;
    dialog.m_vertical = frame.m_print.m_vertAdjust;
    // Copies start at 1 each time and are not kept in frame.m_print; on cancel nothing stored has
    // changed.
    dialog.m_copies = 1;
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;

    frame.m_print.m_horzAdjust = dialog.m_horizontal;
    frame.m_print.m_vertAdjust = dialog.m_vertical;
    // Only the flags are set here; PagesToPrint writes the matching range, 1 to the page count.
    if (dialog.m_allPages) {
        frame.m_print.m_printAll = 1;
        frame.m_print.m_printRange = 0;
        frame.m_print.m_printCurrent = 0;
    } else if (dialog.m_fromPage == currentPage && dialog.m_toPage == currentPage) {
        frame.m_print.m_printAll = 0;
        frame.m_print.m_printCurrent = 1;
        frame.m_print.m_printRange = 0;
        frame.m_print.m_firstPrintPage = frame.m_print.m_lastPrintPage =
            static_cast<std::int16_t>(currentPage);
    } else {
        frame.m_print.m_printAll = 0;
        frame.m_print.m_printCurrent = 0;
        frame.m_print.m_printRange = 1;
        frame.m_print.m_firstPrintPage = dialog.m_fromPage;
        frame.m_print.m_lastPrintPage = dialog.m_toPage;
    }
    return dialog.m_copies;
}

} // namespace

PrintPlacement PlaceOnPrinter(const CDocPage& page, float horzAdjust, float vertAdjust,
                              const PrinterMetrics& printer) {
    const double widthPx = static_cast<double>(page.m_width) * printer.logPixelsX;
    const double heightPx = static_cast<double>(page.m_height) * printer.logPixelsY;
    PrintPlacement placement;
    // Half of the excess over the printable width is taken off the adjustment, so a page larger
    // than the area gets a negative origin. With 8.5 inches at 600 pixels per inch and 4900
    // printable pixels, the excess is 5100 - 4900 = 200 and x is -100; an adjustment of 0.25 inch
    // adds 150 and gives 50.
    placement.origin.x = Truncate(static_cast<double>(horzAdjust) * printer.logPixelsX) -
                         Truncate(widthPx - printer.horzRes) / 2;
    placement.origin.y = Truncate(static_cast<double>(vertAdjust) * printer.logPixelsY) -
                         Truncate(heightPx - printer.vertRes) / 2;
    placement.extent = {Truncate(widthPx), Truncate(heightPx)};
    if (page.m_mergedMetafile) {
        // The merge offsets count from the page's origin, so the merged metafile follows the
        // centring and the adjustments.
        const int left =
            placement.origin.x + Truncate(static_cast<double>(page.m_mergeX) * printer.logPixelsX);
        const int top =
            placement.origin.y + Truncate(static_cast<double>(page.m_mergeY) * printer.logPixelsY);
        const int right = left + Truncate(static_cast<double>(page.m_mergeWidth) * printer.logPixelsX);
        const int bottom = top + Truncate(static_cast<double>(page.m_mergeHeight) * printer.logPixelsY);
        placement.mergedOrigin = gdi::Point{left, top};
        // Both edges are counted as inside: left 100 and a width of 1200 pixels give right 1300
        // and an extent of 1201.
        placement.mergedExtent = {right - left + 1, bottom - top + 1};
    }
    return placement;
}

std::vector<int> PagesToPrint(CViewerFrame& frame) {
    const int count = static_cast<int>(frame.m_pageStore.m_pages.size());
    if (frame.m_print.m_printAll) {
        frame.m_print.m_firstPrintPage = 1;
        // The stored range is 16 bits wide, so printing all pages stops at page 32767.
        frame.m_print.m_lastPrintPage = static_cast<std::int16_t>(std::min(count, 0x7FFF));
    }
    // The limits apply to local copies, leaving a stored range as the user chose it. With 5 pages,
    // 3 to 9 prints 3, 4 and 5; an empty document gives no pages.
    const int first = std::max<int>(1, frame.m_print.m_firstPrintPage);
    const int last = std::min<int>(count, frame.m_print.m_lastPrintPage);
    std::vector<int> pages;
    for (int page = first; page <= last; ++page)
        pages.push_back(page);
    return pages;
}

bool PrintPage(const CDocPage& page, float horzAdjust, float vertAdjust, ui::PrintJob& job,
               std::uint16_t owner) {
    gdi::DeviceContext& dc = job.dc();
    const PrinterMetrics printer{dc.GetDeviceCaps(gdi::LOGPIXELSX), dc.GetDeviceCaps(gdi::LOGPIXELSY),
                                 dc.GetDeviceCaps(gdi::HORZRES), dc.GetDeviceCaps(gdi::VERTRES)};
    const PrintPlacement placement = PlaceOnPrinter(page, horzAdjust, vertAdjust, printer);

    // StartPage is tried only once StartDoc has succeeded; a failure of either ends in the same
    // message and abort.
    if (!job.StartDoc("") || !job.StartPage()) {
        ShowPrintMessage(owner, kPrinterErrorMessage);
        job.AbortDoc();
        return false;
    }
    // The order is the stacking order: the form is played over the recording, and the merged
    // metafile after both. Absent layers are skipped.
    for (const MetafilePtr& layer : {page.m_recording, page.m_formMetafile})
        if (layer)
            PlayLayer(dc, *layer, placement.origin, placement.extent);
    if (page.m_mergedMetafile && placement.mergedOrigin)
        PlayLayer(dc, *page.m_mergedMetafile, *placement.mergedOrigin, placement.mergedExtent);
    if (!job.EndPage() || !job.EndDoc()) {
        ShowPrintMessage(owner, kPrinterErrorMessage);
        job.AbortDoc();
        return false;
    }
    return true;
}

bool PrintDocument(CViewerFrame& frame, int currentPage, QWidget* dialogOwner) {
    ui::Services& services = ui::services();
    // Without a default printer there is nothing to print on: say so before
    // the dialog, so that no choice of the user's is taken and dropped.
    const std::optional<ui::PrinterSettings> printer = services.GetDefaultPrinter();
    if (!printer) {
        ShowPrintMessage(frame.m_parentWnd, kNoPrinterMessage);
        return false;
    }
    if (frame.m_pageStore.m_pages.empty())
        return false;

    int copies = 1;
    // With the dialog switched off, the stored range and adjustments are used as they stand, for
    // one copy.
    if (frame.m_print.m_printDialog) {
        const std::optional<int> chosen = RunPrintOptions(frame, currentPage, dialogOwner);
        if (!chosen)
            return false;
        copies = *chosen;
    }
    const std::vector<int> pages = PagesToPrint(frame);
    if (pages.empty() || copies < 1)
        return false;

    // A printer that fails one page fails the next as well: the user hears
    // of it once and the rest of the job is dropped.
    bool printed = true;
    services.SetCursor(ui::CursorShape::Wait);
    // The run shares the printer's set-up among the pages' jobs.
    std::unique_ptr<ui::PrintRun> run = services.StartPrintRun(*printer);
    // The break below leaves only the page loop, so printed is tested here too to stop the
    // remaining copies. Two copies of pages 2 to 3 go out as 2, 3, 2, 3.
    for (int copy = 1; copy <= copies && printed; ++copy) {
        for (int number : pages) {
            // Page numbers count from 1 and the vector from 0; PagesToPrint has already kept the
            // number within the vector.
            const CDocPage& page = frame.m_pageStore.m_pages[static_cast<std::size_t>(number) - 1];
            std::unique_ptr<ui::PrintJob> job = run->CreateJob(page.m_landscape != 0);
            if (!job)
                ShowPrintMessage(frame.m_parentWnd, kPrinterErrorMessage);
            // PrintPage has shown its own message when it returns false, so only a missing job is
            // reported above.
            if (!job || !PrintPage(page, frame.m_print.m_horzAdjust, frame.m_print.m_vertAdjust, *job,
                                   frame.m_parentWnd)) {
                printed = false;
                break;
            }
        }
    }
    // The jobs the run still holds go to the printer now; a refusal among
    // them is the printer error of the job it befell.
    if (printed && !run->Finish()) {
        ShowPrintMessage(frame.m_parentWnd, kPrinterErrorMessage);
        printed = false;
    }
    // Failures inside the loop break out instead of returning, so that the wait cursor is replaced
    // here in those cases as well.
    services.SetCursor(ui::CursorShape::Arrow);
    return printed;
}

int PrintOnly(CViewerFrame& frame) {
    // The page is closed before m_curPage is read and before the page list is used for printing.
    frame.ClosePage();
    return PrintDocument(frame, frame.m_pageStore.m_curPage,
                         ui::HandleRegistry::instance().Window(frame.m_parentWnd))
               ? 1
               : 0;
}
