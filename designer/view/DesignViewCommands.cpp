// The view's commands: zoom and grid, the tools that create
// objects, filters, Cut, Copy, alignment, Re-Map Font, the Data Field
// Display Options and the Properties window with its private message.
#include "designer/document/DesignDoc.h"
#include "designer/view/CopyOffsetsDlg.h"
#include "designer/view/DesignView.h"
#include "designer/view/Editing.h"
#include "designer/view/FieldDisplayDlg.h"
#include "designer/view/FontSelectDlg.h"
#include "designer/view/PropertiesWnd.h"
#include "designer/view/RemapFontDlg.h"
#include "designer/view/Selection.h"
#include "designer/view/Tools.h"
#include "designer/view/ViewCursors.h"
#include "designer/view/ViewGeometry.h"
#include "engine/draw/Dib.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Services.h"

#include <fstream>

namespace {

constexpr const char* BITMAP_DIALOG_TITLE = "Open Bitmap File";
constexpr const char* BITMAP_FILTER = "Bitmap Files (*.bmp)|*.BMP|All Files (*.*)|*.*";
constexpr const char* PROPERTIES_BUTTON_CAPTION = "Properties";
constexpr const char* HIDE_PROPERTIES_CAPTION = "Hide Prop.";

// The pixel size of a bitmap file as the view's screen would make it; none
// when the file is no bitmap the designer can read.
std::optional<gdi::Size> BitmapFileSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    CDib dib(CDib::Rules::Designer);
    if (!dib.Read(file))
        return std::nullopt;
    const std::unique_ptr<gdi::DeviceContext> screen = gdi::CreateScreenIC();
    const std::unique_ptr<gdi::PainterDevice> memory = gdi::PainterDevice::CreateCompatible(screen.get());
    if (!memory)
        return std::nullopt;
    return dib.CreateDeviceBitmap(*memory);
}

} // namespace

// --- View menu ------------------------------------------------------------------

void CDesignView::ApplyZoom() {
    RecalcLayout(); // rebuilds the picture at the new zoom
    ShowZoomPane();
    repaint();
}

void CDesignView::OnFullScale() {
    m_scale = 1.0f;
    ApplyZoom();
}

void CDesignView::OnPage() {
    m_savedScale = m_scale;
    m_scale = 0.0f; // the layout then fits the page
    ApplyZoom();
}

void CDesignView::OnZoomIn() {
    const ZoomState z = ZoomInStep({m_scale, m_savedScale, m_pageFit}, m_zoomStep, m_maxScale);
    m_scale = z.scale;
    m_pageFit = z.pageFit;
    ApplyZoom();
}

void CDesignView::OnZoomOut() {
    const ZoomState z = ZoomOutStep({m_scale, m_savedScale, m_pageFit}, m_zoomStep);
    m_scale = z.scale;
    m_savedScale = z.savedScale;
    ApplyZoom();
}

void CDesignView::OnDisplayGrid() {
    m_gridOn = !m_gridOn;
    repaint();
}

void CDesignView::OnRefreshScreen() {
    repaint();
}

void CDesignView::OnHelp() {
    ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Index);
}

void CDesignView::OnFieldDisplayOptions() {
    const int saved = HideSelectionForDialog();
    DesignSettings& options = m_document.defaults();
    CFieldDisplayDlg dialog(this);
    dialog.m_drawOutline = options.m_drawFieldOutline != 0;
    dialog.m_shadeArea = options.m_shadeFieldArea != 0;
    dialog.m_textOption = options.m_textDisplayOption;
    if (dialog.DoModal() == ui::IDOK) {
        options.m_drawFieldOutline = dialog.m_drawOutline ? 1 : 0;
        options.m_shadeFieldArea = dialog.m_shadeArea ? 1 : 0;
        // A group left with no button checked keeps the option it had.
        if (dialog.m_textOption >= 0)
            options.m_textDisplayOption = static_cast<std::int16_t>(dialog.m_textOption);
        m_picture.reset(); // the next paint records it with the new options
    }
    RestoreSelectionAfterDialog(saved);
}

// --- tools ----------------------------------------------------------------------

void CDesignView::SelectTool(std::int16_t tool) {
    m_tool = tool;
    UpdateCursor();
}

void CDesignView::OnToolPick() {
    SelectTool(TOOL_PICK);
}
void CDesignView::OnToolVertLine() {
    SelectTool(TOOL_VERTLINE);
}
void CDesignView::OnToolHorzLine() {
    SelectTool(TOOL_HORZLINE);
}
void CDesignView::OnToolDiagLine() {
    SelectTool(TOOL_DIAGLINE);
}
void CDesignView::OnToolRectangle() {
    SelectTool(TOOL_RECTANGLE);
}

int CDesignView::CreateObject(std::int16_t kind, const FormRect& rect, const std::string& text,
                              const std::string& id) {
    m_document.addObject(kind, rect, text, id);
    return AfterObjectAdded();
}

int CDesignView::AfterObjectAdded() {
    m_document.setModified(true);
    RefillPropertiesIds();
    RebuildPicture(true);
    repaint();
    return m_document.objectCount() - 1;
}

