/*
 * Turns the tools into new form objects. Text and bitmap objects are made at once, the others from
 * a band dragged between m_anchor and m_dragPoint. A drag runs from StartPress through FollowBand
 * to FinishDragTool, or to EndBand when the band only selects. Each way of creating an object ends
 * in AfterObjectAdded, whose index is then handed to the selection. The band is drawn by
 * inversion, so it must be drawn again with the same tool and points before either changes.
 */
#include "designer/view/ViewTools.h"

#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "designer/view/Tools.h"
#include "engine/draw/Dib.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Services.h"

namespace {

constexpr const char* BITMAP_DIALOG_TITLE = "Open Bitmap File";
constexpr const char* BITMAP_FILTER = "Bitmap Files (*.bmp)|*.BMP|All Files (*.*)|*.*";

// The pixel size of a bitmap file as the view's screen would make it; none
// when the file is no bitmap the designer can read.
std::optional<gdi::Size> BitmapFileSize(const std::string& path) {
    CDib dib(CDib::Rules::Designer);
    const formats::Decoded<bool> read = dib.ReadFile(path);
    // Two failures are told apart by the reader, an error and a plain false; both count as no
    // bitmap here.
    if (!read || !*read)
        return std::nullopt;
    const std::unique_ptr<gdi::DeviceContext> screen = gdi::CreateScreenIC();
    const std::unique_ptr<gdi::PainterDevice> memory = gdi::PainterDevice::CreateCompatible(screen.get());
    if (!memory)
        return std::nullopt;
    return dib.CreateDeviceBitmap(*memory);
}

gdi::Point ToGdi(QPoint p) {
    return {p.x(), p.y()};
}

} // namespace

// --- Tools menu -------------------------------------------------------------

void CViewTools::SelectTool(std::int16_t tool) {
    m_tool = tool;
    m_view.UpdateCursor();
}

int CViewTools::CreateObject(std::int16_t kind, const FormRect& rect, const std::string& text,
                             const std::string& id) {
    m_view.document().addObject(kind, rect, text, id);
    return AfterObjectAdded();
}

// Must directly follow the adding of an object, because the index returned is simply the last one:
// 4 when the document now holds five.
int CViewTools::AfterObjectAdded() {
    CDesignDoc& document = m_view.document();
    document.setModified(true);
    m_view.properties().RefillIds();
    m_view.RebuildPicture(true);
    m_view.repaint();
    return document.objectCount() - 1;
}

// Reads m_tool and both band points, so it has to run before the tool goes back to Pick.
int CViewTools::CreateFromTool() {
    const ToolObject made = ToolObjectFor(m_tool);
    const NormalisedBand band =
        NormaliseBand({m_anchor.x(), m_anchor.y()}, {m_dragPoint.x(), m_dragPoint.y()});
    CFormObject& object =
        m_view.document().addObject(made.kind, m_view.clientToFormRect(band.rect), made.text, made.id);
    // The normalised rectangle cannot tell its two diagonals apart: drags from (10,10) to (50,40)
    // and from (10,40) to (50,10) cover the same one, so the direction goes into a flag. It is set
    // before AfterObjectAdded rebuilds the picture.
    if (m_tool == TOOL_DIAGLINE) {
        // The stored line runs between the same two corners as the band.
        object.m_flags = static_cast<std::int16_t>(object.m_flags & ~LINE_REVERSED_DIAGONAL);
        if (band.reversed)
            object.m_flags = static_cast<std::int16_t>(object.m_flags | LINE_REVERSED_DIAGONAL);
    }
    return AfterObjectAdded();
}

