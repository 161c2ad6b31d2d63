// While a dialog of a view command is open the selection frames are hidden
// and there is no current object; the object comes back, and the view is
// repainted, when the command ends however it ends. The objects keep their
// selection marks, so an Apply after the dialog still finds them.
#pragma once

#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"

class HiddenSelection {
public:
    explicit HiddenSelection(CDesignView& view) : m_view(view), m_saved(view.currentObject()) {
        m_view.ShowSelectionFrames(false);
        m_view.setCurrentObject(-1);
    }
    ~HiddenSelection() {
        m_view.setCurrentObject(m_saved < m_view.document().objectCount() ? m_saved : -1);
        m_view.repaint();
    }
    HiddenSelection(const HiddenSelection&) = delete;
    HiddenSelection& operator=(const HiddenSelection&) = delete;

private:
    CDesignView& m_view;
    int m_saved;
};
