/*
 * Lets the user edit the document's fonts directly: a changed property is written to the selected
 * entry at once, without waiting for OK. Opening the dialog fills the typeface and I.D. lists and
 * loads the current font; choosing an I.D. loads that entry, and changing a property stores the
 * controls and loads them again. All of this rests on a row of the I.D. list being the index of
 * the same font in the document, so adding and deleting change both together. Code that sets the
 * lists blocks their signals, or the handlers would run halfway through.
 */
#include "designer/app/FontManagerDlg.h"

#include "designer/app/AddFontDlg.h"
#include "designer/app/LeadingNumber.h"
#include "designer/codegen/NumberText.h"
#include "designer/document/DesignDoc.h"
#include "platform/gdi/FontMapper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// One string for the whole process, created on first use. fillTypefaces sets it and
// DefaultTypeface hands it out.
std::string& defaultTypefaceStorage() {
    static std::string face;
    return face;
}

QLabel* note(const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Exact comparison of floats works here because copyProperties stores the table's own values. A
// rotation that is not among the four gives -1.
int orientationIndexOf(float rotation) {
    for (int i = 0; i < 4; ++i) {
        if (FONT_DIRECTION_CHOICES[i].rotation == rotation)
            return i;
    }
    return -1;
}

// Selects the item that reads exactly text, ignoring case; keeps the
// selection when there is none.
void selectText(QComboBox* combo, const std::string& text) {
    const int index = combo->findText(QString::fromStdString(text), Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

// Empty until a font manager dialog has been initialised with at least one installed family.
const std::string& DefaultTypeface() {
    return defaultTypefaceStorage();
}

CFontManagerDlg::CFontManagerDlg(CDesignDoc& document, QWidget* parent)
    : ui::ModalDialog(parent, "Font Manager"), m_document(document) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        note("Select or edit an existing font.  The selected font will be the default font for all "
             "new text objects.  Any changes to a font's properties will affect all text objects "
             "using that font.",
             this));

    auto* idRow = new QFormLayout;
    m_ids = new QComboBox(this);
    ui::setControlId(m_ids, IDC_FONT_ID_LIST);
    idRow->addRow("Current Font I.D.", m_ids);
    layout->addLayout(idRow);

    auto* group = new QGroupBox("Font Properties", this);
    auto* properties = new QFormLayout(group);
    m_typefaces = new QComboBox(group);
    m_pointSize = new QLineEdit(group);
    m_weights = new QComboBox(group);
    m_orientations = new QComboBox(group);
    // The position in this list is what an entry stores as its weight code, so reordering the
    // choices would change the meaning of stored fonts. For the orientation the rotation value is
    // stored instead, not the position.
    for (const FontWeightChoice& weight : FONT_WEIGHT_CHOICES)
        m_weights->addItem(weight.name);
    for (const FontDirectionChoice& direction : FONT_DIRECTION_CHOICES)
        m_orientations->addItem(direction.name);
    properties->addRow("Typeface:", m_typefaces);
    properties->addRow("Point Size:", m_pointSize);
    properties->addRow("Weight:", m_weights);
    properties->addRow("Orientation:", m_orientations);
    auto* checks = new QHBoxLayout;
    m_italic = new QCheckBox("Italic", group);
    m_underline = new QCheckBox("Underline", group);
    m_strikeOut = new QCheckBox("Strike through", group);
    for (QCheckBox* check : {m_italic, m_underline, m_strikeOut})
        checks->addWidget(check);
    properties->addRow(checks);
    layout->addWidget(group);

    ui::setControlId(m_typefaces, IDC_FONT_TYPEFACE);
    ui::setControlId(m_pointSize, IDC_FONT_POINT_SIZE);
    ui::setControlId(m_weights, IDC_FONT_WEIGHT);
    ui::setControlId(m_orientations, IDC_FONT_ORIENTATION);
    ui::setControlId(m_italic, IDC_FONT_ITALIC);
    ui::setControlId(m_underline, IDC_FONT_UNDERLINE);
    ui::setControlId(m_strikeOut, IDC_FONT_STRIKEOUT);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton("Add Font", IDC_ADD_FONT));
    m_delete = addButton("Delete Font", IDC_DELETE_FONT);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(
        note("Click the \"Add Font\" button to add a new font to the list.  Default properties will "
             "be assigned after you enter a unique font I.D. in the Font I.D. dialog box.  Then "
             "edit the font's properties to customize it.",
             this));
    addOkCancelButtons();

    // Set before the signals are connected, so no handler runs. With an empty font list nothing
    // else is loaded, and these are the values a first added font starts from unless the user
    // changes them.
    m_pointSize->setText("12.0");
    m_weights->setCurrentIndex(2);
    m_orientations->setCurrentIndex(0);

    // Qt reports programmatic changes too; the loads block the signals, so
    // these fire for the user's changes only, as the list notifications do.
    connect(m_ids, &QComboBox::currentIndexChanged, this, [this] { OnSelectFontId(); });
    for (QComboBox* combo : {m_typefaces, m_weights, m_orientations})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { OnPropertyChanged(); });
    // editingFinished comes with Return or the loss of focus, so a half-typed size is not stored
    // at each keystroke.
    connect(m_pointSize, &QLineEdit::editingFinished, this, [this] { OnPropertyChanged(); });
    // clicked is not emitted by setChecked, which is why loadEntry needs no blockers for the check
    // boxes.
    for (QCheckBox* check : {m_italic, m_underline, m_strikeOut})
        connect(check, &QCheckBox::clicked, this, [this] { OnPropertyChanged(); });
}