void CViewTools::OnToolText() {
    const CDesignDoc& document = m_view.document();
    m_tool = TOOL_TEXT;
    const int fontIndex = document.defaults().m_currentFont;
    // The dialog bar only offers fonts of the list; a stale index sizes the
    // box as the built-in default entry would.
    const CFontEntry fallback;
    const CFontEntry& font =
        fontIndex >= 0 && fontIndex < document.fontCount() ? document.fontAt(fontIndex) : fallback;
    // The box is worked out in client pixels at the present zoom and turned into form units when
    // the object is created.
    const gdi::Rect box = TextToolBox(font.m_pointSize, font.m_rotation, document.defaults().m_textWidth,
                                      document.resolution(), m_view.scale());
    m_tool = TOOL_PICK;
    const ToolObject made = ToolObjectFor(TOOL_TEXT);
    // The argument is evaluated first, so the object is already in the document when the selection
    // makes it current.
    m_view.selection().MakeNewObjectCurrent(
        CreateObject(made.kind, m_view.clientToFormRect(box), made.text, made.id));
    m_view.UpdateCursor();
}

void CViewTools::OnToolBitmap() {
    ui::FileDialogRequest request;
    request.title = BITMAP_DIALOG_TITLE;
    request.filter = BITMAP_FILTER;
    const std::optional<std::string> path = ui::services().FileDialog(request);
    // Cancelling the dialog, or choosing an unreadable file, leaves the tool as it was.
    if (!path)
        return;
    const std::optional<gdi::Size> size = BitmapFileSize(*path);
    if (!size) {
        ui::services().MessageBox(BITMAP_NOT_VALID_MESSAGE, APPLICATION_TITLE, ui::MB_OK);
        return;
    }
    m_tool = TOOL_BITMAP;
    // The corner lies 8 client pixels in from the window's left and top, converted to form units.
    // The bitmap's size is added unconverted, one form unit per pixel: a 200 x 100 bitmap with its
    // corner at (8,8) ends at (208,108) at whatever zoom.
    const int left = m_view.ClientToForm(8, Axis::X);
    const int top = m_view.ClientToForm(8, Axis::Y);
    const FormRect rect{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                        static_cast<std::int16_t>(left + size->cx),
                        static_cast<std::int16_t>(top + size->cy)};
    const ToolObject made = ToolObjectFor(TOOL_BITMAP);
    const int index = CreateObject(made.kind, rect, *path, made.id);
    m_tool = TOOL_PICK;
    m_view.selection().MakeNewObjectCurrent(index);
    m_view.UpdateCursor();
}

// --- the band ---------------------------------------------------------------

void CViewTools::StartPress(QPoint point, bool banding) {
    m_anchor = m_dragPoint = point;
    m_banding = banding;
}

void CViewTools::DrawBand(std::int16_t tool) {
    m_view.WithClientDC(
        [&](gdi::DeviceContext& dc) { DrawBandFeedback(dc, tool, ToGdi(m_anchor), ToGdi(m_dragPoint)); });
}

void CViewTools::FollowBand(QPoint point) {
    const int bandTool = m_tool;
    m_view.WithClientDC([&](gdi::DeviceContext& dc) {
        // The first drawing removes the old band, so it must come before m_dragPoint changes; the
        // second draws the new one.
        DrawBandFeedback(dc, bandTool, ToGdi(m_anchor), ToGdi(m_dragPoint));
        const gdi::Point constrained = ConstrainToTool(m_tool, ToGdi(m_anchor), ToGdi(point));
        // The constrained point is kept, not the pointer's, so the object made on release matches
        // the band on the screen.
        m_dragPoint = QPoint(constrained.x, constrained.y);
        DrawBandFeedback(dc, bandTool, ToGdi(m_anchor), ToGdi(m_dragPoint));
    });
}

void CViewTools::EndBand() {
    // Removes a band drawn with Pick; one drawn with a drag tool is removed by FinishDragTool,
    // which passes m_tool.
    DrawBand(TOOL_PICK);
    m_banding = false;
}

void CViewTools::FinishDragTool() {
    // The object is built from the anchor and the last drag point.
    DrawBand(m_tool);
    m_banding = false;
    const int index = CreateFromTool();
    // Only now, since both erasing the band and creating the object depend on the drag tool.
    m_tool = TOOL_PICK;
    m_view.selection().MakeNewObjectCurrent(index);
}

void CViewTools::EndPress() {
    m_banding = false;
    // An x of -1 stands for no press, as in the initial state; y keeps its last value and tells
    // nothing.
    m_anchor.setX(-1);
    m_dragPoint.setX(-1);
}
