/*
 * Plays a document's objects, in list order, through a drawing context that records them, and
 * returns the finished metafile with an index of where its records draw. RecordPagePicture starts
 * the recording, passes the objects to one PictureRecorder and ends the recording before it builds
 * the index. The recorder draws an object once for itself and once per repeat, skipping copies
 * that lie off the page, and gathers missing fonts and barcode refusals as it goes; these are read
 * out after the last object. FormPlaceableHeader stands apart from the recording and works from
 * the document's page size and resolution alone.
 */
#include "designer/document/PagePicture.h"

#include "designer/document/DesignDoc.h"
#include "engine/draw/DrawContext.h"
#include "formats/BarcodeSymbology.h"
#include "formats/FileNames.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr gdi::COLORREF FIELD_SHADE_COLOR = gdi::RGB(192, 192, 192);
constexpr gdi::COLORREF FIELD_OUTLINE_COLOR = gdi::RGB(255, 0, 0);
// Serves both as the pen weight of the outline and as the margin of the off-page test, so a field
// just past the page edge is still drawn when its outline could reach in.
constexpr int FIELD_OUTLINE_WEIGHT = 2;

// The object's rectangle for repeat copy k.
FormRect CopyRect(const CFormObject& object, int copy) {
    // The shifted corners are narrowed back to 16 bits, so a far copy wraps: x1 = 32000 with a
    // shift of 1000 gives -32536. Callers ask CopyOffPage first, which judges the unwrapped
    // position.
    const gdi::Point shift = object.repeatShift(copy);
    FormRect r = object.m_rect;
    r.x1 = static_cast<std::int16_t>(r.x1 + shift.x);
    r.x2 = static_cast<std::int16_t>(r.x2 + shift.x);
    r.y1 = static_cast<std::int16_t>(r.y1 + shift.y);
    r.y2 = static_cast<std::int16_t>(r.y2 + shift.y);
    return r;
}

// Lives for one recording. It holds references, so the context and the document must outlast it,
// and it keeps the problems met across all objects until the page is done.
class PictureRecorder {
public:
    PictureRecorder(CDrawContext& dc, const CDesignDoc& doc) : m_dc(dc), m_doc(doc) {}

    // Copy k of the object lies wholly off the page, margin form units
    // around it included (a line's weight): it is left out before it costs
    // anything. Worked out without the 16-bit wrap of CopyRect.
    bool CopyOffPage(const CFormObject& object, int copy, int margin = 0) const {
        // Form units per measuring unit, so on a centimetre form the quotients below are
        // centimetres in spite of the name. A resolution that is not positive cannot be divided
        // by; the answer is then false and the copy is kept.
        const double unitsPerInch = m_doc.resolution();
        if (!(unitsPerInch > 0.0))
            return false;
        const gdi::Point s = object.repeatShift(copy);
        const FormRect& r = object.m_rect;
        // Corners may be stored in either order, so they are sorted before the margin widens them:
        // x1 = 100, x2 = 40, shift 300 and margin 5 span 335 to 405.
        const double left = std::min<double>(r.x1, r.x2) + s.x - margin;
        const double right = std::max<double>(r.x1, r.x2) + s.x + margin;
        const double top = std::min<double>(r.y1, r.y2) + s.y - margin;
        const double bottom = std::max<double>(r.y1, r.y2) + s.y + margin;
        return m_dc.OutsidePage(left / unitsPerInch, top / unitsPerInch, right / unitsPerInch,
                                bottom / unitsPerInch);
    }

    // The text argument reaches text objects only; the other kinds draw from what the object
    // itself holds.
    void DrawObject(const CFormObject& object, const std::string& text) {
        switch (object.m_kind) {
        case KIND_TEXT:
            DrawText(object, text);
            break;
        case KIND_LINE:
            DrawLine(object);
            break;
        case KIND_RECTANGLE:
            DrawRectangle(object);
            break;
        case KIND_BITMAP:
            DrawBitmap(object);
            break;
        case KIND_BARCODE: // a data field too shows its sample data: a symbol of an I.D. scans as nothing
            DrawBarcode(object);
            break;
        default: // kinds this designer does not know are kept, never drawn
            break;
        }
    }

    void DrawFieldDecorations(const CFormObject& field, const DesignSettings& options) {
        // Copy 0 is the object itself, so m_repeats = 3 gives four passes, here and in the other
        // drawing loops.
        for (int k = 0; k <= field.m_repeats; ++k) {
            if (CopyOffPage(field, k, FIELD_OUTLINE_WEIGHT))
                continue;
            const FormRect r = CopyRect(field, k);
            // Shade goes down before the outline, which would otherwise be partly covered by the
            // solid fill (-1).
            if (options.m_shadeFieldArea) {
                m_dc.SetColor(FIELD_SHADE_COLOR);
                m_dc.SetFormLineWeight(1);
                m_dc.FillFormRectangle(r.x1, r.y1, r.x2, r.y2, -1);
            }
            if (options.m_drawFieldOutline) {
                m_dc.SetColor(FIELD_OUTLINE_COLOR);
                m_dc.SetFormLineWeight(FIELD_OUTLINE_WEIGHT);
                m_dc.DrawFormBox(r.x1, r.y1, r.x2, r.y2);
            }
        }
    }

