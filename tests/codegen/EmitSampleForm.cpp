// Writes the sample form's generated code to a file:
//   codegen_emit_sample OUTPUT.cpp BITMAP.bmp                 the Visual C++ DLL code in its harness
//   codegen_emit_sample --control-host OUTPUT.cpp BITMAP.bmp  the Visual C++ control code in its host
//   codegen_emit_sample --code CHOICE OUTPUT BITMAP.bmp       the bare code of one choice, preview
//                                                             included: vb-dll, vb-control, cpp-dll
//                                                             or cpp-control
//   codegen_emit_sample --barcodes OUTPUT.cpp                 the barcode form's Visual C++ DLL code
//                                                             in its harness
#include "SampleForm.h"
#include "designer/codegen/CodeGenerator.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--barcodes") == 0) {
        CDesignDoc doc;
        codegentest::BuildBarcodeForm(doc);
        std::ofstream out(argv[2], std::ios::binary);
        out << codegentest::SampleHarness(codegen::GenerateCode(doc));
        return out.good() ? 0 : 1;
    }
    const bool bare = argc > 1 && std::strcmp(argv[1], "--code") == 0;
    const bool host = argc > 1 && std::strcmp(argv[1], "--control-host") == 0;
    if (argc < (bare ? 5 : host ? 4 : 3)) {
        std::cerr << "usage: codegen_emit_sample [--code CHOICE | --control-host] OUTPUT BITMAP.bmp\n"
                     "       codegen_emit_sample --barcodes OUTPUT.cpp\n";
        return 2;
    }
    CDesignDoc doc;
    const int first = bare ? 3 : host ? 2 : 1;
    codegentest::BuildSampleForm(doc, argv[first + 1]);
    std::ofstream out(argv[first], std::ios::binary);
    if (host) {
        doc.codeOptions().m_optionBits =
            CODE_VISUAL_CPP | CODE_VBX_INTERFACE | CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS;
        out << codegentest::ControlHostHarness(codegen::GenerateCode(doc));
        return out.good() ? 0 : 1;
    }
    if (!bare) {
        out << codegentest::SampleHarness(codegen::GenerateCode(doc));
        return out.good() ? 0 : 1;
    }
    const std::map<std::string, std::uint16_t> choices = {
        {"vb-dll", CODE_VISUAL_BASIC | CODE_DLL_INTERFACE},
        {"vb-control", CODE_VISUAL_BASIC | CODE_VBX_INTERFACE},
        {"cpp-dll", CODE_VISUAL_CPP | CODE_DLL_INTERFACE},
        {"cpp-control", CODE_VISUAL_CPP | CODE_VBX_INTERFACE},
    };
    const auto choice = choices.find(argv[2]);
    if (choice == choices.end()) {
        std::cerr << "codegen_emit_sample: no choice " << argv[2] << "\n";
        return 2;
    }
    doc.codeOptions().m_optionBits = choice->second | CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS;
    doc.codeOptions().m_addPreviewCode = 1;
    out << codegen::GenerateCode(doc);
    return out.good() ? 0 : 1;
}
