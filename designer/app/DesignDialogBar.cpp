/*
 * Builds a one-row bar of font, line weight and colour controls that stores no design data of its
 * own. What the user does leaves as signals: a pressed button passes on its command id, and the
 * two input controls report the chosen index or the new text. Current values come in the other
 * way, through the Fill, Select and Show methods, so the owner has to connect the signals and push
 * the state in.
 */
#include "designer/app/DesignDialogBar.h"

#include "designer/app/HostedPane.h"
#include "platform/ui/DialogSupport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CDesignDialogBar::CDesignDialogBar(QWidget* parent) : QWidget(parent) {
    setObjectName("DialogBar122");
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);

    m_fonts = new QComboBox(this);
    m_fonts->setMinimumContentsLength(16);
    m_fonts->setMaxVisibleItems(12);
    ui::setControlId(m_fonts, IDC_FONT_COMBO);
    layout->addWidget(m_fonts);
    layout->addWidget(commandButton("Apply Font", ID_APPLY_FONT));

    m_lineWeight = new QLineEdit(this);
    m_lineWeight->setFixedWidth(48);
    ui::setControlId(m_lineWeight, IDC_LINE_WEIGHT_EDIT);
    layout->addWidget(m_lineWeight);
    layout->addWidget(commandButton("Apply LnWt", ID_APPLY_LINE_WEIGHT));

    QWidget* pane = nullptr;
    // Create may return null, and then a plain swatch takes the pane's place. Both branches set
    // pane for the widget steps below and m_pane for ShowColor. The hosted object belongs to
    // m_hostedPane, the swatch to its Qt parent.
    m_hostedPane = HostedPane::Create(this);
    if (m_hostedPane != nullptr) {
        pane = m_hostedPane->widget();
        m_pane = m_hostedPane.get();
    } else {
        auto* swatch = new FlashSwatch(this);
        pane = swatch;
        m_pane = swatch;
    }
    pane->setObjectName(PANE_CONTROL_NAME);
    ui::setControlId(pane, IDC_COLOR_PANE);
    layout->addWidget(pane);
    layout->addWidget(commandButton("Apply Color", ID_APPLY_COLOR));

    m_properties = commandButton("Properties", ID_VIEW_PROPERTIES);
    layout->addWidget(m_properties);
    layout->addStretch();

    // Qt emits activated for the user's choice only, so FillFontCombo and SelectFontInCombo cause
    // no fontChosen.
    connect(m_fonts, &QComboBox::activated, this, [this](int index) { emit fontChosen(index); });
    // Unlike activated, textChanged also fires for setText, so ShowLineWeight with a different
    // value is reported here as well.
    connect(m_lineWeight, &QLineEdit::textChanged, this,
            [this](const QString& text) { emit lineWeightTextChanged(text.toStdString()); });
}

// Defined here because the header only declares HostedPane, and the unique_ptr needs the complete
// type to delete it.
CDesignDialogBar::~CDesignDialogBar() = default;

QPushButton* CDesignDialogBar::commandButton(const char* text, int id) {
    auto* button = new QPushButton(text, this);
    // A click leaves the keyboard focus where it was, for instance in the line weight edit.
    button->setFocusPolicy(Qt::NoFocus);
    ui::setControlId(button, id);
    connect(button, &QPushButton::clicked, this, [this, id] { emit commandRequested(id); });
    return button;
}

void CDesignDialogBar::FillFontCombo(const std::vector<std::string>& fontIds) {
    m_fonts->clear();
    for (const std::string& id : fontIds)
        m_fonts->addItem(QString::fromStdString(id));
}

void CDesignDialogBar::SelectFontInCombo(const std::string& prefix) {
    // Without MatchCaseSensitive the search ignores case; "Body" finds
    // "Body Bold" when that comes first.
    const int found = m_fonts->findText(QString::fromStdString(prefix), Qt::MatchStartsWith);
    if (found >= 0)
        m_fonts->setCurrentIndex(found);
}

void CDesignDialogBar::ShowLineWeight(int value) {
    m_lineWeight->setText(QString::number(value));
}

void CDesignDialogBar::ShowColor(gdi::COLORREF color) {
    m_pane->SetFlashColor(color);
}

void CDesignDialogBar::SetPropertiesCaption(const std::string& caption) {
    m_properties->setText(QString::fromStdString(caption));
}
