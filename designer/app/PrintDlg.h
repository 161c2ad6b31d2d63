// The Print dialog of the designer's print command: which printer the page
// goes to, with a Setup... button for the printer setup dialog. The job
// always has one page.
#pragma once

#include "platform/ui/DialogSupport.h"

inline constexpr int IDC_PRINT_PRINTER_NAME = 1075;
inline constexpr int IDC_PRINT_SETUP = 1024;

class CPrintDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CPrintDlg(ui::PrinterSettings& settings, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    void showPrinter();

    ui::PrinterSettings& m_settings;
};
