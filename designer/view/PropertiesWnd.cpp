/*
 * Builds the controls of the window once and carries one object's values both ways between them
 * and the inherited PropertiesValues members. showObject fills the members, writes them to the
 * controls and shows the controls of the object's kind. In the other direction a lost focus, a
 * click, a list choice or Enter reads the controls through readFields and then calls notify, upon
 * which the view takes the values from the members. The members therefore have to be current
 * before a notification goes out. Three members span these calls: m_exchanging blocks nested
 * reads, m_refused remembers a rejected entry, and m_idListOpenedAt tells a new choice from a
 * confirmation.
 */
#include "designer/view/PropertiesWnd.h"

#include "designer/view/BarcodeProperties.h"
#include "designer/view/DialogExchange.h"
#include "designer/view/LineWeightDlg.h"
#include "designer/view/RectStylesDlg.h"
#include "designer/view/TextImport.h"
#include "designer/view/TextStylesDlg.h"
#include "platform/gdi/Ansi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// The fields in measuring units, in exchange order.
struct MeasureField {
    int id;
    float PropertiesValues::*member;
};
// DoDataExchange and LeaveField both walk this table, so a field added here is exchanged and also
// compared for changes when the focus leaves it.
constexpr MeasureField MEASURE_FIELDS[] = {
    {IDC_PROP_XPOS, &PropertiesValues::m_xPos},       {IDC_PROP_YPOS, &PropertiesValues::m_yPos},
    {IDC_PROP_WIDTH, &PropertiesValues::m_width},     {IDC_PROP_HEIGHT, &PropertiesValues::m_height},
    {IDC_PROP_XOFFSET, &PropertiesValues::m_xOffset}, {IDC_PROP_YOFFSET, &PropertiesValues::m_yOffset},
};

struct Label {
    int id;
    const char* caption;
};

// The number edits with their labels, where they sit in the window's grid.
struct NumberRow {
    int labelId;
    const char* caption;
    int editId;
    int row;
    int column;
};
// The column is the label's; the edit goes into the next one. Rows 0 and 5 to 10 are taken by the
// controls buildControls places itself.
constexpr NumberRow NUMBER_ROWS[] = {
    {IDC_PROP_XPOS_LABEL, "X Pos:", IDC_PROP_XPOS, 1, 0},
    {IDC_PROP_YPOS_LABEL, "Y Pos:", IDC_PROP_YPOS, 1, 2},
    {IDC_PROP_WIDTH_LABEL, "Width:", IDC_PROP_WIDTH, 2, 0},
    {IDC_PROP_HEIGHT_LABEL, "Height:", IDC_PROP_HEIGHT, 2, 2},
    {IDC_PROP_REPEATS_LABEL, "Repeats:", IDC_PROP_REPEATS, 3, 0},
    {IDC_PROP_XOFFSET_LABEL, "X Offset:", IDC_PROP_XOFFSET, 4, 0},
    {IDC_PROP_YOFFSET_LABEL, "Y Offset:", IDC_PROP_YOFFSET, 4, 2},
};

bool IsReturnKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Opening the drop-down would otherwise count as leaving the I.D. list, which renames the object
// and hides the list again.
bool LeavesForGood(const QFocusEvent* focus) {
    // A popup (the drop-down's own list) takes the focus only for a moment.
    return focus->reason() != Qt::PopupFocusReason;
}

} // namespace

CPropertiesDlg::CPropertiesDlg(PropertiesHost* view, QWidget* parent)
    : ui::ModalDialog(parent, PROPERTIES_CAPTION), m_view(view) {
    // A pop-up with a title bar, without system menu or close box.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
    // The controls have to exist first: writeFields and empty find them by their control ids.
    buildControls();
    writeFields();
    empty();
}