void CFontManagerDlg::OnInitDialog() {
    ui::ModalDialog::OnInitDialog();
    fillTypefaces();
    {
        // The first item added to an empty combo box becomes current. Unblocked, that would run
        // OnSelectFontId and set m_currentFont to 0 before it is read below.
        const QSignalBlocker block(m_ids);
        m_ids->clear();
        for (int i = 0; i < m_document.fontCount(); ++i)
            m_ids->addItem(QString::fromStdString(m_document.fontAt(i).m_id));
    }
    enableDelete();
    DesignSettings& defaults = m_document.defaults();
    // The remembered index can lie beyond the list: 5 with three fonts falls back to 0.
    if (defaults.m_currentFont >= m_document.fontCount())
        defaults.m_currentFont = 0;
    if (m_document.fontCount() > 0)
        loadEntry(defaults.m_currentFont);
    setWindowTitle(QString::fromStdString("Font Manager - " + m_document.fontListPath()));
}

// Picks the default typeface as well as filling the list. Arial wins wherever it stands; otherwise
// the face already chosen stays, or on the first run the first family reported. The choice is made
// before sorting, so Tahoma followed by Courier New gives Tahoma although Courier New is listed
// first.
void CFontManagerDlg::fillTypefaces() {
    std::vector<std::string> families = gdi::InstalledFontFamilies();
    std::string& defaultFace = defaultTypefaceStorage();
    for (const std::string& family : families) {
        if (defaultFace.empty())
            defaultFace = family;
        if (family == "Arial")
            defaultFace = "Arial";
    }
    std::sort(families.begin(), families.end());
    const QSignalBlocker block(m_typefaces);
    m_typefaces->clear();
    for (const std::string& family : families)
        m_typefaces->addItem(QString::fromStdString(family));
    selectText(m_typefaces, defaultFace);
}

void CFontManagerDlg::OnCommand(int id) {
    if (id == IDC_ADD_FONT)
        OnAddFont();
    else if (id == IDC_DELETE_FONT)
        OnDeleteFont();
}

CFontManagerDlg::Properties CFontManagerDlg::readControls() const {
    Properties properties;
    properties.faceName = m_typefaces->currentText().toStdString();
    properties.weightIndex = m_weights->currentIndex();
    properties.orientationIndex = m_orientations->currentIndex();
    properties.pointSize = static_cast<float>(LeadingDecimal(m_pointSize->text().toStdString()));
    properties.italic = m_italic->isChecked();
    properties.underline = m_underline->isChecked();
    properties.strikeOut = m_strikeOut->isChecked();
    return properties;
}

void CFontManagerDlg::copyProperties(const Properties& properties, CFontEntry& entry) {
    entry.m_faceName = properties.faceName;
    // A list without a selection (an entry whose weight code is none of the
    // five, such as the built-in default's) keeps the entry's code rather
    // than storing -1, which would make a negative font weight.
    if (properties.weightIndex >= 0)
        entry.m_weightCode = static_cast<std::int16_t>(properties.weightIndex);
    // The list index is turned back into the rotation that the entry keeps; without a selection
    // the old rotation stays.
    if (properties.orientationIndex >= 0)
        entry.m_rotation = FONT_DIRECTION_CHOICES[properties.orientationIndex].rotation;
    entry.m_pointSize = properties.pointSize;
    entry.m_italic = properties.italic ? 1 : 0;
    entry.m_underline = properties.underline ? 1 : 0;
    entry.m_strikeOut = properties.strikeOut ? 1 : 0;
}

