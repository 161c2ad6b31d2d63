// The data fields of a page based on a data template: read when the page is
// added, drawn with their values when it is closed.
#pragma once

#include <string>

class CViewerFrame;
class CDocPage;

// Empties the instance's data fields and reads those of the template.
void ReadTemplateFields(CViewerFrame& frame, const std::string& templateFile);
// Draws the page's data fields on the open recording.
void DrawTemplateFields(CViewerFrame& frame, const CDocPage& page);
