// What the document asks of the user: a file name, the page layout, and
// whether to save changes before the form goes; and it reports failures. The designer's dialogs answer
// (designer/dialogs/DocumentDialogs.h); a document without them (the command
// line, tests of the model) takes every question as cancelled, so its
// commands open no window and the model links no widgets.
#pragma once

#include <optional>
#include <string>

enum class FileNameDialogMode {
    Open,   // the file and its path must exist
    SaveAs, // the path must exist; asks before overwriting a file
};

// The page size in measuring units and the unit: inches, else centimetres.
enum class SaveChangesAnswer { Yes, No, Cancel };

struct PageSetup {
    float width = 8.5f;
    float height = 11.0f;
    bool inches = true;
};

class DocumentDialogsInterface {
public:
    virtual ~DocumentDialogsInterface() = default;
    // The chosen full path, or none when the user cancelled.
    virtual std::optional<std::string> askFileName(FileNameDialogMode mode, const std::string& filter,
                                                   const std::string& title) = 0;
    // The layout the user accepted, or none when cancelled.
    virtual std::optional<PageSetup> editPageLayout(const PageSetup& current) = 0;
    // Whether to write the changed form before it is closed or replaced.
    virtual SaveChangesAnswer askSaveChanges() = 0;
    // Tells the user that something failed (a file not written or not read).
    virtual void showError(const std::string& text) = 0;
};
