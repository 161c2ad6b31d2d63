#include "engine/DataFields.h"

#include "engine/ViewerFrame.h"
#include "engine/include/rvdll.h"
#include "formats/BarcodeSymbology.h"
#include "formats/FileNames.h"
#include "formats/FontListFile.h"
#include "formats/FormFile.h"
#include "platform/gdi/Ansi.h"
#include "platform/gdi/Saturate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

namespace {

void ReportFileError(const CViewerFrame& frame, const std::string& fileName,
                     formats::FormatError::Kind fault) {
    ui::services().MessageBox(FileErrorMessage(fileName, fault, frame.isUtf8()), ui::ApplicationTitle(),
                              ui::MB_OK, frame.m_parentWnd);
}

// Reads the template, telling the user when it cannot be opened or read. A
// resolution that is not positive is not valid: no field on such a template
// could be placed or sized.
std::optional<formats::FormFileContents> OpenTemplate(const CViewerFrame& frame, const std::string& path) {
    formats::Decoded<formats::FormFileContents> contents =
        formats::ReadFormFile(path, formats::ReadPolicy::Engine());
    if (!contents) {
        ReportFileError(frame, path, contents.error().kind);
        return std::nullopt;
    }
    if (contents->header.resolution <= 0) {
        ReportFileError(frame, path, formats::FormatError::Kind::NotValid);
        return std::nullopt;
    }
    return std::move(*contents);
}

// Makes the font list the template names the loaded one unless it already is.
bool EnsureFontList(CViewerFrame& frame, const std::string& name, const std::string& templateFile) {
    if (name.empty() || name == frame.m_fontListName)
        return true;
    const std::string bareName = formats::BareFileName(name);
    const std::optional<std::string> path = formats::ResolveNamedFile(name, templateFile);
    if (!path) {
        ReportFileError(frame, bareName, formats::FormatError::Kind::CannotOpen);
        return false;
    }
    formats::Decoded<formats::FontListContents> list =
        formats::ReadFontListFile(*path, nullptr, formats::ReadPolicy::Engine());
    if (!list) {
        ReportFileError(frame, bareName, list.error().kind);
        return false;
    }
    frame.m_fontEntries = std::move(list->entries);
    frame.m_fontListName = name;
    return true;
}

// The field's font, resized for the template's resolution. The entry's
// weight code gives weight code x 200 + 100; the font call takes hundreds,
// and that weight is always an odd number of them.
void SelectFieldFont(CDrawContext& dc, const CFontEntry& font, int resolution, float rotation) {
    dc.SelectFont(font.m_pointSize * 300.0f / static_cast<float>(resolution), font.m_faceName,
                  font.m_weightCode * 2 + 1, font.m_italic, font.m_underline, rotation);
    dc.SetBkMode(gdi::TRANSPARENT);
}

// The rectangle of repeat copy k of a field, in template units.
struct CopyRect {
    int x1, y1, x2, y2;
};
CopyRect CopyOf(const formats::FormRecord& object, int copy) {
    const int dx = copy * object.m_repeatOffsetX, dy = copy * object.m_repeatOffsetY;
    return {object.m_rect.x1 + dx, object.m_rect.y1 + dy, object.m_rect.x2 + dx, object.m_rect.y2 + dy};
}

// A copy whose rectangle is off the page shows nothing and costs nothing.
bool OffPage(const CDrawContext& dc, const CopyRect& r, double unitsPerInch) {
    return unitsPerInch > 0.0 &&
           dc.OutsidePage(r.x1 / unitsPerInch, r.y1 / unitsPerInch, r.x2 / unitsPerInch, r.y2 / unitsPerInch);
}

void DrawField(CDrawContext& dc, const formats::FormRecord& object, const CFontEntry& font,
               const std::string& value, int resolution) {
    SelectFieldFont(dc, font, resolution, font.m_rotation);
    const float indent = static_cast<float>(object.m_style) * 0.001f;
    for (int copy = 0; copy <= object.m_repeats; ++copy) {
        const CopyRect r = CopyOf(object, copy);
        if (OffPage(dc, r, resolution))
            continue;
        const FieldPlacement at = PlaceField(font.m_rotation, r.x1, r.y1, r.x2, r.y2, resolution);
        dc.DrawTextInColor(at.x, at.y, value, at.fieldWidth, indent, at.lineSpacing, object.justification(),
                           object.m_color);
    }
}

// A barcode field: the symbol of its value in the record's rectangle, with
// the record's symbology, options and colour; the human-readable text in the
// record's font, upright whatever the font's rotation (a scanner reads the
// bars, people the line under them), and left out when the font does not
// exist, as a text field would be. An empty value is a blank field; data the
// symbology refuses draws nothing and is reported as RVDRAWBARCODE reports it.
void DrawBarcodeField(CDrawContext& dc, const formats::FormRecord& object, const CFontEntry* font,
                      const std::string& value, int resolution) {
    if (value.empty())
        return;
    int options = formats::BarcodeDrawOptions(object.m_flags);
    if (font)
        SelectFieldFont(dc, *font, resolution, 0.0f);
    else
        options &= ~RV_BARCODE_TEXT;
    const gdi::COLORREF callersColor = dc.lineColor();
    dc.SetLineColor(object.m_color);
    const double u = resolution;
    for (int copy = 0; copy <= object.m_repeats; ++copy) {
        const CopyRect r = CopyOf(object, copy);
        if (OffPage(dc, r, u))
            continue;
        if (!dc.DrawBarcode(static_cast<float>(r.x1 / u), static_cast<float>(r.y1 / u),
                            static_cast<float>((r.x2 - r.x1) / u), static_cast<float>((r.y2 - r.y1) / u),
                            object.m_style, value, options))
            break; // every copy shows the same value: one refusal says it
    }
    dc.SetLineColor(callersColor);
}

} // namespace

