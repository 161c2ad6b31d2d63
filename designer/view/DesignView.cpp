// The view's life, layout, page picture, painting and selection frames.
// Commands are in DesignViewCommands.cpp, mouse and keyboard in
// DesignViewInput.cpp.
#include "designer/view/DesignView.h"

#include "designer/document/DesignDoc.h"
#include "designer/view/Editing.h"
#include "designer/view/Grid.h"
#include "designer/document/PagePicture.h"
#include "designer/view/Selection.h"
#include "designer/view/ViewGeometry.h"
#include "platform/gdi/MetafilePlayer.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Services.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr gdi::COLORREF OUTSIDE_PAGE_COLOR = gdi::RGB(192, 192, 192);
constexpr gdi::COLORREF OTHER_FRAME_COLOR = gdi::RGB(128, 128, 128);
constexpr gdi::COLORREF FRAME_TEXT_COLOR = gdi::RGB(255, 0, 0);
constexpr gdi::COLORREF WINDOW_COLOR = gdi::RGB(255, 255, 255);

void FillArea(gdi::DeviceContext& dc, int left, int top, int right, int bottom) {
    if (right > left && bottom > top)
        dc.PatBlt(left, top, right - left, bottom - top, gdi::PATCOPY);
}

} // namespace

CDesignView::CDesignView(CDesignDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document), m_currentFrameBrush(CreateCurrentFrameBrush()) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_document.setView(this);
}

CDesignView::~CDesignView() {
    if (m_document.view() == this)
        m_document.setView(nullptr);
    m_propertiesWnd.reset();
    ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Quit);
    ui::services().Help(CODE_OPTIONS_HELP_FILE, ui::HelpCommand::Quit);
}

// --- framework life ---------------------------------------------------------

void CDesignView::OnInitialUpdate() {
    m_current = m_document.objectCount() > 0 ? 0 : -1;
    if (m_current >= 0)
        m_document.objectAt(m_current).m_selected = 1;
    RecalcLayout();
    ShowZoomPane();
    FillDialogBar();
    ShowFilterPane();
    repaint();
}

void CDesignView::OnUpdate(int hint) {
    if (m_propertiesWnd) {
        EmptyProperties();
        RefillPropertiesIds();
        if (m_document.objectCount() > 0 && m_current >= 0 && m_current < m_document.objectCount())
            FillPropertiesForCurrent();
    }
    if (hint == HINT_FORM_REPLACED) {
        m_pageFit = false;
        m_scale = 1.0f;
        m_filter = FILTER_ALL;
        DeselectAll();
        m_current = m_document.objectCount() > 0 ? 0 : -1;
        if (m_current >= 0)
            m_document.objectAt(m_current).m_selected = 1;
        FillDialogBar();
        ShowFilterPane();
    } else if (m_current >= m_document.objectCount()) {
        // The document may have dropped objects under us.
        m_current = -1;
    }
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
    if (!m_frame)
        return;
    std::vector<std::string> ids;
    for (int i = 0; i < m_document.fontCount(); ++i)
        ids.push_back(m_document.fontAt(i).m_id);
    m_frame->fillFontCombo(ids);
}

