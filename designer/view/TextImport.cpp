/*
 * Lets the user pick a text file and returns its contents reduced to the characters a form text
 * can take. Cancelling and a file that cannot be read both give nullopt.
 */
#include "designer/view/TextImport.h"

#include "designer/dialogs/FileNameDialog.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    // unique_ptr does not call this for a null pointer, so a failed fopen never reaches fclose.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

bool IsImportable(unsigned char byte) {
    return (byte >= 32 && byte <= 127) || byte == '\r' || byte == '\n';
}

} // namespace

// Other bytes vanish without a replacement: "a", TAB, "b" becomes "ab".
std::string KeepImportableText(std::string_view bytes) {
    std::string kept;
    kept.reserve(bytes.size());
    for (char byte : bytes) {
        if (IsImportable(static_cast<unsigned char>(byte)))
            kept += byte;
    }
    return kept;
}

std::optional<std::string> ReadImportText(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0)
        return std::nullopt;
    const long size = std::ftell(file.get());
    // The limit applies to the raw size, before filtering. An empty file passes and gives an empty
    // text, not nullopt.
    if (size < 0 || size > MAX_IMPORT_TEXT_BYTES || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // A file that shrank meanwhile gives what is there.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return KeepImportableText(bytes);
}

std::optional<std::string> ImportTextFile() {
    const std::optional<std::string> path =
        FileNameDialog(FileNameDialogMode::Open, IMPORT_TEXT_FILTER, IMPORT_TEXT_TITLE);
    if (!path)
        return std::nullopt;
    return ReadImportText(*path);
}
