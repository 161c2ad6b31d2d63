// What one run of the code generator reads: the document, its code options
// with each bit tested on its own (a record from a file may carry neither or
// both bits of a pair), the indentations and the page in inches.
#pragma once

#include "designer/codegen/SourceText.h"

#include <string>
#include <string_view>

class CDesignDoc;
namespace formats {
struct CodeOptions;
}
using formats::CodeOptions;

namespace codegen {

// Generated code addresses the control by this name: the host's name for the
// first control of its kind on a form.
inline constexpr const char* CONTROL_NAME = "Zenta1";

struct GeneratorContext {
    explicit GeneratorContext(const CDesignDoc& document);

    const CDesignDoc& document;
    const CodeOptions& options;

    bool basic = false;           // Visual Basic
    bool cpp = false;             // Visual C++
    bool functionLibrary = false; // the engine's exported functions
    bool control = false;         // the custom control's properties
    bool comments = false;
    bool lineFeeds = false;
    bool weightsInInches = false;
    bool forLoops = false;

    // Form units per inch, the divisor of every coordinate.
    int unitsPerInch = 300;
    // The page, and lengths the document keeps in its measuring unit, in
    // inches: the engine's unit whatever the form was measured in.
    double pageWidth = 0.0;
    double pageHeight = 0.0;
    double inchesPerMeasuringUnit = 1.0;

    std::string tab1;
    std::string tab2;

    // Literals are escaped as Visual C++ wants them when that language is
    // chosen, the same test that puts the "f" after numbers; else as Visual Basic.
    std::string quote(std::string_view text) const;
    // A length in form units, in inches.
    double inches(int formUnits) const { return static_cast<double>(formUnits) / unitsPerInch; }
    // "' " or "// " before a comment on an object.
    const char* commentMarker() const { return basic ? "' " : "// "; }
};

} // namespace codegen
