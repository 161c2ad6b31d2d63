// The file commands of the document (File, Edit and Fonts menus). None of
// them shows a message of its own: a file that cannot be read or written
// leaves the document as the routine's result says. The file names and the
// page layout come from the document's dialogs.
#include "designer/document/DesignDoc.h"

void CDesignDoc::keepAndClearSelection() {
    m_savedSelection = -1;
    if (m_view == nullptr)
        return;
    m_savedSelection = static_cast<std::int16_t>(m_view->currentObject());
    m_view->removeSelectionMarks(m_savedSelection);
    m_view->setCurrentObject(-1);
}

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

void CDesignDoc::onFileNew() {
    keepAndClearSelection();
    const std::optional<std::string> path =
        askFileName(FileNameDialogMode::SaveAs, m_formFilter, "New File As...");
    if (!path) {
        restoreSelection();
        return;
    }
    m_pathName = *path;
    m_title = *path;
    runPageLayout();
    // The kept selection named an object of the old form: it stays cleared.
    deleteAllObjects();
    notifyView(HINT_FORM_REPLACED);
    writeForm();
}

void CDesignDoc::onFileOpen() {
    keepAndClearSelection();
    const std::optional<std::string> path = askFileName(FileNameDialogMode::Open, m_formFilter, "Open File");
    if (path) {
        m_pathName = *path;
        m_title = *path;
        readForm();
    }
    notifyView(HINT_FORM_REPLACED);
}

bool CDesignDoc::openForm(const std::string& path) {
    keepAndClearSelection();
    m_pathName = path;
    m_title = path;
    const bool read = readForm();
    notifyView(HINT_FORM_REPLACED);
    return read;
}

void CDesignDoc::onFileSave() {
    writeForm();
}

void CDesignDoc::onFileSaveAs() {
    withChosenFile(FileNameDialogMode::SaveAs, m_formFilter, "Save File As...",
                   [this](const std::string& path) {
                       m_pathName = path;
                       m_title = path;
                       writeForm();
                   });
}

void CDesignDoc::onEditRestore() {
    readForm();
    notifyView(HINT_FORM_REPLACED);
}

bool CDesignDoc::runPageLayout() {
    if (m_dialogs == nullptr)
        return false;
    const std::optional<PageSetup> layout =
        m_dialogs->editPageLayout(PageSetup{m_pageWidth, m_pageHeight, isInchDocument()});
    if (!layout)
        return false;
    m_resolution = layout->inches ? INCH_RESOLUTION : CENTIMETRE_RESOLUTION;
    setPageSize(layout->width, layout->height);
    writeForm();
    return true;
}

void CDesignDoc::onPageLayout() {
    keepAndClearSelection();
    runPageLayout();
    restoreSelection();
    if (m_view != nullptr)
        m_view->refreshProperties();
}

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
                   [this](const std::string& path) {
                       m_fontListPath = path;
                       deleteAllFonts();
                       writeFontList();
                       readFontList();
                       if (m_view != nullptr)
                           m_view->refillFontList();
                       notifyView(HINT_FORM_SAVED);
                   });
}

void CDesignDoc::onOpenFontList() {
    withChosenFile(FileNameDialogMode::Open, m_fontListFilter, "Open Font List",
                   [this](const std::string& path) {
                       m_fontListPath = path;
                       readFontList();
                       if (m_view != nullptr)
                           m_view->refillFontList();
                   });
}

void CDesignDoc::onSaveFontListAs() {
    withChosenFile(FileNameDialogMode::SaveAs, m_fontListFilter, "Save Font List As...",
                   [this](const std::string& path) {
                       m_fontListPath = path;
                       writeFontList();
                   });
}
