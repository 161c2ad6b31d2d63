#include "designer/app/CodeMenu.h"

#include "designer/app/CodeOptionsDlg.h"
#include "designer/codegen/GenerateCodeCommand.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "platform/ui/Services.h"

void GenerateCode(CDesignView& view) {
    codegen::GenerateCodeToClipboard(view.document());
}

void EditCodeOptions(CDesignView& view) {
    if (RunCodeOptions(view.document().codeOptions(), &view))
        view.repaint();
}

void ShowCodeMenuHelp() {
    ui::services().Help(CODE_OPTIONS_HELP_FILE, ui::HelpCommand::Contents);
}
