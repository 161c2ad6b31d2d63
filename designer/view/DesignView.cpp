// The view's life, layout, page picture and painting. Its own commands are in
// DesignViewCommands.cpp, mouse and keyboard dispatch in DesignViewInput.cpp.
#include "designer/view/DesignView.h"

#include "designer/document/DesignDoc.h"
#include "designer/document/PagePicture.h"
#include "designer/view/Grid.h"
#include "designer/view/ViewGeometry.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/gdi/PlaybackIndex.h"
#include "platform/ui/Services.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr gdi::COLORREF OUTSIDE_PAGE_COLOR = gdi::RGB(192, 192, 192);
constexpr gdi::COLORREF WINDOW_COLOR = gdi::RGB(255, 255, 255);

void FillArea(gdi::DeviceContext& dc, int left, int top, int right, int bottom) {
    // RenderScreen passes strips that can collapse or invert, such as the one right of a page
    // wider than the window, so an empty area must draw nothing.
    if (right > left && bottom > top)
        dc.PatBlt(left, top, right - left, bottom - top, gdi::PATCOPY);
}

} // namespace

CDesignView::CDesignView(CDesignDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // Qt then erases nothing before a paint, so paintEvent has to cover the whole viewport; it
    // does, because ensureScreen first brings m_screen to the viewport's size.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_document.setView(this);
}

CDesignView::~CDesignView() {
    // The document holds one view pointer. If another view has registered since, its registration
    // must stay.
    if (m_document.view() == this)
        m_document.setView(nullptr);
    m_properties.Discard();
    ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Quit);
    ui::services().Help(CODE_OPTIONS_HELP_FILE, ui::HelpCommand::Quit);
}

// --- framework life ---------------------------------------------------------

void CDesignView::OnInitialUpdate() {
    m_selection.SelectFirstObject();
    RecalcLayout();
    // Follows RecalcLayout because the layout may replace m_scale, and the pane shows the scale
    // actually in use.
    ShowZoomPane();
    FillDialogBar();
    m_selection.ShowFilterPane();
    repaint();
}

void CDesignView::OnUpdate(int hint) {
    if (hint == HINT_FORM_REPLACED) {
        m_reportedMissingFonts.clear();
        m_pageFit = false;
        // Reset before RecalcLayout below, which takes m_scale as its request; a new form would
        // otherwise open at the old form's zoom.
        m_scale = 1.0f;
        m_selection.ResetFilter();
        m_selection.DeselectAll();
        m_selection.SelectFirstObject();
        FillDialogBar();
        m_selection.ShowFilterPane();
    } else if (m_selection.current() >= m_document.objectCount()) {
        // The document may have dropped objects under us.
        m_selection.setCurrent(-1);
    }
    // After the selection is settled: a replaced form's first object is
    // current and selected, and the window shows it rather than nothing.
    m_properties.OnDocumentUpdate();
    RecalcLayout();
    ShowZoomPane();
    repaint();
}

void CDesignView::FillDialogBar() {
    FillFontCombo();
    SelectFontInCombo(m_document.defaults().m_currentFont);
    ShowLineWeight(m_document.defaults().m_lineWeight);
    ShowColor(m_document.defaults().m_colors[KIND_LINE]);
}

// --- dialog bar -------------------------------------------------------------

void CDesignView::FillFontCombo() {
    // The view works without a frame until setFrame is called, so whatever reports to the frame
    // tests the pointer first.
    if (!m_frame)
        return;
    std::vector<std::string> ids;
    for (int i = 0; i < m_document.fontCount(); ++i)
        ids.push_back(m_document.fontAt(i).m_id);
    m_frame->fillFontCombo(ids);
}

void CDesignView::SelectFontInCombo(int index) {
    // An index outside the font list leaves the combo's selection as it was.
    if (m_frame && index >= 0 && index < m_document.fontCount())
        m_frame->selectFontInCombo(m_document.fontAt(index).m_id);
}

void CDesignView::ShowLineWeight(int weight) {
    if (m_frame)
        m_frame->showLineWeight(weight);
}

void CDesignView::ShowColor(gdi::COLORREF color) {
    if (m_frame)
        m_frame->showColor(color);
}

void CDesignView::refillFontList() {
    m_reportedMissingFonts.clear(); // a new list: its missing fonts are news
    FillFontCombo();
    SelectFontInCombo(0);
}

// --- panes ------------------------------------------------------------------

void CDesignView::SetPane(int pane, const std::string& text) {
    if (m_frame)
        m_frame->setPaneText(pane, text);
}

void CDesignView::ShowZoomPane() {
    SetPane(PANE_ZOOM, ZoomPaneText(m_scale));
}

// --- layout and conversions -------------------------------------------------

