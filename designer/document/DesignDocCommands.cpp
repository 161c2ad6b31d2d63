// The file commands of the document (File, Edit and Fonts menus). A file
// that cannot be read or written is reported and leaves the form, its name
// and the previous file as they were. The file names, the page layout and
// the answers come from the document's dialogs.
#include "designer/document/DesignDoc.h"
#include "designer/document/FileFallback.h"

// Pairs with restoreSelection around a command: with object 3 current, 3 is kept, its marks go and
// the view's current object becomes -1 until 3 is put back. There is one slot for the kept index,
// so pairs must not nest; a second call before the restore would keep -1.
void CDesignDoc::keepAndClearSelection() {
    // Reset first, so that without a view no index from an earlier command remains.
    m_savedSelection = -1;
    if (m_view == nullptr)
        return;
    m_savedSelection = static_cast<std::int16_t>(m_view->currentObject());
    m_view->removeSelectionMarks(m_savedSelection);
    m_view->setCurrentObject(-1);
}

// The index is put back unchecked, so this suits only commands that leave the objects and their
// order alone. With nothing selected before, it sets -1 and still repaints.
void CDesignDoc::restoreSelection() {
    if (m_view == nullptr)
        return;
    m_view->setCurrentObject(m_savedSelection);
    m_view->repaint();
}

std::optional<std::string> CDesignDoc::askFileName(FileNameDialogMode mode, const std::string& filter,
                                                   const std::string& title) {
    if (m_dialogs == nullptr)
        return std::nullopt;
    return m_dialogs->askFileName(mode, filter, title);
}

// The action runs before this returns, so it may capture the caller's locals by reference; that is
// how onFileSaveAs gets its result out. It returns nothing, and the selection comes back whether
// it succeeded or the user cancelled.
void CDesignDoc::withChosenFile(FileNameDialogMode mode, const std::string& filter, const std::string& title,
                                const std::function<void(const std::string&)>& action) {
    keepAndClearSelection();
    if (const std::optional<std::string> path = askFileName(mode, filter, title))
        action(*path);
    restoreSelection();
}

void CDesignDoc::notifyView(DocumentUpdateHint hint) {
    if (m_view != nullptr)
        m_view->onDocumentUpdate(hint);
}

// Cancelling the save question or the file name leaves the form as it was. Cancelling the page
// layout does not stop the command: the new form then keeps the present page size and unit.
void CDesignDoc::onFileNew() {
    if (!saveModified())
        return;
    keepAndClearSelection();
    const std::optional<std::string> path =
        askFileName(FileNameDialogMode::SaveAs, m_formFilter, "New File As...");
    if (!path) {
        restoreSelection();
        return;
    }
    // Must come before runPageLayout, which writes the form to m_pathName; under the old name that
    // write would land on the previous form's file.
    m_pathName = WithDefaultExtension(*path, FORM_EXTENSION);
    m_title = m_pathName;
    runPageLayout();
    // The kept selection named an object of the old form: it stays cleared.
    deleteAllObjects();
    notifyView(HINT_FORM_REPLACED);
    const bool written = writeForm();
    // Comes before the failure branch, so that forgetSaved acts on the new form's history and not
    // on the one being dropped.
    resetHistory();
    if (!written) {
        // Nothing on disk holds this form yet.
        m_history.forgetSaved();
        m_modified = 1;
    }
}

void CDesignDoc::onFileOpen() {
    if (!saveModified())
        return;
    keepAndClearSelection();
    const std::optional<std::string> path = askFileName(FileNameDialogMode::Open, m_formFilter, "Open File");
    if (!path) {
        notifyView(HINT_FORM_REPLACED);
        return;
    }
    openChosenForm(*path);
}

// False covers a cancelled question, a failed save of the old form and an unreadable new one.
bool CDesignDoc::openForm(const std::string& path) {
    if (!saveModified())
        return false;
    keepAndClearSelection();
    return openChosenForm(path);
}

// Callers must have called keepAndClearSelection. A failed loadForm changes nothing, so the kept
// index still fits and is restored; after a successful load it would point into the old form and
// is left unused.
bool CDesignDoc::openChosenForm(const std::string& path) {
    std::string reason;
    if (!loadForm(path, reason)) {
        if (m_dialogs != nullptr)
            m_dialogs->showError("Cannot open \"" + path + "\": " + reason + ".");
        restoreSelection();
        return false;
    }
    // loadForm has already taken the path as the form's name.
    m_title = m_pathName;
    notifyView(HINT_FORM_REPLACED);
    resetHistory();
    return true;
}

