// The designer's answers to the document's questions: the common file
// dialogs, dialog 105 "Page Layout" and the save-changes message box, all
// through ui::services() so that tests script them.
#pragma once

#include "designer/document/DocumentDialogsInterface.h"

class DocumentDialogs : public DocumentDialogsInterface {
public:
    std::optional<std::string> askFileName(FileNameDialogMode mode, const std::string& filter,
                                           const std::string& title) override;
    std::optional<PageSetup> editPageLayout(const PageSetup& current) override;
    SaveChangesAnswer askSaveChanges() override;
    void showError(const std::string& text) override;
};
