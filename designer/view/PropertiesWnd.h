// The Properties window (dialog 113): a modeless window beside the design
// view that shows the current object's values in measuring units and sends
// every edit to the view as soon as the user leaves the field. Its buttons
// open the style dialogs, the colour dialog, Font Selection (through the
// view) and the text import.
//
// The view drives it through PropertiesWindowInterface and reads its values
// (PropertiesValues) when it is told PN_APPLY or PN_RENAME. What the user
// does is also callable directly (LeaveField, ClickCheckBox, PressButton and
// the I.D. list operations), which is how tests and the widgets' own signals
// reach the same code.
#pragma once

#include "designer/view/PropertiesControls.h"
#include "designer/view/PropertiesHost.h"
#include "designer/view/PropertiesValues.h"
#include "designer/view/PropertiesWindowInterface.h"
#include "platform/ui/DialogSupport.h"

class CPropertiesDlg : public ui::ModalDialog, public PropertiesValues, public PropertiesWindowInterface {
    Q_OBJECT
public:
    // view: receives WM_PROPNOTIFY; may be null (nothing is sent).
    explicit CPropertiesDlg(PropertiesHost* view, QWidget* parent = nullptr);

    // --- PropertiesWindowInterface ------------------------------------------
    QWidget* widget() override { return this; }
    void showObject(const CFormObject& object, int index, int resolution) override;
    void empty() override;
    void refillIdList(const std::vector<std::string>& ids) override;
    void showLiveRect(const FormRect& rect, std::int16_t kind, int resolution) override;
    void takeFocus() override;

    // What PN_APPLY and PN_RENAME carry; Font Selection sets m_weight here.
    PropertiesValues& values() { return *this; }
    const PropertiesValues& values() const override { return *this; }
    // Shows the controls of m_kind with its caption, then writes every
    // control from the members.
    void showKindControls();

    // --- the user ---------------------------------------------------------------
    // The focus leaves the control with that id: a number field sends PN_APPLY
    // when its value changed, the text always, the I.D. edit PN_RENAME.
    void LeaveField(int id);
    // A click on one of the check boxes ("Allow Re-Sizing", "Opaque
    // Background", a barcode's options).
    void ClickCheckBox(int id);
    // An entry chosen in a barcode's symbology or error-correction list (the
    // list shows it): applied, unless the data is then refused.
    void ChooseListEntry(int id);
    // "List" pressed: the I.D. drop-down covers the I.D. edit and opens.
    void OpenIdList();
    // An entry of the I.D. list chosen: the view makes that object current.
    void ChooseFromIdList(int index);
    // The list confirmed without choosing another entry.
    void ConfirmIdList();
    // The I.D. drop-down lost the focus.
    void IdListLostFocus();

    PropertiesHost* m_view;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    // Enter: read every field, apply, and give the focus back to the view.
    void OnOK() override;
    // Escape does nothing.
    void OnCancel() override {}
    // Styles..., Color..., Font..., Import... and List.
    void OnCommand(int id) override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildControls();
    long notify(int code, int argument = 0);
    // Reads every field; false when one failed (its message was shown). A
    // read started while one is running (the message box took the focus)
    // is refused.
    bool readFields();
    void writeFields();
    void exchangeBarcode(ui::DataExchange& dx);
    // The error-correction list holds that symbology's levels, enabled when
    // it has any.
    void listLevelsOf(std::int16_t symbology);
    // Keeps the frame's right edge at `right` (screen coordinates) while
    // the window is visible and grows for the controls shown.
    void keepRightEdge(int right);
    void hideIdList();
    bool isIdListShown();
    void onStyles();
    void onColor();
    void onImport();

    bool m_exchanging = false;
    // A field was refused with a message: the next value read is applied
    // even when it equals what the window held before the refusal.
    bool m_refused = false;
    int m_idListOpenedAt = -1;
    std::int16_t m_levelsListedFor = -1;
};
