// JSON for the inspection commands: values are nlohmann::ordered_json, which
// keeps members in the order they were set; the layout puts one member of
// the top-level object a line and keeps each record of a listing, and every
// smaller value, on one line.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

namespace cli {

using Json = nlohmann::ordered_json;

// Stored bytes as a JSON string: bytes from 0x80 up are taken as
// Windows-1252 text, so every stored string shows as the designer shows it.
Json jsonText(std::string_view ansiBytes);
// A stored single-precision value as the nine significant digits that
// identify it, not the double it widens to; null when not finite.
Json jsonNumber(float number);

// A stored member as JSON: a flag, a single-precision value (above) or a
// whole number whatever its width.
template <typename T> Json jsonField(T value) {
    if constexpr (std::is_same_v<T, bool>)
        return Json(value);
    else if constexpr (std::is_floating_point_v<T>)
        return jsonNumber(static_cast<float>(value));
    else
        return Json(static_cast<std::int64_t>(value));
}
// Stored members of an array as a JSON array.
template <typename Values> Json jsonFields(const Values& values) {
    Json list = Json::array();
    for (auto value : values)
        list.push_back(jsonField(value));
    return list;
}

// The value as text with a final line end: a top-level container one member
// a line, an array of records there one record a line, all else compact.
std::string recordsText(const Json& value);

} // namespace cli
