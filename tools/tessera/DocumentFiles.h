// Reading the designer's files for the commands: the file's bytes, which of
// the designer's kinds they are, and the form reader with a message that
// names the file and what is wrong with it.
#pragma once

#include "formats/FormFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDesignDoc;

namespace cli {

enum class DocumentKind { Form, DataTemplate, FontList, Settings, CodeOptions, Metafile };

// The whole file, or none (with error set) when it cannot be read. Row data
// may come from a pipe, so any readable file goes.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path, std::string& error);

// One of the designer's files or a metafile, read whole: a regular file
// only, of no more bytes than the largest of those formats can hold; none
// (with error set by the reader, naming the file) otherwise.
std::optional<std::vector<std::uint8_t>> readDocumentFile(const std::string& path, std::string& error);

// The kind by content: the signature and then the header shape tell a form
// or data template from a font list (a data template is told from a form by
// its ".tf" extension, being a form that holds only data fields); the
// settings and code options files have no signature and go by name. Files
// that are none of these are taken for metafiles.
DocumentKind documentKindOf(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A form or data template file read whole; none (with error set to the
// reader's reason, naming the file) when it is short, cut inside its
// records, or longer than them.
std::optional<formats::FormFileContents> readFormFile(const std::string& path, std::string& error);
std::optional<formats::FormFileContents>
decodeWholeFormFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

// Reads a form file into the document through the document's own reader,
// after checking it whole so that a damaged file is refused with a message.
bool loadFormDocument(const std::string& path, CDesignDoc& document, std::string& error);

} // namespace cli
