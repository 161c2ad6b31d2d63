#include "designer/app/CodeMenu.h"

#include "designer/app/AppCommands.h"
#include "designer/app/CodeOptionsDlg.h"
#include "designer/codegen/GenerateCodeCommand.h"
#include "designer/document/DesignDoc.h"
#include "designer/view/DesignView.h"
#include "platform/ui/Services.h"

void RegisterCodeMenuCommands(CDesignView& view) {
    CDesignView* target = &view;
    view.registerCommand(ID_CODE_GENERATE,
                         [target] { codegen::GenerateCodeToClipboard(target->document()); });
    view.registerCommand(ID_CODE_OPTIONS, [target] {
        if (RunCodeOptions(target->document().codeOptions(), target))
            target->repaint();
    });
    view.registerCommand(ID_CODE_MENU_HELP,
                         [] { ui::services().Help(CODE_OPTIONS_HELP_FILE, ui::HelpCommand::Contents); });
}
