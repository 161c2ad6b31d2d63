// Printing the document without a preview.
#pragma once

class CViewerFrame;

// Closes the current page and prints. Result carries no meaning.
int PrintOnly(CViewerFrame& frame);
