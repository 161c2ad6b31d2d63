/*
 * Builds a dialog with one edit field, whose text and m_fontId are exchanged through
 * DoDataExchange.
 */
#include "designer/app/AddFontDlg.h"

#include "designer/document/FontList.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CAddFontDlg::CAddFontDlg(QWidget* parent) : ui::ModalDialog(parent, "Add A New Font") {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel("Font Identification Name (I.D.)", this);
    auto* edit = new QLineEdit(this);
    // DoDataExchange finds the field by this id, so both places must use the same one.
    ui::setControlId(edit, IDC_NEW_FONT_ID);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    // The limit of 32 is spelled out in this text and has to be kept in step with
    // MAX_FONT_ID_LENGTH.
    auto* note =
        new QLabel("Note:  The Font Identification Name, or I.D., is not the TrueType typeface name.  "
                   "It is a unique name that you assign to refer to this font.  It may be up to 32 "
                   "characters long.",
                   this);
    note->setWordWrap(true);
    layout->addWidget(note);
    addOkCancelButtons();
}

void CAddFontDlg::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(control(IDC_NEW_FONT_ID), m_fontId, MAX_FONT_ID_LENGTH);
}
