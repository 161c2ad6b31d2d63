// Qt dialogs as the system's dialog templates describe them: every control
// carries its numeric id, a modal dialog has OK (1) and Cancel (2), and OK
// runs the data exchange before the dialog may close.
#pragma once

#include "platform/ui/DataExchange.h"
#include "platform/ui/Services.h"

#include <QDialog>
#include <string>

class QAbstractButton;
class QPushButton;
class QWidget;

namespace ui {

// The control's id lives in the dynamic property "controlId".
void setControlId(QWidget* control, int id);
// 0 when the widget has no id.
int controlId(const QWidget* control);
// The first descendant of dialog with that id, or null.
QWidget* findControl(QWidget* dialog, int id);

// An ExchangeField over a widget: line edits, text edits, combo boxes,
// labels (statics) and buttons (check boxes, radio buttons). A null widget
// is a field that reads empty and ignores writes.
class WidgetField : public ExchangeField {
public:
    explicit WidgetField(QWidget* widget) : m_widget(widget) {}
    std::string text() const override;
    void setText(const std::string& text) const override;
    bool checked() const override;
    void setChecked(bool checked) const override;
    void setMaxLength(int count) const override;
    void focusAndSelect() const override;

private:
    QWidget* m_widget;
};

// A modal dialog with the framework's life: OnInitDialog loads the members
// into the controls, OK saves and validates them and closes only when every
// field passed, Cancel (or Escape) closes without touching the members.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(QWidget* parent = nullptr, const std::string& caption = {});

    // Loads the controls, then runs the dialog through services(); IDOK or
    // IDCANCEL.
    int DoModal();

    // The control with that id as an exchange field.
    WidgetField control(int id) { return WidgetField(findControl(this, id)); }
    // Adds "OK" (id 1, the default button) and "Cancel" (id 2) in a row.
    void addOkCancelButtons();
    // A push button with a control id whose click presses that id (so
    // buttons 1 and 2 end the dialog).
    QPushButton* addButton(const std::string& text, int id);

    // Runs the exchange; false when a field failed (its message was shown).
    bool UpdateData(bool saveAndValidate);
    // What clicking the button with that id does: 1 runs OnOK, 2 OnCancel,
    // others OnCommand. Tests and headless runs press buttons this way.
    void PressButton(int id);
    // OK without a user: returns IDOK, or IDCANCEL when the values failed.
    int PressDefaultButton();

    void accept() override { PressButton(IDOK); }
    void reject() override { PressButton(IDCANCEL); }

protected:
    virtual void DoDataExchange(DataExchange& dx) { (void)dx; }
    virtual void OnInitDialog() { UpdateData(false); }
    virtual void OnOK();
    virtual void OnCancel() { done(IDCANCEL); }
    // Buttons other than OK and Cancel.
    virtual void OnCommand(int id) { (void)id; }
    Handle ownerHandle() const;
};

} // namespace ui
