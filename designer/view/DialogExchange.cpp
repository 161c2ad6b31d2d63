/*
 * Moves values between dialog controls and variables, and keeps text edits within code page 1252.
 * The exchange functions run in both directions: the DataExchange object says whether to load or
 * save, and they do nothing once it has failed. StoredTextField converts between stored ANSI text
 * and the widget's Unicode text, including line ends. The character filter is separate: it
 * connects to an edit's change signal, cuts out what the code page lacks and then shows a message.
 */
#include "designer/view/DialogExchange.h"

#include "designer/codegen/NumberText.h"
#include "platform/gdi/Ansi.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogSupport.h"
#include "platform/ui/Services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

constexpr int MEASURE_DECIMALS = 3;

// The characters of text code page 1252 lacks, as (position, length) in
// UTF-16 units, and the characters themselves.
std::vector<std::pair<qsizetype, qsizetype>> CharactersBeyond1252(const QString& text, QString& refused) {
    std::vector<std::pair<qsizetype, qsizetype>> found;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is one character of length 2, so an emoji is found and removed whole. A
        // high surrogate at the very end of the text counts as a single unit.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const char32_t code = length == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        // QTextDocument separates its paragraphs with U+2029, so that passes as a line break.
        if (code != QChar::ParagraphSeparator && !gdi::AnsiCodeOf(code)) {
            // Each occurrence is listed for removal, but the message names a character once:
            // "aΩbΩ" gives (1, 1) and (3, 1) with refused "Ω".
            found.emplace_back(i, length);
            if (!refused.contains(text.mid(i, length)))
                refused += text.mid(i, length);
        }
        i += length;
    }
    return found;
}

void TellRefused(const QString& refused) {
    ui::services().MessageBox("Form files keep text in Windows code page 1252, which has no " +
                                  QString(refused).toStdString() +
                                  "; the text stays without them. (Programs can print any script through the "
                                  "engine's UTF-8 mode.)",
                              ui::ApplicationTitle(), ui::MB_OK | ui::MB_ICONEXCLAMATION);
}

} // namespace

void RefuseCharactersFilesCannotHold(QWidget* widget) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        // The edit is also the connection's context, so the connection ends with it and the
        // captured pointer is not used afterwards. Removing text raises textChanged again; that
        // nested pass finds nothing and returns before any message.
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit] {
            QString refused;
            const auto found = CharactersBeyond1252(edit->toPlainText(), refused);
            if (found.empty())
                return;
            QTextCursor cursor(edit->document());
            // The block makes all removals a single undo step.
            cursor.beginEditBlock();
            // Working from the end keeps the earlier positions valid: in "ΩaΩ", removing position
            // 0 first would move the second Ω from 2 to 1.
            for (auto it = found.rbegin(); it != found.rend(); ++it) {
                cursor.setPosition(static_cast<int>(it->first));
                cursor.setPosition(static_cast<int>(it->first + it->second), QTextCursor::KeepAnchor);
                cursor.removeSelectedText();
            }
            cursor.endEditBlock();
            TellRefused(refused);
        });
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // textEdited reports only the user's edits, so the setText below does not call this
        // handler again.
        QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
            QString refused;
            const auto found = CharactersBeyond1252(text, refused);
            if (found.empty())
                return;
            QString kept = text;
            int cursor = line->cursorPosition();
            for (auto it = found.rbegin(); it != found.rend(); ++it) {
                kept.remove(it->first, it->second);
                // The cursor moves back by the removed units in front of it: after the Ω in "aΩb"
                // it goes from 2 to 1. The minimum stops it at the start of the removed piece if
                // it stood inside a pair.
                if (it->first < cursor)
                    cursor -= static_cast<int>(std::min<qsizetype>(it->second, cursor - it->first));
            }
            line->setText(kept);
            // setText puts the cursor at the end of the line, so its place has to be set
            // afterwards.
            line->setCursorPosition(cursor);
            TellRefused(refused);
        });
    }
}

void ExchangeMeasure(ui::DataExchange& dx, const ui::ExchangeField& field, float& value) {
    if (dx.failed())
        return;
    // Saving leaves parsing and the failure mark to dx.Text; only the loaded form, with its fixed
    // decimals, is made here.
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
        // Stays -1 when the loop finds no checked button.
        value = -1;
        for (QWidget* widget : buttons) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isChecked()) {
                value = index;
                break;
            }
            // Entries that are not buttons are counted too, here and when loading, so a missing
            // control does not shift the values of those after it.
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
            // With value 2 and four buttons only the third is checked; -1 or 7 matches no index
            // and leaves all unchecked.
            button->setChecked(index == value);
            button->setAutoExclusive(exclusive);
        }
        ++index;
    }
}

void ExchangeListIndex(ui::DataExchange& dx, QWidget* list, int& index) {
    if (dx.failed())
        return;
    // On loading, an index outside the list becomes -1 and clears the selection. A widget that is
    // neither kind of list leaves index as it was.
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

// The reverse of setText, but not always byte for byte: a stored "a\rb" is shown as two lines and
// comes back as "a\r\nb".
std::string StoredTextField::text() const {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QString lines = edit->toPlainText();
        // toPlainText() separates lines with a bare LF, so each one becomes exactly one CR LF.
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
        // Pairs are already single LFs at this point; replacing CR first would turn "a\r\nb" into
        // "a\n\nb", with an extra empty line.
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
