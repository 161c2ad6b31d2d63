// Metafile bits (SetMetaFileBits) and metafile files of either kind: the
// record chain walked and every record named.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafilePlayer.h"

namespace {

// Touches the first and a middle parameter of each record; with five parameters that is index 2. A
// record without parameters has index 0 asked for twice, which exercises param on an empty list.
void WalkRecords(const gdi::Metafile& metafile) {
    std::size_t parameterWords = 0;
    for (const gdi::MetaRecord& record : metafile.records())
        parameterWords += record.param(record.params.size() / 2) + record.param(0);
    gdi::EnumMetaFile(metafile, [](const gdi::MetaRecord& record) {
        return !gdi::MetaFunctionName(record.function).empty();
    });
    (void)parameterWords;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (std::optional<gdi::Metafile> metafile = gdi::Metafile::FromBits({data, size}))
        WalkRecords(*metafile);
    // Runs even when FromBits refused the input, because LoadAny takes a path and accepts
    // placeable files too.
    const std::string& path = fuzzsupport::WriteInputFile(data, size);
    gdi::PlaceableHeader placeable;
    if (std::optional<gdi::Metafile> metafile = gdi::Metafile::LoadAny(path, &placeable)) {
        WalkRecords(*metafile);
        // Writes an accepted file back with the header LoadAny was given to fill; a result under
        // 22 bytes stops the run.
        const std::vector<std::uint8_t> bits = metafile->placeableBits(placeable);
        if (bits.size() < 22)
            __builtin_trap();
    }
    return 0;
}
