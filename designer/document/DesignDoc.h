// The designer document: the form model (objects, font list, page), the
// defaults for new objects, the code options, and the file commands of the
// File, Edit and Fonts menus with start-up and shut-down. There is one
// document per run. It reaches its view through DesignViewInterface and the
// user through DocumentDialogsInterface; it opens no window itself.
#pragma once

#include "designer/document/DesignViewInterface.h"
#include "designer/document/DocumentDialogsInterface.h"
#include "designer/document/FontList.h"
#include "designer/document/FormHistory.h"
#include "designer/document/FormObject.h"
#include "formats/CodeOptionsFile.h"
#include "formats/FileSignature.h"
#include "formats/FormFile.h"
#include "formats/SettingsFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The file formats' names the designer uses as its own.
using formats::CodeOptionBits;
using enum formats::CodeOptionBits;
using formats::CODE_OPTIONS_FILE_NAME;
using formats::CODE_OPTIONS_SIZE;
using formats::CodeOptions;
using formats::DESIGN_SETTINGS_SIZE;
using formats::DesignSettings;
using formats::FieldTextDisplay;
using enum formats::FieldTextDisplay;
using formats::FileSignature;
using formats::FormFileHeader;
using formats::NEW_FILE_SIGNATURE;
using formats::SIGNATURE_MAGIC_SIZE;
using formats::SIGNATURE_SIZE;

inline constexpr const char* FORM_FILTER = "Tessera File (*.tsw)|*.TSW|All Files (*.*)|*.*";
inline constexpr const char* TEMPLATE_FILTER = "Template File (*.tf)|*.TF|All Files (*.*)|*.*";
inline constexpr const char* FONT_LIST_FILTER = "Font List File (*.tfl)|*.TFL|All Files (*.*)|*.*";
inline constexpr const char* SETTINGS_FILE_NAME = "TESSA.INI";
inline constexpr const char* DEFAULT_FONT_LIST_NAME = "default.tfl";
inline constexpr const char* UNTITLED_TITLE = "Untitled";
inline constexpr const char* SAVE_CHANGES_QUESTION = "Your document has changed, do you want to save it?";
inline constexpr const char* APPLICATION_TITLE = "Tesseras for Windows";
inline constexpr const char* FORM_EXTENSION = ".tsw";
inline constexpr const char* FONT_LIST_EXTENSION = ".tfl";

inline constexpr std::int16_t INCH_RESOLUTION = 300;
inline constexpr std::int16_t CENTIMETRE_RESOLUTION = 118;

class CDesignDoc {
public:
    CDesignDoc();
    virtual ~CDesignDoc();
    CDesignDoc(const CDesignDoc&) = delete;
    CDesignDoc& operator=(const CDesignDoc&) = delete;

    // --- the view ------------------------------------------------------------
    void setView(DesignViewInterface* view) { m_view = view; }
    DesignViewInterface* view() const { return m_view; }
    // --- the user's answers (none: every question is cancelled) ---------------
    void setDialogs(DocumentDialogsInterface* dialogs) { m_dialogs = dialogs; }
    DocumentDialogsInterface* dialogs() const { return m_dialogs; }

    // --- objects (indices are 0-based and not checked) -------------------------
    int objectCount() const { return static_cast<int>(m_objects.size()); }
    CFormObject& objectAt(int index) { return *m_objects[static_cast<std::size_t>(index)]; }
    const CFormObject& objectAt(int index) const { return *m_objects[static_cast<std::size_t>(index)]; }
    // Makes a new object of that kind from the defaults and appends it.
    CFormObject& addObject(std::int16_t kind, const FormRect& rect, const std::string& text,
                           const std::string& id);
    // Appends an object as it is (copies, file records).
    CFormObject& appendObject(std::unique_ptr<CFormObject> object);
    void deleteObject(int index);
    void deleteAllObjects();

    // --- data fields -------------------------------------------------------------
    int dataFieldCount() const;
    // 1-based field number of the object at index, 0 when it is no data field.
    int fieldNumberOf(int index) const;
    // Object index of field number n (1-based), -1 when there is none.
    int objectIndexOfField(int fieldNumber) const;

    // --- fonts ---------------------------------------------------------------
    int fontCount() const { return m_fonts.count(); }
    CFontEntry& fontAt(int index) { return m_fonts.at(index); }
    const CFontEntry& fontAt(int index) const { return m_fonts.at(index); }
    CFontEntry& addDefaultFont();
    void deleteFont(int index) { m_fonts.remove(index); }
    void deleteAllFonts() { m_fonts.clear(); }
    CFontList& fonts() { return m_fonts; }
    const CFontList& fonts() const { return m_fonts; }
    // The entry of a text or barcode object, or null when its font is missing.
    const CFontEntry* fontOf(const CFormObject& object) const;

    // --- units ---------------------------------------------------------------
    // Truncates toward zero (1.9999 in at 300 gives 599).
    std::int16_t toFormUnits(double measuringUnits) const;
    double toMeasuringUnits(int formUnits) const;
    bool isInchDocument() const { return m_resolution == INCH_RESOLUTION; }

