/*
 * Builds the generated source text from front to back in one writer. GenerateCode sets up the
 * context and the writer, emits barcode declarations and the optional initialization section,
 * passes the objects that IsWritten accepts to a single CObjectBlockWriter, and ends with the
 * optional preview section. Both interfaces append to the same writer, so the order of calls here
 * is the order of the generated statements. Where the function library and the control could both
 * apply, the function library is tested first and wins.
 */
#include "designer/codegen/CodeGenerator.h"

#include "designer/codegen/ControlInterfaceCode.h"
#include "designer/codegen/FunctionInterfaceCode.h"
#include "designer/codegen/GeneratorContext.h"
#include "designer/codegen/NumberText.h"
#include "designer/codegen/ObjectValues.h"
#include "designer/codegen/SourceWriter.h"
#include "designer/document/DesignDoc.h"

#include <algorithm>
#include <set>

namespace codegen {

namespace {

// A null result marks a kind that gets no block: IsWritten tests for it, so a new kind stays out
// of the output until it has a title here.
const char* KindTitle(const CFormObject& object) {
    switch (object.m_kind) {
    case KIND_TEXT:
        return "Text Object: ";
    case KIND_LINE:
        return "Line Object: ";
    case KIND_RECTANGLE:
        return "Rectangle Object: ";
    case KIND_BITMAP:
        return "Bitmap Object: ";
    case KIND_BARCODE:
        return "Barcode Object: ";
    default:
        return nullptr;
    }
}

// The selection counts only when the option is nonzero; with zero, selected and unselected objects
// are both written.
bool IsWritten(const GeneratorContext& context, const CFormObject& object) {
    if (object.isDataField() || KindTitle(object) == nullptr) {
        return false;
    }
    return context.options.m_selectedObjects == 0 || object.m_selected != 0;
}

// Keeps references to the context and the writer, so both must outlive it. One instance has to
// serve the whole run, because m_first remembers whether the opening lines are out.
class CObjectBlockWriter {
public:
    CObjectBlockWriter(const GeneratorContext& context, CSourceWriter& out)
        : m_context(context), m_out(out) {}

    void write(const CFormObject& object) {
        std::string prefix = m_context.tab1;
        // Visual C++ loops share one counter, declared once before the first block, even when that
        // block or the whole form has no loop.
        if (m_first && m_context.cpp) {
            m_out.line({}, "// Initialization");
            m_out.line(prefix, "int repeats = 0;");
            m_out.blank(prefix);
        }
        m_first = false;
        if (m_context.comments) {
            // Building a std::string from a null title would be undefined behaviour; the caller's
            // IsWritten check rules that out.
            m_out.line({}, m_context.commentMarker() + std::string(KindTitle(object)) + object.m_id);
        }
        if (object.isBarcode() && !m_context.functionLibrary) {
            m_out.line(prefix, ControlBarcodeComment(m_context, object));
            finish(prefix);
            return;
        }
        if (HasMissingFont(m_context, object)) {
            // The designer does not draw such a text; the code draws it in the
            // default font rather than in whatever font the code set last.
            m_out.line(prefix,
                       m_context.commentMarker() +
                           std::string("The font list has no font for this text: the default font is used"));
        }
        if (m_context.functionLibrary) {
            WriteFunctionSettings(m_context, m_out, prefix, object);
        }

        // m_repeats counts the extra copies, so 2 means three drawings: "repeats < 3" in Visual
        // C++, "1 To 3" in Visual Basic, or copies 0 to 2 written out. A negative count becomes 0
        // and gives one drawing.
        const int repeats = std::max<int>(object.m_repeats, 0);
        const bool loop = m_context.forLoops && repeats != 0;
        if (loop) {
            m_out.line(prefix, m_context.cpp ? "for (repeats = 0; repeats < " + NumberText(repeats + 1, 0) +
                                                   "; repeats++) {"
                                             : "For repeats% = 1 To " + NumberText(repeats + 1, 0));
            prefix += m_context.tab1;
            writeDrawing(prefix, object, CopyRect(object, 0), true);
        } else {
            for (int copy = 0; copy <= repeats; ++copy) {
                writeDrawing(prefix, object, CopyRect(object, copy), false);
            }
        }
        // Back to one tab, so that the closing line aligns with the loop's opening line.
        prefix = m_context.tab1;
        if (loop) {
            m_out.line(prefix, m_context.cpp ? "}" : "Next repeats%");
        }
        finish(prefix);
    }

private:
    void finish(const std::string& prefix) {
        if (m_context.lineFeeds) {
            m_out.blank(prefix);
        }
    }

    void writeDrawing(const std::string& prefix, const CFormObject& object, const CodeRect& rect,
                      bool inLoop) {
        if (m_context.functionLibrary) {
            m_out.line(prefix, FunctionDrawingStatement(m_context, object, rect, inLoop));
        } else {
            WriteControlPropertyBlock(m_context, m_out, prefix, object, rect, inLoop);
        }
    }

    const GeneratorContext& m_context;
    CSourceWriter& m_out;
    bool m_first = true;
};

} // namespace

std::string GenerateCode(const CDesignDoc& document) {
    const GeneratorContext context(document);
    CSourceWriter out(context);

    // Collected before any block is written, since the declarations come first in the text. The
    // set keeps one entry per symbology, however many barcodes share it.
    std::set<int> barcodeSymbologies;
    for (int index = 0; index < document.objectCount(); ++index) {
        const CFormObject& object = document.objectAt(index);
        if (object.isBarcode() && IsWritten(context, object)) {
            barcodeSymbologies.insert(object.m_style);
        }
    }
    if (!barcodeSymbologies.empty() && context.functionLibrary) {
        WriteBarcodeDeclarations(context, out, barcodeSymbologies);
    }

    if (context.options.m_addInitCode != 0) {
        if (context.functionLibrary) {
            WriteFunctionInitialization(context, out);
        } else if (context.control) {
            WriteControlInitialization(context, out);
        }
    }

    CObjectBlockWriter blocks(context, out);
    for (int index = 0; index < document.objectCount(); ++index) {
        const CFormObject& object = document.objectAt(index);
        if (IsWritten(context, object)) {
            blocks.write(object);
        }
    }

    if (context.options.m_addPreviewCode != 0) {
        if (context.functionLibrary) {
            WriteFunctionPreview(context, out);
        } else if (context.control) {
            WriteControlPreview(context, out);
        }
    }
    return out.text();
}

} // namespace codegen
