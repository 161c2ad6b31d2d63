// The code options file codeopts.ini, read from a path, then the options
// the reader took driving the code generator over a small form: every
// language, interface, name and selection choice a file can hold reaches
// the generated text.
#include "designer/codegen/CodeGenerator.h"
#include "designer/document/DesignDoc.h"
#include "formats/CodeOptionsFile.h"
#include "fuzz/FuzzSupport.h"

namespace {

// One object of each kind, a repeated data field and a selection, so that
// every block of the generator has something to write.
void AddSmallForm(CDesignDoc& document) {
    document.addDefaultFont();
    CFormObject& title = document.addObject(KIND_TEXT, {300, 100, 1200, 160}, "Invoice", "");
    title.m_selected = true;
    CFormObject& field = document.addObject(KIND_TEXT, {300, 300, 900, 360}, "Customer", "CUSTNAME");
    field.m_flags = TEXT_DATA_FIELD | 1;
    field.m_repeats = 2;
    field.m_repeatOffsetY = 60;
    CFormObject& line = document.addObject(KIND_LINE, {300, 500, 2100, 500}, "", "");
    line.m_repeats = 1;
    line.m_repeatOffsetX = 30;
    document.addObject(KIND_RECTANGLE, {250, 250, 2150, 600}, "", "").m_selected = true;
    document.addObject(KIND_BITMAP, {1800, 100, 2100, 200}, "LOGO.BMP", "");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::StartOffscreenApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)formats::DecodeWholeCodeOptions(std::span<const std::uint8_t>(data, size), "codeopts.ini");
    CDesignDoc document;
    if (!formats::ReadCodeOptionsFile(document.codeOptions(), fuzzsupport::WriteInputFile(data, size)))
        return 0;
    (void)document.codeOptions().toBytes();
    AddSmallForm(document);
    (void)codegen::GenerateCode(document);
    return 0;
}
