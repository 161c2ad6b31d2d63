/*
 * Translates the mode into a platform file request: saving asks before overwriting, while opening
 * insists on an existing file, and exactly one of the two checks is on.
 */
#include "designer/dialogs/FileNameDialog.h"

#include "platform/ui/Services.h"

std::optional<std::string> FileNameDialog(FileNameDialogMode mode, const std::string& filter,
                                          const std::string& title) {
    ui::FileDialogRequest request;
    request.save = mode == FileNameDialogMode::SaveAs;
    request.title = title;
    request.filter = filter;
    request.overwritePrompt = request.save;
    request.fileMustExist = !request.save;
    return ui::services().FileDialog(request);
}
