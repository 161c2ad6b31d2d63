// The document's file dialogs: the platform's Open or Save As dialog with a
// '|'-separated filter and a title; no default extension is added.
#pragma once

#include <optional>
#include <string>

enum class FileNameDialogMode {
    Open,   // the file and its path must exist
    SaveAs, // the path must exist; asks before overwriting a file
};

// The chosen full path, or none when the user cancelled.
std::optional<std::string> FileNameDialog(FileNameDialogMode mode, const std::string& filter,
                                          const std::string& title);