void CDesignView::RecalcLayout() {
    // m_scale is both request and result: OnPage passes 0 to ask for a fitted page, and the layout
    // hands back the scale to use. The conversions and the picture read m_scale, so it must be
    // stored before anything below runs.
    const PageLayout layout =
        LayoutPage(m_document.pageWidth(), m_document.pageHeight(), m_document.resolution(), m_scale,
                   viewport()->width(), viewport()->height());
    m_scale = layout.scale;
    m_pageFit = layout.pageFit;
    m_pageWidthPx = layout.pageWidthPx;
    m_pageHeightPx = layout.pageHeightPx;
    ApplyScrollRanges();
    RebuildPicture(true);
}

void CDesignView::ApplyScrollRanges() {
    const auto apply = [](QScrollBar* bar, int total, int visible) {
        // A page step is a tenth of the page and a line step a tenth of that, each at least 1.
        // With a page 2000 pixels wide in an 800 pixel window the range is 0 to 1200, the page
        // step 200 and the line step 20. A page smaller than the window gets the range 0 to 0 and
        // cannot scroll.
        const int page = std::max(1, total / 10);
        bar->setRange(0, std::max(0, total - visible));
        bar->setPageStep(page);
        bar->setSingleStep(std::max(1, page / 10));
    };
    apply(horizontalScrollBar(), m_pageWidthPx, viewport()->width());
    apply(verticalScrollBar(), m_pageHeightPx, viewport()->height());
}

int CDesignView::scrollPosition(Axis axis) const {
    return axis == Axis::X ? horizontalScrollBar()->value() : verticalScrollBar()->value();
}

void CDesignView::ScrollFormPointTo(int formX, int formY, QPoint client) {
    // The scroll position is the point's page pixel less its place in the window: form x 600 at
    // scale 0.5 under client x 100 gives 300 - 100 = 200. The scroll bar clamps a value outside
    // its range.
    horizontalScrollBar()->setValue(static_cast<int>(static_cast<float>(formX) * m_scale) - client.x());
    verticalScrollBar()->setValue(static_cast<int>(static_cast<float>(formY) * m_scale) - client.y());
}

int CDesignView::FormToClient(int v, Axis axis) const {
    // The result depends on the current zoom and scroll position, so client coordinates kept
    // across a scroll or zoom no longer match their object.
    return FormToClientPx(v, m_scale, scrollPosition(axis));
}

int CDesignView::ClientToForm(int v, Axis axis) const {
    return ClientToFormUnits(v, m_scale, scrollPosition(axis));
}

gdi::Rect CDesignView::clientRectOf(int index) const {
    const FormRect& r = m_document.objectAt(index).m_rect;
    return {FormToClient(r.x1, Axis::X), FormToClient(r.y1, Axis::Y), FormToClient(r.x2, Axis::X),
            FormToClient(r.y2, Axis::Y)};
}

FormRect CDesignView::clientToFormRect(const gdi::Rect& client) const {
    return {static_cast<std::int16_t>(ClientToForm(client.left, Axis::X)),
            static_cast<std::int16_t>(ClientToForm(client.top, Axis::Y)),
            static_cast<std::int16_t>(ClientToForm(client.right, Axis::X)),
            static_cast<std::int16_t>(ClientToForm(client.bottom, Axis::Y))};
}

// --- the page picture -------------------------------------------------------

void CDesignView::RebuildPicture(bool decorated) {
    // Dropped first, so a recording that fails leaves no picture rather than an outdated one;
    // RenderScreen then tries again. m_pictureIndex describes the records of m_picture, so the two
    // are replaced together, and the index is read only while there is a picture.
    m_picture.reset();
    PagePicture picture = RecordPagePicture(m_recorder, m_document, m_printing ? 1.0f : m_scale, decorated);
    if (picture.metafile.isValid()) {
        m_picture = std::move(picture.metafile);
        m_pictureIndex = std::move(picture.index);
    }
    if (!picture.missingFont)
        return;
    bool newlyMissing = false;
    for (int i = 0; i < m_document.objectCount(); ++i) {
        const CFormObject& object = m_document.objectAt(i);
        // The insert stands left of the || so that it runs for each such object; the other way
        // round, the first new index would stop later ones from being recorded. insert().second is
        // true only for an index not yet in the set, so two objects that both lack font 7 cause
        // one message.
        if (object.hasFont() && m_document.fontOf(object) == nullptr)
            newlyMissing = m_reportedMissingFonts.insert(object.m_weight).second || newlyMissing;
    }
    if (newlyMissing)
        ui::services().MessageBox(MISSING_FONT_MESSAGE, APPLICATION_TITLE, ui::MB_OK);
}

std::optional<gdi::Metafile> CDesignView::TakePicture() {
    std::optional<gdi::Metafile> taken = std::move(m_picture);
    // Moving from an optional leaves it engaged with a moved-from value. Without the reset,
    // picture() would still return a pointer and RenderScreen would not rebuild.
    m_picture.reset();
    return taken;
}

