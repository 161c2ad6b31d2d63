// Dialog 118 "Font Selection": picks a font of the document's font list for
// a text object, by index. The list shows the entries' I.D.s in list order.
#pragma once

#include "platform/ui/DialogSupport.h"

#include <optional>

class CDesignDoc;
class CFontList;

inline constexpr int IDD_FONT_SELECT = 118;
inline constexpr int IDC_FONT_SELECT_LIST = 1063;

class CFontSelectDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    CFontSelectDlg(const CFontList& fonts, int fontIndex, QWidget* parent = nullptr);

    // The chosen font index; a selection change records it at once.
    int m_fontIndex;

protected:
    void OnInitDialog() override;
};

// Font Selection for the text object at `objectIndex`: on OK with another
// font, the object takes it and the document is marked modified. The new
// index, or none when nothing changed (the caller then neither rebuilds nor
// repaints).
std::optional<int> ChooseObjectFont(CDesignDoc& doc, int objectIndex, QWidget* parent = nullptr);