void CDesignView::MakeNewObjectCurrent(int index) {
    ShowSelectionFrames(false);
    SelectOnly(index);
    ShowSelectionFrames(true);
    refreshProperties();
}

int CDesignView::CreateFromTool() {
    const ToolObject made = ToolObjectFor(m_tool);
    const NormalisedBand band =
        NormaliseBand({m_anchor.x(), m_anchor.y()}, {m_dragPoint.x(), m_dragPoint.y()});
    CFormObject& object = m_document.addObject(made.kind, clientToFormRect(band.rect), made.text, made.id);
    if (m_tool == TOOL_DIAGLINE) {
        // The stored line runs between the same two corners as the band.
        object.m_flags = static_cast<std::int16_t>(object.m_flags & ~LINE_REVERSED_DIAGONAL);
        if (band.reversed)
            object.m_flags = static_cast<std::int16_t>(object.m_flags | LINE_REVERSED_DIAGONAL);
    }
    return AfterObjectAdded();
}

void CDesignView::OnToolText() {
    m_tool = TOOL_TEXT;
    const int fontIndex = m_document.defaults().m_currentFont;
    // The dialog bar only offers fonts of the list; a stale index sizes the
    // box as the built-in default entry would.
    const CFontEntry fallback;
    const CFontEntry& font =
        fontIndex >= 0 && fontIndex < m_document.fontCount() ? m_document.fontAt(fontIndex) : fallback;
    const gdi::Rect box = TextToolBox(font.m_pointSize, font.m_rotation, m_document.defaults().m_textWidth,
                                      m_document.resolution(), m_scale);
    m_tool = TOOL_PICK;
    const ToolObject made = ToolObjectFor(TOOL_TEXT);
    MakeNewObjectCurrent(CreateObject(made.kind, clientToFormRect(box), made.text, made.id));
    UpdateCursor();
}

void CDesignView::OnToolBitmap() {
    ui::FileDialogRequest request;
    request.title = BITMAP_DIALOG_TITLE;
    request.filter = BITMAP_FILTER;
    const std::optional<std::string> path = ui::services().FileDialog(request);
    if (!path)
        return;
    const std::optional<gdi::Size> size = BitmapFileSize(*path);
    if (!size) {
        ui::services().MessageBox(BITMAP_NOT_VALID_MESSAGE, APPLICATION_TITLE, ui::MB_OK);
        return;
    }
    m_tool = TOOL_BITMAP;
    const int left = ClientToForm(8, Axis::X);
    const int top = ClientToForm(8, Axis::Y);
    const FormRect rect{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                        static_cast<std::int16_t>(left + size->cx),
                        static_cast<std::int16_t>(top + size->cy)};
    const ToolObject made = ToolObjectFor(TOOL_BITMAP);
    const int index = CreateObject(made.kind, rect, *path, made.id);
    m_tool = TOOL_PICK;
    MakeNewObjectCurrent(index);
    UpdateCursor();
}

// --- filters and editing -----------------------------------------------------------

void CDesignView::OnFilter(SelectionFilter filter) {
    m_filter = filter;
    SelectFirstInFilter();
}

bool CDesignView::canCut() const {
    return m_document.objectCount() > 0;
}

bool CDesignView::canRemapFont() const {
    return m_document.objectCount() > 0 && m_document.isFontListLoaded();
}

void CDesignView::OnEditCut() {
    ShowSelectionFrames(false);
    DeleteSelected(m_document);
    m_document.setModified(true);
    m_current = -1;
    SelectFirstInFilter();
    RebuildPicture(true);
    repaint();
}

void CDesignView::OnEditCopy() {
    const int saved = HideSelectionForDialog();
    CCopyOffsetsDlg dialog(this);
    const bool ok = dialog.DoModal() == ui::IDOK;
    const int r = m_document.resolution();
    const int dx = static_cast<int>(static_cast<float>(r) * dialog.m_horizontalOffset);
    const int dy = static_cast<int>(static_cast<float>(r) * dialog.m_verticalOffset);
    if (!ok || (dx == 0 && dy == 0)) {
        RestoreSelectionAfterDialog(saved);
        return;
    }
    CopySelected(m_document, dx, dy);
    m_document.setModified(true);
    m_current = -1;
    SelectFirstInFilter();
    RebuildPicture(true);
    repaint();
}

namespace {

// The alignment commands share their ending: only an alignment that had
// objects to move marks the document.
template <typename Align> void RunAlignment(CDesignView& view, Align align) {
    view.ShowSelectionFrames(false);
    if (align())
        view.CommitEdit();
    else
        view.ShowSelectionFrames(true);
}

} // namespace

void CDesignView::OnAlignLeft() {
    RunAlignment(*this, [this] { return AlignSelected(m_document, m_current, AlignEdge::Left); });
}
void CDesignView::OnAlignRight() {
    RunAlignment(*this, [this] { return AlignSelected(m_document, m_current, AlignEdge::Right); });
}
void CDesignView::OnAlignTop() {
    RunAlignment(*this, [this] { return AlignSelected(m_document, m_current, AlignEdge::Top); });
}
void CDesignView::OnAlignBottom() {
    RunAlignment(*this, [this] { return AlignSelected(m_document, m_current, AlignEdge::Bottom); });
}
void CDesignView::OnAlignCenter() {
    if (m_current < 0)
        return;
    RunAlignment(*this, [this] { return CenterSelected(m_document); });
}

