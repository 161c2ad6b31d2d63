// info: the designer's files (form, data template, font list, settings and
// code options) as JSON, every stored field under its member's name and
// strings as text; metafiles are listed by MetafileCommands.cpp.
#include "formats/CodeOptionsFile.h"
#include "formats/FontListFile.h"
#include "formats/FormFile.h"
#include "formats/SettingsFile.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"
#include "tools/tessera/DocumentFiles.h"
#include "tools/tessera/Json.h"

#include <cstdio>
#include <iostream>

namespace cli {

namespace {

using namespace formats;

const char* const infoUsage = R"(usage: tessera info FILE

Prints a form (.tsw), data template (.tf), font list (.tfl), settings file
(TESSA.INI) or code options file (codeopts.ini) as JSON: every stored field,
strings as text, and a form's data fields with their numbers. A metafile
(.wmf) is listed as its header and records (function name, size in words,
parameters).
)";

std::string signatureText(const FileSignature& signature) {
    return std::string(signature.begin(), signature.end());
}

void writeSignature(JsonWriter& json, const FileSignature& signature) {
    json.key("signature").value(signatureText(signature));
    json.key("version").value(signatureText(signature).substr(SIGNATURE_MAGIC_SIZE));
}

void writeObject(JsonWriter& json, const FormRecord& object, int fieldNumber) {
    json.beginObject(JsonWriter::Compact);
    json.key("m_kind").value(object.m_kind);
    json.key("m_style").value(object.m_style);
    json.key("m_flags").value(object.m_flags);
    json.key("m_textLength").value(object.m_textLength);
    json.key("m_idLength").value(object.m_idLength);
    json.key("m_weight").value(object.m_weight);
    json.key("m_repeats").value(object.m_repeats);
    json.key("m_color").value(object.m_color);
    json.key("m_repeatOffsetX").value(object.m_repeatOffsetX);
    json.key("m_repeatOffsetY").value(object.m_repeatOffsetY);
    json.key("m_rect").beginObject();
    json.key("x1").value(object.m_rect.x1).key("y1").value(object.m_rect.y1);
    json.key("x2").value(object.m_rect.x2).key("y2").value(object.m_rect.y2);
    json.endObject();
    json.key("m_text").value(object.m_text);
    json.key("m_id").value(object.m_id);
    if (fieldNumber > 0)
        json.key("fieldNumber").value(fieldNumber);
    json.endObject();
}

std::string formJson(const FormFileContents& form, DocumentKind kind) {
    JsonWriter json;
    json.beginObject();
    json.key("kind").value(kind == DocumentKind::DataTemplate ? "data template" : "form");
    writeSignature(json, form.header.signature);
    json.key("recordCount").value(static_cast<int>(form.records.size()));
    json.key("fontListPathLength").value(static_cast<int>(form.header.fontListPath.size()));
    json.key("resolution").value(form.header.resolution);
    json.key("pageWidth").value(form.header.pageWidth);
    json.key("pageHeight").value(form.header.pageHeight);
    json.key("fontListPath").value(form.header.fontListPath);
    json.key("objects").beginArray();
    int fieldNumber = 0;
    for (const FormRecord& object : form.records)
        writeObject(json, object, object.isDataField() ? ++fieldNumber : 0);
    json.endArray();
    json.key("dataFields").beginArray();
    fieldNumber = 0;
    for (const FormRecord* field : DataFieldsOf(form.records)) {
        json.beginObject(JsonWriter::Compact);
        json.key("number").value(++fieldNumber).key("m_id").value(field->m_id);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text();
}

std::optional<std::string> fontListJson(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                        std::string& error) {
    // The list's own signature, whatever its version; bytes after its
    // entries are not the reader's concern here.
    const Decoded<FontListContents> list =
        DecodeFontListFile(bytes, path, nullptr, {ReadPolicy::DamagedRecord::RefuseFile, true, false});
    if (!list) {
        error = list.error().message();
        return std::nullopt;
    }
    JsonWriter json;
    json.beginObject();
    json.key("kind").value("font list");
    writeSignature(json, list->signature);
    json.key("entryCount").value(list->declaredEntries);
    json.key("entries").beginArray();
    for (const CFontEntry& entry : list->entries) {
        json.beginObject(JsonWriter::Compact);
        json.key("m_faceNameLength").value(entry.m_faceNameLength);
        json.key("m_idLength").value(entry.m_idLength);
        json.key("m_weightCode").value(entry.m_weightCode);
        json.key("m_pointSize").value(entry.m_pointSize);
        json.key("m_rotation").value(entry.m_rotation);
        json.key("m_italic").value(entry.m_italic);
        json.key("m_underline").value(entry.m_underline);
        json.key("m_strikeOut").value(entry.m_strikeOut);
        json.key("m_faceName").value(entry.m_faceName);
        json.key("m_id").value(entry.m_id);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.text();
}

template <typename Values> void writeArray(JsonWriter& json, const char* name, const Values& values) {
    json.key(name).beginArray(JsonWriter::Compact);
    for (auto v : values)
        json.value(v);
    json.endArray();
}

std::optional<std::string> settingsJson(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                        std::string& error) {
    const Decoded<SettingsFileContents> contents = DecodeSettingsFile(bytes, path, ReadPolicy::Whole());
    if (!contents) {
        error = contents.error().message();
        return std::nullopt;
    }
    const DesignSettings& s = contents->settings;
    JsonWriter json;
    json.beginObject();
    json.key("kind").value("settings");
    json.key("m_reserved0").value(s.m_reserved0);
    json.key("m_pathLength").value(s.m_pathLength);
    json.key("m_textIndent").value(s.m_textIndent);
    json.key("m_lineStyle").value(s.m_lineStyle);
    json.key("m_rectangleStyle").value(s.m_rectangleStyle);
    json.key("m_textFlags").value(s.m_textFlags);
    json.key("m_lineFlags").value(s.m_lineFlags);
    json.key("m_rectangleFlags").value(s.m_rectangleFlags);
    json.key("m_reserved16").value(s.m_reserved16);
    json.key("m_currentFont").value(s.m_currentFont);
    json.key("m_lineWeight").value(s.m_lineWeight);
    json.key("m_lineWeightCopy").value(s.m_lineWeightCopy);
    writeArray(json, "m_reserved24", s.m_reserved24);
    json.key("m_reserved30").value(s.m_reserved30);
    writeArray(json, "m_repeats", s.m_repeats);
    writeArray(json, "m_repeatOffsetX", s.m_repeatOffsetX);
    writeArray(json, "m_repeatOffsetY", s.m_repeatOffsetY);
    writeArray(json, "m_colors", s.m_colors);
    writeArray(json, "m_reserved68", s.m_reserved68);
    json.key("m_textWidth").value(s.m_textWidth);
    writeArray(json, "m_reserved84", s.m_reserved84);
    json.key("m_drawFieldOutline").value(s.m_drawFieldOutline);
    json.key("m_shadeFieldArea").value(s.m_shadeFieldArea);
    json.key("m_textDisplayOption").value(s.m_textDisplayOption);
    json.key("lastFormPath").value(contents->lastFormPath);
    json.endObject();
    return json.text();
}

std::optional<std::string> codeOptionsJson(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                           std::string& error) {
    const Decoded<CodeOptions> read = DecodeWholeCodeOptions(bytes, path);
    if (!read) {
        error = read.error().message();
        return std::nullopt;
    }
    const CodeOptions& options = *read;
    JsonWriter json;
    json.beginObject();
    json.key("kind").value("code options");
    json.key("m_optionBits").value(options.m_optionBits);
    json.key("options").beginObject(JsonWriter::Compact);
    json.key("visualBasic").value(options.has(CODE_VISUAL_BASIC));
    json.key("visualCpp").value(options.has(CODE_VISUAL_CPP));
    json.key("dllInterface").value(options.has(CODE_DLL_INTERFACE));
    json.key("vbxInterface").value(options.has(CODE_VBX_INTERFACE));
    json.key("addComments").value(options.has(CODE_ADD_COMMENTS));
    json.key("addLineFeeds").value(options.has(CODE_ADD_LINE_FEEDS));
    json.key("lineWeightInches").value(options.has(CODE_LINE_WEIGHT_INCHES));
    json.endObject();
    json.key("m_tab1").value(options.m_tab1);
    json.key("m_tab2").value(options.m_tab2);
    json.key("m_unitsPerInch").value(options.m_unitsPerInch);
    json.key("m_useForLoop").value(options.m_useForLoop);
    json.key("m_addInitCode").value(options.m_addInitCode);
    json.key("m_addPreviewCode").value(options.m_addPreviewCode);
    json.key("m_selectedObjects").value(options.m_selectedObjects);
    json.endObject();
    return json.text();
}

} // namespace

int runInfo(const Args& args) {
    CommandLine cmd(args, {}, {});
    if (cmd.wantsHelp()) {
        std::fputs(infoUsage, stdout);
        return ExitOk;
    }
    if (!cmd.ok() || cmd.positional().size() != 1) {
        std::fputs(infoUsage, stderr);
        return fail(ExitUsage, cmd.ok() ? "info needs one file" : cmd.error());
    }
    const std::string& input = cmd.positional()[0];
    std::string error;
    auto bytes = readDocumentFile(input, error);
    if (!bytes)
        return fail(ExitBadInput, error);

    std::optional<std::string> json;
    switch (DocumentKind kind = documentKindOf(input, *bytes)) {
    case DocumentKind::Form:
    case DocumentKind::DataTemplate:
        if (auto form = decodeWholeFormFile(input, *bytes, error))
            json = formJson(*form, kind);
        break;
    case DocumentKind::FontList:
        json = fontListJson(input, *bytes, error);
        break;
    case DocumentKind::Settings:
        json = settingsJson(input, *bytes, error);
        break;
    case DocumentKind::CodeOptions:
        json = codeOptionsJson(input, *bytes, error);
        break;
    case DocumentKind::Metafile:
        return printMetafileInfo(input);
    }
    if (!json)
        return fail(ExitBadInput, error);
    std::cout << *json;
    return ExitOk;
}

} // namespace cli
