#include "designer/view/DialogExchange.h"

#include "designer/codegen/NumberText.h"
#include "platform/gdi/Ansi.h"
#include "platform/ui/DialogSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

constexpr int MEASURE_DECIMALS = 3;

} // namespace

void ExchangeMeasure(ui::DataExchange& dx, const ui::ExchangeField& field, float& value) {
    if (dx.failed())
        return;
    if (dx.saveAndValidate())
        dx.Text(field, value);
    else
        field.setText(codegen::NumberText(value, MEASURE_DECIMALS));
}

void ExchangeRadio(ui::DataExchange& dx, std::initializer_list<QWidget*> buttons, int& value) {
    if (dx.failed())
        return;
    int index = 0;
    if (dx.saveAndValidate()) {
        value = -1;
        for (QWidget* widget : buttons) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isChecked()) {
                value = index;
                break;
            }
            ++index;
        }
        return;
    }
    for (QWidget* widget : buttons) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // An exclusive button cannot be unchecked, and a group may have
            // none checked.
            const bool exclusive = button->autoExclusive();
            button->setAutoExclusive(false);
            button->setChecked(index == value);
            button->setAutoExclusive(exclusive);
        }
        ++index;
    }
}

void ExchangeListIndex(ui::DataExchange& dx, QWidget* list, int& index) {
    if (dx.failed())
        return;
    if (auto* combo = qobject_cast<QComboBox*>(list)) {
        if (dx.saveAndValidate())
            index = combo->currentIndex();
        else
            combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    } else if (auto* box = qobject_cast<QListWidget*>(list)) {
        if (dx.saveAndValidate())
            index = box->currentRow();
        else
            box->setCurrentRow(index >= 0 && index < box->count() ? index : -1);
    }
}

std::string StoredTextField::text() const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QString lines = edit->toPlainText();
        lines.replace(QChar('\n'), QStringLiteral("\r\n"));
        return gdi::QStringToAnsi(lines);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        return gdi::QStringToAnsi(edit->text());
    return ui::WidgetField(m_widget).text();
}

void StoredTextField::setText(const std::string& text) const {
    QString shown = gdi::AnsiToQString(text);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget)) {
        // A lone CR or LF is a line break too, as the text layout reads it.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        shown.replace(QChar('\r'), QChar('\n'));
        edit->setPlainText(shown);
    } else if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        edit->setText(shown);
    } else {
        ui::WidgetField(m_widget).setText(text);
    }
}

void StoredTextField::setMaxLength(int count) const {
    ui::WidgetField(m_widget).setMaxLength(count);
}

void StoredTextField::focusAndSelect() const {
    ui::WidgetField(m_widget).focusAndSelect();
}
