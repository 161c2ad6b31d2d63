/*
 * Prints a form as a single page. PrintForm takes the settings from the PrinterChoice, lets the
 * print dialog change them, opens a job and brackets it with the view's printing callbacks.
 * PrintPage then has the view rebuild its picture, takes it over and plays it with the mapping
 * that ComputePrintPlacement derives from page and device sizes. The callbacks must be open before
 * PrintPage runs, since the view scales the picture by its printing state.
 */
#include "designer/app/FormPrinting.h"

#include "designer/app/CommandIds.h"
#include "designer/app/PrintDlg.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "platform/gdi/MetafilePlayer.h"

namespace {

// Form units per inch as the print path counts them, for centimetre forms
// too (118 per centimetre is 299.7 per inch).
constexpr double FORM_UNITS_PER_INCH = 300.0;

// Runs the view's printing callbacks around the job.
class PrintingState {
public:
    explicit PrintingState(CDesignView& view) : m_view(view) { m_view.OnBeginPrinting(); }
    ~PrintingState() { m_view.OnEndPrinting(); }
    PrintingState(const PrintingState&) = delete;
    PrintingState& operator=(const PrintingState&) = delete;

private:
    CDesignView& m_view;
};

// The page's size on the printer, in device pixels.
double devicePixels(float pageSize, int logPixels, int resolution) {
    // Page size times resolution gives form units, and 300 of those make an inch. A width of 8.5
    // at resolution 300 on a 600 dpi device gives 5100 pixels; 21 at resolution 118 gives 4956.
    return logPixels * static_cast<double>(pageSize) * resolution / FORM_UNITS_PER_INCH;
}

bool reportStartFailure() {
    ui::services().MessageBox(PRINT_START_FAILED_MESSAGE, APPLICATION_TITLE,
                              ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return false;
}

} // namespace

PrintPlacement ComputePrintPlacement(float pageWidth, float pageHeight, int resolution, int logPixelsX,
                                     int logPixelsY, int horzRes, int vertRes) {
    const double pageX = devicePixels(pageWidth, logPixelsX, resolution);
    const double pageY = devicePixels(pageHeight, logPixelsY, resolution);
    PrintPlacement placement;
    // Half of what the page exceeds the printable area by lies beyond each edge. With a 5100 pixel
    // page and 4900 printable pixels the offset is 100; a page smaller than the area gives a
    // negative offset.
    placement.offsetX = static_cast<int>(pageX - horzRes) / 2;
    placement.offsetY = static_cast<int>(pageY - vertRes) / 2;
    placement.extentX = static_cast<int>(pageX);
    placement.extentY = static_cast<int>(pageY);
    return placement;
}

std::optional<ui::PrinterSettings> PrinterChoice::current() {
    // Asked for on first use and then kept. An empty answer is not kept, so the next call asks
    // again.
    if (!m_settings)
        m_settings = ui::services().GetDefaultPrinter();
    return m_settings;
}

void PrinterChoice::runSetup() {
    // With no printer at all the setup starts from blank settings. Cancelling it leaves the
    // earlier choice in place.
    ui::PrinterSettings settings = current().value_or(ui::PrinterSettings{});
    if (ui::services().PrintSetup(settings))
        m_settings = settings;
}

void PrintPage(CDesignView& view, gdi::DeviceContext& dc) {
    const CDesignDoc& document = view.document();
    view.RebuildPicture(true);
    std::optional<gdi::Metafile> picture = view.TakePicture();
    if (!picture)
        return;
    const PrintPlacement placement = ComputePrintPlacement(
        document.pageWidth(), document.pageHeight(), document.resolution(), dc.GetDeviceCaps(gdi::LOGPIXELSX),
        dc.GetDeviceCaps(gdi::LOGPIXELSY), dc.GetDeviceCaps(gdi::HORZRES), dc.GetDeviceCaps(gdi::VERTRES));
    // The anisotropic mode comes first because GDI takes a free viewport extent only in the
    // scalable mapping modes.
    const int savedMode = dc.SetMapMode(gdi::MM_ANISOTROPIC);
    const gdi::Point savedOrigin = dc.SetViewportOrg(-placement.offsetX, -placement.offsetY);
    const gdi::Size savedExtent = dc.SetViewportExt(placement.extentX, placement.extentY);
    gdi::PlayMetaFile(dc, *picture);
    dc.SetMapMode(savedMode);
    dc.SetViewportOrg(savedOrigin.x, savedOrigin.y);
    dc.SetViewportExt(savedExtent.cx, savedExtent.cy);
}

bool PrintForm(CDesignView& view, PrinterChoice& printer) {
    std::optional<ui::PrinterSettings> settings = printer.current();
    if (!settings)
        return reportStartFailure();
    CPrintDlg dialog(*settings, &view);
    if (dialog.DoModal() != ui::IDOK)
        return false;
    // Stored before the job is opened, so the settings confirmed in the dialog remain the choice
    // even when the job then fails.
    printer.set(*settings);

    std::unique_ptr<ui::PrintJob> job = ui::services().CreatePrinterDC(*settings);
    if (!job)
        return reportStartFailure();
    bool printed = false;
    {
        // Lives in its own block so that OnEndPrinting runs on each way out, the early return
        // after a failed StartDoc included.
        const PrintingState printing(view);
        if (!job->StartDoc(view.document().title()))
            return reportStartFailure();
        if (job->StartPage()) {
            PrintPage(view, job->dc());
            printed = job->EndPage();
        }
        // A document is ended only after a complete page; when StartPage or EndPage fails it is
        // aborted, and the caller learns of it by the false result alone.
        if (printed)
            printed = job->EndDoc();
        else
            job->AbortDoc();
    }
    return printed;
}
