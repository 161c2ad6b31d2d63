#include "tools/tessera/DocumentFiles.h"

#include "designer/document/DesignDoc.h"
#include "designer/document/FontListFile.h"
#include "tools/tessera/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace cli {

namespace {

std::string lowerCaseFileName(const std::string& path) {
    std::string name =
        path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

std::istringstream streamOf(const std::vector<std::uint8_t>& bytes) {
    return std::istringstream(std::string(bytes.begin(), bytes.end()), std::ios::binary);
}

// Bytes a decoded form occupies in its file, from the lengths it stored.
std::size_t storedSize(const FormFileContents& form) {
    std::size_t size = FORM_HEADER_SIZE + form.header.fontListPath.size();
    for (const auto& object : form.objects)
        size += FORM_RECORD_FIXED_SIZE + static_cast<std::size_t>(object->m_textLength) +
                static_cast<std::size_t>(object->m_idLength);
    return size;
}

bool hasFormShape(const std::vector<std::uint8_t>& bytes) {
    std::istringstream in = streamOf(bytes);
    auto form = DecodeFormFile(in);
    return form && form->complete && storedSize(*form) == bytes.size();
}

bool hasFontListShape(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < FONT_LIST_HEADER_SIZE)
        return false;
    FileSignature signature;
    std::copy_n(bytes.begin(), SIGNATURE_SIZE, signature.begin());
    std::istringstream in = streamOf(bytes);
    auto entries = DecodeFontListFile(in, signature);
    if (!entries)
        return false;
    std::size_t size = FONT_LIST_HEADER_SIZE;
    for (const CFontEntry& entry : *entries)
        size += FONT_RECORD_FIXED_SIZE + static_cast<std::size_t>(entry.m_faceNameLength) +
                static_cast<std::size_t>(entry.m_idLength);
    return size == bytes.size();
}

} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "an empty file name names no file";
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": a directory, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return bytes;
}

DocumentKind documentKindOf(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string name = lowerCaseFileName(path);
    if (name == "tessa.ini")
        return DocumentKind::Settings;
    if (name == "codeopts.ini")
        return DocumentKind::CodeOptions;
    const bool signed_ = bytes.size() >= SIGNATURE_MAGIC_SIZE &&
                         std::memcmp(bytes.data(), NEW_FILE_SIGNATURE.data(), SIGNATURE_MAGIC_SIZE) == 0;
    if (!signed_)
        return DocumentKind::Metafile;
    const std::string ext = extensionOf(path);
    const DocumentKind formKind = ext == "tf" ? DocumentKind::DataTemplate : DocumentKind::Form;
    if (hasFormShape(bytes))
        return formKind;
    if (hasFontListShape(bytes))
        return DocumentKind::FontList;
    // Damaged: the name decides which reader gives the message.
    return ext == "tfl" ? DocumentKind::FontList : formKind;
}

std::optional<FormFileContents>
decodeWholeFormFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    if (bytes.size() < FORM_HEADER_SIZE) {
        error = path + ": truncated: a form file's header takes " + std::to_string(FORM_HEADER_SIZE) +
                " bytes, the file has " + std::to_string(bytes.size());
        return std::nullopt;
    }
    std::istringstream in = streamOf(bytes);
    auto form = DecodeFormFile(in);
    if (!form) {
        error = path + (std::memcmp(bytes.data(), NEW_FILE_SIGNATURE.data(), SIGNATURE_MAGIC_SIZE) != 0
                            ? ": not a form file (no \"TSRAVer:\" signature)"
                            : ": truncated or damaged: the font list path runs past the end of the file");
        return std::nullopt;
    }
    const auto declared = static_cast<std::int16_t>(bytes[12] | bytes[13] << 8); // record count N
    if (!form->complete) {
        error = path + ": truncated or damaged: the file ends inside object record " +
                std::to_string(form->objects.size() + 1) + " of " + std::to_string(declared);
        return std::nullopt;
    }
    if (std::size_t size = storedSize(*form); size != bytes.size()) {
        error = path + ": damaged: " + std::to_string(bytes.size() - size) +
                " bytes follow the last of its " + std::to_string(form->objects.size()) + " object records";
        return std::nullopt;
    }
    return form;
}

std::optional<FormFileContents> readFormFile(const std::string& path, std::string& error) {
    auto bytes = readWholeFile(path, error);
    if (!bytes)
        return std::nullopt;
    return decodeWholeFormFile(path, *bytes, error);
}

bool loadFormDocument(const std::string& path, CDesignDoc& document, std::string& error) {
    if (!readFormFile(path, error))
        return false;
    document.setPathName(path);
    if (!document.readForm()) {
        error = path + ": the form could not be read";
        return false;
    }
    return true;
}

} // namespace cli
