// info: the designer's files (form, data template, font list, settings and
// code options) as JSON, every stored field under its member's name and
// strings as text; metafiles are listed by MetafileCommands.cpp.
#include "formats/BarcodeSymbology.h"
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
strings as text, each object's kind by name (a barcode's symbology and
options in words too), and a form's data fields with their numbers. A metafile
(.wmf) is listed as its header and records (function name, size in words,
parameters).
)";

std::string signatureText(const FileSignature& signature) {
    return std::string(signature.begin(), signature.end());
}

// The version is what follows the first SIGNATURE_MAGIC_SIZE characters of the signature. The
// signature must be at least that long, since substr throws past the end.
void addSignature(Json& json, const FileSignature& signature) {
    json["signature"] = jsonText(signatureText(signature));
    json["version"] = jsonText(signatureText(signature).substr(SIGNATURE_MAGIC_SIZE));
}

// The kind's name; empty for a kind no designer of ours makes.
const char* kindName(std::int16_t kind) {
    switch (kind) {
    case KIND_TEXT:
        return "text";
    case KIND_LINE:
        return "line";
    case KIND_RECTANGLE:
        return "rectangle";
    case KIND_BITMAP:
        return "bitmap";
    case KIND_BARCODE:
        return "barcode";
    // An empty string, not null: objectJson reads its first character to tell whether there is a
    // name.
    default:
        return "";
    }
}

// A barcode's stored style and flags in words: the symbology and the options.
void addBarcode(Json& json, const FormRecord& object) {
    const std::string_view name = BarcodeSymbologyName(object.m_style);
    // The text for a symbology without a name keeps the stored number, so a style of 99, were it
    // unnamed, would read "unknown (99)".
    json["symbology"] = name.empty() ? "unknown (" + std::to_string(object.m_style) + ")" : std::string(name);
    // The two switches and the error correction share one flags word; the raw word is listed too,
    // as m_flags.
    json["options"] = Json{{"humanReadable", (object.m_flags & BARCODE_HUMAN_READABLE) != 0},
                           {"quietZones", (object.m_flags & BARCODE_QUIET_ZONES) != 0},
                           {"errorCorrection", BarcodeErrorCorrection(object.m_flags)}};
}

// Members print in the order they are set: the kind and barcode options in words, then the stored
// values they were made from. fieldNumber counts from 1 among the form's data fields; 0 marks an
// object that is none, and its member is then left out.
Json objectJson(const FormRecord& object, int fieldNumber) {
    Json json;
    if (*kindName(object.m_kind))
        json["kindName"] = kindName(object.m_kind);
    if (object.m_kind == KIND_BARCODE)
        addBarcode(json, object);
    json["m_kind"] = jsonField(object.m_kind);
    json["m_style"] = jsonField(object.m_style);
    json["m_flags"] = jsonField(object.m_flags);
    json["m_textLength"] = jsonField(object.m_textLength);
    json["m_idLength"] = jsonField(object.m_idLength);
    json["m_weight"] = jsonField(object.m_weight);
    json["m_repeats"] = jsonField(object.m_repeats);
    json["m_color"] = jsonField(object.m_color);
    json["m_repeatOffsetX"] = jsonField(object.m_repeatOffsetX);
    json["m_repeatOffsetY"] = jsonField(object.m_repeatOffsetY);
    json["m_rect"] = Json{{"x1", jsonField(object.m_rect.x1)},
                          {"y1", jsonField(object.m_rect.y1)},
                          {"x2", jsonField(object.m_rect.x2)},
                          {"y2", jsonField(object.m_rect.y2)}};
    json["m_text"] = jsonText(object.m_text);
    json["m_id"] = jsonText(object.m_id);
    if (fieldNumber > 0)
        json["fieldNumber"] = fieldNumber;
    return json;
}

