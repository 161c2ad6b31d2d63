// The document's model operations, its file routines and its life cycle.
#include "designer/document/DesignDoc.h"

#include "designer/document/DataTemplateFile.h"
#include "designer/document/FileFallback.h"
#include "formats/AtomicFile.h"
#include "formats/ByteStream.h"
#include "formats/FileNames.h"
#include "formats/FontListFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

CDesignDoc::CDesignDoc() {
    // The code options have a divisor of their own; it starts equal to the document's resolution.
    m_codeOptions.m_unitsPerInch = m_resolution;
}

CDesignDoc::~CDesignDoc() = default;

// --- objects ---------------------------------------------------------------------

CFormObject& CDesignDoc::addObject(std::int16_t kind, const FormRect& rect, const std::string& text,
                                   const std::string& id) {
    auto object = std::make_unique<CFormObject>();
    // The reference stays good after the move at the end, since only the pointer changes hands and
    // the object stays where it is.
    CFormObject& o = *object;
    o.m_kind = kind;
    o.m_rect = rect;
    o.m_text = text;
    o.m_id = id;
    const DesignSettings& d = m_defaults;
    // m_style and m_weight change their meaning with the kind: a text keeps its indent and its
    // font index there, a line its line style and thickness. Kinds without a case keep the initial
    // values of CFormObject.
    switch (kind) {
    case KIND_TEXT:
        o.m_style = d.m_textIndent;
        o.m_flags = d.m_textFlags;
        o.m_weight = d.m_currentFont;
        break;
    case KIND_LINE:
        o.m_style = d.m_lineStyle;
        o.m_flags = d.m_lineFlags;
        o.m_weight = d.m_lineWeight;
        break;
    case KIND_RECTANGLE:
        o.m_style = d.m_rectangleStyle;
        o.m_flags = d.m_rectangleFlags;
        o.m_weight = d.m_lineWeight;
        break;
    case KIND_BARCODE:
        // The human-readable text is set in the current font, as a text's.
        o.m_style = NEW_BARCODE_SYMBOLOGY;
        o.m_flags = NEW_BARCODE_FLAGS;
        o.m_weight = d.m_currentFont;
        break;
    default:
        break;
    }
    // The kind comes from the caller and indexes the arrays below; a negative one would turn into
    // a huge std::size_t.
    if (kind >= KIND_TEXT && kind <= KIND_BITMAP) {
        const auto k = static_cast<std::size_t>(kind);
        o.m_repeats = d.m_repeats[k];
        o.m_repeatOffsetX = d.m_repeatOffsetX[k];
        o.m_repeatOffsetY = d.m_repeatOffsetY[k];
        // The colour table may be shorter than the range of kinds; a kind past its end keeps the
        // object's initial colour.
        if (k < d.m_colors.size())
            o.m_color = d.m_colors[k];
    }
    return appendObject(std::move(object));
}

CFormObject& CDesignDoc::appendObject(std::unique_ptr<CFormObject> object) {
    // The document owns the object from here on. The vector holds pointers, so the returned
    // reference survives later additions and ends only when the object is deleted.
    m_objects.push_back(std::move(object));
    return *m_objects.back();
}

void CDesignDoc::deleteObject(int index) {
    // An index out of range is ignored. After a deletion the objects behind it move down by one,
    // so indexes kept elsewhere no longer fit.
    if (index >= 0 && index < objectCount())
        m_objects.erase(m_objects.begin() + index);
}

void CDesignDoc::deleteAllObjects() {
    while (!m_objects.empty())
        m_objects.pop_back();
}

// --- data fields -------------------------------------------------------------------

int CDesignDoc::dataFieldCount() const {
    return static_cast<int>(std::count_if(m_objects.begin(), m_objects.end(),
                                          [](const auto& object) { return object->isDataField(); }));
}

// Field numbers count from 1 in object order, and 0 means the object is no data field. With a
// line, a field, a rectangle and a field, index 3 gives 2. The numbers are not stored, so deleting
// an earlier field renumbers the later ones.
int CDesignDoc::fieldNumberOf(int index) const {
    if (index < 0 || index >= objectCount() || !objectAt(index).isDataField())
        return 0;
    int number = 0;
    for (int i = 0; i <= index; ++i)
        if (objectAt(i).isDataField())
            ++number;
    return number;
}

int CDesignDoc::objectIndexOfField(int fieldNumber) const {
    int number = 0;
    // The && lets the count grow on data fields only. In a line, field, rectangle, field form,
    // number 2 gives index 3, while 0 and 3 match nothing and give -1.
    for (int i = 0; i < objectCount(); ++i)
        if (objectAt(i).isDataField() && ++number == fieldNumber)
            return i;
    return -1;
}

// --- fonts and units -------------------------------------------------------------------

