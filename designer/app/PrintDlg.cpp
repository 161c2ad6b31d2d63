/*
 * Shows the chosen printer and lets the user change it through the setup dialog. The caller's
 * settings are held by reference, so they must outlive the dialog, and no copy is kept here to
 * restore on Cancel.
 */
#include "designer/app/PrintDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CPrintDlg::CPrintDlg(ui::PrinterSettings& settings, QWidget* parent)
    : ui::ModalDialog(parent, "Print"), m_settings(settings) {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* printer = new QLabel(this);
    ui::setControlId(printer, IDC_PRINT_PRINTER_NAME);
    form->addRow("Printer:", printer);
    form->addRow("Print Range:", new QLabel("Page 1 (the form has one page)", this));
    layout->addLayout(form);
    auto* setup = new QHBoxLayout;
    setup->addWidget(addButton("&Setup...", IDC_PRINT_SETUP));
    setup->addStretch();
    layout->addLayout(setup);
    addOkCancelButtons();
}

void CPrintDlg::OnInitDialog() {
    ui::ModalDialog::OnInitDialog();
    showPrinter();
}

void CPrintDlg::OnCommand(int id) {
    if (id != IDC_PRINT_SETUP)
        return;
    ui::services().PrintSetup(m_settings);
    // The label is refreshed however the setup dialog ended, since its result is not looked at
    // here.
    showPrinter();
}

void CPrintDlg::showPrinter() {
    control(IDC_PRINT_PRINTER_NAME).setText(m_settings.device + (m_settings.landscape ? " (landscape)" : ""));
}
