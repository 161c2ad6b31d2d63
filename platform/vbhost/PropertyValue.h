// Property values as the host holds them outside a record, and their text
// form (what a script writes and what a saved form holds).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vbhost {

struct Colour {
    std::uint32_t value = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// Integers and booleans are int16 (True reads as -1), colours Colour, singles
// float, strings std::string.
using PropertyValue = std::variant<std::int16_t, float, Colour, std::string>;

// Reads text as a value of a VBDT_* type. Integers: decimal; booleans: True,
// False or a number; singles: a decimal number; colours: &HBBGGRR& or
// &H80000012& (system colour), 0x..., RGB(r, g, b) or decimal; strings: the
// text as it stands. nullopt when the text does not read.
std::optional<PropertyValue> ParseValue(std::uint16_t type, std::string_view text);
// The text form: booleans as True / False, colours as &H00BBGGRR&.
std::string FormatValue(std::uint16_t type, const PropertyValue& value);
// The value converted to a type: numbers into each other (a single to an
// integer truncates), text parsed; nullopt when it does not convert.
std::optional<PropertyValue> ConvertValue(std::uint16_t type, const PropertyValue& value);

} // namespace vbhost
