// The view's cursors: the system shapes and the five drawn for the tools
// (resource cursors 106 to 110), chosen by the tool and the drag mode.
#pragma once

#include <QCursor>

// Resource cursor ids.
enum ViewCursorId : int {
    IDC_PENCIL = 106,
    IDC_PENCIL_VERTICAL = 107,
    IDC_PENCIL_HORIZONTAL = 108,
    IDC_PENCIL_RECTANGLE = 109,
    IDC_MOVE = 110,
};

QCursor ResourceCursor(int id);
// The cursor over the view for m_tool and m_dragMode.
QCursor CursorFor(int tool, int dragMode);
