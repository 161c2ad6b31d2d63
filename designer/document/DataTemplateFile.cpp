/*
 * Picks the data fields out of a form and builds the name and text of their listing. Nothing is
 * written to disk here; the functions only return values for the caller to store.
 */
#include "designer/document/DataTemplateFile.h"

#include <cstdio>

namespace {
constexpr const char* LINE_END = "\r\n";
}

// The pointers are borrowed: they are valid only as long as the objects stay in the form.
std::vector<CFormObject*> CollectDataFields(const std::vector<std::unique_ptr<CFormObject>>& objects) {
    std::vector<CFormObject*> fields;
    for (const auto& object : objects)
        if (object->isDataField())
            fields.push_back(object.get());
    return fields;
}

std::string FieldListingPath(const std::string& templatePath) {
    const std::size_t nameStart = templatePath.find_last_of("\\/");
    const std::size_t dot = templatePath.rfind('.');
    // A dot in a folder name is no extension: "C:\forms.v2\order" becomes "C:\forms.v2\order.txt".
    const bool dotInName = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
    return (dotInName ? templatePath.substr(0, dot) : templatePath) + ".txt";
}

std::string FieldListingText(const std::string& templatePath, const std::vector<CFormObject*>& dataFields) {
    std::string text;
    text += "Field Listing for Template File: " + templatePath + LINE_END;
    text += LINE_END;
    text += std::string("Field No.    Field I.D.") + LINE_END;
    text += std::string(72, '-') + LINE_END;
    // Numbers count from 1 in list order, matching CDesignDoc::fieldNumberOf.
    int fieldNumber = 1;
    for (const CFormObject* field : dataFields) {
        char number[16];
        std::snprintf(number, sizeof number, "%5d", fieldNumber++);
        text += number + std::string(7, ' ') + field->m_id + LINE_END;
    }
    return text;
}
