/*
 * Turns property writes on the control into calls to the print engine. OnPropertySet first tries
 * the property as a setting, which takes effect at any value, and then as an action, which as a
 * rule needs a value other than zero. Actions take their arguments from other fields of the
 * record, so a program fills those in first and sets the action last. In the other direction, the
 * engine calls the two exported procedures at the end, which raise events on the last active
 * control. The module state shared between both directions holds that control, the callbacks and
 * the polygon's point table.
 */
#include "controls/zenta/ZentaActions.h"

#include "controls/zenta/ZentaData.h"
#include "controls/zenta/ZentaModel.h"
#include "controls/zenta/ZentaModule.h"
#include "controls/zenta/ZentaPainting.h"
#include "engine/include/rvdll.h"

#include <algorithm>

namespace zenta {
namespace {

// The same numbers as the GDI background modes OPAQUE and TRANSPARENT.
constexpr int16_t kOpaque = 2;
constexpr int16_t kTransparent = 1;

// The characters belong to the host's string, so the pointer is passed straight into one engine
// call and not stored.
const char* Text(HLSTR string) {
    return VBDerefHlstr(string);
}

// The engine takes procedures without a result; these are the callable
// instances of the two exports handed to it.
void PrintCallbackInstance() {
    PRINTCALLBACK();
}
void PreviewClosingInstance() {
    PREVIEWCLOSING();
}

// Opens the preview last, once the view settings are passed on and both callbacks are registered,
// so the window finds them ready from its first page.
void Preview(const ZentaData& data) {
    RVSETDESKCOLOR(data.m_deskColor);
    RVPERCENTSCREEN(data.m_percentScreen);
    RVSETSHADOW(data.m_shadowWidth);
    // A second Preview before the viewer closed replaces the held instances.
    ModuleState& module = Module();
    module.printCallback = &PrintCallbackInstance;
    RVINITPRINTEVENT(module.printCallback);
    module.closingCallback = &PreviewClosingInstance;
    RVINITPREVIEWCLOSINGEVENT(module.closingCallback);
    RVPREVIEWWINDOW();
}

// Point n (from 1) of the table becomes (XPos, YPos). A point number outside
// the table is ignored: there is no place to keep it.
void SetPoint(const ZentaData& data) {
    // Each point takes two neighbouring entries, X before Y: point 1 fills entries 0 and 1, point
    // 3 fills 4 and 5. Without a table the call does nothing.
    PointTable* table = Module().points.get();
    const int point = data.m_currentPoint;
    if (!table || point < 1 || point > kTablePoints)
        return;
    (*table)[2 * point - 2] = data.m_xPos;
    (*table)[2 * point - 1] = data.m_yPos;
}

// The engine reads NumPoints points from the table: never more than it holds.
void FillPolygon(const ZentaData& data) {
    const PointTable* table = Module().points.get();
    if (!table)
        return;
    // A negative NumPoints becomes 0, and one above kTablePoints is cut to kTablePoints.
    const auto count = static_cast<int16_t>(std::clamp<int>(data.m_numPoints, 0, kTablePoints));
    RVFILLPOLYGON(table->data(), count);
}

// The cursor must be read after the text is drawn. The record then holds the position the engine
// reached, from which a program can place what follows.
void Paragraph(ZentaData& data) {
    RVDRAWTEXT(data.m_xPos, data.m_yPos, Text(data.m_printText), data.m_fieldWidth, data.m_indent,
               data.m_lineSpacing, data.m_justify);
    data.m_getXTextPos = RVGETXCURSOR();
    data.m_getYTextPos = RVGETYCURSOR();
}

void Repaint(HCTL control) {
    VBInvalidateRect(control, nullptr, 1);
}

// Actions that run on every set, False included.
bool RunsOnAnyValue(uint16_t index) {
    // The value is not a switch for these four: setting kMakeTransparent to 0 still makes the
    // background transparent, and kMakeOpaque is what reverses it.
    return index == kFillFieldNumber || index == kFillFieldID || index == kMakeOpaque ||
           index == kMakeTransparent;
}

// Handles the actions; false for any other index.
bool RunAction(HCTL control, ZentaData& data, uint16_t index) {
    switch (index) {
    case kRunDemo:
        RVTEST(VBGetControlHwnd(control));
        return true;
    case kCreateDocument:
        RVINITINSTANCE(VBGetControlHwnd(control), Text(data.m_docTitle));
        return true;
    case kCreatePage:
        // The engine's result is kept in the record cut to 16 bits, so a program can read it after
        // the page is made.
        data.m_hMetaDC = static_cast<int16_t>(RVADDPAGE(Text(data.m_templateFile), Text(data.m_pageTitle),
                                                        data.m_paperWidth, data.m_paperHeight,
                                                        data.m_resolution, data.m_landscape));
        return true;
    case kDeleteDocument:
        RVEXITINSTANCE();
        return true;
    case kPreview:
        Preview(data);
        return true;
    case kMergeForm:
        RVMERGETSWFORM(Text(data.m_formFile));
        return true;
    case kMergeMetaFile:
        RVMERGEMETAFILE(Text(data.m_metaFile), data.m_xPos, data.m_yPos, data.m_objWidth, data.m_objHeight);
        return true;
    case kFillFieldNumber:
        RVFILLFIELDNUMBER(data.m_fieldNumber, Text(data.m_fieldData));
        return true;
    case kFillFieldID:
        RVFILLFIELDID(Text(data.m_fieldID), Text(data.m_fieldData));
        return true;
    case kClearFields:
        RVCLEARDATAFIELDS();
        return true;
    case kSetPoint:
        SetPoint(data);
        return true;
    case kFillPolygon:
        FillPolygon(data);
        return true;
    // This action and the next three use the same position, radius, aspect and angles, so a
    // program can fill a shape and then outline it without setting the fields again.
    case kDrawCircle:
        RVDRAWCIRCLE(data.m_xPos, data.m_yPos, data.m_radius, data.m_aspect, data.m_startAngle,
                     data.m_endAngle);
        return true;
    case kFillCircle:
        RVFILLCIRCLE(data.m_xPos, data.m_yPos, data.m_radius, data.m_aspect, data.m_startAngle,
                     data.m_endAngle);
        return true;
    case kPie:
        RVDRAWPIEOUTLINE(data.m_xPos, data.m_yPos, data.m_radius, data.m_aspect, data.m_startAngle,
                         data.m_endAngle);
        return true;
    case kThreeDPie:
        RVDRAWTHREEDPIE(data.m_xPos, data.m_yPos, data.m_radius, data.m_aspect, data.m_startAngle,
                        data.m_endAngle);
        return true;
    case kThreeDBar:
        RVDRAWTHREEDBAR(data.m_xPos, data.m_yPos, data.m_objWidth, data.m_objHeight, data.m_threeDAngle);
        return true;
    // Lines and rectangles run from (m_xPos, m_yPos) to a second corner (m_x2, m_y2). The
    // metafile, bitmap and 3D bar actions take a width and height from m_objWidth and m_objHeight
    // instead.
    case kDrawLine:
        RVDRAWLINE(data.m_xPos, data.m_yPos, data.m_x2, data.m_y2);
        return true;
    case kRectangle:
        RVDRAWBOX(data.m_xPos, data.m_yPos, data.m_x2, data.m_y2);
        return true;
    case kFillRectangle:
        RVFILLRECTANGLE(data.m_xPos, data.m_yPos, data.m_x2, data.m_y2);
        return true;
    case kMakeOpaque:
        RVSETBKMODE(kOpaque);
        return true;
    case kMakeTransparent:
        RVSETBKMODE(kTransparent);
        return true;
    case kSelectFont:
        RVSELECTFONT(data.m_sizeFont, Text(data.m_nameFont), data.m_weightFont, data.m_italic,
                     data.m_underline, data.m_rotation);
        return true;
    case kParagraph:
        Paragraph(data);
        return true;
    case kDrawBitmap:
        RVDRAWBITMAP(data.m_xPos, data.m_yPos, data.m_objWidth, data.m_objHeight, Text(data.m_filename),
                     data.m_stretchBitmap);
        return true;
    // Uses the same m_filename as kDrawBitmap, so a program that does both must set the name again
    // in between, or the page is saved under the bitmap's name.
    case kSavePage:
        RVSAVEPAGE(Text(data.m_filename));
        return true;
    case kDrawNow:
        // With page number 0 the request counts as handled but nothing is invalidated.
        if (data.m_displayPageNum != 0)
            Repaint(control);
        return true;
    case kPolygon:
        // The engine draws only filled polygons; the outline action stays a
        // property a program may set without effect.
        return true;
    default:
        return false;
    }
}

// Pass-through and repainting properties; false for any other index.
bool ApplySetting(HCTL control, ZentaData& data, uint16_t index, int32_t value) {
    // Keeps the low 16 bits, enough for flags and small numbers. Colours must use the full value:
    // 0xC0C0C0 would shrink to 0xC0C0 here.
    const auto newValue = static_cast<int16_t>(value);
    switch (index) {
    // Cases that read from data count on the record already holding the new value when this runs;
    // cases that pass value or newValue do not. Keep that in mind when adding a setting.
    case kFirstPrintPage:
        RVSETFIRSTPRINTPAGE(data.m_firstPrintPage);
        return true;
    case kLastPrintPage:
        RVSETLASTPRINTPAGE(data.m_lastPrintPage);
        return true;
    case kPrintAll:
        RVSETPRINTALL(newValue);
        return true;
    case kThreeDThickness:
        RVSETTHREEDTHICKNESS(data.m_threeDThickness);
        return true;
    case kFaceColor:
        RVSETFACECOLOR(static_cast<RV_COLORREF>(value));
        return true;
    case kEdgeColor:
        RVSETEDGECOLOR(static_cast<RV_COLORREF>(value));
        return true;
    case kPattern:
        RVSETPATTERN(newValue);
        return true;
    case kLineColor:
        RVSETLINECOLOR(data.m_lineColor);
        return true;
    case kLineWeight:
        RVSETLINEWEIGHT(data.m_lineWeight);
        return true;
    case kBackGroundColor:
        RVSETBACKCOLOR(static_cast<RV_COLORREF>(value));
        return true;
    case kStartCloseUp:
        RVSETZOOMEDIN(data.m_startCloseUp);
        return true;
    case kMultiLine:
        RVSETMULTILINE(data.m_multiLine);
        return true;
    case kXPrintOffset:
        RVSETXOFFSET(data.m_xPrintOffset);
        return true;
    case kYPrintOffset:
        RVSETYOFFSET(data.m_yPrintOffset);
        return true;
    case kPrintDialog:
        RVSETPRINTDIALOG(newValue);
        return true;
    case kLineWeightR:
        RVSETLINEWEIGHTR(data.m_lineWeightR);
        return true;
    case kPrintEventOnly:
        RVSETPRINTEVENTONLY(data.m_printEventOnly);
        return true;
    // These change just what the control itself shows, so the engine is not told.
    case kCaption:
    case kHideButton:
    case kDisplayPageNum:
        Repaint(control);
        return true;
    case kPictureScale:
        // The zoom is worked out before the repaint is requested, so the next paint uses the new
        // scale.
        SetUpZoom(control, data);
        Repaint(control);
        return true;
    default:
        return false;
    }
}

} // namespace

// Settings are tried before the test for zero because 0 is a real value for them: a LineColor of 0
// is black and must reach the engine. For most actions 0 means False and does nothing. Printing is
// handled here and not in RunAction, whose result says whether the index was known and cannot
// carry a failed print.
int32_t OnPropertySet(HCTL control, ZentaData& data, uint16_t index, int32_t value) {
    if (ApplySetting(control, data, index, value))
        return VBERR_NONE;
    if (value == 0 && !RunsOnAnyValue(index))
        return VBERR_NONE;
    // The program hears when the print did not reach the printer.
    if (index == kPrintDocument)
        return RVPRINTONLY() ? VBERR_NONE : VBERR_FAILED;
    // The result is dropped, so an index that is neither a setting nor an action also ends in
    // VBERR_NONE.
    RunAction(control, data, index);
    return VBERR_NONE;
}

} // namespace zenta

namespace {

// The engine's callbacks name no control, so the event goes to whichever one the module holds as
// last active at that moment. With none there, the call passes without an event.
void RaiseOnLastActive(uint16_t event) {
    if (HCTL control = zenta::Module().lastActive)
        VBFireEvent(control, event, nullptr);
}

} // namespace

// Returns 1 whether or not a control was there to receive the event.
int16_t PRINTCALLBACK(void) {
    RaiseOnLastActive(zenta::kPrintEvent);
    return 1;
}

int16_t PREVIEWCLOSING(void) {
    // The event is raised while the callback pointers are still held; they are cleared after the
    // program's handler has returned. The next Preview sets both again.
    RaiseOnLastActive(zenta::kPreviewClosing);
    zenta::ModuleState& module = zenta::Module();
    module.printCallback = nullptr;
    module.closingCallback = nullptr;
    return 1;
}
