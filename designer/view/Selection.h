// Selection rules in client pixels: the frame bars round a selected object,
// the hit test that tells what a press on the current object grips, which
// objects a band selects, which objects a filter lets through, and where Tab
// goes next. Pure functions over the document; CDesignView draws the frames
// and keeps the state.
#pragma once

#include "designer/view/ViewCodes.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CDesignDoc;
class CFormObject;

namespace gdi {
class DeviceContext;
}

// Width of the object's outline in pixels (at least 1): its m_weight at the
// zoom, whatever the kind. m_weight is the font index of a text object, so
// the frame's distance grows with it; a bitmap's is 0 until Apply Line
// Weight gives it one, which then only moves its frame.
int FrameWeight(const CFormObject& object, float scale);

// The four bars (top, bottom, left, right) round a client rectangle.
std::array<gdi::Rect, 4> SelectionFrameBars(const gdi::Rect& client, int weight);

// What a press at point grips on the current object whose client rectangle
// is client. clientRight / clientBottom: the client area's size.
DragMode HitTestObject(const CFormObject& object, const gdi::Rect& client, float scale, gdi::Point point,
                       int clientRight, int clientBottom);

bool ObjectPassesFilter(const CFormObject& object, int filter);
// Pane 4's name of a filter code.
std::string FilterName(int filter);

// Objects (in object order) that pass the filter and whose client rectangle
// lies strictly inside the band between the two corners.
std::vector<int> ObjectsInBand(const CDesignDoc& doc, int filter, gdi::Point a, gdi::Point b,
                               const std::function<gdi::Rect(int)>& clientRectOf);
// The first object that passes the filter and whose client rectangle,
// widened by 4 pixels on every side, contains point; -1 when none.
int ObjectAtPoint(const CDesignDoc& doc, int filter, gdi::Point point,
                  const std::function<gdi::Rect(int)>& clientRectOf);

// Tab with at most one object selected: the next (or previous) object after
// current, wrapping, that passes the filter; current when none does (-1
// stays -1 when nothing passes).
int NextInFilter(const CDesignDoc& doc, int filter, int current, bool backwards);
// Tab with several selected: the nearest selected index above (below)
// current, wrapping to the lowest (highest).
int NextSelected(const CDesignDoc& doc, int current, bool backwards);
int SelectedCount(const CDesignDoc& doc);

// The 8 x 8 dotted-diagonal pattern of the current object's frame brush.
gdi::GdiObjectPtr CreateCurrentFrameBrush();
