/*
 * Carries form objects to and from clipboard data by way of the form file encoding. Encoding
 * collects the selected objects into records and plain text; decoding rebuilds them as owned
 * objects, which PasteObjects hands over to the document. Pasting is the step that checks font
 * indexes, since they refer to the target document's font list.
 */
#include "designer/view/ObjectClipboard.h"

#include "designer/document/DesignDoc.h"
#include "formats/FormFile.h"

ClipboardObjects EncodeSelectedObjects(CDesignDoc& doc) {
    std::vector<formats::FormRecord*> selected;
    ClipboardObjects out;
    for (int i = 0; i < doc.objectCount(); ++i) {
        CFormObject& object = doc.objectAt(i);
        if (object.m_selected == 0)
            continue;
        // These pointers borrow the document's own objects, so the encoding below must finish
        // before the document changes.
        selected.push_back(&object);
        if (object.isText()) {
            if (!out.text.empty())
                out.text += '\n';
            out.text += object.m_text;
        }
    }
    const formats::FormFileHeader header{
        doc.signature(), doc.resolution(), doc.pageWidth(), doc.pageHeight(), {}};
    out.records = formats::EncodeFormFile(header, selected);
    return out;
}

std::optional<std::vector<std::unique_ptr<CFormObject>>>
DecodeClipboardObjects(const std::vector<std::uint8_t>& records) {
    formats::Decoded<formats::FormFileContents> contents = formats::DecodeFormFile(records);
    // An incomplete decode yields none rather than a partial set of objects.
    if (!contents || !contents->complete())
        return std::nullopt;
    std::vector<std::unique_ptr<CFormObject>> objects;
    for (formats::FormRecord& record : contents->records) {
        auto object = std::make_unique<CFormObject>();
        // Only the record base is assigned; members that CFormObject adds keep their constructed
        // values.
        static_cast<formats::FormRecord&>(*object) = std::move(record);
        objects.push_back(std::move(object));
    }
    return objects;
}

PasteResult PasteObjects(CDesignDoc& doc, std::vector<std::unique_ptr<CFormObject>> objects) {
    PasteResult result;
    for (int i = 0; i < doc.objectCount(); ++i)
        doc.objectAt(i).m_selected = 0;
    for (auto& object : objects) {
        // With 3 fonts, indexes 0 to 2 stay, while 3 becomes 0 and is counted.
        if (object->hasFont() && (object->m_weight < 0 || object->m_weight >= doc.fontCount())) {
            object->m_weight = 0;
            ++result.fontsReplaced;
        }
        object->m_selected = 1;
        doc.appendObject(std::move(object));
        ++result.pasted;
    }
    return result;
}

std::string PastePaneText(const PasteResult& result) {
    std::string text =
        std::to_string(result.pasted) + (result.pasted == 1 ? " object pasted" : " objects pasted");
    if (result.fontsReplaced > 0)
        text += "; " + std::to_string(result.fontsReplaced) +
                (result.fontsReplaced == 1 ? " text has" : " texts have") + " the default font";
    return text;
}
