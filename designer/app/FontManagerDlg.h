// Dialog 102 "Font Manager": creates, edits and deletes the entries of the
// document's font list. Every change to a property control is stored into
// the selected entry at once; the caller writes the font list file on OK and
// reads it back on Cancel, which is what discards the changes. The entry
// selected last becomes the document's current font.
#pragma once

#include "platform/ui/DialogSupport.h"

#include <string>

class CDesignDoc;
namespace formats {
class CFontEntry;
}
using formats::CFontEntry;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

inline constexpr int IDD_FONT_MANAGER = 102;

enum FontManagerControl : int {
    IDC_ADD_FONT = 1001,
    IDC_DELETE_FONT = 1002,
    IDC_FONT_ID_LIST = 1003,
    IDC_FONT_ITALIC = 1004,
    IDC_FONT_UNDERLINE = 1005,
    IDC_FONT_STRIKEOUT = 1006,
    IDC_FONT_POINT_SIZE = 1009,
    IDC_FONT_WEIGHT = 1011,
    IDC_FONT_ORIENTATION = 1012,
    IDC_FONT_TYPEFACE = 1014,
};

inline constexpr const char* DUPLICATE_FONT_ID_MESSAGE =
    "The font I.D. you specified already exists.  Please enter a unique I.D.";
inline constexpr const char* DELETE_FONT_QUESTION = "Delete the selected Font?";

// The typeface new entries start with in this run: the first TrueType family
// seen, or "Arial" as soon as that is seen; empty until a Font Manager
// filled its typeface list.
const std::string& DefaultTypeface();

class CFontManagerDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CFontManagerDlg(CDesignDoc& document, QWidget* parent = nullptr);

    // The notifications of the controls. The widgets call them on user
    // changes only; loading an entry into the controls never does.
    void OnSelectFontId();
    void OnPropertyChanged();
    void OnAddFont();
    void OnDeleteFont();

protected:
    void OnInitDialog() override;
    void OnCommand(int id) override;

private:
    // The property controls as one value, read or written together.
    struct Properties {
        std::string faceName;
        int weightIndex = -1;
        int orientationIndex = -1;
        float pointSize = 0.0f;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
    };
    Properties readControls() const;
    static void copyProperties(const Properties& properties, CFontEntry& entry);
    void fillTypefaces();
    void loadEntry(int index);
    void storeEntry(int index);
    void enableDelete();

    CDesignDoc& m_document;
    QComboBox* m_ids = nullptr;
    QComboBox* m_typefaces = nullptr;
    QLineEdit* m_pointSize = nullptr;
    QComboBox* m_weights = nullptr;
    QComboBox* m_orientations = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikeOut = nullptr;
    QPushButton* m_delete = nullptr;
};
