// Dialog 127 "Code Options": edits the code generator's options record. The
// dialog works on a copy (loadFrom); OK rebuilds the option bits from the
// choices on display (storeInto), so bits the dialog does not show are
// cleared.
#pragma once

#include "designer/document/DesignDoc.h"
#include "platform/ui/DialogSupport.h"

#include <cstdint>

inline constexpr int IDD_CODE_OPTIONS = 127;

enum CodeOptionsControl : int {
    IDC_CODE_VISUAL_BASIC = 1096,
    IDC_CODE_VISUAL_CPP = 1097,
    IDC_CODE_VBX = 1099,
    IDC_CODE_DLL = 1100,
    IDC_CODE_SELECTED_OBJECTS = 1102,
    IDC_CODE_ALL_OBJECTS = 1103,
    IDC_CODE_INIT = 1104,
    IDC_CODE_PREVIEW = 1105,
    IDC_CODE_COMMENTS = 1106,
    IDC_CODE_LINE_FEEDS = 1107,
    IDC_CODE_FOR_LOOP = 1108,
    IDC_CODE_TAB2 = 1111,
    IDC_CODE_TAB1 = 1112,
    IDC_CODE_HELP = 1113,
};

inline constexpr int MAX_TAB_SPACES = 100;

class CCodeOptionsDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CCodeOptionsDlg(QWidget* parent = nullptr);

    void loadFrom(const CodeOptions& options);
    // Word 3 (units per inch) is not the dialog's and stays as it is.
    void storeInto(CodeOptions& options) const;

    bool m_selectedObjects = false;
    bool m_visualBasic = false;
    bool m_dll = true;
    std::int16_t m_addInitCode = 1;
    std::int16_t m_addPreviewCode = 1;
    std::int16_t m_addComments = 1;
    std::int16_t m_addLineFeeds = 1;
    std::int16_t m_useForLoop = 1;
    std::int16_t m_tab1 = 5;
    std::int16_t m_tab2 = 10;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The six choice buttons and Help.
    void OnCommand(int id) override;

private:
    void checkChoices();
};

// The Code Options command: runs the dialog on the document's record and
// stores the choices on OK. True when the record was stored.
bool RunCodeOptions(CodeOptions& options, QWidget* parent = nullptr);
