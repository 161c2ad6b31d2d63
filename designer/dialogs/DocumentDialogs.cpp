/*
 * Connects the document to the user interface: each question becomes a dialog or message box, and
 * its outcome is translated into the plain values the document works with. The class holds no
 * state of its own.
 */
#include "designer/dialogs/DocumentDialogs.h"

#include "designer/dialogs/FileNameDialog.h"
#include "designer/dialogs/PageLayoutDlg.h"
#include "designer/document/DesignDoc.h"
#include "platform/ui/Services.h"

std::optional<std::string> DocumentDialogs::askFileName(FileNameDialogMode mode, const std::string& filter,
                                                        const std::string& title) {
    return FileNameDialog(mode, filter, title);
}

std::optional<PageSetup> DocumentDialogs::editPageLayout(const PageSetup& current) {
    // The dialog works on copies of the values, so cancelling leaves the caller's page setup as it
    // was.
    CPageLayoutDlg dialog;
    dialog.m_width = current.width;
    dialog.m_height = current.height;
    dialog.m_inches = current.inches;
    if (dialog.DoModal() != ui::IDOK)
        return std::nullopt;
    return PageSetup{dialog.m_width, dialog.m_height, dialog.m_inches};
}

SaveChangesAnswer DocumentDialogs::askSaveChanges() {
    switch (ui::services().MessageBox(SAVE_CHANGES_QUESTION, APPLICATION_TITLE,
                                      ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION)) {
    case ui::IDYES:
        return SaveChangesAnswer::Yes;
    case ui::IDNO:
        return SaveChangesAnswer::No;
    // Every result other than Yes or No counts as Cancel, so an unexpected one does not discard
    // changes.
    default:
        return SaveChangesAnswer::Cancel;
    }
}

void DocumentDialogs::showError(const std::string& text) {
    ui::services().MessageBox(text, APPLICATION_TITLE, ui::MB_OK | ui::MB_ICONEXCLAMATION);
}
