// The document's model operations, its file routines and its life cycle.
#include "designer/document/DesignDoc.h"

#include "designer/document/ByteStream.h"
#include "designer/document/CodeOptionsFile.h"
#include "designer/document/DataTemplateFile.h"
#include "designer/document/FileFallback.h"
#include "designer/document/FontListFile.h"
#include "designer/document/FormFile.h"
#include "designer/document/SettingsFile.h"
#include "platform/gdi/Metafile.h"

#include <algorithm>
#include <cmath>
#include <limits>

CDesignDoc::CDesignDoc() {
    m_codeOptions.m_unitsPerInch = m_resolution;
}

CDesignDoc::~CDesignDoc() = default;

// --- objects ---------------------------------------------------------------------

CFormObject& CDesignDoc::addObject(std::int16_t kind, const FormRect& rect, const std::string& text,
                                   const std::string& id) {
    auto object = std::make_unique<CFormObject>();
    CFormObject& o = *object;
    o.m_kind = kind;
    o.m_rect = rect;
    o.m_text = text;
    o.m_id = id;
    const DesignSettings& d = m_defaults;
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
    default:
        break;
    }
    if (kind >= KIND_TEXT && kind <= KIND_BITMAP) {
        const auto k = static_cast<std::size_t>(kind);
        o.m_repeats = d.m_repeats[k];
        o.m_repeatOffsetX = d.m_repeatOffsetX[k];
        o.m_repeatOffsetY = d.m_repeatOffsetY[k];
        if (k < d.m_colors.size())
            o.m_color = d.m_colors[k];
    }
    return appendObject(std::move(object));
}

CFormObject& CDesignDoc::appendObject(std::unique_ptr<CFormObject> object) {
    m_objects.push_back(std::move(object));
    return *m_objects.back();
}

void CDesignDoc::deleteObject(int index) {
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
    if (!object.isText() || object.m_weight < 0 || object.m_weight >= fontCount())
        return nullptr;
    return &fontAt(object.m_weight);
}

std::int16_t CDesignDoc::toFormUnits(double measuringUnits) const {
    // Single precision, as the stored values are, so that 0.7 in gives 210.
    const float units = static_cast<float>(m_resolution) * static_cast<float>(measuringUnits);
    if (std::isnan(units))
        return 0;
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

std::vector<CFormObject*> allObjects(const std::vector<std::unique_ptr<CFormObject>>& objects) {
    std::vector<CFormObject*> all;
    all.reserve(objects.size());
    for (const auto& object : objects)
        all.push_back(object.get());
    return all;
}

} // namespace

FormFileHeader CDesignDoc::formHeader() const {
    return {m_signature, m_resolution, m_pageWidth, m_pageHeight, m_fontListPath};
}

bool CDesignDoc::writeForm() {
    m_modified = 0;
    const std::vector<std::uint8_t> bytes = EncodeFormFile(formHeader(), allObjects(m_objects));
    const bool written = WriteFileWithFallback(m_pathName, bytes);
    notifyView(HINT_FORM_SAVED);
    return written;
}

bool CDesignDoc::readForm() {
    std::optional<std::ifstream> in = OpenForReadingWithFallback(m_pathName);
    if (!in)
        return false;
    std::optional<FormFileContents> contents = DecodeFormFile(*in);
    in->close();
    if (!contents)
        return false;
    const FormFileHeader& header = contents->header;
    std::copy(header.signature.begin() + SIGNATURE_MAGIC_SIZE, header.signature.end(),
              m_signature.begin() + SIGNATURE_MAGIC_SIZE);
    if (!header.fontListPath.empty())
        m_fontListPath = header.fontListPath;
    m_resolution = header.resolution;
    setPageSize(header.pageWidth, header.pageHeight);
    deleteAllObjects();
    for (auto& object : contents->objects)
        appendObject(std::move(object));
    readFontList();
    m_defaults.m_currentFont = 0;
    m_modified = 0;
    return contents->complete;
}

bool CDesignDoc::readFontList() {
    std::optional<std::ifstream> in = OpenForReadingWithFallback(m_fontListPath);
    if (!in)
        return false;
    std::optional<std::vector<CFontEntry>> entries = DecodeFontListFile(*in, m_signature);
    if (!entries)
        return false;
    m_fonts.clear();
    for (const CFontEntry& entry : *entries)
        m_fonts.append(entry);
    m_fontListLoaded = 1;
    return true;
}

bool CDesignDoc::writeFontList() {
    return WriteFileWithFallback(m_fontListPath, EncodeFontListFile(m_signature, m_fonts));
}

bool CDesignDoc::writeDataTemplate(const std::string& templatePath) {
    const std::vector<std::uint8_t> bytes = EncodeFormFile(formHeader(), CollectDataFields(m_objects));
    return WriteFileWithFallback(templatePath, bytes);
}

bool CDesignDoc::writeFieldListing(const std::string& templatePath) const {
    const std::string text = FieldListingText(templatePath, CollectDataFields(m_objects));
    return gdi::WriteFileAtomically(FieldListingPath(templatePath),
                                    {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// --- life cycle -----------------------------------------------------------------------------

void CDesignDoc::loadStartupFontList() {
    m_fontListPath = DEFAULT_FONT_LIST_NAME;
    if (readFontList())
        return;
    addDefaultFont();
    writeFontList();
    m_fontListLoaded = 1;
}

void CDesignDoc::readSettingsFile() {
    std::optional<std::ifstream> in = OpenForReadingWithFallback(SETTINGS_FILE_NAME);
    if (!in) {
        writeSettingsFile();
        return;
    }
    std::optional<SettingsFileContents> contents = DecodeSettingsFile(*in);
    in->close();
    // A settings file too short for its block keeps the built-in defaults.
    if (!contents)
        return;
    m_defaults = contents->settings;
    m_pathName = contents->lastFormPath;
    if (!m_pathName.empty())
        readForm();
}

bool CDesignDoc::writeSettingsFile() {
    m_defaults.m_currentFont = 0;
    m_defaults.m_pathLength = storedLength(m_pathName);
    return WriteFileWithFallback(SETTINGS_FILE_NAME, EncodeSettingsFile(m_defaults, m_pathName));
}

bool CDesignDoc::onNewDocument() {
    m_defaults = DesignSettings();
    loadStartupFontList();
    readSettingsFile();
    m_title = m_pathName.empty() ? UNTITLED_TITLE : m_pathName;
    ReadCodeOptionsFile(m_codeOptions);
    return true;
}

void CDesignDoc::onCloseDocument() {
    WriteCodeOptionsFile(m_codeOptions);
    if (isModified() && m_dialogs != nullptr && m_dialogs->askSaveChanges())
        writeForm();
}

void CDesignDoc::shutDown() {
    writeSettingsFile();
    deleteAllFonts();
    deleteAllObjects();
}
