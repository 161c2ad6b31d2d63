/*
 * Builds the whole About box in its constructor: the icon beside two lines of text, with OK below
 * them.
 */
#include "designer/app/AboutDlg.h"

#include "designer/app/ToolBarResource.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* parent) : ui::ModalDialog(parent, ABOUT_CAPTION) {
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon(32));
    row->addWidget(icon);
    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel(ABOUT_VERSION_LINE, this));
    text->addWidget(new QLabel("A designer for printable business forms.", this));
    row->addLayout(text);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    // The stretch takes up the spare width and so pushes OK to the right edge.
    buttons->addStretch();
    QPushButton* ok = addButton("OK", ui::IDOK);
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    // Must come last, because sizeHint() measures what the layouts hold by now.
    setFixedSize(sizeHint());
}
