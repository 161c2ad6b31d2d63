// The engine's entry to the Document Viewer (RVPREVIEWWINDOW).
#pragma once

class CViewerFrame;

// Closes the current page and shows the preview. Result carries no meaning.
int ShowPreview(CViewerFrame& frame);
