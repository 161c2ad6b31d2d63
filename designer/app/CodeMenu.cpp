/*
 * Joins the Code menu's commands to the code generator, the options dialog and the help file.
 */
#include "designer/app/CodeMenu.h"

#include "designer/app/CodeOptionsDlg.h"
#include "designer/codegen/GenerateCodeCommand.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "platform/ui/Services.h"

void GenerateCode(CDesignView& view) {
    // If the generator reports failure, the pane keeps the text it had.
    if (codegen::GenerateCodeToClipboard(view.document()))
        view.SetPane(0, CODE_ON_CLIPBOARD_TEXT);
}

void EditCodeOptions(CDesignView& view) {
    if (RunCodeOptions(view.document().codeOptions(), &view))
        view.repaint();
}

void ShowCodeMenuHelp() {
    ui::services().Help(CODE_OPTIONS_HELP_FILE, ui::HelpCommand::Contents);
}