// Creates the controls of all kinds at once. Some share grid cells, such as the file and the
// symbology in row 6, and rely on showKindControls to show the ones that fit the kind. Later code
// reaches a control through its id, since no pointers are kept.
void CPropertiesDlg::buildControls() {
    auto* grid = new QGridLayout(this);
    auto label = [this](const Label& text) {
        auto* widget = new QLabel(text.caption, this);
        ui::setControlId(widget, text.id);
        return widget;
    };
    auto edit = [this](int id) {
        auto* widget = new QLineEdit(this);
        ui::setControlId(widget, id);
        widget->installEventFilter(this);
        return widget;
    };

    grid->addWidget(label({IDC_PROP_ID_LABEL, "ID:"}), 0, 0);
    grid->addWidget(edit(IDC_PROP_ID), 0, 1, 1, 2);
    RefuseCharactersFilesCannotHold(ui::findControl(this, IDC_PROP_ID));
    // Shares the cell of the I.D. edit, so that it covers the edit while it is shown.
    auto* idList = new QComboBox(this);
    ui::setControlId(idList, IDC_PROP_ID_LIST);
    idList->installEventFilter(this);
    grid->addWidget(idList, 0, 1, 1, 2);
    // Qt emits activated for a user's choice only, not for setCurrentIndex or a refill. With the
    // list opened at object 2, picking entry 4 selects object 4, while picking entry 2 again just
    // closes the list.
    connect(idList, &QComboBox::activated, this, [this](int index) {
        if (index != m_idListOpenedAt)
            ChooseFromIdList(index);
        else
            ConfirmIdList();
    });
    grid->addWidget(addButton("List", IDC_PROP_LIST), 0, 3);

    for (const NumberRow& row : NUMBER_ROWS) {
        grid->addWidget(label({row.labelId, row.caption}), row.row, row.column);
        grid->addWidget(edit(row.editId), row.row, row.column + 1);
    }

    grid->addWidget(label({IDC_PROP_TEXT_LABEL, "Text:"}), 5, 0, Qt::AlignTop);
    auto* text = new QPlainTextEdit(this);
    ui::setControlId(text, IDC_PROP_TEXT);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next field: a TAB in a form text prints as a box.
    text->setTabChangesFocus(true);
    text->installEventFilter(this);
    RefuseCharactersFilesCannotHold(text);
    grid->addWidget(text, 5, 1, 1, 3);

    grid->addWidget(label({IDC_PROP_FILE_LABEL, "File:"}), 6, 0);
    grid->addWidget(label({IDC_PROP_FILE, ""}), 6, 1, 1, 3);
    auto check = [this](int id, const char* caption) {
        auto* widget = new QCheckBox(caption, this);
        ui::setControlId(widget, id);
        // clicked, unlike toggled, is not emitted when writeFields sets the box, so showing an
        // object does not send PN_APPLY.
        connect(widget, &QCheckBox::clicked, this, [this, id] { ClickCheckBox(id); });
        return widget;
    };
    grid->addWidget(check(IDC_PROP_RESIZABLE, "Allow Re-Sizing"), 7, 0, 1, 2);
    grid->addWidget(check(IDC_PROP_OPAQUE, "Opaque Background"), 7, 2, 1, 2);

    // A barcode's symbology and options, in the rows a bitmap's file uses.
    auto list = [this](int id) {
        auto* widget = new QComboBox(this);
        ui::setControlId(widget, id);
        connect(widget, &QComboBox::activated, this, [this, id] { ChooseListEntry(id); });
        return widget;
    };
    grid->addWidget(label({IDC_PROP_SYMBOLOGY_LABEL, "Symbology:"}), 6, 0);
    // Filled once, as the choices do not depend on the object. SymbologyChoiceOf and
    // SymbologyOfChoice translate between list index and stored code.
    QComboBox* symbologies = list(IDC_PROP_SYMBOLOGY);
    for (const std::string& name : SymbologyChoices())
        symbologies->addItem(QString::fromStdString(name));
    grid->addWidget(symbologies, 6, 1, 1, 3);
    grid->addWidget(label({IDC_PROP_ECC_LABEL, "Error Correction:"}), 7, 0);
    grid->addWidget(list(IDC_PROP_ECC), 7, 1, 1, 3);
    grid->addWidget(check(IDC_PROP_HUMAN_READABLE, "Human-Readable Text"), 8, 0, 1, 2);
    grid->addWidget(check(IDC_PROP_QUIET_ZONES, "Quiet Zones"), 8, 2, 1, 2);
    grid->addWidget(check(IDC_PROP_DATA_FIELD, "Replace data at runtime (data field)"), 9, 0, 1, 4);

    grid->addWidget(addButton("Styles...", IDC_PROP_STYLES), 10, 0);
    grid->addWidget(addButton("Color...", IDC_PROP_COLOR), 10, 1);
    grid->addWidget(addButton("Font...", IDC_PROP_FONT), 10, 2);
    grid->addWidget(addButton("Import...", IDC_PROP_IMPORT), 10, 3);

    // OK takes Enter from every field; neither button is ever seen.
    QPushButton* ok = addButton("OK", ui::IDOK);
    ok->setDefault(true);
    ok->hide();
    addButton("Cancel", ui::IDCANCEL)->hide();

    // PN_RESETHOVER wants every move over the window, whatever lies under it.
    setMouseTracking(true);
    // Has to come after the last control is created. findChildren goes down recursively, so the
    // inner widgets of the text edit and the lists are covered too. Installing a filter a second
    // time on the same widget does not deliver its events twice.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

// A direct call: the view has dealt with the message when this returns. Without a view the answer
// is 0.
long CPropertiesDlg::notify(int code, int argument) {
    return m_view != nullptr ? m_view->OnPropNotify(code, argument) : 0;
}

// Runs in both directions: saveAndValidate() is true when the controls are read into the members.
// The text is exchanged before the barcode part, which checks it as barcode data. The file path is
// only ever written to its label.
void CPropertiesDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(StoredTextField(ui::findControl(this, IDC_PROP_TEXT)), m_text);
    for (const MeasureField& field : MEASURE_FIELDS)
        ExchangeMeasure(dx, control(field.id), this->*field.member);
    dx.Text(control(IDC_PROP_REPEATS), m_repeats);
    dx.Text(StoredTextField(ui::findControl(this, IDC_PROP_ID)), m_id);
    if (!dx.saveAndValidate())
        control(IDC_PROP_FILE).setText(m_file);
    dx.Check(control(IDC_PROP_OPAQUE), m_opaque);
    dx.Check(control(IDC_PROP_RESIZABLE), m_resizable);
    // Other kinds use m_style and m_flags for their own styles, which the barcode lists must not
    // overwrite.
    if (m_kind == KIND_BARCODE)
        exchangeBarcode(dx);
}

