#include "engine/DataFields.h"

#include "engine/ViewerFrame.h"
#include "platform/gdi/Ansi.h"
#include "platform/gdi/Saturate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

namespace {

void ReportFileError(const CViewerFrame& frame, const std::string& fileName, tmpl::ReadStatus status) {
    ui::services().MessageBox(FileErrorMessage(fileName, status), ui::ApplicationTitle(), ui::MB_OK,
                              frame.m_parentWnd);
}

// Reads the template, telling the user when it cannot be opened or read.
std::optional<tmpl::TemplateContents> OpenTemplate(const CViewerFrame& frame, const std::string& path) {
    tmpl::TemplateContents contents = tmpl::ReadTemplate(path);
    if (contents.status != tmpl::ReadStatus::Ok) {
        ReportFileError(frame, path, contents.status);
        return std::nullopt;
    }
    return contents;
}

// Makes the named font list the loaded one unless it already is.
bool EnsureFontList(CViewerFrame& frame, const std::string& name) {
    if (name.empty() || name == frame.m_fontListName)
        return true;
    const std::string bareName = tmpl::BareFileName(name);
    tmpl::FontListContents list = tmpl::ReadFontList(bareName);
    if (list.status != tmpl::ReadStatus::Ok) {
        ReportFileError(frame, bareName, list.status);
        return false;
    }
    frame.m_fontEntries = std::move(list.entries);
    frame.m_fontListName = name;
    return true;
}

void DrawField(CDrawContext& dc, const tmpl::TemplateObject& object, const CFontEntry& font,
               const std::string& value, int resolution) {
    // The entry's weight code gives weight code x 200 + 100; the font call
    // takes hundreds, and that weight is always an odd number of them.
    dc.SelectFont(font.m_pointSize * 300.0f / static_cast<float>(resolution), font.m_faceName,
                  font.m_weightCode * 2 + 1, font.m_italic, font.m_underline, font.m_rotation);
    dc.SetBkMode(gdi::TRANSPARENT);

    const float indent = static_cast<float>(object.indent) * 0.001f;
    const double unitsPerInch = resolution;
    for (int copy = 0; copy <= object.repeats; ++copy) {
        const int dx = copy * object.repeatX, dy = copy * object.repeatY;
        const int x1 = object.x1 + dx, y1 = object.y1 + dy, x2 = object.x2 + dx, y2 = object.y2 + dy;
        // The field's text is laid out in its rectangle: a copy whose
        // rectangle is off the page shows nothing and costs nothing.
        if (unitsPerInch > 0.0 &&
            dc.OutsidePage(x1 / unitsPerInch, y1 / unitsPerInch, x2 / unitsPerInch, y2 / unitsPerInch))
            continue;
        const FieldPlacement at = PlaceField(font.m_rotation, x1, y1, x2, y2, resolution);
        dc.DrawTextInColor(at.x, at.y, value, at.fieldWidth, indent, at.lineSpacing, object.justification(),
                           object.color);
    }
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

std::string FileErrorMessage(const std::string& fileName, tmpl::ReadStatus status) {
    const std::string upper = gdi::AnsiToQString(fileName).toUpper().toStdString();
    const char* problem = status == tmpl::ReadStatus::NotFound ? "could not be found!" : "is not valid!";
    return "ERROR: The File:\n\n" + upper + "\n\n" + problem;
}

void ReadTemplateFields(CViewerFrame& frame, const std::string& templateFile) {
    frame.m_dataFields.clear();
    const std::optional<tmpl::TemplateContents> contents = OpenTemplate(frame, templateFile);
    if (!contents)
        return;
    for (const tmpl::TemplateObject& object : contents->objects)
        if (object.isDataField())
            frame.m_dataFields.push_back(CDataField{object.text, object.id});
}

void DrawTemplateFields(CViewerFrame& frame, const CDocPage& page) {
    const std::optional<tmpl::TemplateContents> contents = OpenTemplate(frame, page.m_templateFile);
    if (!contents || !EnsureFontList(frame, contents->header.fontListName))
        return;

    // A field is drawn only when both its value and its font exist: the
    // template may have gained fields since the page was added, and a font
    // index may point past the list (the designer, too, leaves such text out).
    std::size_t fieldIndex = 0;
    for (const tmpl::TemplateObject& object : contents->objects) {
        if (!object.isDataField())
            continue;
        const std::size_t font = static_cast<std::size_t>(object.fontIndex);
        if (fieldIndex < frame.m_dataFields.size() && object.fontIndex >= 0 &&
            font < frame.m_fontEntries.size())
            DrawField(frame.m_drawContext, object, frame.m_fontEntries[font],
                      frame.m_dataFields[fieldIndex].m_value, contents->header.resolution);
        ++fieldIndex;
    }
}
