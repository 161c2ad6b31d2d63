/*
 * Ties Qt widgets to the dialog data exchange through numeric control ids. Opening a dialog runs
 * OnInitDialog, whose default UpdateData(false) has DoDataExchange write the members into the
 * controls through WidgetField. A button click goes through PressButton, and OK runs the same
 * exchange in the saving direction, ending the dialog when no field failed. Subclasses list their
 * fields once in DoDataExchange, and the direction flag decides which way the values travel.
 */
#include "platform/ui/DialogSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ui {

namespace {

constexpr const char* kControlIdProperty = "controlId";

QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The id is a dynamic property, so any widget class can carry one without subclassing. Setting it
// again replaces the earlier id.
void setControlId(QWidget* control, int id) {
    if (control != nullptr)
        control->setProperty(kControlIdProperty, id);
}

int controlId(const QWidget* control) {
    if (control == nullptr)
        return 0;
    const QVariant id = control->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

QWidget* findControl(QWidget* dialog, int id) {
    // Id 0 is refused because controlId() answers 0 for widgets without an id: searching for it
    // would return the first unnumbered child.
    if (dialog == nullptr || id == 0)
        return nullptr;
    // The search goes through all levels of children, so controls inside group boxes are found
    // too. With duplicate ids the first one met wins.
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        if (controlId(child) == id)
            return child;
    }
    return nullptr;
}

std::string WidgetField::text() const {
    // qobject_cast gives null for a null widget as well as for another class, so a field without a
    // control falls through every test to the empty string.
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        return edit->text().toStdString();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget))
        return edit->toPlainText().toStdString();
    if (auto* edit = qobject_cast<QTextEdit*>(m_widget))
        return edit->toPlainText().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        return combo->currentText().toStdString();
    if (auto* label = qobject_cast<QLabel*>(m_widget))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        return button->text().toStdString();
    return {};
}

void WidgetField::setText(const std::string& text) const {
    // The same classes as in text(), so a value loaded here can be read back on saving. A combo
    // box that is not editable can show just what its list holds: a text missing from the list
    // leaves its selection as it was.
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        edit->setText(toQString(text));
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget))
        edit->setPlainText(toQString(text));
    else if (auto* edit = qobject_cast<QTextEdit*>(m_widget))
        edit->setPlainText(toQString(text));
    else if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        combo->setCurrentText(toQString(text));
    else if (auto* label = qobject_cast<QLabel*>(m_widget))
        label->setText(toQString(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        button->setText(toQString(text));
}

bool WidgetField::checked() const {
    auto* button = qobject_cast<QAbstractButton*>(m_widget);
    return button != nullptr && button->isChecked();
}

void WidgetField::setChecked(bool checked) const {
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        button->setChecked(checked);
}

void WidgetField::setMaxLength(int count) const {
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        edit->setMaxLength(count);
}

void WidgetField::focusAndSelect() const {
    if (m_widget == nullptr)
        return;
    // The message that sent the user back here has just closed, and a window
    // manager may give the keyboard to another window of the program (the
    // main window, for a tool window like Properties): what the user types
    // next belongs in this field.
    if (QWidget* window = m_widget->window(); window->isVisible())
        window->activateWindow();
    m_widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        edit->selectAll();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget))
        edit->selectAll();
    else if (auto* edit = qobject_cast<QTextEdit*>(m_widget))
        edit->selectAll();
}

ModalDialog::ModalDialog(QWidget* parent, const std::string& caption) : QDialog(parent) {
    if (!caption.empty())
        setWindowTitle(toQString(caption));
}

// The controls are loaded before the dialog is shown. OnInitDialog is called here and not in the
// constructor, where a subclass's override would not be reached yet.
int ModalDialog::DoModal() {
    OnInitDialog();
    return services().RunModalDialog(*this);
}

void ModalDialog::addOkCancelButtons() {
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = addButton("OK", IDOK);
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(addButton("Cancel", IDCANCEL));
    // The row is appended to whatever layout exists, so the dialog's own fields must be laid out
    // before this call for the buttons to stand below them.
    if (layout() == nullptr)
        setLayout(new QVBoxLayout);
    if (auto* box = qobject_cast<QBoxLayout*>(layout()))
        box->addLayout(row);
    else
        layout()->addItem(row);
}

QPushButton* ModalDialog::addButton(const std::string& text, int id) {
    auto* button = new QPushButton(toQString(text), this);
    setControlId(button, id);
    // The id is captured by value because the click comes long after this call has returned. The
    // button is a child of the dialog but in no layout yet: placing it is up to the caller.
    connect(button, &QPushButton::clicked, this, [this, id] { PressButton(id); });
    return button;
}

bool ModalDialog::UpdateData(bool saveAndValidate) {
    // Each pass gets a fresh exchange, so a field that failed last time does not block the next
    // attempt.
    DataExchange dx(saveAndValidate, ownerHandle());
    DoDataExchange(dx);
    return !dx.failed();
}

// accept() and reject() come here too, so Enter and Escape take the same path as the buttons.
// Handlers must therefore close with done(): calling accept() from OnOK would lead back into OnOK
// without end.
void ModalDialog::PressButton(int id) {
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else
        OnCommand(id);
}

int ModalDialog::PressDefaultButton() {
    // Clears the result of an earlier run. Afterwards IDOK can only come from this press; when
    // validation fails the result stays 0 and the dialog is closed as cancelled.
    setResult(0);
    PressButton(IDOK);
    if (result() == IDOK)
        return IDOK;
    done(IDCANCEL);
    return IDCANCEL;
}

void ModalDialog::OnOK() {
    if (UpdateData(true))
        done(IDOK);
}

Handle ModalDialog::ownerHandle() const {
    // Registering again returns the handle the dialog already has, so this may be called for each
    // exchange. The cast is needed because the registry takes a non-const widget.
    return HandleRegistry::instance().RegisterWindow(const_cast<ModalDialog*>(this));
}

} // namespace ui
