// Editing rules on form objects: the rectangle a drag would give a selected
// object, arrow-key nudges, alignment on the current object, copies with an
// offset, deleting the selection and re-mapping a font. Pure functions on
// the document (and client rectangles); the view erases and redraws around
// them.
#pragma once

#include "designer/document/FormObject.h"
#include "designer/view/ViewCodes.h"
#include "platform/gdi/GdiTypes.h"

class CDesignDoc;

// The client rectangle of a selected object dragged by (dx, dy) in mode;
// xmax, ymax limit the right end of a horizontal line and the bottom end of
// a vertical line.
gdi::Rect DraggedRect(const CFormObject& object, const gdi::Rect& client, DragMode mode, int dx, int dy,
                      int xmax, int ymax);

// Moves or resizes the object's form rectangle by edge deltas (form units):
// a vertical line moves sideways by dl (or dr when dl is 0), a horizontal
// line up and down by db (or dt when db is 0).
FormRect NudgedRect(const CFormObject& object, int dl, int dt, int dr, int db);

enum class AlignEdge { Left, Right, Top, Bottom };
// Moves every other selected object so that its edge lines up with the
// current object's; true when there was another selected object.
bool AlignSelected(CDesignDoc& doc, int current, AlignEdge edge);
// Centres every selected object horizontally on the page; true when any was
// selected.
bool CenterSelected(CDesignDoc& doc);

// Appends a copy of every selected object moved by (dx, dy) form units, its
// I.D. followed by "_C"; returns the number of copies.
int CopySelected(CDesignDoc& doc, int dx, int dy);
// Deletes every selected object; returns the number deleted.
int DeleteSelected(CDesignDoc& doc);
// Every text object on font index from takes font index to; returns the
// number changed.
int RemapFont(CDesignDoc& doc, int from, int to);