// Lists the form twice over: each record in file order under objects, then the data fields alone
// with their numbers. A form and a data template are decoded into the same contents, so kind
// changes only the label.
std::string formJson(const FormFileContents& form, DocumentKind kind) {
    Json json;
    json["kind"] = kind == DocumentKind::DataTemplate ? "data template" : "form";
    addSignature(json, form.header.signature);
    // This count and the path length below are the sizes of the decoded records and path, not
    // stored counts.
    json["recordCount"] = static_cast<int>(form.records.size());
    json["fontListPathLength"] = static_cast<int>(form.header.fontListPath.size());
    json["resolution"] = jsonField(form.header.resolution);
    json["pageWidth"] = jsonField(form.header.pageWidth);
    json["pageHeight"] = jsonField(form.header.pageHeight);
    json["fontListPath"] = jsonText(form.header.fontListPath);
    // ordered_json keeps its members in a vector, so setting another member of json may move the
    // earlier ones. objects is therefore filled before dataFields is added and must not be used
    // after that.
    Json& objects = json["objects"] = Json::array();
    int fieldNumber = 0;
    // Only a data field moves the count on: fixed text, field, line, field are passed 0, 1, 0 and
    // 2.
    for (const FormRecord& object : form.records)
        objects.push_back(objectJson(object, object.isDataField() ? ++fieldNumber : 0));
    Json& dataFields = json["dataFields"] = Json::array();
    // Starts again so that both lists number from 1. The numbers agree as long as DataFieldsOf
    // gives the fields that isDataField() accepts, in record order.
    fieldNumber = 0;
    // Unlike in objectJson, kindName is set here even for an unnamed kind, as an empty string.
    for (const FormRecord* field : DataFieldsOf(form.records))
        dataFields.push_back(Json{{"number", ++fieldNumber},
                                  {"kindName", kindName(field->m_kind)},
                                  {"m_id", jsonText(field->m_id)}});
    return recordsText(json);
}

// Decodes the list and lays out its entries in the order decoded. On failure error takes the
// decoder's message and none is returned, the same contract as settingsJson and codeOptionsJson.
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
    Json json;
    json["kind"] = "font list";
    addSignature(json, list->signature);
    json["entryCount"] = jsonField(list->declaredEntries);
    Json& entries = json["entries"] = Json::array();
    for (const CFontEntry& entry : list->entries) {
        Json record;
        record["m_faceNameLength"] = jsonField(entry.m_faceNameLength);
        record["m_idLength"] = jsonField(entry.m_idLength);
        record["m_weightCode"] = jsonField(entry.m_weightCode);
        record["m_pointSize"] = jsonField(entry.m_pointSize);
        record["m_rotation"] = jsonField(entry.m_rotation);
        record["m_italic"] = jsonField(entry.m_italic);
        record["m_underline"] = jsonField(entry.m_underline);
        record["m_strikeOut"] = jsonField(entry.m_strikeOut);
        record["m_faceName"] = jsonText(entry.m_faceName);
        record["m_id"] = jsonText(entry.m_id);
        entries.push_back(std::move(record));
    }
    return recordsText(json);
}