CFontEntry& CDesignDoc::addDefaultFont() {
    return m_fonts.append(CFontEntry());
}

const CFontEntry* CDesignDoc::fontOf(const CFormObject& object) const {
    // An index outside the list gives null, not a substitute entry, so callers have to test the
    // result.
    if (!object.hasFont() || object.m_weight < 0 || object.m_weight >= fontCount())
        return nullptr;
    return &fontAt(object.m_weight);
}

std::int16_t CDesignDoc::toFormUnits(double measuringUnits) const {
    // Single precision, as the stored values are, so that 0.7 in gives 210.
    const float units = static_cast<float>(m_resolution) * static_cast<float>(measuringUnits);
    // std::clamp would pass a NaN through, and converting one to an integer is undefined.
    if (std::isnan(units))
        return 0;
    // Limited before the cast, because converting a float outside the 16-bit range is undefined
    // too. At 300 units per inch 200 in would be 60000 and becomes 32767; the cast then drops any
    // fraction.
    const float limited = std::clamp(units, static_cast<float>(std::numeric_limits<std::int16_t>::min()),
                                     static_cast<float>(std::numeric_limits<std::int16_t>::max()));
    return static_cast<std::int16_t>(limited);
}

double CDesignDoc::toMeasuringUnits(int formUnits) const {
    return static_cast<double>(formUnits) / m_resolution;
}

void CDesignDoc::setPageSize(float width, float height) {
    m_pageWidth = width;
    m_pageHeight = height;
}

// --- files -------------------------------------------------------------------------------

namespace {

// The pointers do not own the records and hold only until an object is deleted, so the list is
// built anew for each encoding.
std::vector<formats::FormRecord*> allObjects(const std::vector<std::unique_ptr<CFormObject>>& objects) {
    std::vector<formats::FormRecord*> all;
    all.reserve(objects.size());
    for (const auto& object : objects)
        all.push_back(object.get());
    return all;
}

std::vector<formats::FormRecord*> recordsOf(const std::vector<CFormObject*>& objects) {
    return {objects.begin(), objects.end()};
}

} // namespace

FormFileHeader CDesignDoc::formHeader() const {
    // Saving, the data template and the undo states all take their header from here, so a change
    // reaches all three.
    return {m_signature, m_resolution, m_pageWidth, m_pageHeight, m_fontListPath};
}

bool CDesignDoc::writeForm() {
    const std::vector<std::uint8_t> bytes = formats::EncodeFormFile(formHeader(), allObjects(m_objects));
    std::string reason;
    const bool written = WriteFileWithFallback(m_pathName, bytes, &reason);
    if (written) {
        // The order matters: recordChange() first brings the history up to the state just written,
        // so that markSaved() marks that state, and it may set m_modified, which is therefore
        // cleared last. A failed write leaves the history and the flag alone.
        recordChange();
        m_history.markSaved();
        m_modified = 0;
    } else {
        reportWriteFailure(m_pathName, reason);
    }
    notifyView(HINT_FORM_SAVED);
    return written;
}

void CDesignDoc::reportWriteFailure(const std::string& path, const std::string& reason) const {
    // Without dialogs the failure shows only in the caller's return value. The reason ends the
    // sentence, so it must come without a full stop.
    if (m_dialogs != nullptr)
        m_dialogs->showError("Cannot save \"" + path + "\": " + reason + ".");
}

bool CDesignDoc::readForm() {
    const std::optional<std::string> path = OpenFileWithFallback(m_pathName, FileMode::Read);
    if (!path)
        return false;
    formats::Decoded<formats::FormFileContents> contents = formats::ReadFormFile(*path);
    if (!contents)
        return false;
    // Set before adoptForm(), which reads the font list and looks for it beside this file.
    m_formFileRead = *path;
    adoptForm(*contents);
    // A damaged form is adopted as far as it could be read and still returns false, so false does
    // not mean that the document is unchanged.
    return contents->complete();
}

bool CDesignDoc::loadForm(const std::string& path, std::string& reason) {
    // Stricter than readForm(): a damaged form is refused, and no member changes until every check
    // has passed, so after false the document is as it was.
    const std::optional<std::string> resolved = OpenFileWithFallback(path, FileMode::Read);
    if (!resolved) {
        std::error_code error;
        // A folder exists as well, so it is tested first. The error_code overloads keep a failing
        // query from throwing.
        reason = std::filesystem::is_directory(path, error) ? "It is a folder, not a form"
                 : std::filesystem::exists(path, error)     ? "It is not a regular file"
                                                            : "The file does not exist";
        return false;
    }
    formats::Decoded<formats::FormFileContents> contents = formats::ReadFormFile(*resolved);
    if (!contents) {
        const formats::FormatError& error = contents.error();
        reason = error.kind == formats::FormatError::Kind::NotValid ? "It is not a Tessera form" : error.what;
        return false;
    }
    if (!contents->complete()) {
        reason = "The form is damaged (" + contents->damage->what + ")";
        return false;
    }
    // The document keeps the path as it was asked for; the file found for it may be another one
    // and is remembered separately for the font list search.
    m_pathName = path;
    m_formFileRead = *resolved;
    adoptForm(*contents);
    return true;
}

