/*
 * Shows the document's fonts by I.D. and stores the chosen one in an object. List rows are added
 * in font order, so a row number is a font index throughout. ChooseObjectFont checks the object,
 * runs the dialog with its present index and writes back only an accepted, different choice.
 */
#include "designer/view/FontSelectDlg.h"

#include "designer/document/DesignDoc.h"
#include "platform/gdi/Ansi.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CFontSelectDlg::CFontSelectDlg(const CFontList& fonts, int fontIndex, QWidget* parent)
    : ui::ModalDialog(parent, "Font Selection"), m_fontIndex(fontIndex) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Available Fonts", this));
    auto* list = new QListWidget(this);
    ui::setControlId(list, IDC_FONT_SELECT_LIST);
    for (int i = 0; i < fonts.count(); ++i)
        list->addItem(gdi::AnsiToQString(fonts.at(i).m_id));
    // Row -1, meaning no selection, is ignored, so clearing the selection never overwrites the
    // index.
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_fontIndex = row;
    });
    layout->addWidget(list);
    addOkCancelButtons();
}

void CFontSelectDlg::OnInitDialog() {
    auto* list = qobject_cast<QListWidget*>(ui::findControl(this, IDC_FONT_SELECT_LIST));
    // A missing font opens with nothing selected and keeps its index until
    // the user picks one.
    const int keep = m_fontIndex;
    list->setCurrentRow(keep >= 0 && keep < list->count() ? keep : -1);
    m_fontIndex = keep;
}

std::optional<int> ChooseObjectFont(CDesignDoc& doc, int objectIndex, QWidget* parent) {
    // The range tests come first, so objectAt is reached only with a valid index.
    if (objectIndex < 0 || objectIndex >= doc.objectCount() || !doc.objectAt(objectIndex).hasFont())
        return std::nullopt;
    CFormObject& object = doc.objectAt(objectIndex);
    CFontSelectDlg dialog(doc.fonts(), object.m_weight, parent);
    // For an object with a font, m_weight holds the font index.
    if (dialog.DoModal() != ui::IDOK || dialog.m_fontIndex == object.m_weight)
        return std::nullopt;
    object.m_weight = static_cast<std::int16_t>(dialog.m_fontIndex);
    doc.setModified(true);
    return dialog.m_fontIndex;
}