// Settings are read under ReadPolicy::Whole(), not the custom policy of the font list. The members
// are listed one by one, so a member added to DesignSettings shows up only once it has a line
// here; arrays go through jsonFields, single values through jsonField.
std::optional<std::string> settingsJson(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                        std::string& error) {
    const Decoded<SettingsFileContents> contents = DecodeSettingsFile(bytes, path, ReadPolicy::Whole());
    if (!contents) {
        error = contents.error().message();
        return std::nullopt;
    }
    const DesignSettings& s = contents->settings;
    Json json;
    json["kind"] = "settings";
    json["m_reserved0"] = jsonField(s.m_reserved0);
    json["m_pathLength"] = jsonField(s.m_pathLength);
    json["m_textIndent"] = jsonField(s.m_textIndent);
    json["m_lineStyle"] = jsonField(s.m_lineStyle);
    json["m_rectangleStyle"] = jsonField(s.m_rectangleStyle);
    json["m_textFlags"] = jsonField(s.m_textFlags);
    json["m_lineFlags"] = jsonField(s.m_lineFlags);
    json["m_rectangleFlags"] = jsonField(s.m_rectangleFlags);
    json["m_reserved16"] = jsonField(s.m_reserved16);
    json["m_currentFont"] = jsonField(s.m_currentFont);
    json["m_lineWeight"] = jsonField(s.m_lineWeight);
    json["m_lineWeightCopy"] = jsonField(s.m_lineWeightCopy);
    json["m_reserved24"] = jsonFields(s.m_reserved24);
    json["m_reserved30"] = jsonField(s.m_reserved30);
    json["m_repeats"] = jsonFields(s.m_repeats);
    json["m_repeatOffsetX"] = jsonFields(s.m_repeatOffsetX);
    json["m_repeatOffsetY"] = jsonFields(s.m_repeatOffsetY);
    json["m_colors"] = jsonFields(s.m_colors);
    json["m_reserved68"] = jsonFields(s.m_reserved68);
    json["m_textWidth"] = jsonField(s.m_textWidth);
    json["m_reserved84"] = jsonFields(s.m_reserved84);
    json["m_drawFieldOutline"] = jsonField(s.m_drawFieldOutline);
    json["m_shadeFieldArea"] = jsonField(s.m_shadeFieldArea);
    json["m_textDisplayOption"] = jsonField(s.m_textDisplayOption);
    json["lastFormPath"] = jsonText(contents->lastFormPath);
    return recordsText(json);
}

// Prints the option bits twice: raw, and as one true or false for each option named here. A bit
// without a name in the list shows only in m_optionBits.
std::optional<std::string> codeOptionsJson(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                           std::string& error) {
    const Decoded<CodeOptions> read = DecodeWholeCodeOptions(bytes, path);
    if (!read) {
        error = read.error().message();
        return std::nullopt;
    }
    const CodeOptions& options = *read;
    Json json;
    json["kind"] = "code options";
    json["m_optionBits"] = jsonField(options.m_optionBits);
    json["options"] = Json{{"visualBasic", options.has(CODE_VISUAL_BASIC)},
                           {"visualCpp", options.has(CODE_VISUAL_CPP)},
                           {"dllInterface", options.has(CODE_DLL_INTERFACE)},
                           {"vbxInterface", options.has(CODE_VBX_INTERFACE)},
                           {"addComments", options.has(CODE_ADD_COMMENTS)},
                           {"addLineFeeds", options.has(CODE_ADD_LINE_FEEDS)},
                           {"lineWeightInches", options.has(CODE_LINE_WEIGHT_INCHES)}};
    json["m_tab1"] = jsonField(options.m_tab1);
    json["m_tab2"] = jsonField(options.m_tab2);
    json["m_unitsPerInch"] = jsonField(options.m_unitsPerInch);
    json["m_useForLoop"] = jsonField(options.m_useForLoop);
    json["m_addInitCode"] = jsonField(options.m_addInitCode);
    json["m_addPreviewCode"] = jsonField(options.m_addPreviewCode);
    json["m_selectedObjects"] = jsonField(options.m_selectedObjects);
    return recordsText(json);
}

} // namespace

// Reads the file, picks a decoder by its kind and prints the JSON text that decoder made. Each
// decoder leaves none with error set on failure, so no JSON reaches standard output from a file
// that was refused; metafiles take their own way out.
int runInfo(const Args& args) {
    CommandLine cmd(args, {});
    if (cmd.wantsHelp()) {
        std::fputs(infoUsage, stdout);
        return ExitOk;
    }
    // A well-formed command line can still name no file or two, so the message depends on which
    // test failed.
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
    // The cases cover every DocumentKind and there is no default, so a compiler with switch
    // warnings on can point out a kind added later.
    switch (DocumentKind kind = documentKindOf(input, *bytes)) {
    case DocumentKind::Form:
    case DocumentKind::DataTemplate:
        // A refused form leaves json empty and error set, which the test after the switch reports.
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
        // Takes the path, not the bytes already read, and its result is the exit code of the
        // command.
        return printMetafileInfo(input);
    }
    if (!json)
        return fail(ExitBadInput, error);
    // No line end is added: recordsText ends its text with one.
    std::cout << *json;
    return ExitOk;
}

} // namespace cli
