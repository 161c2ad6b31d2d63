#include "tools/tessera/FormPicture.h"

#include "designer/document/DesignDoc.h"
#include "designer/document/PagePicture.h"
#include "engine/draw/Barcode.h"
#include "engine/draw/DrawContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#include "tools/tessera/DocumentFiles.h"
#include "tools/tessera/WorkingDirectory.h"

#include <filesystem>

namespace cli {

std::optional<gdi::Metafile> RecordFormPicture(const std::string& path, bool decorated,
                                               gdi::PlaceableHeader& header, std::string& error) {
    const std::filesystem::path form = std::filesystem::absolute(path);
    // The form names its font list as it was on the designer's machine; the
    // document finds it by bare name beside the form.
    WorkingDirectory cwd(form.parent_path());
    CDesignDoc document;
    if (!cwd.ok() || !loadFormDocument(form.string(), document, error)) {
        if (error.empty())
            error = path + ": the form could not be read";
        return std::nullopt;
    }
    CDrawContext recorder(DrawVariant::Designer);
    PagePicture picture = RecordPagePicture(recorder, document, 1.0f, decorated);
    // The designer shows such a barcode as its outline; a rendered page
    // without it is not the form, and the command says so as the engine does.
    for (const std::string& refusal : picture.barcodeRefusals)
        ui::services().MessageBox(barcode::RefusalMessage(refusal), ui::ApplicationTitle(), ui::MB_OK);
    header = FormPlaceableHeader(document);
    // The header counts form units per measuring unit; a centimetre form's
    // 118 per centimetre make 300 per inch, which is what readers expect here.
    if (document.resolution() == 118)
        header.inch = 300;
    return std::move(picture.metafile);
}

} // namespace cli