    bool missingFont() const { return m_missingFont; }
    // Moves the list out, so it is to be called once, after the last object has been drawn.
    std::vector<std::string> takeBarcodeRefusals() { return std::move(m_barcodeRefusals); }

private:
    void DrawText(const CFormObject& object, const std::string& text) {
        // Without a font entry the object is given up with all its copies. The flag is raised
        // before any off-page test, so it is set even for text that lies off the page.
        const CFontEntry* font = m_doc.fontOf(object);
        if (!font) {
            m_missingFont = true;
            return;
        }
        m_dc.SelectDesignerFont(font->m_pointSize, font->m_faceName, font->fontWeight(), font->m_italic,
                                font->m_underline, font->m_strikeOut, font->m_rotation);
        m_dc.SetBkMode(gdi::TRANSPARENT);
        // A scratch object whose rectangle alone changes per copy, because textPlacement works
        // from the object's own rectangle.
        CFormObject copy = object;
        for (int k = 0; k <= object.m_repeats; ++k) {
            if (CopyOffPage(object, k))
                continue;
            copy.m_rect = CopyRect(object, k);
            const TextPlacement p = copy.textPlacement(font->m_rotation, m_doc.resolution());
            m_dc.DrawDesignerText(static_cast<float>(p.startX), static_cast<float>(p.startY), text,
                                  static_cast<float>(p.fieldWidth), static_cast<float>(object.indent()),
                                  static_cast<float>(p.lineSpacing), object.justification(), object.m_color);
        }
    }

    void DrawLine(const CFormObject& object) {
        m_dc.SetFormLineWeight(object.m_weight);
        m_dc.SetColor(object.m_color);
        const gdi::Point from = object.lineStart();
        const gdi::Point to = object.lineEnd();
        for (int k = 0; k <= object.m_repeats; ++k) {
            // The weight is the margin: a thick line whose end points are just off the page can
            // still show on it.
            if (CopyOffPage(object, k, object.m_weight))
                continue;
            // The end points are shifted as plain ints, without the 16-bit narrowing of CopyRect.
            // They come from lineStart and lineEnd, so a reversed diagonal keeps its direction in
            // each copy.
            const gdi::Point s = object.repeatShift(k);
            m_dc.DrawFormLine(from.x + s.x, from.y + s.y, to.x + s.x, to.y + s.y);
        }
    }

    void DrawRectangle(const CFormObject& object) {
        m_dc.SetFormLineWeight(object.m_weight);
        m_dc.SetColor(object.m_color);
        for (int k = 0; k <= object.m_repeats; ++k) {
            if (CopyOffPage(object, k, object.m_weight))
                continue;
            const FormRect r = CopyRect(object, k);
            // An unfilled rectangle is drawn as a box; any other fill style goes through
            // hatchStyle, which gives -1 for solid.
            if (object.fillStyle() == FILL_NONE)
                m_dc.DrawFormBox(r.x1, r.y1, r.x2, r.y2);
            else
                m_dc.FillFormRectangle(r.x1, r.y1, r.x2, r.y2, object.hatchStyle());
        }
    }

    void DrawBitmap(const CFormObject& object) {
        // The path is named inside the form: found by the rule for such names,
        // or reported missing as stored.
        const std::string path =
            formats::ResolveNamedFile(object.m_text, m_doc.formFileRead()).value_or(object.m_text);
        // The path was resolved once above, so all copies share one file lookup.
        for (int k = 0; k <= object.m_repeats; ++k) {
            if (CopyOffPage(object, k))
                continue;
            const FormRect r = CopyRect(object, k);
            m_dc.DrawDesignerBitmap(r.x1, r.y1, r.x2, r.y2, path, object.isResizableBitmap(),
                                    object.isOpaqueBitmap(), object.m_color);
        }
    }

