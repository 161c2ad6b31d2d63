// "codeopts.ini": the code options record's 16 bytes, nothing else. It is
// opened by its name only (in the current directory).
#pragma once

#include "designer/codegen/CodeOptions.h"

#include <string>

// Reads up to 16 bytes over the start of the record; false (record
// untouched) when the file does not open.
bool ReadCodeOptionsFile(CodeOptions& options, const std::string& path = CODE_OPTIONS_FILE_NAME);
bool WriteCodeOptionsFile(const CodeOptions& options, const std::string& path = CODE_OPTIONS_FILE_NAME);
