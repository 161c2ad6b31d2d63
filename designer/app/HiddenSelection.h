// While a dialog of a view command is open the selection frames are hidden
// and there is no current object; the object comes back, and the view is
// repainted, when the command ends however it ends. The objects keep their
// selection marks, so an Apply after the dialog still finds them.
#pragma once

#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"

class HiddenSelection {
public:
    explicit HiddenSelection(CDesignView& view) : m_view(view), m_saved(view.selection().HideForDialog()) {}
    ~HiddenSelection() { m_view.selection().RestoreAfterDialog(m_saved); }
    HiddenSelection(const HiddenSelection&) = delete;
    HiddenSelection& operator=(const HiddenSelection&) = delete;

private:
    CDesignView& m_view;
    int m_saved;
};