// There is one slot for each saved value, so calls must pair with OnEndPrinting; a second begin
// would save the printing state over the user's. The cached picture is not rerecorded here:
// RebuildPicture uses scale 1.0 when it next runs with m_printing set.
void CDesignView::OnBeginPrinting() {
    m_savedGridOn = m_gridOn;
    m_gridOn = false;
    m_savedCurrent = static_cast<std::int16_t>(m_selection.current());
    m_selection.setCurrent(-1);
    m_printing = true;
}

void CDesignView::OnEndPrinting() {
    m_gridOn = m_savedGridOn;
    m_selection.setCurrent(m_savedCurrent);
    m_printing = false;
    m_picture.reset(); // the printed picture was at full scale
    repaint();
}

void CDesignView::CommitEdit() {
    m_document.setModified(true);
    // An edit changes neither page size nor zoom, so the picture is recorded again without a new
    // layout.
    RebuildPicture(true);
    repaint();
}

// --- painting ---------------------------------------------------------------

void CDesignView::repaint() {
    // The flag makes the next paint render m_screen afresh; update() alone would show the existing
    // image again, which is what WithClientDC relies on. The paint comes later through Qt's event
    // loop, so several calls in a row cost one rendering.
    m_screenDirty = true;
    viewport()->update();
}

void CDesignView::ensureScreen() {
    if (m_screenDirty || m_screen.size() != viewport()->size())
        RenderScreen();
}

void CDesignView::paintEvent(QPaintEvent*) {
    ensureScreen();
    QPainter painter(viewport());
    painter.drawImage(0, 0, m_screen);
}

void CDesignView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Only the scroll ranges follow the new size. The scale stays, even for a fitted page, until
    // the next RecalcLayout.
    ApplyScrollRanges();
    m_screenDirty = true;
}

void CDesignView::scrollContentsBy(int, int) {
    // The frames go before the page moves and come back on top of it.
    m_selection.ShowSelectionFrames(false);
    // No pixels are shifted: the whole client image is rendered again at the new scroll position,
    // and PaintFrames puts the frames back.
    repaint();
}

void CDesignView::RenderScreen() {
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (m_screen.size() != size)
        m_screen = QImage(size, QImage::Format_RGB32);
    // Cleared before the drawing, so a repaint() called during it stays pending. A paint arriving
    // while RebuildPicture shows its message also does not start a second rendering.
    m_screenDirty = false;
    if (!m_picture)
        RebuildPicture(true);

    gdi::PainterDevice dc(&m_screen);
    const int sx = scrollPosition(Axis::X);
    const int sy = scrollPosition(Axis::Y);
    const int right = size.width();
    const int bottom = size.height();
    {
        gdi::SelectedObject window(dc, gdi::CreateSolidBrush(WINDOW_COLOR));
        FillArea(dc, 0, 0, right, bottom);
    }
    {
        // Everything beyond the page is grey.
        gdi::SelectedObject grey(dc, gdi::CreateSolidBrush(OUTSIDE_PAGE_COLOR));
        // Two strips that do not overlap: right of the page at full height, then below the page up
        // to its right edge. For an unscrolled 500 by 400 page in an 800 by 600 window they are
        // (500, 0) to (800, 600) and (0, 400) to (500, 600).
        const int pageRight = m_pageWidthPx - sx;
        const int pageBottom = m_pageHeightPx - sy;
        FillArea(dc, std::max(0, pageRight), 0, right, bottom);
        FillArea(dc, 0, std::max(0, pageBottom), std::min(right, std::max(0, pageRight)), bottom);
    }

    // From here drawing is in page pixels, so the grid's clip rectangle is the window moved by the
    // scroll position.
    dc.SetViewportOrg(-sx, -sy);
    if (m_gridOn)
        DrawGrid(dc,
                 PlanGrid(m_scale, m_document.resolution(), m_document.pageWidth(), m_document.pageHeight(),
                          m_fineGridStep),
                 GridColors{m_gridColor, m_labelBackColor}, gdi::Rect{sx, sy, sx + right, sy + bottom});
    if (m_picture)
        gdi::PlayMetaFile(dc, *m_picture, m_pictureIndex); // only what meets the window
    // Back to client pixels, the units clientRectOf gives, before the frames are drawn over the
    // finished page.
    dc.SetViewportOrg(0, 0);

    m_selection.PaintFrames(dc);
}

void CDesignView::WithClientDC(const std::function<void(gdi::DeviceContext&)>& draw) {
    // A pending rendering must happen first, or the next paint would carry it out and wipe what
    // draw put on the image.
    ensureScreen();
    {
        gdi::PainterDevice dc(&m_screen);
        draw(dc);
    }
    // Not repaint(): that would render m_screen again and lose the feedback just drawn, and the
    // later exclusive-or meant to remove it would draw it instead.
    viewport()->update();
}