void CPropertiesDlg::exchangeBarcode(ui::DataExchange& dx) {
    int symbology = SymbologyChoiceOf(m_style);
    ExchangeListIndex(dx, ui::findControl(this, IDC_PROP_SYMBOLOGY), symbology);
    if (dx.saveAndValidate()) {
        // An unknown code from the file stays until the user picks another.
        if (const std::optional<std::int16_t> code = SymbologyOfChoice(symbology))
            m_style = *code;
    }
    // Needed before the level is exchanged: the list must already hold this symbology's levels for
    // an index into it to mean anything. On reading, a changed symbology gets its new levels here.
    listLevelsOf(m_style);

    BarcodeOptions options = BarcodeOptionsOf(m_flags);
    ExchangeListIndex(dx, ui::findControl(this, IDC_PROP_ECC), options.errorCorrection);
    dx.Check(control(IDC_PROP_HUMAN_READABLE), options.humanReadable);
    dx.Check(control(IDC_PROP_QUIET_ZONES), options.quietZones);
    dx.Check(control(IDC_PROP_DATA_FIELD), options.dataField);
    // Writing to the controls ends here. A read that has already failed leaves m_flags as it was.
    if (!dx.saveAndValidate() || dx.failed())
        return;
    // A level only for a symbology that has levels: the others ignore it.
    options.errorCorrection = TakesErrorCorrection(m_style) ? std::max(options.errorCorrection, 0) : 0;
    // A list without a selection gives level -1, which the line above has raised to 0. The flags
    // are stored before the data check because the check takes the new ones.
    m_flags = WithBarcodeOptions(m_flags, options);
    // The data stays in its field, refused, until the symbology can take it.
    if (const std::optional<std::string> refusal = BarcodeDataRefusal(m_style, m_text, m_flags))
        dx.Fail(StoredTextField(ui::findControl(this, IDC_PROP_TEXT)), *refusal);
}

