/*
 * Converts stored values to JSON values and lays them out as text. recordsText hands containers to
 * blockText, which breaks lines at the top level and once more for a list of records there;
 * compactText writes everything deeper on one line. Both end in scalarText, which also quotes the
 * member names.
 */
#include "tools/tessera/Json.h"

#include "tools/tessera/AnsiText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {

// The replace handler puts a substitute character for invalid UTF-8, where the default would
// throw.
std::string scalarText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string compactText(const Json& value) {
    std::string out;
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [name, member] : value.items()) {
            out += first ? "" : ", ";
            out += scalarText(Json(name)) + ": " + compactText(member);
            first = false;
        }
        return out + '}';
    }
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& element : value) {
            out += first ? "" : ", ";
            out += compactText(element);
            first = false;
        }
        return out + ']';
    }
    return scalarText(value);
}

// An empty array is no list of records and so prints as a plain [].
bool isListOfRecords(const Json& value) {
    if (!value.is_array() || value.empty())
        return false;
    for (const Json& element : value)
        if (!element.is_structured())
            return false;
    return true;
}

// One element a line at the given indent; a list of records inside a block
// is itself a block.
std::string blockText(const Json& value, int indent) {
    const bool object = value.is_object();
    if (value.empty())
        return object ? "{}" : "[]";
    const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
    std::string out(1, object ? '{' : '[');
    bool first = true;
    for (const auto& [name, member] : value.items()) {
        out += first ? "\n" : ",\n";
        out += inner;
        if (object)
            out += scalarText(Json(name)) + ": ";
        // Only members of the outermost container may open a block, so the nesting of lines stops
        // at two levels.
        out += indent == 0 && isListOfRecords(member) ? blockText(member, indent + 2) : compactText(member);
        first = false;
    }
    out += '\n' + std::string(static_cast<std::size_t>(indent), ' ') + (object ? '}' : ']');
    return out;
}

} // namespace

Json jsonText(std::string_view ansiBytes) {
    return Json(ansiToUtf8(ansiBytes));
}

Json jsonNumber(float number) {
    if (!std::isfinite(number))
        return Json(nullptr); // JSON has no NaN or infinity
    char text[32];
    // For example, 0.1f widens to 0.10000000149..., and nine digits bring it back to 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(number));
    return Json(std::strtod(text, nullptr));
}

std::string recordsText(const Json& value) {
    return (value.is_structured() ? blockText(value, 0) : scalarText(value)) + "\n";
}

} // namespace cli
