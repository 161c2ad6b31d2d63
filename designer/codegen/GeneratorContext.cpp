#include "designer/codegen/GeneratorContext.h"

#include "designer/document/DesignDoc.h"

namespace codegen {

namespace {

constexpr double kCentimetresPerInch = 2.54;

} // namespace

GeneratorContext::GeneratorContext(const CDesignDoc& doc) : document(doc), options(doc.codeOptions()) {
    basic = options.has(CODE_VISUAL_BASIC);
    cpp = options.has(CODE_VISUAL_CPP);
    functionLibrary = options.has(CODE_DLL_INTERFACE);
    control = options.has(CODE_VBX_INTERFACE);
    comments = options.has(CODE_ADD_COMMENTS);
    lineFeeds = options.has(CODE_ADD_LINE_FEEDS);
    weightsInInches = options.has(CODE_LINE_WEIGHT_INCHES);
    forLoops = options.m_useForLoop != 0;

    // A record with no divisor would turn every coordinate into a division
    // by zero; it gets the divisor of a new record.
    unitsPerInch = options.m_unitsPerInch > 0 ? options.m_unitsPerInch : CodeOptions{}.m_unitsPerInch;
    // The engine takes inches; a centimetre form's page size and indents are
    // converted, while its coordinates already come out in inches through the
    // divisor (a form unit is nearly 1/300 inch in either unit).
    inchesPerMeasuringUnit = doc.isInchDocument() ? 1.0 : 1.0 / kCentimetresPerInch;
    pageWidth = doc.pageWidth() * inchesPerMeasuringUnit;
    pageHeight = doc.pageHeight() * inchesPerMeasuringUnit;

    tab1 = Spaces(options.m_tab1);
    tab2 = Spaces(options.m_tab2);
}

std::string GeneratorContext::quote(std::string_view text) const {
    return Quote(text, cpp ? SourceLanguage::VisualCpp : SourceLanguage::VisualBasic);
}

} // namespace codegen
