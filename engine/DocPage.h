// CDocPage: one page of the engine's document, kept as three metafile layers
// (the page's own recording, the form merged over the whole page, and one
// metafile placed in a rectangle), and the playback of those layers into any
// device context.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Metafile.h"

#include <cstdint>
#include <memory>
#include <string>

using MetafilePtr = std::shared_ptr<gdi::Metafile>;

class CDocPage {
public:
    // Plays the layers into dc so that the whole page fills rect (device
    // units); the merged metafile goes into its share of rect. The context's
    // mapping mode is restored afterwards.
    void Play(gdi::DeviceContext& dc, const gdi::Rect& rect) const;
    // The merged metafile's rectangle inside rect.
    gdi::Rect MergeRect(const gdi::Rect& rect) const;

    std::string m_title;
    std::string m_templateFile;
    float m_width = 8.5f;
    float m_height = 11.0f;
    float m_mergeX = 0.0f;
    float m_mergeY = 0.0f;
    float m_mergeWidth = 0.0f;
    float m_mergeHeight = 0.0f;
    MetafilePtr m_recording;
    MetafilePtr m_formMetafile;
    MetafilePtr m_mergedMetafile;
    std::int16_t m_landscape = 0;
    std::int16_t m_resolution = 300;
    std::uint16_t m_formHandle = 0; // handle of m_formMetafile at the C interface
};