FieldPlacement PlaceField(float rotation, int x1, int y1, int x2, int y2, int resolution) {
    const float u = static_cast<float>(resolution);
    auto inches = [u](int units) { return static_cast<float>(units) / u; };
    switch (gdi::SaturatingCast<int>(rotation)) {
    case 90:
        return {inches(x2), inches(y2), inches(y1 - y2), inches(x2 - x1)};
    case 180:
        return {inches(x2), inches(y1), inches(x1 - x2), inches(y1 - y2)};
    case 270:
        return {inches(x1), inches(y1), inches(y2 - y1), inches(x1 - x2)};
    default:
        return {inches(x1), inches(y2), inches(x2 - x1), inches(y2 - y1)};
    }
}

void ReportUnrepresentable(CViewerFrame& frame, std::size_t pageNumber) {
    const int count = frame.m_drawContext.TakeUnrepresentableCount();
    if (count <= 0)
        return;
    ui::services().MessageBox("Page " + std::to_string(pageNumber) + ": " + std::to_string(count) +
                                  (count == 1 ? " character" : " characters") +
                                  " that no Windows character set holds "
                                  "kept in the nearest form a character set holds ('?' where none does).",
                              ui::ApplicationTitle(), ui::MB_OK | ui::MB_ICONEXCLAMATION, frame.m_parentWnd);
}

std::string FileErrorMessage(const std::string& fileName, formats::FormatError::Kind fault, bool utf8) {
    const QString name = utf8 ? QString::fromUtf8(fileName.data(), static_cast<qsizetype>(fileName.size()))
                              : gdi::AnsiToQString(fileName);
    const std::string upper = name.toUpper().toStdString();
    const char* problem =
        fault == formats::FormatError::Kind::CannotOpen ? "could not be found!" : "is not valid!";
    return "ERROR: The File:\n\n" + upper + "\n\n" + problem;
}

void ReadTemplateFields(CViewerFrame& frame, const std::string& templateFile) {
    frame.m_dataFields.clear();
    const std::optional<formats::FormFileContents> contents = OpenTemplate(frame, templateFile);
    if (!contents)
        return;
    for (const formats::FormRecord& object : contents->records)
        if (object.isDataField())
            frame.m_dataFields.push_back(
                CDataField{frame.FromTemplate(object.m_text), frame.FromTemplate(object.m_id)});
}

void DrawTemplateFields(CViewerFrame& frame, const CDocPage& page) {
    const std::optional<formats::FormFileContents> contents = OpenTemplate(frame, page.m_templateFile);
    if (!contents || !EnsureFontList(frame, contents->header.fontListPath, page.m_templateFile))
        return;

    // A field is drawn only when both its value and its font exist: the
    // template may have gained fields since the page was added, and a font
    // index may point past the list (the designer, too, leaves such text out;
    // a barcode then keeps its bars and loses only its text).
    std::size_t fieldIndex = 0;
    for (const formats::FormRecord& object : contents->records) {
        if (!object.isDataField())
            continue;
        const std::size_t fontIndex = static_cast<std::size_t>(object.m_weight);
        const CFontEntry* font = object.m_weight >= 0 && fontIndex < frame.m_fontEntries.size()
                                     ? &frame.m_fontEntries[fontIndex]
                                     : nullptr;
        if (fieldIndex < frame.m_dataFields.size()) {
            const std::string& value = frame.m_dataFields[fieldIndex].m_value;
            if (object.m_kind == formats::KIND_BARCODE)
                DrawBarcodeField(frame.m_drawContext, object, font, value, contents->header.resolution);
            else if (font)
                DrawField(frame.m_drawContext, object, *font, value, contents->header.resolution);
        }
        ++fieldIndex;
    }
}
