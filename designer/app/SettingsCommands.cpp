/*
 * Keeps the document's default font, line weight and colour, and copies them onto objects. The
 * colour and line weight dialogs and the dialog bar's notifications write only the defaults; the
 * apply functions read one default, walk the selected objects and commit once through the view. A
 * new choice therefore reaches existing objects only through a later apply.
 */
#include "designer/app/SettingsCommands.h"

#include "designer/app/FontManagerDlg.h"
#include "designer/app/HiddenSelection.h"
#include "designer/app/LeadingNumber.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "designer/view/LineWeightDlg.h"
#include "platform/ui/Services.h"

#include <functional>

namespace {

// The line colour stands for all three, which are always set together.
gdi::COLORREF currentColor(const CDesignDoc& document) {
    return document.defaults().m_colors[KIND_LINE];
}

// Goes by each object's own selection mark, not by a current object, so it can change none, one or
// many.
void forEachSelected(CDesignDoc& document, const std::function<void(CFormObject&)>& change) {
    for (int i = 0; i < document.objectCount(); ++i) {
        CFormObject& object = document.objectAt(i);
        if (object.m_selected != 0)
            change(object);
    }
}

// Clamps instead of casting directly: 40000 becomes 32767, where a plain cast would wrap to
// -25536.
std::int16_t toInt16(int value) {
    if (value > INT16_MAX)
        return INT16_MAX;
    if (value < INT16_MIN)
        return INT16_MIN;
    return static_cast<std::int16_t>(value);
}

} // namespace

// For objects with a font, m_weight holds the font index, so the line weight setting must not be
// written there.
void ApplyFont(CDesignView& view) {
    CDesignDoc& document = view.document();
    const std::int16_t font = document.defaults().m_currentFont;
    forEachSelected(document, [font](CFormObject& object) {
        if (object.hasFont())
            object.m_weight = font;
    });
    view.CommitEdit();
}

void ApplyLineWeight(CDesignView& view) {
    CDesignDoc& document = view.document();
    const std::int16_t weight = document.defaults().m_lineWeight;
    forEachSelected(document, [weight](CFormObject& object) {
        // A barcode's m_weight is its font, never a line weight.
        if (!object.hasFont())
            object.m_weight = weight;
    });
    view.CommitEdit();
}

void ApplyColor(CDesignView& view) {
    CDesignDoc& document = view.document();
    const gdi::COLORREF color = currentColor(document);
    forEachSelected(document, [color](CFormObject& object) { object.m_color = color; });
    view.CommitEdit();
}

void ChooseCurrentColor(CDesignView& view) {
    CDesignDoc& document = view.document();
    // Must stay a named local: the selection comes back when it is destroyed, after the dialog has
    // closed and the colour is stored.
    const HiddenSelection hidden(view);
    if (std::optional<gdi::COLORREF> chosen = ui::services().ChooseColor(currentColor(document))) {
        document.defaults().setColor(*chosen);
        view.ShowColor(*chosen);
    }
}

void ChooseLineWeight(CDesignView& view) {
    CDesignDoc& document = view.document();
    CLineWeightDlg dialog(&view);
    dialog.m_title = LINE_WEIGHT_SELECTION_TITLE;
    dialog.m_weight = document.defaults().m_lineWeight;
    if (dialog.DoModal() == ui::IDCANCEL)
        return;
    document.defaults().setLineWeight(dialog.m_weight);
    view.ShowLineWeight(dialog.m_weight);
}

void RunFontManager(CDesignView& view) {
    CDesignDoc& document = view.document();
    CFontManagerDlg dialog(document, &view);
    if (dialog.DoModal() == ui::IDOK) {
        // A failed write is not reported; the list in memory stays in use.
        document.writeFontList();
        // Fill before selecting, because filling the list empties it first.
        view.FillFontCombo();
        view.SelectFontInCombo(document.defaults().m_currentFont);
        view.RebuildPicture(true);
        view.repaint();
    } else {
        // Reading the file back is the undo; a list that cannot be read
        // keeps the changes.
        document.readFontList();
    }
}

// The combo index can be stored as the font index because the list is filled in font order.
void OnFontChosen(CDesignDoc& document, int comboIndex) {
    document.defaults().m_currentFont = toInt16(comboIndex);
}

// Typing "70000" stores 32767, and an empty field stores 0.
void OnLineWeightText(CDesignDoc& document, const std::string& text) {
    document.defaults().setLineWeight(toInt16(LeadingInteger(text)));
}
