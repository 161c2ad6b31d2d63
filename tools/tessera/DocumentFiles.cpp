/*
 * Reads files into memory, tells what kind of document they hold and decodes forms. The kind comes
 * from the file name for the two settings files and otherwise from the content, with the extension
 * deciding only between what the content leaves open. Failures come back as an empty result, or
 * false, with error filled in for the caller to print.
 */
#include "tools/tessera/DocumentFiles.h"

#include "designer/document/DesignDoc.h"
#include "formats/FontListFile.h"
#include "formats/RegularFile.h"
#include "tools/tessera/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace cli {

namespace {

std::string lowerCaseFileName(const std::string& path) {
    std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Decodes the entire file just to see whether it succeeds; the result and any message are dropped,
// so no path is passed.
bool hasFormShape(const std::vector<std::uint8_t>& bytes) {
    return formats::DecodeFormFile(bytes, {}, formats::ReadPolicy::Whole()).has_value();
}

bool hasFontListShape(const std::vector<std::uint8_t>& bytes) {
    return formats::DecodeFontListFile(bytes, {}, nullptr, formats::ReadPolicy::Whole()).has_value();
}

// The largest file any of the formats info reads can hold: a metafile
// whose 32-bit size field counts 16-bit words, behind a placeable header.
constexpr std::uint64_t LargestDocumentFile = 22 + std::uint64_t{0xFFFFFFFF} * 2;

} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "an empty file name names no file";
        return std::nullopt;
    }
    std::error_code ec;
    // Tested before opening because some systems open a directory and fail only on reading. With
    // ec a missing path does not throw but gives false, and the open below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": a directory, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    // The extra parentheses around the first iterator are needed; without them this line would
    // declare a function.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> readDocumentFile(const std::string& path, std::string& error) {
    // The limit is 22 + 4294967295 * 2 = 8589934612 bytes, which needs 64-bit arithmetic.
    // readWholeFile has no such limit.
    formats::Decoded<std::vector<std::uint8_t>> bytes = formats::ReadRegularFile(path, LargestDocumentFile);
    if (!bytes) {
        error = bytes.error().message();
        return std::nullopt;
    }
    return std::move(*bytes);
}

// The order of the tests matters: the settings names are matched before the signature is looked
// at, or an unsigned settings file would be taken for a metafile.
DocumentKind documentKindOf(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string name = lowerCaseFileName(path);
    if (name == "tessa.ini")
        return DocumentKind::Settings;
    if (name == "codeopts.ini")
        return DocumentKind::CodeOptions;
    const bool signed_ =
        bytes.size() >= formats::SIGNATURE_MAGIC_SIZE && formats::HasSignatureMagic(bytes.data());
    // Holds whatever the extension says: an unsigned file named .tf is a metafile too.
    if (!signed_)
        return DocumentKind::Metafile;
    const std::string ext = extensionOf(path);
    const DocumentKind formKind = ext == "tf" ? DocumentKind::DataTemplate : DocumentKind::Form;
    // Content goes before the name: a file ending in .tfl that decodes as a form is a form, and
    // the form test comes first if both would succeed.
    if (hasFormShape(bytes))
        return formKind;
    if (hasFontListShape(bytes))
        return DocumentKind::FontList;
    // Damaged: the name decides which reader gives the message.
    return ext == "tfl" ? DocumentKind::FontList : formKind;
}

std::optional<formats::FormFileContents>
decodeWholeFormFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    formats::Decoded<formats::FormFileContents> form =
        formats::DecodeFormFile(bytes, path, formats::ReadPolicy::Whole());
    if (!form) {
        error = form.error().message();
        return std::nullopt;
    }
    return std::move(*form);
}

std::optional<formats::FormFileContents> readFormFile(const std::string& path, std::string& error) {
    auto bytes = readDocumentFile(path, error);
    if (!bytes)
        return std::nullopt;
    return decodeWholeFormFile(path, *bytes, error);
}

bool loadFormDocument(const std::string& path, CDesignDoc& document, std::string& error) {
    // The contents are discarded; this pass gives a precise message while the document is still
    // untouched. The document then reads the file again by itself.
    if (!readFormFile(path, error))
        return false;
    // readForm takes no path, so the name must be set first. If it fails, the document keeps the
    // new name.
    document.setPathName(path);
    if (!document.readForm()) {
        error = path + ": the form could not be read";
        return false;
    }
    return true;
}

} // namespace cli