// Shows one entry in the controls and ignores an index outside the list. The blockers matter: the
// first changed list would otherwise call OnPropertyChanged, which would write the previous font's
// remaining values into the newly selected entry.
void CFontManagerDlg::loadEntry(int index) {
    if (index < 0 || index >= m_document.fontCount())
        return;
    const CFontEntry& entry = m_document.fontAt(index);
    const QSignalBlocker blockIds(m_ids);
    const QSignalBlocker blockFaces(m_typefaces);
    const QSignalBlocker blockWeights(m_weights);
    const QSignalBlocker blockOrientations(m_orientations);
    // List position is entry index, so two I.D.s that only differ in case
    // or one that begins another still select their own entry.
    m_ids->setCurrentIndex(index);
    selectText(m_typefaces, entry.m_faceName);
    // A code outside the list clears the selection instead of showing a wrong weight. With five
    // choices, code 7 gives -1, and copyProperties then leaves the 7 in the entry.
    m_weights->setCurrentIndex(
        entry.m_weightCode >= 0 && entry.m_weightCode < m_weights->count() ? entry.m_weightCode : -1);
    const int orientation = orientationIndexOf(entry.m_rotation);
    if (orientation >= 0)
        m_orientations->setCurrentIndex(orientation);
    m_pointSize->setText(QString::fromStdString(codegen::NumberText(entry.m_pointSize, 2)));
    m_italic->setChecked(entry.m_italic != 0);
    m_underline->setChecked(entry.m_underline != 0);
    m_strikeOut->setChecked(entry.m_strikeOut != 0);
    enableDelete();
}

// Writes all controls to the entry and makes it the current font. An index of -1, from a list
// without a selection, changes nothing.
void CFontManagerDlg::storeEntry(int index) {
    if (index < 0 || index >= m_document.fontCount())
        return;
    CFontEntry& entry = m_document.fontAt(index);
    copyProperties(readControls(), entry);
    entry.m_id = m_ids->itemText(index).toStdString();
    m_document.defaults().m_currentFont = static_cast<std::int16_t>(index);
}

void CFontManagerDlg::enableDelete() {
    m_delete->setEnabled(m_ids->count() > 0);
}

// Choosing a font also makes it the document's current font, even when no property is edited.
void CFontManagerDlg::OnSelectFontId() {
    const int index = m_ids->currentIndex();
    if (index < 0)
        return;
    loadEntry(index);
    m_document.defaults().m_currentFont = static_cast<std::int16_t>(index);
}

// Loading right after storing shows the entry as it was kept, with the typed size replaced by its
// formatted number. With no fonts the controls are left alone, ready for OnAddFont.
void CFontManagerDlg::OnPropertyChanged() {
    if (m_document.fontCount() == 0)
        return;
    const int index = m_ids->currentIndex();
    storeEntry(index);
    loadEntry(index);
}

void CFontManagerDlg::OnAddFont() {
    std::string typed;
    // Asks until the I.D. is new or the user cancels, which leaves the document untouched. A
    // rejected I.D. is handed to the next dialog so that it can be corrected.
    for (;;) {
        CAddFontDlg ask(this);
        ask.m_fontId = typed;
        if (ask.DoModal() != ui::IDOK)
            return;
        typed = ask.m_fontId;
        if (m_document.fonts().indexOfId(typed) < 0)
            break;
        ui::services().MessageBox(DUPLICATE_FONT_ID_MESSAGE, APPLICATION_TITLE,
                                  ui::MB_OK | ui::MB_ICONEXCLAMATION, ownerHandle());
    }
    // The new font takes the properties now shown, over those addDefaultFont gave it. Where the
    // weight or orientation list has no selection, the value from addDefaultFont remains.
    const Properties shown = readControls();
    CFontEntry& entry = m_document.addDefaultFont();
    entry.m_id = typed;
    copyProperties(shown, entry);
    {
        const QSignalBlocker block(m_ids);
        m_ids->addItem(QString::fromStdString(typed));
    }
    // The last index is the new font's row, since its I.D. was appended to the list.
    loadEntry(m_document.fontCount() - 1);
}

void CFontManagerDlg::OnDeleteFont() {
    const int index = m_ids->currentIndex();
    if (index < 0)
        return;
    const std::string id = m_ids->itemText(index).toStdString();
    const std::string question = std::string(DELETE_FONT_QUESTION) + "\n\n" + id;
    if (ui::services().MessageBox(question, APPLICATION_TITLE, ui::MB_YESNO | ui::MB_ICONQUESTION,
                                  ownerHandle()) != ui::IDYES)
        return;
    // Document and list drop the same index, which keeps them aligned: after deleting 1 of 0 to 3,
    // the former 2 is 1 in both.
    m_document.deleteFont(index);
    {
        // Removing the current row moves the selection, which would otherwise run OnSelectFontId
        // in the middle of the deletion.
        const QSignalBlocker block(m_ids);
        m_ids->removeItem(index);
    }
    if (m_document.fontCount() > 0)
        loadEntry(0);
    // Needed for the last font: loadEntry, which also updates the button, is not called once the
    // list is empty.
    enableDelete();
}
