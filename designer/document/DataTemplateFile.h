// The data template file (.tf) and its field listing (.txt). The template is
// a form file holding only the form's data fields, in field number order;
// the listing is a text for the programmer that numbers them with their I.D.s.
#pragma once

#include "designer/document/FormObject.h"

#include <memory>
#include <string>
#include <vector>

// The form's data fields (text objects with the data-field bit) in object order.
std::vector<CFormObject*> CollectDataFields(const std::vector<std::unique_ptr<CFormObject>>& objects);

// The listing's name: the template path with the extension of its file name
// (from the last '.' after the last '\' or '/') replaced by ".txt", or ".txt"
// appended when the file name has no '.'.
std::string FieldListingPath(const std::string& templatePath);

// The listing: four heading lines, then one line per field, CR LF ended.
std::string FieldListingText(const std::string& templatePath, const std::vector<CFormObject*>& dataFields);
