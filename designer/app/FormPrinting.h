// Print and Print Setup: the form's page on the chosen printer, as the
// screen shows it at full scale without grid and selection. A form unit is
// taken as 1/300 inch, and the printable area as centred on the paper, so
// the page's top-left corner falls on the paper's.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Services.h"

#include <optional>

class CDesignView;

inline constexpr const char* PRINT_START_FAILED_MESSAGE = "Could not start print job.";

// Where the page goes on the printer's device context (device pixels).
struct PrintPlacement {
    int offsetX = 0; // the viewport origin is (-offsetX, -offsetY)
    int offsetY = 0;
    int extentX = 0;
    int extentY = 0;
};

PrintPlacement ComputePrintPlacement(float pageWidth, float pageHeight, int resolution, int logPixelsX,
                                     int logPixelsY, int horzRes, int vertRes);

// The printer the application prints on: the default printer until Print
// Setup chooses another.
class PrinterChoice {
public:
    // Null when there is no printer at all.
    std::optional<ui::PrinterSettings> current();
    // Print Setup (ID_FILE_PRINT_SETUP).
    void runSetup();
    void set(const ui::PrinterSettings& settings) { m_settings = settings; }

private:
    std::optional<ui::PrinterSettings> m_settings;
};

// Draws the view's page on dc: rebuilds the picture (at zoom 1.0 while the
// view is printing), plays it at the page's physical size and consumes it.
void PrintPage(CDesignView& view, gdi::DeviceContext& dc);

// The Print command: print dialog, then one page. False when nothing
// printed (cancelled, or the job could not start or finish).
bool PrintForm(CDesignView& view, PrinterChoice& printer);
