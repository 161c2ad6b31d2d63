// The view's own commands: zoom, grid, repaint, help and the Data Field
// Display Options. The tools, the selection, the editing commands and the
// Properties window are the view's parts (ViewTools, ViewSelection,
// ViewEditing, PropertiesLink).
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "designer/view/FieldDisplayDlg.h"
#include "designer/view/ViewGeometry.h"
#include "platform/ui/Services.h"

// --- View menu ------------------------------------------------------------------

void CDesignView::ApplyZoom() {
    RecalcLayout(); // rebuilds the picture at the new zoom
    ShowZoomPane();
    repaint();
}

void CDesignView::OnFullScale() {
    m_scale = 1.0f;
    ApplyZoom();
}

void CDesignView::OnPage() {
    m_savedScale = m_scale;
    m_scale = 0.0f; // the layout then fits the page
    ApplyZoom();
}

void CDesignView::OnZoomIn() {
    const ZoomState z = ZoomInStep({m_scale, m_savedScale, m_pageFit}, m_zoomStep, m_maxScale);
    m_scale = z.scale;
    m_pageFit = z.pageFit;
    ApplyZoom();
}

void CDesignView::OnZoomOut() {
    const ZoomState z = ZoomOutStep({m_scale, m_savedScale, m_pageFit}, m_zoomStep);
    m_scale = z.scale;
    m_savedScale = z.savedScale;
    ApplyZoom();
}

void CDesignView::OnDisplayGrid() {
    m_gridOn = !m_gridOn;
    repaint();
}

void CDesignView::OnRefreshScreen() {
    repaint();
}

void CDesignView::OnHelp() {
    ui::services().Help(DESIGN_HELP_FILE, ui::HelpCommand::Index);
}

void CDesignView::OnFieldDisplayOptions() {
    const int saved = m_selection.HideForDialog();
    DesignSettings& options = m_document.defaults();
    CFieldDisplayDlg dialog(this);
    dialog.m_drawOutline = options.m_drawFieldOutline != 0;
    dialog.m_shadeArea = options.m_shadeFieldArea != 0;
    dialog.m_textOption = options.m_textDisplayOption;
    if (dialog.DoModal() == ui::IDOK) {
        options.m_drawFieldOutline = dialog.m_drawOutline ? 1 : 0;
        options.m_shadeFieldArea = dialog.m_shadeArea ? 1 : 0;
        // A group left with no button checked keeps the option it had.
        if (dialog.m_textOption >= 0)
            options.m_textDisplayOption = static_cast<std::int16_t>(dialog.m_textOption);
        m_picture.reset(); // the next paint records it with the new options
    }
    m_selection.RestoreAfterDialog(saved);
}
