// The "Print Options" dialog (dialog 120): which pages, how many copies, and
// the print position adjustments in inches. Its members are exchanged with
// the framework's number validation; the radio buttons set m_allPages
// directly when clicked. OK refuses, with the allowed values, copies outside
// 1 .. 32767 and a range that runs backwards or lies wholly outside the
// document.
#pragma once

#include "platform/ui/DialogSupport.h"

#include <cstdint>
#include <string>

class QRadioButton;

class CPrintOptionsDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        IDC_ALLPAGES = 1068,
        IDC_FROMPAGE = 1070,
        IDC_TOPAGE = 1071,
        IDC_PRINTRANGE = 1075,
        IDC_HORIZONTAL = 1078,
        IDC_VERTICAL = 1079,
        IDC_HORZUNITS = 1080,
        IDC_VERTUNITS = 1081,
        IDC_COPIES = 1082,
    };

    explicit CPrintOptionsDlg(QWidget* parent = nullptr);

    std::int16_t m_allPages = 1;
    std::int16_t m_copies = 1;
    std::int16_t m_fromPage = 0;
    float m_horizontal = 0.0f;
    std::int16_t m_toPage = 0;
    float m_vertical = 0.0f;
    std::string m_units = "inches";
    // Pages of the document: a range must lie within 1 .. m_pageCount.
    int m_pageCount = 0;

protected:
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    void ShowAllPages();

    QRadioButton* m_allPagesButton = nullptr;
    QRadioButton* m_rangeButton = nullptr;
};