void CDesignDoc::adoptForm(formats::FormFileContents& contents) {
    const FormFileHeader& header = contents.header;
    // Only the bytes behind the magic are taken from the file; the document keeps its own magic.
    // This has to precede readFontList(), which passes the signature to the reader.
    std::copy(header.signature.begin() + SIGNATURE_MAGIC_SIZE, header.signature.end(),
              m_signature.begin() + SIGNATURE_MAGIC_SIZE);
    // A form that names no font list keeps using the current one.
    if (!header.fontListPath.empty())
        m_fontListPath = header.fontListPath;
    m_resolution = header.resolution;
    setPageSize(header.pageWidth, header.pageHeight);
    deleteAllObjects();
    for (formats::FormRecord& record : contents.records) {
        auto object = std::make_unique<CFormObject>();
        // Moves only the FormRecord part; whatever CFormObject adds keeps its initial value. The
        // records in contents are used up afterwards.
        static_cast<formats::FormRecord&>(*object) = std::move(record);
        appendObject(std::move(object));
    }
    // When the list cannot be read, the fonts already loaded stay.
    readFontList();
    // The old index might lie past the end of the new list.
    m_defaults.m_currentFont = 0;
    m_modified = 0;
}

bool CDesignDoc::readFontList() {
    // A font list is named inside the form last read: found by the one rule
    // for such names, beside that form as well as in the current directory.
    const std::optional<std::string> path = formats::ResolveNamedFile(m_fontListPath, m_formFileRead);
    if (!path)
        return false;
    formats::Decoded<formats::FontListContents> list = formats::ReadFontListFile(
        *path, &m_signature, {formats::ReadPolicy::DamagedRecord::RefuseFile, true, false});
    // The old entries are cleared only after the whole new list has been read, so a failure keeps
    // them.
    if (!list)
        return false;
    m_fonts.clear();
    for (const CFontEntry& entry : list->entries)
        m_fonts.append(entry);
    m_fontListLoaded = 1;
    return true;
}

bool CDesignDoc::writeFontList() {
    std::string reason;
    if (WriteFileWithFallback(m_fontListPath, formats::EncodeFontListFile(m_signature, m_fonts.entries()),
                              &reason))
        return true;
    reportWriteFailure(m_fontListPath, reason);
    return false;
}

bool CDesignDoc::writeDataTemplate(const std::string& templatePath) {
    // An export, not a save: neither m_modified nor the history changes here.
    const std::vector<std::uint8_t> bytes =
        formats::EncodeFormFile(formHeader(), recordsOf(CollectDataFields(m_objects)));
    std::string reason;
    if (WriteFileWithFallback(templatePath, bytes, &reason))
        return true;
    reportWriteFailure(templatePath, reason);
    return false;
}