// Refills the list only when it is empty or the symbology has changed, and keeps the chosen
// position as far as the new list reaches. With entry 3 chosen, a list of two entries ends at
// entry 1; with nothing chosen (-1) it ends at entry 0. The clamp needs at least one entry in the
// list.
void CPropertiesDlg::listLevelsOf(std::int16_t symbology) {
    auto* levels = qobject_cast<QComboBox*>(ui::findControl(this, IDC_PROP_ECC));
    if (levels->count() == 0 || symbology != m_levelsListedFor) {
        const int chosen = levels->currentIndex();
        levels->clear();
        for (const std::string& name : ErrorCorrectionChoices(symbology))
            levels->addItem(QString::fromStdString(name));
        levels->setCurrentIndex(std::clamp(chosen, 0, levels->count() - 1));
        m_levelsListedFor = symbology;
    }
    // Only the list is disabled: a disabled label or check box on the
    // window's grey cannot be read. "Human-Readable Text" stays as it is
    // for matrix codes, which the engine draws without text.
    levels->setEnabled(TakesErrorCorrection(symbology));
}

// Only after true may a caller notify the view. eventFilter tests the same flag and drops focus
// losses during an exchange; the test here also stops the direct callers, such as OnOK.
bool CPropertiesDlg::readFields() {
    if (m_exchanging)
        return false;
    m_exchanging = true;
    const bool ok = UpdateData(true);
    m_exchanging = false;
    if (!ok) {
        // Stays set until LeaveField has next read a number field successfully; leaving the text
        // or the I.D. does not clear it.
        m_refused = true;
        // The message box handed the activation back to the main window;
        // the refused field has the focus only once this window is active
        // again, so that what the user types next goes into it.
        if (isVisible())
            activateWindow();
    }
    return ok;
}

// The members win: whatever was typed but not yet read is overwritten. The flag keeps a focus loss
// in the meantime from reading controls that are only partly written.
void CPropertiesDlg::writeFields() {
    m_exchanging = true;
    UpdateData(false);
    m_exchanging = false;
}

// The window itself is passed as the values to fill, so the object's data lands directly in the
// members that writeFields shows.
void CPropertiesDlg::showObject(const CFormObject& object, int index, int resolution) {
    FillPropertiesValues(*this, object, index, resolution);
    writeFields();
    showKindControls();
}

void CPropertiesDlg::showKindControls() {
    // Showing a control lays the window out again at once, growing it to
    // the right: its right edge is taken before.
    const int right = pos().x() + frameGeometry().width();
    setWindowTitle(QString::fromStdString(PropertiesCaption(m_kind)));
    control(IDC_PROP_YPOS_LABEL).setText(YPosLabel(m_kind));
    control(IDC_PROP_TEXT_LABEL).setText(TextLabel(m_kind));
    // Visibility depends on the width and height as well as the kind, so the values have to be
    // filled in before this runs.
    for (QWidget* child : findChildren<QWidget*>()) {
        const int id = ui::controlId(child);
        if (id >= PROPERTIES_FIRST_CONTROL)
            child->setVisible(IsPropertiesControlShown(id, m_kind, m_width, m_height));
    }
    if (QWidget* styles = ui::findControl(this, IDC_PROP_STYLES))
        styles->setEnabled(IsStylesEnabled(m_kind));
    writeFields();
    keepRightEdge(right);
}

