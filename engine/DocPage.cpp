/*
 * Plays a page's metafile layers into a device context, one on top of another, scaled to a target
 * rectangle. The page's own recording comes first, then the form, both filling the whole
 * rectangle; the merged metafile comes last, in the part of it that MergeRect works out from the
 * page size.
 */
#include "engine/DocPage.h"

#include "engine/draw/DrawContext.h"
#include "platform/gdi/MetafilePlayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

void PlayInto(gdi::DeviceContext& dc, const gdi::Metafile& metafile, const gdi::Rect& area,
              bool shared = false) {
    dc.SetMapMode(gdi::MM_ANISOTROPIC);
    // Set after the mapping mode, since GDI ignores viewport extents in the fixed-scale modes.
    dc.SetViewportOrg(area.left, area.top);
    dc.SetViewportExt(area.width(), area.height());
    if (!shared) {
        gdi::PlayMetaFile(dc, metafile);
        return;
    }
    // The form every page of a merge carries: a target that keeps pictures
    // (a PDF) keeps one copy of it, known by its bytes and its place.
    const std::vector<std::uint8_t>& bits = metafile.bits();
    const std::size_t hash = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bits.data()), bits.size()));
    const std::string key = "form " + std::to_string(hash) + " " + std::to_string(bits.size()) + " " +
                            std::to_string(area.left) + " " + std::to_string(area.top) + " " +
                            std::to_string(area.right) + " " + std::to_string(area.bottom);
    // A false return skips both the playback and the closing call, so EndSharedPicture is only
    // paired with a successful begin.
    if (dc.BeginSharedPicture(key)) {
        gdi::PlayMetaFile(dc, metafile);
        dc.EndSharedPicture();
    }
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
    merged.left = rect.left + ShareOf(m_mergeX, m_width, rect.width());
    merged.top = rect.top + ShareOf(m_mergeY, m_height, rect.height());
    // Measured from the shifted left edge: with a page 8.5 wide, m_mergeX 2.125, m_mergeWidth 4.25
    // and rect from 100 to 900, left is 300 and right 700.
    merged.right = merged.left + ShareOf(m_mergeWidth, m_width, rect.width());
    merged.bottom = merged.top + ShareOf(m_mergeHeight, m_height, rect.height());
    return merged;
}

void CDocPage::Play(gdi::DeviceContext& dc, const gdi::Rect& rect) const {
    const int savedMapMode = dc.GetMapMode();
    if (m_recording)
        PlayInto(dc, *m_recording, rect);
    if (m_formMetafile)
        PlayInto(dc, *m_formMetafile, rect, true);
    if (m_mergedMetafile)
        PlayInto(dc, *m_mergedMetafile, MergeRect(rect));
    dc.SetMapMode(savedMapMode);
}
