/*
 * Derives what drawing needs from the stored record: text origin and extents, line ends and hatch
 * codes. Nothing here changes the object.
 */
#include "designer/document/FormObject.h"

#include "platform/gdi/Saturate.h"

const char* const RECTANGLE_FILL_NAMES[8] = {
    "No Fill",          "Solid Fill",       "Horizontal Hatch", "Vertical Hatch",
    "Diagonal Hatch 1", "Diagonal Hatch 2", "Cross Hatch",      "Diagonal Cross Hatch",
};

TextPlacement CFormObject::textPlacement(double rotation, int resolution) const {
    const double u = resolution;
    const double x1 = m_rect.x1 / u, y1 = m_rect.y1 / u, x2 = m_rect.x2 / u, y2 = m_rect.y2 / u;
    // Only 90, 180 and 270 have layouts of their own; other angles are laid out as unrotated.
    const int degrees = gdi::SaturatingCast<int>(rotation);
    switch (degrees) {
    case 90:
        // At 300 units, a rectangle (300,600)-(900,750) is (1,2)-(3,2.5): here the start is
        // (3,2.5), the width -0.5 and the spacing 2. Unrotated, it would be (1,2.5), 2 and 0.5.
        return {x2, y2, y1 - y2, x2 - x1};
    case 180:
        return {x2, y1, x1 - x2, y1 - y2};
    case 270:
        return {x1, y1, y2 - y1, x1 - x2};
    default:
        return {x1, y2, x2 - x1, y2 - y1};
    }
}

gdi::Point CFormObject::lineStart() const {
    return isReversedDiagonal() ? gdi::Point{m_rect.x2, m_rect.y1} : gdi::Point{m_rect.x1, m_rect.y1};
}

gdi::Point CFormObject::lineEnd() const {
    return isReversedDiagonal() ? gdi::Point{m_rect.x1, m_rect.y2} : gdi::Point{m_rect.x2, m_rect.y2};
}

int CFormObject::hatchStyle() const {
    const int fill = fillStyle();
    if (fill == FILL_NONE)
        return -2;
    // Hatch fills 2 to 7 become 0 to 5.
    return fill == FILL_SOLID ? -1 : fill - FILL_HORIZONTAL_HATCH;
}