    // --- page, paths, defaults -------------------------------------------------
    std::int16_t resolution() const { return m_resolution; }
    void setResolution(std::int16_t resolution) { m_resolution = resolution; }
    float pageWidth() const { return m_pageWidth; }
    float pageHeight() const { return m_pageHeight; }
    void setPageSize(float width, float height);
    const std::string& pathName() const { return m_pathName; }
    void setPathName(const std::string& path) { m_pathName = path; }
    // The form file last read (the path the fallback reached); files its
    // objects name are looked for beside it. Empty before any form is read.
    const std::string& formFileRead() const { return m_formFileRead; }
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }
    const std::string& fontListPath() const { return m_fontListPath; }
    void setFontListPath(const std::string& path) { m_fontListPath = path; }
    const FileSignature& signature() const { return m_signature; }
    DesignSettings& defaults() { return m_defaults; }
    const DesignSettings& defaults() const { return m_defaults; }
    CodeOptions& codeOptions() { return m_codeOptions; }
    const CodeOptions& codeOptions() const { return m_codeOptions; }
    bool isModified() const { return m_modified != 0; }
    void setModified(bool modified) { m_modified = modified ? 1 : 0; }
    bool isFontListLoaded() const { return m_fontListLoaded != 0; }

    // --- files ------------------------------------------------------------------
    // The writers tell the user through the dialogs when a file could not be
    // written (naming the file and the reason) and leave the previous file as
    // it was; the result says whether it was written.
    // Writes the form to m_pathName; m_modified is cleared only when it was.
    bool writeForm();
    // Replaces the form by the one in m_pathName, without a message. A file
    // that ends inside its object records keeps the whole records and
    // reports failure.
    bool readForm();
    // Replaces the form by a complete form read from path and takes path as
    // its name; otherwise nothing changes and reason says why.
    bool loadForm(const std::string& path, std::string& reason);
    bool readFontList();
    bool writeFontList();
    // Writes the field listing belonging to a data template path.
    bool writeFieldListing(const std::string& templatePath) const;
    // Writes the form's data fields as a data template file.
    bool writeDataTemplate(const std::string& templatePath);
    // Shows "Cannot save ...: reason." through the dialogs.
    void reportWriteFailure(const std::string& path, const std::string& reason) const;

    // --- undo and redo -------------------------------------------------------------
    // After a user action: records the form as one undo step when it changed
    // (a non-empty mergeKey equal to the last step's merges the two), else
    // keeps the selection with the current state.
    void recordChange(const std::string& mergeKey = {});
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // Puts the form and its selection back as they were before the last step
    // (after it, for redo); the modified flag follows.
    void undo();
    void redo();
    // The form as it stands starts a history of its own (New, Open, start-up).
    void resetHistory();
    const CFormHistory& history() const { return m_history; }

    // --- commands --------------------------------------------------------------
    // The File, Edit and Fonts commands of the command table's document rows
    // (Restore is offered only while the form is modified).
    void onFileNew();
    void onFileOpen();
    // Opens the form at path as File > Open does, without the dialog (the
    // command line, the recent forms): asks about changes first, and refuses
    // a file that is not a whole form with a message. False when not opened.
    bool openForm(const std::string& path);
    // Save runs Save As for a form without a name; both return true when
    // the form was written.
    bool onFileSave();
    bool onFileSaveAs();
    void onEditRestore();
    void onPageLayout();
    void onCreateDataTemplate();
    void onNewFontList();
    void onOpenFontList();
    void onSaveFontListAs();

    // --- life cycle ------------------------------------------------------------
    // Start-up: default font list, settings file, last form, title, code options.
    bool onNewDocument();
    // Closing: asks about unsaved changes, then writes the code options.
    // False when the user cancelled: the document stays open.
    bool onCloseDocument();
    // Asks whether to save a changed form before it goes and saves it on
    // Yes. False when the user cancelled or the form could not be written.
    bool saveModified();
    // Shut-down: writes the settings file, then empties the document.
    void shutDown();

private:
    // Keeps the view's current object and clears it; restoreSelection puts
    // it back and repaints.
    void keepAndClearSelection();
    void restoreSelection();
    // Asks for a file name around the kept selection and runs action on it
    // unless the user cancels.
    std::optional<std::string> askFileName(FileNameDialogMode mode, const std::string& filter,
                                           const std::string& title);
    void withChosenFile(FileNameDialogMode mode, const std::string& filter, const std::string& title,
                        const std::function<void(const std::string&)>& action);
    void notifyView(DocumentUpdateHint hint);
    // Header of the form and data template files the document writes.
    FormFileHeader formHeader() const;
    // Page Layout without the selection bookkeeping; false when cancelled.
    bool runPageLayout();
    void loadStartupFontList();
    // Open's second half, after the selection is kept: reports a file that
    // is no form and keeps the current one.
    bool openChosenForm(const std::string& path);
    void adoptForm(formats::FormFileContents& contents);
    FormState currentState();
    void applyState(const FormState& state);
    void readSettingsFile();
    bool writeSettingsFile();

    DesignSettings m_defaults;
    CodeOptions m_codeOptions;
    std::string m_pathName;
    std::string m_fontListPath;
    std::string m_formFileRead; // the form file last read, which names m_fontListPath
    std::string m_formFilter = FORM_FILTER;
    std::string m_templateFilter = TEMPLATE_FILTER;
    std::string m_fontListFilter = FONT_LIST_FILTER;
    std::vector<std::unique_ptr<CFormObject>> m_objects;
    CFontList m_fonts;
    std::int16_t m_modified = 0;
    std::int16_t m_fontListLoaded = 0;
    FileSignature m_signature = NEW_FILE_SIGNATURE;
    std::int16_t m_resolution = INCH_RESOLUTION;
    std::int16_t m_savedSelection = -1;
    float m_pageWidth = 8.5f;
    float m_pageHeight = 11.0f;

    std::string m_title;
    CFormHistory m_history;
    DesignViewInterface* m_view = nullptr;
    DocumentDialogsInterface* m_dialogs = nullptr;
};