void CDesignView::SelectFontInCombo(int index) {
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

void CDesignView::ShowFilterPane() {
    SetPane(PANE_FILTER, FilterName(m_filter));
}

void CDesignView::ShowFontPane() {
    std::string text;
    if (m_current >= 0 && m_current < m_document.objectCount()) {
        const CFormObject& object = m_document.objectAt(m_current);
        if (object.isText()) {
            const CFontEntry* font = m_document.fontOf(object);
            text = font ? font->m_id : MISSING_FONT_PANE_TEXT;
        }
    }
    SetPane(PANE_FONT, text);
}

// --- layout and conversions -------------------------------------------------

void CDesignView::RecalcLayout() {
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

int CDesignView::FormToClient(int v, Axis axis) const {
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
    m_picture.reset();
    PagePicture picture = RecordPagePicture(m_recorder, m_document, m_printing ? 1.0f : m_scale, decorated);
    if (picture.metafile.isValid())
        m_picture = std::move(picture.metafile);
    if (picture.missingFont)
        ui::services().MessageBox(MISSING_FONT_MESSAGE, APPLICATION_TITLE, ui::MB_OK);
}

std::optional<gdi::Metafile> CDesignView::TakePicture() {
    std::optional<gdi::Metafile> taken = std::move(m_picture);
    m_picture.reset();
    return taken;
}

void CDesignView::OnBeginPrinting() {
    m_savedGridOn = m_gridOn;
    m_gridOn = false;
    m_savedCurrent = m_current;
    m_current = -1;
    m_printing = true;
}

void CDesignView::OnEndPrinting() {
    m_gridOn = m_savedGridOn;
    m_current = m_savedCurrent;
    m_printing = false;
    m_picture.reset(); // the printed picture was at full scale
    repaint();
}

void CDesignView::CommitEdit() {
    m_document.setModified(true);
    RebuildPicture(true);
    repaint();
}

// --- painting ---------------------------------------------------------------

void CDesignView::repaint() {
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
    ApplyScrollRanges();
    m_screenDirty = true;
}

void CDesignView::scrollContentsBy(int, int) {
    // The frames go before the page moves and come back on top of it.
    ShowSelectionFrames(false);
    repaint();
}

void CDesignView::RenderScreen() {
    const QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (m_screen.size() != size)
        m_screen = QImage(size, QImage::Format_RGB32);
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
        const int pageRight = m_pageWidthPx - sx;
        const int pageBottom = m_pageHeightPx - sy;
        FillArea(dc, std::max(0, pageRight), 0, right, bottom);
        FillArea(dc, 0, std::max(0, pageBottom), std::min(right, std::max(0, pageRight)), bottom);
    }

    dc.SetViewportOrg(-sx, -sy);
    if (m_gridOn)
        DrawGrid(dc,
                 PlanGrid(m_scale, m_document.resolution(), m_document.pageWidth(), m_document.pageHeight(),
                          m_fineGridStep),
                 GridColors{m_gridColor, m_labelBackColor}, gdi::Rect{sx, sy, sx + right, sy + bottom});
    if (m_picture)
        gdi::PlayMetaFile(dc, *m_picture);
    dc.SetViewportOrg(0, 0);

    // Frames always go on top, by inversion.
    m_framesShown = false;
    if (m_current >= 0 && m_current < m_document.objectCount()) {
        m_document.objectAt(m_current).m_selected = 1;
        DrawSelectionFrames(dc);
        m_framesShown = true;
    }
    ShowFontPane();
}

void CDesignView::WithClientDC(const std::function<void(gdi::DeviceContext&)>& draw) {
    ensureScreen();
    {
        gdi::PainterDevice dc(&m_screen);
        draw(dc);
    }
    viewport()->update();
}

// --- selection frames -------------------------------------------------------

void CDesignView::DrawSelectionFrames(gdi::DeviceContext& dc) {
    dc.SetROP2(gdi::R2_XORPEN);
    dc.SetBkColor(gdi::RGB(0, 0, 0));
    dc.SetTextColor(FRAME_TEXT_COLOR);
    const gdi::GdiObjectPtr otherBrush = gdi::CreateSolidBrush(OTHER_FRAME_COLOR);
    for (int i = 0; i < m_document.objectCount(); ++i) {
        const CFormObject& object = m_document.objectAt(i);
        if (!object.m_selected)
            continue;
        gdi::SelectedObject brush(dc, i == m_current ? m_currentFrameBrush : otherBrush, false);
        for (const gdi::Rect& bar : SelectionFrameBars(clientRectOf(i), FrameWeight(object, m_scale)))
            dc.Rectangle(bar.left, bar.top, bar.right, bar.bottom);
    }
    dc.DeleteObject(otherBrush);
    dc.SetROP2(gdi::R2_COPYPEN);
}

void CDesignView::ShowSelectionFrames(bool show) {
    // A pending repaint draws the frames itself; inverting them on top of it
    // would take them away again.
    ensureScreen();
    if (show == m_framesShown)
        return;
    if (m_current < 0 || m_current >= m_document.objectCount()) {
        m_framesShown = false;
        ShowFontPane();
        return;
    }
    m_document.objectAt(m_current).m_selected = 1;
    ShowFontPane();
    WithClientDC([this](gdi::DeviceContext& dc) { DrawSelectionFrames(dc); });
    m_framesShown = show;
}

// --- selection state --------------------------------------------------------

void CDesignView::setCurrentObject(int index) {
    m_current = static_cast<std::int16_t>(index);
}

void CDesignView::removeSelectionMarks(int index) {
    if (index >= 0 && index < m_document.objectCount())
        m_document.objectAt(index).m_selected = 0;
}

void CDesignView::DeselectAll() {
    for (int i = 0; i < m_document.objectCount(); ++i)
        m_document.objectAt(i).m_selected = 0;
}

void CDesignView::SelectOnly(int index) {
    DeselectAll();
    m_current = static_cast<std::int16_t>(index);
    if (index >= 0 && index < m_document.objectCount())
        m_document.objectAt(index).m_selected = 1;
}

bool CDesignView::PassesFilter(int index) const {
    return ObjectPassesFilter(m_document.objectAt(index), m_filter);
}

DragMode CDesignView::HitTestCurrent(QPoint point) const {
    if (m_current < 0 || m_current >= m_document.objectCount())
        return DRAG_NONE;
    return HitTestObject(m_document.objectAt(m_current), clientRectOf(m_current), m_scale,
                         {point.x(), point.y()}, viewport()->width(), viewport()->height());
}

void CDesignView::SelectInBand(QPoint point) {
    const auto rectOf = [this](int i) { return clientRectOf(i); };
    const std::vector<int> inside =
        ObjectsInBand(m_document, m_filter, {m_anchor.x(), m_anchor.y()}, {point.x(), point.y()}, rectOf);
    for (int i : inside)
        m_document.objectAt(i).m_selected = 1;
    if (!inside.empty()) {
        m_current = static_cast<std::int16_t>(inside.front());
        return;
    }
    const int hit = ObjectAtPoint(m_document, m_filter, {point.x(), point.y()}, rectOf);
    if (hit >= 0)
        m_current = static_cast<std::int16_t>(hit);
}

void CDesignView::SelectFirstInFilter() {
    if (m_document.objectCount() > 0) {
        ShowSelectionFrames(false);
        DeselectAll();
        m_current = -1;
        for (int i = 0; i < m_document.objectCount(); ++i) {
            if (PassesFilter(i)) {
                SelectOnly(i);
                break;
            }
        }
        if (m_current >= 0) {
            ShowSelectionFrames(true);
            refreshProperties();
        } else {
            ui::services().MessageBox(NO_OBJECTS_FOR_FILTER_MESSAGE, APPLICATION_TITLE, ui::MB_OK);
            EmptyProperties();
        }
    } else {
        m_current = -1;
        EmptyProperties();
    }
    ShowFilterPane();
}

void CDesignView::NudgeSelection(int dl, int dt, int dr, int db) {
    const int unit = static_cast<int>(1.0f / m_scale);
    for (int i = 0; i < m_document.objectCount(); ++i) {
        CFormObject& object = m_document.objectAt(i);
        if (object.m_selected)
            object.m_rect = NudgedRect(object, dl * unit, dt * unit, dr * unit, db * unit);
    }
    CommitEdit();
    refreshProperties();
}

int CDesignView::HideSelectionForDialog() {
    const int saved = m_current;
    ShowSelectionFrames(false);
    m_current = -1;
    return saved;
}

void CDesignView::RestoreSelectionAfterDialog(int saved) {
    m_current = static_cast<std::int16_t>(saved < m_document.objectCount() ? saved : -1);
    repaint();
}
