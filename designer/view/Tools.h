// The tools that create objects: which kind, text and I.D. each makes, how
// the pointer is constrained while a drag tool's band follows it, how a band
// becomes a rectangle, and the exclusive-or feedback drawn meanwhile (the
// band of a drag tool or of band selection, a dragged object's outline).
#pragma once

#include "designer/document/FormObject.h"
#include "designer/view/ViewCodes.h"
#include "platform/gdi/GdiTypes.h"

#include <string>

namespace gdi {
class DeviceContext;
}

struct ToolObject {
    std::int16_t kind = KIND_TEXT;
    std::string text;
    std::string id;
};

// What the tool creates; kind -1 for Pick.
ToolObject ToolObjectFor(int tool);
bool IsDragTool(int tool);

// The drag point for the pointer at point: Horizontal Line keeps the
// anchor's y, Vertical Line its x.
gdi::Point ConstrainToTool(int tool, gdi::Point anchor, gdi::Point point);

struct NormalisedBand {
    gdi::Rect rect;        // first corner top-left
    bool reversed = false; // exactly one of the two swaps happened
};
NormalisedBand NormaliseBand(gdi::Point anchor, gdi::Point point);

// The Text tool's box in client pixels: 8 pixels inside the top-left
// corner, w by h (h by w for fonts turned by 90 or 270 degrees).
gdi::Rect TextToolBox(float pointSize, float rotation, float textWidth, int resolution, float scale);

// Exclusive-or feedback with the red one-pixel pen. Drawing the same figure
// twice leaves the screen as it was.
void DrawBandFeedback(gdi::DeviceContext& dc, int tool, gdi::Point anchor, gdi::Point point);
// The outline of a dragged rectangle: (l,t)-(r,t), then -(r,b)-(l,b) when it
// has a height, then -(l,t) when it has a width.
void DrawOutlineFeedback(gdi::DeviceContext& dc, const gdi::Rect& r);
