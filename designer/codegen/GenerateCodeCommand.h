// The Generate Code command: the generated text goes to the clipboard as
// plain text; when another program holds the clipboard the text is dropped
// and the user is told.
#pragma once

class CDesignDoc;

namespace codegen {

inline constexpr const char* CLIPBOARD_BUSY_MESSAGE =
    "The Clipboard is in use by another application.  Close that application and try again.";

// True when the text reached the clipboard.
bool GenerateCodeToClipboard(const CDesignDoc& document);

} // namespace codegen
