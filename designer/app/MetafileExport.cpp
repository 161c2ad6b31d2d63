#include "designer/app/MetafileExport.h"

#include "designer/app/CommandIds.h"
#include "designer/app/HiddenSelection.h"
#include "designer/document/DesignDoc.h"
#include "designer/document/FileFallback.h"
#include "designer/document/PagePicture.h"
#include "designer/view/DesignView.h"
#include "platform/ui/Services.h"

namespace {} // namespace

bool ExportMetafile(CDesignView& view, bool placeable) {
    bool written = false;
    {
        const HiddenSelection hidden(view);
        view.RebuildPicture(false);
        ui::FileDialogRequest request;
        request.save = true;
        request.title = METAFILE_DIALOG_TITLE;
        request.filter = METAFILE_FILTER;
        request.defaultExtension = "wmf";
        request.fileMustExist = false;
        if (std::optional<std::string> path = ui::services().FileDialog(request)) {
            // Taking the bits out consumes the picture; the rebuild below
            // makes the screen picture again.
            if (std::optional<gdi::Metafile> picture = view.TakePicture()) {
                written = placeable ? picture->SavePlaceable(*path, FormPlaceableHeader(view.document()))
                                    : picture->CopyTo(*path);
            }
            // Unreported, a failed write would pass for a made file.
            if (!written)
                view.document().reportWriteFailure(*path, SystemErrorText());
        }
        view.RebuildPicture(true);
    }
    return written;
}
