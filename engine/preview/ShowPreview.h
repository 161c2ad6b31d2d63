// The engine's entry to the Document Viewer (RVPREVIEWWINDOW).
#pragma once

class CViewerFrame;

// Closes the current page and shows the preview: 1 when it is on a screen,
// 0 without a display (the user is told; the window still exists for a host
// that drives it).
int ShowPreview(CViewerFrame& frame);

inline constexpr const char* kNoDisplayMessage =
    "There is no display to show the Document Viewer on.  The preview cannot be seen.";