void CPropertiesDlg::keepRightEdge(int right) {
    // Another kind's controls may need more room: the layout grows the
    // window to the right, and it is moved back by as much, so it stays by
    // the view's top-right corner instead of growing off the screen. A size
    // the user gave it is kept.
    if (!isVisible())
        return;
    // Applies the pending layout now; otherwise the frame below would still have its old width.
    if (layout())
        layout()->activate();
    // With the right edge at 900, a frame that grows from 300 to 340 moves its left edge from 600
    // to 560.
    move(right - frameGeometry().width(), pos().y());
}

// Only the controls disappear. The members keep the last object's values until the next one is
// shown.
void CPropertiesDlg::empty() {
    for (QWidget* child : findChildren<QWidget*>()) {
        // Import... lies outside the range but belongs to a text object.
        if (ui::controlId(child) >= PROPERTIES_FIRST_CONTROL)
            child->hide();
    }
    if (QWidget* ok = ui::findControl(this, ui::IDOK))
        ok->hide();
    setWindowTitle(PROPERTIES_CAPTION);
}

// Entries are added strictly in the order given, equal I.D.s included, because an entry's index is
// sent to the view as the object's index.
void CPropertiesDlg::refillIdList(const std::vector<std::string>& ids) {
    auto* list = qobject_cast<QComboBox*>(ui::findControl(this, IDC_PROP_ID_LIST));
    list->clear();
    for (const std::string& id : ids)
        list->addItem(gdi::AnsiToQString(id));
}

// Changes the members without sending PN_APPLY; the object itself is left to the view.
void CPropertiesDlg::showLiveRect(const FormRect& rect, std::int16_t kind, int resolution) {
    FillPropertiesRect(*this, rect, kind, resolution);
    writeFields();
}

void CPropertiesDlg::takeFocus() {
    show();
    raise();
    activateWindow();
    // The field used last may belong to another kind and be hidden by now. X Pos takes its place,
    // and if that is hidden too the focus is left alone.
    if (QWidget* last = focusWidget(); last != nullptr && last->isVisible())
        last->setFocus(Qt::OtherFocusReason);
    else if (QWidget* first = ui::findControl(this, IDC_PROP_XPOS); first != nullptr && first->isVisible())
        first->setFocus(Qt::OtherFocusReason);
}

// Reads all the fields, whichever one was left; the id only decides what is sent and which value
// is compared.
void CPropertiesDlg::LeaveField(int id) {
    if (id == IDC_PROP_ID) {
        // m_filling is tested first, so without an object the fields are not even read.
        if (!m_filling && readFields())
            notify(PN_RENAME);
        return;
    }
    if (id == IDC_PROP_TEXT) {
        if (readFields())
            notify(PN_APPLY);
        return;
    }
    // A copy, since readFields overwrites the members it is compared with.
    const PropertiesValues before = values();
    if (!readFields())
        return;
    bool changed = false;
    if (id == IDC_PROP_REPEATS)
        changed = m_repeats != before.m_repeats;
    for (const MeasureField& field : MEASURE_FIELDS) {
        if (field.id == id)
            changed = this->*field.member != before.*field.member;
    }
    // Merely tabbing through a number sends nothing, so the document is not marked modified. After
    // a refusal the value goes out regardless: with a width of 2, typing "abc" and then 2 again
    // leaves changed false, but m_refused still sends it.
    if (changed || m_refused)
        notify(PN_APPLY);
    m_refused = false;
}

// Needs no comparison, as a click always changes the box. The other fields are read along with it,
// so a refused number also holds back the click.
void CPropertiesDlg::ClickCheckBox(int id) {
    const bool bitmap = id == IDC_PROP_OPAQUE || id == IDC_PROP_RESIZABLE;
    const bool barcode =
        id == IDC_PROP_HUMAN_READABLE || id == IDC_PROP_QUIET_ZONES || id == IDC_PROP_DATA_FIELD;
    if ((bitmap || barcode) && readFields())
        notify(PN_APPLY);
}

