/*
 * Generates the document's source text and offers it to the clipboard service; a refusal brings up
 * a message box and a false result.
 */
#include "designer/codegen/GenerateCodeCommand.h"

#include "designer/codegen/CodeGenerator.h"
#include "designer/document/DesignDoc.h"
#include "platform/ui/Services.h"

namespace codegen {

bool GenerateCodeToClipboard(const CDesignDoc& document) {
    if (ui::services().SetClipboardText(GenerateCode(document))) {
        return true;
    }
    ui::services().MessageBox(CLIPBOARD_BUSY_MESSAGE, APPLICATION_TITLE, ui::MB_OK);
    return false;
}

} // namespace codegen