bool CDesignDoc::writeFieldListing(const std::string& templatePath) const {
    const std::string text = FieldListingText(templatePath, CollectDataFields(m_objects));
    const std::string path = FieldListingPath(templatePath);
    if (formats::WriteFileAtomically(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        return true;
    // SystemErrorText() is given no error code, so it is called directly after the failed write,
    // before another call can replace the error.
    reportWriteFailure(path, SystemErrorText());
    return false;
}

// --- undo and redo --------------------------------------------------------------------

FormState CDesignDoc::currentState() {
    // The font list path is left out: it names a file of its own, which
    // Undo does not rewrite.
    FormFileHeader header = formHeader();
    header.fontListPath.clear();
    FormState state;
    state.bytes = formats::EncodeFormFile(header, allObjects(m_objects));
    // The selection is kept as indexes beside the encoded form, since applyState() builds new
    // objects and pointers would not survive.
    for (int i = 0; i < objectCount(); ++i)
        if (objectAt(i).m_selected != 0)
            state.selected.push_back(i);
    state.current = m_view != nullptr ? m_view->currentObject() : -1;
    return state;
}

void CDesignDoc::applyState(const FormState& state) {
    // Decoded before anything is changed, so a state that cannot be decoded leaves the document
    // alone.
    formats::Decoded<formats::FormFileContents> contents = formats::DecodeFormFile(state.bytes);
    if (!contents)
        return;
    m_resolution = contents->header.resolution;
    setPageSize(contents->header.pageWidth, contents->header.pageHeight);
    // Undo and redo rebuild every object; pointers and references taken before are invalid
    // afterwards. The fonts and the signature are not touched.
    deleteAllObjects();
    for (formats::FormRecord& record : contents->records) {
        auto object = std::make_unique<CFormObject>();
        static_cast<formats::FormRecord&>(*object) = std::move(record);
        appendObject(std::move(object));
    }
    for (const int index : state.selected)
        if (index >= 0 && index < objectCount())
            objectAt(index).m_selected = 1;
    // The history has already stepped when this runs, so isSaved() speaks of the state being
    // applied: undoing back to the saved form clears the flag.
    m_modified = m_history.isSaved() ? 0 : 1;
    notifyView(HINT_FORM_STEPPED);
    if (m_view != nullptr) {
        // Set only now that the objects exist again; an index past the end becomes -1, no current
        // object.
        m_view->setCurrentObject(state.current < objectCount() ? state.current : -1);
        m_view->repaint();
        m_view->refreshProperties();
    }
}

void CDesignDoc::recordChange(const std::string& mergeKey) {
    // Takes a snapshot of the whole form, so it belongs after the change, not before it. The flag
    // follows the history only when record() returns true.
    if (m_history.record(currentState(), mergeKey))
        m_modified = m_history.isSaved() ? 0 : 1;
}

void CDesignDoc::undo() {
    if (canUndo())
        applyState(m_history.undo());
}

void CDesignDoc::redo() {
    if (canRedo())
        applyState(m_history.redo());
}

void CDesignDoc::resetHistory() {
    m_history.reset(currentState());
}

// --- life cycle -----------------------------------------------------------------------------

void CDesignDoc::loadStartupFontList() {
    m_fontListPath = DEFAULT_FONT_LIST_NAME;
    if (readFontList())
        return;
    // Gives the list an entry 0, the index that m_currentFont is reset to. The list counts as
    // loaded even if writing it fails, as the entry is in memory.
    addDefaultFont();
    writeFontList();
    m_fontListLoaded = 1;
}

void CDesignDoc::readSettingsFile() {
    const std::optional<std::string> path = OpenFileWithFallback(SETTINGS_FILE_NAME, FileMode::Read);
    if (!path) {
        // With no settings file to read, one is created from the current defaults.
        writeSettingsFile();
        return;
    }
    formats::Decoded<formats::SettingsFileContents> contents = formats::ReadSettingsFile(*path);
    // A settings file too short for its block keeps the built-in defaults.
    if (!contents)
        return;
    // Assigned before readForm(), because adoptForm() resets m_currentFont in these settings.
    m_defaults = contents->settings;
    m_pathName = contents->lastFormPath;
    if (!m_pathName.empty())
        readForm();
}

bool CDesignDoc::writeSettingsFile() {
    // This resets the font choice in the running document too, not just in the file. The path
    // length is refreshed before encoding so that it matches the path written with it.
    m_defaults.m_currentFont = 0;
    m_defaults.m_pathLength = formats::StoredLength(m_pathName);
    std::string reason;
    if (WriteFileWithFallback(SETTINGS_FILE_NAME, formats::EncodeSettingsFile(m_defaults, m_pathName),
                              &reason))
        return true;
    reportWriteFailure(SETTINGS_FILE_NAME, reason);
    return false;
}

bool CDesignDoc::onNewDocument() {
    // The order counts: the settings replace the built-in defaults, and the last form they name
    // may replace the startup font list. The title needs the path from the settings, and the
    // history starts last so that its first state is the loaded form.
    m_defaults = DesignSettings();
    loadStartupFontList();
    readSettingsFile();
    m_title = m_pathName.empty() ? UNTITLED_TITLE : m_pathName;
    formats::ReadCodeOptionsFile(m_codeOptions);
    resetHistory();
    return true;
}

bool CDesignDoc::saveModified() {
    // True means the caller may go on. With no dialogs nobody can be asked, and that counts as
    // consent.
    if (!isModified() || m_dialogs == nullptr)
        return true;
    switch (m_dialogs->askSaveChanges()) {
    case SaveChangesAnswer::Yes:
        // A save that returns false also stops the caller, so the changes are not lost.
        return onFileSave();
    case SaveChangesAnswer::No:
        return true;
    case SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

bool CDesignDoc::onCloseDocument() {
    if (!saveModified())
        return false;
    // Written only once closing is agreed; a failure is reported but does not keep the document
    // open.
    if (!formats::WriteCodeOptionsFile(m_codeOptions))
        reportWriteFailure(formats::CODE_OPTIONS_FILE_NAME, SystemErrorText());
    return true;
}

void CDesignDoc::shutDown() {
    // Nothing is asked here and the objects are gone afterwards, so saveModified() has to come
    // earlier.
    writeSettingsFile();
    deleteAllFonts();
    deleteAllObjects();
}
