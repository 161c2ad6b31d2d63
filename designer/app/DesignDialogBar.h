// Dialog bar 122 under the tool bar: the current font (1082) with "Apply
// Font" (ID_APPLY_FONT), the line weight (1088) with "Apply LnWt"
// (ID_APPLY_LINE_WEIGHT), the colour pane (1090) with "Apply Color"
// (ID_APPLY_COLOR), and "Properties" (ID_VIEW_PROPERTIES).
// The buttons send their command ids like menu items; the bar reports the
// user's font choice and every change of the line weight text.
#pragma once

#include "designer/app/ColorPane.h"
#include "designer/app/CommandIds.h"
#include "designer/view/ViewCodes.h"
#include "platform/gdi/GdiTypes.h"

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

class HostedPane;
class QComboBox;
class QLineEdit;
class QPushButton;

inline constexpr int IDD_DIALOG_BAR = 122;

enum DialogBarControl : int {
    IDC_FONT_COMBO = 1082,
    IDC_LINE_WEIGHT_EDIT = 1088,
    IDC_COLOR_PANE = 1090,
};

class CDesignDialogBar : public QWidget {
    Q_OBJECT
public:
    explicit CDesignDialogBar(QWidget* parent = nullptr);
    ~CDesignDialogBar() override;

    // Empties the font list and adds the I.D.s in list order, so that a
    // list index is a font index.
    void FillFontCombo(const std::vector<std::string>& fontIds);
    // Selects the first I.D. that begins with prefix, ignoring case (the
    // list's own string search); nothing when none does.
    void SelectFontInCombo(const std::string& prefix);
    void ShowLineWeight(int value);
    void ShowColor(gdi::COLORREF color);
    void SetPropertiesCaption(const std::string& caption);

    QComboBox* fontCombo() const { return m_fonts; }
    QLineEdit* lineWeightEdit() const { return m_lineWeight; }
    FlashColorPane& colorPane() { return *m_pane; }
    // The pane is the hosted pane control, not the stand-in swatch.
    bool hostsPaneControl() const { return m_hostedPane != nullptr; }
    QPushButton* propertiesButton() const { return m_properties; }

signals:
    void commandRequested(int id);
    // The user chose an entry of the font list.
    void fontChosen(int index);
    // The line weight text changed (every keystroke).
    void lineWeightTextChanged(const std::string& text);

private:
    QPushButton* commandButton(const char* text, int id);

    QComboBox* m_fonts = nullptr;
    QLineEdit* m_lineWeight = nullptr;
    std::unique_ptr<HostedPane> m_hostedPane;
    FlashColorPane* m_pane = nullptr;
    QPushButton* m_properties = nullptr;
};
