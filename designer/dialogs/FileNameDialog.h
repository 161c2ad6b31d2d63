// The document's file dialogs: the platform's Open or Save As dialog with a
// '|'-separated filter and a title; no default extension is added.
#pragma once

#include "designer/document/DocumentDialogsInterface.h"

#include <optional>
#include <string>

// The chosen full path, or none when the user cancelled.
std::optional<std::string> FileNameDialog(FileNameDialogMode mode, const std::string& filter,
                                          const std::string& title);