void CPropertiesDlg::ChooseListEntry(int id) {
    if (id != IDC_PROP_SYMBOLOGY && id != IDC_PROP_ECC)
        return;
    // The read also lists the levels of a newly chosen symbology, so PN_APPLY already carries a
    // level that fits it.
    if (readFields())
        notify(PN_APPLY);
}

// PN_APPLY goes first so that the values are stored before the view takes the focus back. If a
// field is refused, neither message is sent and the user stays in the window.
void CPropertiesDlg::OnOK() {
    if (!readFields())
        return;
    notify(PN_APPLY);
    notify(PN_APPLYRETURN);
}

void CPropertiesDlg::OnCommand(int id) {
    switch (id) {
    case IDC_PROP_STYLES:
        onStyles();
        break;
    case IDC_PROP_COLOR:
        onColor();
        break;
    case IDC_PROP_FONT:
        // No PN_APPLY from here: the view runs the font dialog and sets the result through
        // values().
        notify(PN_CHOOSEFONT);
        break;
    case IDC_PROP_IMPORT:
        onImport();
        break;
    case IDC_PROP_LIST:
        OpenIdList();
        break;
    default:
        break;
    }
}

// The kind decides which members the dialog edits: style and flags for text, the weight for a
// line, style and weight for a rectangle. These have no controls in the window, so nothing is
// written back. Cancel, or another kind, leaves the members alone and sends nothing.
void CPropertiesDlg::onStyles() {
    bool chosen = false;
    if (m_kind == KIND_TEXT) {
        CTextStylesDlg dialog(this);
        dialog.setFromObject(m_style, m_flags);
        if ((chosen = dialog.DoModal() == ui::IDOK)) {
            m_style = dialog.styleValue();
            m_flags = dialog.flagsValue();
        }
    } else if (m_kind == KIND_LINE) {
        CLineWeightDlg dialog(this);
        dialog.m_title = ADJUST_LINE_WEIGHT_TITLE;
        dialog.m_weight = m_weight;
        if ((chosen = dialog.DoModal() == ui::IDOK))
            m_weight = dialog.m_weight;
    } else if (m_kind == KIND_RECTANGLE) {
        CRectStylesDlg dialog(this);
        dialog.setFromObject(m_style, m_weight);
        if ((chosen = dialog.DoModal() == ui::IDOK)) {
            m_style = dialog.styleValue();
            m_weight = dialog.m_borderWeight;
        }
    }
    if (chosen)
        notify(PN_APPLY);
}

void CPropertiesDlg::onColor() {
    // No value means the dialog was cancelled, and the colour stays.
    if (const std::optional<gdi::COLORREF> color = ui::services().ChooseColor(m_color)) {
        m_color = *color;
        notify(PN_APPLY);
    }
}

void CPropertiesDlg::onImport() {
    if (std::optional<std::string> text = ImportTextFile()) {
        m_text = std::move(*text);
        // The text edit must show the import before the next read, which would otherwise put the
        // old text back into m_text.
        writeFields();
        notify(PN_APPLY);
    }
}

void CPropertiesDlg::OpenIdList() {
    auto* list = qobject_cast<QComboBox*>(ui::findControl(this, IDC_PROP_ID_LIST));
    // Kept for the activated handler, which compares the picked entry with it.
    m_idListOpenedAt = m_index;
    // An index past the end shows no entry: object 5 in a list of five entries (0 to 4) gives -1.
    list->setCurrentIndex(m_index < list->count() ? m_index : -1);
    // Shown before it is given the focus, since a hidden widget cannot take it.
    list->show();
    list->raise();
    list->setFocus(Qt::OtherFocusReason);
    if (isVisible())
        list->showPopup();
}