    // The engine's own barcode drawing, so the page shows what prints. Data
    // the symbology refuses, or a box too small at this zoom, leaves an
    // outline of the box, for the object to stay visible and selectable; the
    // text below the bars is left out when its font is missing, as a text
    // object would be.
    void DrawBarcode(const CFormObject& object) {
        int options = formats::BarcodeDrawOptions(object.m_flags);
        if (object.m_flags & BARCODE_HUMAN_READABLE) {
            // The rotation passed is 0, not the entry's own as in DrawText.
            if (const CFontEntry* font = m_doc.fontOf(object))
                m_dc.SelectDesignerFont(font->m_pointSize, font->m_faceName, font->fontWeight(),
                                        font->m_italic, font->m_underline, font->m_strikeOut, 0.0f);
            else {
                m_missingFont = true;
                options = formats::BarcodeDrawOptions(object.m_flags & ~BARCODE_HUMAN_READABLE);
            }
        }
        m_dc.SetBkMode(gdi::TRANSPARENT);
        const double u = m_doc.resolution();
        bool refused = false;
        for (int k = 0; k <= object.m_repeats; ++k) {
            // u divides the coordinates below, and CopyOffPage answers false for a resolution that
            // is not positive, so that case has to be stopped here.
            if (!(u > 0.0) || CopyOffPage(object, k))
                continue;
            // The context takes the barcode's box as position and size in measuring units: x1 =
            // 600 and x2 = 1200 at resolution 300 become 2.0 and a width of 2.0.
            const FormRect r = CopyRect(object, k);
            m_dc.SetColor(object.m_color);
            std::string refusal;
            if (!m_dc.DrawBarcode(static_cast<float>(r.x1 / u), static_cast<float>(r.y1 / u),
                                  static_cast<float>((r.x2 - r.x1) / u),
                                  static_cast<float>((r.y2 - r.y1) / u), object.m_style, object.m_text,
                                  options, &refusal)) {
                m_dc.SetFormLineWeight(1);
                m_dc.DrawFormBox(r.x1, r.y1, r.x2, r.y2);
                // Every copy shows the same data: one reason says it.
                if (!refused)
                    m_barcodeRefusals.push_back(std::move(refusal));
                refused = true;
            }
        }
    }

    CDrawContext& m_dc;
    const CDesignDoc& m_doc;
    bool m_missingFont = false;
    std::vector<std::string> m_barcodeRefusals;
};

} // namespace

// FIELD_SHOW_NOTHING and unknown options both end in the empty default. Field number 3 reads
// "Field No: 3".
std::string FieldDisplayText(const CFormObject& field, int fieldNumber, int displayOption) {
    switch (displayOption) {
    case FIELD_SHOW_SAMPLE_TEXT:
        return field.m_text;
    case FIELD_SHOW_ID:
        return field.m_id;
    case FIELD_SHOW_NUMBER:
        return "Field No: " + std::to_string(fieldNumber);
    default:
        return {};
    }
}

PagePicture RecordPagePicture(CDrawContext& recorder, const CDesignDoc& document, float zoom,
                              bool decorated) {
    recorder.SetZoom(zoom);
    PagePicture picture;
    // When recording cannot start, the caller gets a default picture: no records, no missing font,
    // no refusals.
    if (!recorder.StartRecording(document.pageWidth(), document.pageHeight(), document.resolution()))
        return picture;

    PictureRecorder page(recorder, document);
    const DesignSettings& options = document.defaults();
    int fieldNumber = 0;
    for (int i = 0; i < document.objectCount(); ++i) {
        const CFormObject& object = document.objectAt(i);
        if (!object.isDataField()) {
            page.DrawObject(object, object.m_text);
            continue;
        }
        // Counted before the decorated test and among data fields only: in the order text, field,
        // line, field the two fields are numbered 1 and 2.
        ++fieldNumber;
        if (!decorated)
            continue;
        // Decorations come first so that the field's own content is drawn over them.
        page.DrawFieldDecorations(object, options);
        // "Leave blank" draws no text, so its font is never needed; a
        // barcode shows its sample whatever the text fields show.
        if (options.m_textDisplayOption != FIELD_SHOW_NOTHING || object.isBarcode())
            page.DrawObject(object, FieldDisplayText(object, fieldNumber, options.m_textDisplayOption));
    }
    // The index is built from the finished metafile, so the recording has to end first.
    picture.metafile = recorder.EndRecording();
    picture.index = gdi::PlaybackIndex(picture.metafile);
    picture.missingFont = page.missingFont();
    picture.barcodeRefusals = page.takeBarcodeRefusals();
    return picture;
}

namespace {

// Truncates: 8.25 units at resolution 250 are 2062.5 and give 2062. The product must fit a signed
// 16-bit value, which at resolution 300 allows pages up to about 109 units.
std::int16_t pageExtent(float measuringUnits, std::int16_t resolution) {
    return static_cast<std::int16_t>(measuringUnits * static_cast<float>(resolution));
}

} // namespace

gdi::PlaceableHeader FormPlaceableHeader(const CDesignDoc& document) {
    gdi::PlaceableHeader header;
    header.hmf = 0;
    header.left = 0;
    header.top = 0;
    header.right = pageExtent(document.pageWidth(), document.resolution());
    header.bottom = pageExtent(document.pageHeight(), document.resolution());
    // The header counts units per inch: a centimetre form's per-centimetre
    // resolution would size its page in inches.
    const int resolution = document.resolution();
    // Rounded to the nearest whole unit: 118 per centimetre is 299.72 per inch, stored as 300. A
    // 21 cm page is then 2478 units wide, or 8.26 inches.
    header.inch = static_cast<std::uint16_t>(
        document.isInchDocument() ? resolution : static_cast<int>(std::lround(resolution * 2.54)));
    header.reserved = 0;
    return header;
}