void CDesignView::OnRemapFont() {
    std::vector<std::string> ids;
    for (int i = 0; i < m_document.fontCount(); ++i)
        ids.push_back(m_document.fontAt(i).m_id);
    int start = 0;
    if (m_current >= 0 && m_current < m_document.objectCount() && m_document.objectAt(m_current).isText())
        start = m_document.objectAt(m_current).m_weight;
    const int saved = HideSelectionForDialog();
    CRemapFontDlg dialog(ids, this);
    dialog.m_from = start;
    dialog.m_to = start;
    if (dialog.DoModal() == ui::IDOK && dialog.m_from >= 0 && dialog.m_to >= 0 &&
        dialog.m_from != dialog.m_to) {
        // The objects changed, so closing must ask about saving them.
        if (RemapFont(m_document, dialog.m_from, dialog.m_to) > 0)
            m_document.setModified(true);
        RebuildPicture(true);
    }
    RestoreSelectionAfterDialog(saved);
}

// --- Properties window ------------------------------------------------------------

void CDesignView::OnProperties() {
    if (m_propertiesWnd)
        CloseProperties();
    else
        OpenProperties();
}

void CDesignView::OpenProperties() {
    if (!m_propertiesFactory)
        m_propertiesFactory = [](CDesignView& view) {
            return std::make_unique<CPropertiesDlg>(&view, &view);
        };
    m_propertiesWnd = m_propertiesFactory(*this);
    if (!m_propertiesWnd)
        return;
    if (QWidget* window = m_propertiesWnd->widget()) {
        const QPoint topRight = viewport()->mapToGlobal(QPoint(viewport()->width(), 0));
        window->move(topRight.x() - window->width(), topRight.y());
        window->show();
    }
    m_propertiesWnd->empty();
    RefillPropertiesIds();
    FillPropertiesForCurrent();
    if (m_frame)
        m_frame->setPropertiesButtonCaption(HIDE_PROPERTIES_CAPTION);
}

void CDesignView::CloseProperties() {
    m_propertiesWnd.reset();
    repaint();
    if (m_frame)
        m_frame->setPropertiesButtonCaption(PROPERTIES_BUTTON_CAPTION);
}

void CDesignView::FillPropertiesForCurrent() {
    if (m_propertiesWnd && m_current >= 0 && m_current < m_document.objectCount())
        m_propertiesWnd->showObject(m_document.objectAt(m_current), m_current, m_document.resolution());
}

void CDesignView::RefillPropertiesIds() {
    if (m_propertiesWnd)
        m_propertiesWnd->refillIdList(ObjectIds(m_document));
}

void CDesignView::EmptyProperties() {
    if (m_propertiesWnd)
        m_propertiesWnd->empty();
}

void CDesignView::refreshProperties() {
    if (!m_propertiesWnd)
        return;
    if (m_current >= 0 && m_current < m_document.objectCount())
        FillPropertiesForCurrent();
    else
        EmptyProperties();
}

void CDesignView::SelectFromProperties(int index) {
    if (index < 0 || index >= m_document.objectCount())
        return;
    ShowSelectionFrames(false);
    removeSelectionMarks(m_current);
    m_current = static_cast<std::int16_t>(index);
    m_document.objectAt(index).m_selected = 1;
    if (!PassesFilter(index))
        m_filter = FILTER_ALL;
    ShowFilterPane();
    FillPropertiesForCurrent();
    repaint();
}

void CDesignView::ChooseFontForCurrent() {
    if (ChooseObjectFont(m_document, m_current, this)) {
        FillPropertiesForCurrent(); // the window's font index follows the object's
        RebuildPicture(true);
        repaint();
    }
}

long CDesignView::OnPropNotify(int code, int argument) {
    switch (code) {
    case PN_REPAINT:
        repaint();
        break;
    case PN_SELECT:
        SelectFromProperties(argument);
        break;
    case PN_RENAME:
        if (m_propertiesWnd && RenameFromProperties(m_propertiesWnd->values(), m_document, m_current))
            RefillPropertiesIds();
        break;
    case PN_APPLY:
    case PN_APPLYRETURN: {
        if (!m_propertiesWnd)
            break;
        const PropertiesApplyResult result =
            ApplyPropertiesToDocument(m_propertiesWnd->values(), m_document, m_current);
        if (result.idChanged)
            RefillPropertiesIds();
        if (result.applied) {
            RebuildPicture(true);
            repaint();
        }
        if (code == PN_APPLYRETURN) {
            m_returnedFromProperties = true;
            setFocus();
        }
        break;
    }
    case PN_CHOOSEFONT:
        ChooseFontForCurrent();
        break;
    case PN_RESETHOVER:
        m_dragMode = DRAG_NONE;
        break;
    default:
        break;
    }
    return 0;
}