// The view switches objects first. hideIdList then returns the focus without a rename, so the I.D.
// edit is not applied to the newly chosen object.
void CPropertiesDlg::ChooseFromIdList(int index) {
    notify(PN_SELECT, index);
    hideIdList();
}

void CPropertiesDlg::ConfirmIdList() {
    hideIdList();
}

// Leaving the list for another control counts as leaving the I.D. edit beneath it. The rename is
// followed by writeFields, so the controls show what the members hold afterwards. The list is
// hidden even when the read was refused.
void CPropertiesDlg::IdListLostFocus() {
    if (!isIdListShown())
        return;
    if (!m_filling && readFields()) {
        notify(PN_RENAME);
        writeFields();
    }
    m_idListOpenedAt = -1;
    if (QWidget* list = ui::findControl(this, IDC_PROP_ID_LIST))
        list->hide();
}

bool CPropertiesDlg::isIdListShown() {
    QWidget* list = ui::findControl(this, IDC_PROP_ID_LIST);
    // isHidden rather than isVisible: the list counts as shown once OpenIdList has shown it, even
    // while the window itself is not on screen.
    return list != nullptr && !list->isHidden();
}

void CPropertiesDlg::hideIdList() {
    // Handing the focus back is no loss of focus that renames.
    m_idListOpenedAt = -1;
    QWidget* list = ui::findControl(this, IDC_PROP_ID_LIST);
    // With the filter off, the focus change below does not reach IdListLostFocus. The focus moves
    // before the list is hidden, because Qt would otherwise pass it on to a widget of its own
    // choosing. The filter goes back on for the next opening.
    list->removeEventFilter(this);
    if (QWidget* edit = ui::findControl(this, IDC_PROP_ID))
        edit->setFocus(Qt::OtherFocusReason);
    list->hide();
    list->installEventFilter(this);
}

// Sees the events of every child widget. All of them travel on to their widget except Enter in the
// text.
bool CPropertiesDlg::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const int id = ui::controlId(widget);
    switch (event->type()) {
    case QEvent::MouseMove:
        notify(PN_RESETHOVER);
        break;
    case QEvent::FocusOut:
        // Buttons, check boxes and the barcode lists also lose the focus here but are ignored:
        // they report through their own signals.
        if (!m_exchanging && LeavesForGood(static_cast<QFocusEvent*>(event))) {
            if (id == IDC_PROP_ID_LIST)
                IdListLostFocus();
            else if (qobject_cast<QLineEdit*>(widget) != nullptr ||
                     qobject_cast<QPlainTextEdit*>(widget) != nullptr)
                LeaveField(id);
        }
        break;
    case QEvent::KeyPress:
        // In the text, Enter applies and Ctrl+Enter starts a new line.
        if (auto* key = static_cast<QKeyEvent*>(event); id == IDC_PROP_TEXT && IsReturnKey(key)) {
            if (key->modifiers() & Qt::ControlModifier)
                qobject_cast<QPlainTextEdit*>(widget)->insertPlainText(QStringLiteral("\n"));
            else
                PressButton(ui::IDOK);
            // Consumes the key, or the text edit would handle Enter as well and add a line of its
            // own.
            return true;
        }
        break;
    default:
        break;
    }
    return ui::ModalDialog::eventFilter(watched, event);
}

void CPropertiesDlg::keyPressEvent(QKeyEvent* event) {
    // The OK button is hidden, and a hidden default button takes no Enter.
    if (IsReturnKey(event)) {
        PressButton(ui::IDOK);
        return;
    }
    // Swallowed because QDialog would close the window on Escape.
    if (event->key() == Qt::Key_Escape)
        return;
    ui::ModalDialog::keyPressEvent(event);
}

// Moving the window uncovers part of the view behind it. While the window is hidden there is
// nothing to repaint.
void CPropertiesDlg::moveEvent(QMoveEvent* event) {
    ui::ModalDialog::moveEvent(event);
    if (isVisible())
        notify(PN_REPAINT);
}