bool CDesignDoc::onFileSave() {
    if (m_pathName.empty())
        return onFileSaveAs();
    return writeForm();
}

// The result starts as false, so a cancelled dialog and a failed write look the same to the
// caller.
bool CDesignDoc::onFileSaveAs() {
    bool written = false;
    withChosenFile(FileNameDialogMode::SaveAs, m_formFilter, "Save File As...",
                   [this, &written](const std::string& chosen) {
                       const std::string path = WithDefaultExtension(chosen, FORM_EXTENSION);
                       // The form keeps its name until the new file is written.
                       const std::string previous = m_pathName;
                       // writeForm takes its target from m_pathName, so the name is switched first
                       // and put back if the write fails. The title changes only on success and
                       // needs no undoing.
                       m_pathName = path;
                       written = writeForm();
                       if (written)
                           m_title = path;
                       else
                           m_pathName = previous;
                   });
    return written;
}

void CDesignDoc::onEditRestore() {
    readForm();
    notifyView(HINT_FORM_REPLACED);
    // The form is the saved one again, as an undoable step.
    recordChange();
    // Follows recordChange so that the saved mark falls on the restored form and not on the edited
    // state before it.
    m_history.markSaved();
    m_modified = 0;
}

// False means cancelled or no dialogs; true means the layout was accepted, even if the write after
// it failed.
bool CDesignDoc::runPageLayout() {
    if (m_dialogs == nullptr)
        return false;
    const std::optional<PageSetup> layout =
        m_dialogs->editPageLayout(PageSetup{m_pageWidth, m_pageHeight, isInchDocument()});
    if (!layout)
        return false;
    // Sets the form units per measuring unit: a width of 8.5 inches is 2550 units, one of 21
    // centimetres 2478.
    m_resolution = layout->inches ? INCH_RESOLUTION : CENTIMETRE_RESOLUTION;
    setPageSize(layout->width, layout->height);
    // An accepted layout goes to disk at once, together with any other unsaved edits.
    writeForm();
    return true;
}

void CDesignDoc::onPageLayout() {
    keepAndClearSelection();
    runPageLayout();
    restoreSelection();
    // Comes after the restore because the Properties window shows the current object, which is -1
    // until then.
    if (m_view != nullptr)
        m_view->refreshProperties();
}

// Both writers get the path exactly as chosen, with no default extension added. Their results are
// dropped here because they report failures themselves.
void CDesignDoc::onCreateDataTemplate() {
    withChosenFile(FileNameDialogMode::SaveAs, m_templateFilter, "Save Template File As...",
                   [this](const std::string& path) {
                       writeDataTemplate(path);
                       // The listing is written even when the template could not be.
                       writeFieldListing(path);
                   });
}

void CDesignDoc::onNewFontList() {
    withChosenFile(FileNameDialogMode::SaveAs, m_fontListFilter, "New Font List",
                   [this](const std::string& chosen) {
                       // Set before the write and the read, which both take the path from this
                       // member.
                       m_fontListPath = WithDefaultExtension(chosen, FONT_LIST_EXTENSION);
                       // Emptied before writing, so the new file does not inherit the fonts of the
                       // previous list.
                       deleteAllFonts();
                       writeFontList();
                       readFontList();
                       // Refilled last, since the view takes its entries from the document's list.
                       if (m_view != nullptr)
                           m_view->refillFontList();
                       notifyView(HINT_FORM_SAVED);
                   });
}

void CDesignDoc::onOpenFontList() {
    withChosenFile(FileNameDialogMode::Open, m_fontListFilter, "Open Font List",
                   [this](const std::string& path) {
                       // Used as chosen: in Open mode the file must already exist, so no extension
                       // is added.
                       m_fontListPath = path;
                       readFontList();
                       if (m_view != nullptr)
                           m_view->refillFontList();
                   });
}

void CDesignDoc::onSaveFontListAs() {
    withChosenFile(FileNameDialogMode::SaveAs, m_fontListFilter, "Save Font List As...",
                   [this](const std::string& chosen) {
                       const std::string previous = m_fontListPath;
                       // Switched first because writeFontList writes to this path, and put back on
                       // failure. The fonts in memory stay the same, so the view's list needs no
                       // refill.
                       m_fontListPath = WithDefaultExtension(chosen, FONT_LIST_EXTENSION);
                       if (!writeFontList())
                           m_fontListPath = previous;
                   });
}
