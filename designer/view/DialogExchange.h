// Data exchange for the designer's own dialogs beyond the framework's fields:
// values in measuring units, stored (ANSI) texts, radio groups and list
// indices. Each follows the DataExchange rules: nothing happens once a field
// has failed, loading writes the control, saving reads and checks it.
#pragma once

#include "platform/ui/DataExchange.h"

#include <initializer_list>

class QWidget;

// A value in measuring units: written with three decimals ("0.500"), read back
// with the framework's number check.
void ExchangeMeasure(ui::DataExchange& dx, const ui::ExchangeField& field, float& value);

// A group of radio buttons in value order: value is the index of the checked
// button, -1 when none is. Loading a value outside the group checks none.
void ExchangeRadio(ui::DataExchange& dx, std::initializer_list<QWidget*> buttons, int& value);

// The selected index of a combo box or list box, -1 for none.
void ExchangeListIndex(ui::DataExchange& dx, QWidget* list, int& index);

// Keeps an edit (QLineEdit or QPlainTextEdit) to the characters the form's
// files can hold (code page 1252): others typed or pasted are taken out
// again, and a message says which and why, instead of their being stored
// as '?'.
void RefuseCharactersFilesCannotHold(QWidget* edit);

// An edit holding a stored string. Stored texts are Windows ANSI and end
// their lines with CR LF, as a multi-line edit does; the widget shows them as
// Unicode lines.
class StoredTextField : public ui::ExchangeField {
public:
    explicit StoredTextField(QWidget* widget) : m_widget(widget) {}
    std::string text() const override;
    void setText(const std::string& text) const override;
    void setMaxLength(int count) const override;
    void focusAndSelect() const override;

private:
    QWidget* m_widget;
};
