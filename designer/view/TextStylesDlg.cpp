/*
 * Builds a modal form for alignment, indent and the data-field mark, and converts between its
 * members and the two packed 16-bit values of a text object. setFromObject unpacks style and flags
 * into the members, DoDataExchange carries the members to and from the controls, and styleValue
 * and flagsValue pack them again. It must be filled by setFromObject before it is shown, because
 * flagsValue falls back on the alignment code remembered there.
 */
#include "designer/view/TextStylesDlg.h"

#include "designer/document/FormObject.h"
#include "designer/view/DialogExchange.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double THOUSANDTHS = 1000.0;
// An indent typed as 0.7 is the float 0.69999999: a truncation that ignores
// this much keeps 700 thousandths instead of losing one at every OK.
constexpr double FLOAT_SLACK = 0.005;

struct AlignmentButton {
    int id;
    const char* caption;
};
// In value order.
constexpr AlignmentButton ALIGNMENT_BUTTONS[] = {
    {IDC_TEXT_LEFT, "Left Justified"},     {IDC_TEXT_CENTERED, "Centered"},
    {IDC_TEXT_RIGHT, "Right Justified"},   {IDC_TEXT_FULL, "Fully Justified"},
    {IDC_TEXT_DECIMAL, "Decimal Aligned"},
};

// Clamping comes before the cast because converting an out-of-range double to a 16-bit integer is
// undefined: 40.0 gives 40000 and is stored as 32767. The slack takes the sign of the value, so
// -0.7 becomes -700 just as 0.7 becomes 700.
std::int16_t ThousandthsOf(float value) {
    const double scaled = value * THOUSANDTHS;
    const double truncated = std::trunc(scaled + (scaled < 0.0 ? -FLOAT_SLACK : FLOAT_SLACK));
    return static_cast<std::int16_t>(
        std::clamp(truncated, static_cast<double>(std::numeric_limits<std::int16_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int16_t>::max())));
}

} // namespace

CTextStylesDlg::CTextStylesDlg(QWidget* parent) : ui::ModalDialog(parent, "Text Styles") {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Alignment", this);
    auto* groupLayout = new QVBoxLayout(group);
    for (const AlignmentButton& button : ALIGNMENT_BUTTONS) {
        // Qt makes radio buttons with the same parent exclusive, so all five must be children of
        // the group box.
        auto* radio = new QRadioButton(button.caption, group);
        ui::setControlId(radio, button.id);
        groupLayout->addWidget(radio);
    }
    layout->addWidget(group);

    auto* indentRow = new QHBoxLayout;
    auto* indent = new QLineEdit(this);
    ui::setControlId(indent, IDC_TEXT_INDENT);
    indentRow->addWidget(new QLabel("Indent:", this));
    indentRow->addWidget(indent);
    indentRow->addWidget(new QLabel("inches", this));
    layout->addLayout(indentRow);

    auto* dataField = new QCheckBox("Replace text at runtime (data field)", this);
    ui::setControlId(dataField, IDC_TEXT_DATA_FIELD);
    layout->addWidget(dataField);
    addOkCancelButtons();
}

void CTextStylesDlg::setFromObject(std::int16_t style, std::int16_t flags) {
    m_openedAlignment = static_cast<std::int16_t>(flags & TEXT_JUSTIFY_MASK);
    // Codes above JUSTIFY_DECIMAL have no button; -1 leaves all unchecked while m_openedAlignment
    // still holds the code.
    m_alignment = m_openedAlignment <= JUSTIFY_DECIMAL ? m_openedAlignment : -1;
    m_indent = static_cast<float>(style / THOUSANDTHS);
    m_dataField = (flags & TEXT_DATA_FIELD) != 0;
}

std::int16_t CTextStylesDlg::styleValue() const {
    return ThousandthsOf(m_indent);
}

std::int16_t CTextStylesDlg::flagsValue() const {
    const int alignment = m_alignment >= 0 ? m_alignment : m_openedAlignment;
    return static_cast<std::int16_t>((m_dataField ? TEXT_DATA_FIELD : 0) | alignment);
}

void CTextStylesDlg::DoDataExchange(ui::DataExchange& dx) {
    // The position in this list is the alignment code, so it follows the codes and not the control
    // ids: Centered is 1050 but stands second, for code 1.
    ExchangeRadio(dx,
                  {ui::findControl(this, IDC_TEXT_LEFT), ui::findControl(this, IDC_TEXT_CENTERED),
                   ui::findControl(this, IDC_TEXT_RIGHT), ui::findControl(this, IDC_TEXT_FULL),
                   ui::findControl(this, IDC_TEXT_DECIMAL)},
                  m_alignment);
    ExchangeMeasure(dx, control(IDC_TEXT_INDENT), m_indent);
    dx.Check(control(IDC_TEXT_DATA_FIELD), m_dataField);
}
