// Printing the document on the default printer: the Print Options dialog and
// the persistence of its choices, the page range and copies, one print job
// per page in copy-major order, each page at its physical size centred on the
// printable area and moved by the position adjustments.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

class CDocPage;
class CViewerFrame;
class QWidget;

namespace ui {
class PrintJob;
}

// Where a page's layers go on a printer, in printer pixels.
struct PrintPlacement {
    gdi::Point origin; // (x0, y0)
    gdi::Size extent;  // the page at its physical size
    // The merged metafile's viewport, when the page has one.
    std::optional<gdi::Point> mergedOrigin;
    gdi::Size mergedExtent;
};

// The printer's resolution and printable area (LOGPIXELSX/Y, HORZRES,
// VERTRES).
struct PrinterMetrics {
    int logPixelsX = 0;
    int logPixelsY = 0;
    int horzRes = 0;
    int vertRes = 0;
};

PrintPlacement PlaceOnPrinter(const CDocPage& page, float horzAdjust, float vertAdjust,
                              const PrinterMetrics& printer);

// The pages (1-based) one copy prints: the stored range, all pages when
// m_print.m_printAll is set (which also stores 1..count as the range), limited to
// the pages that exist. From > To gives none.
std::vector<int> PagesToPrint(CViewerFrame& frame);

// Prints the document. currentPage is the page the user is looking at (the
// preview's page, or the last page added); dialogOwner parents the Print
// Options dialog. With no default printer the user is told and nothing
// changes. After a printer error the user is told once and the rest of the
// job is dropped. True only when every chosen page of every copy reached
// the printer: false for no printer, a cancelled dialog, nothing to print
// (no pages, an empty range, no copies) or a printer error.
bool PrintDocument(CViewerFrame& frame, int currentPage, QWidget* dialogOwner);

// RVPRINTONLY: closes the current page and prints the document from its
// current page, the dialogs owned by the caller's window. Result carries no
// meaning.
int PrintOnly(CViewerFrame& frame);

// One page as its own job. false when the printer reported an error (the
// user has been told, the message box owned by owner, and the job aborted).
bool PrintPage(const CDocPage& page, float horzAdjust, float vertAdjust, ui::PrintJob& job,
               std::uint16_t owner);

inline constexpr const char* kPrinterErrorMessage =
    "There has been a printer error.  Printing is being aborted.";
inline constexpr const char* kNoPrinterMessage =
    "There is no default printer.  Set up a printer and print again; the document is kept.";
