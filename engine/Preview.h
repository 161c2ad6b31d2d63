// Showing the document in the preview window.
#pragma once

class CViewerFrame;

// Closes the current page and shows the preview. Result carries no meaning.
int ShowPreview(CViewerFrame& frame);
