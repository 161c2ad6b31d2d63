/*
 * Scales each layer of a page into its target area and plays the layers in a fixed order, working
 * out the merged metafile's place as a share of the target.
 */
#include "engine/DocPage.h"

#include "engine/draw/DrawContext.h"
#include "platform/gdi/MetafilePlayer.h"

namespace {

void PlayInto(gdi::DeviceContext& dc, const gdi::Metafile& metafile, const gdi::Rect& area) {
    // The extents set below scale x and y independently only in this mode, so it has to come
    // first.
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    dc.SetViewportOrg(area.left, area.top);
    dc.SetViewportExt(area.width(), area.height());
    gdi::PlayMetaFile(dc, metafile);
}

// truncate(part / whole x length); a zero page size gives 0, not a NaN.
int ShareOf(float part, float whole, int length) {
    if (whole == 0.0f)
        return 0;
    return CDrawContext::ClampToInt16(static_cast<double>(part) / whole * length);
}

} // namespace

gdi::Rect CDocPage::MergeRect(const gdi::Rect& rect) const {
    gdi::Rect merged;
    // A merge X of 2.125 on a width of 8.5, in a rect 850 wide, gives 212.
    merged.left = rect.left + ShareOf(m_mergeX, m_width, rect.width());
    merged.top = rect.top + ShareOf(m_mergeY, m_height, rect.height());
    merged.right = merged.left + ShareOf(m_mergeWidth, m_width, rect.width());
    merged.bottom = merged.top + ShareOf(m_mergeHeight, m_height, rect.height());
    return merged;
}

void CDocPage::Play(gdi::DeviceContext& dc, const gdi::Rect& rect) const {
    const int savedMapMode = dc.GetMapMode();
    // Later layers paint over earlier ones.
    for (const MetafilePtr& layer : {m_recording, m_formMetafile})
        if (layer)
            PlayInto(dc, *layer, rect);
    if (m_mergedMetafile)
        PlayInto(dc, *m_mergedMetafile, MergeRect(rect));
    dc.SetMapMode(savedMapMode);
}
