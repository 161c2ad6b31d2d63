// Writes the sample form's generated code, wrapped in its harness, to a file:
//   codegen_emit_sample OUTPUT.cpp BITMAP.bmp
#include "SampleForm.h"
#include "designer/codegen/CodeGenerator.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: codegen_emit_sample OUTPUT.cpp BITMAP.bmp\n";
        return 2;
    }
    CDesignDoc doc;
    codegentest::BuildSampleForm(doc, argv[2]);
    std::ofstream out(argv[1], std::ios::binary);
    out << codegentest::SampleHarness(codegen::GenerateCode(doc));
    return out.good() ? 0 : 1;
}
