/*
 * Reads property values from text, writes them as text and converts them between the property
 * types. ConvertValue is the centre: it hands text to ParseValue and handles numbers and colours
 * itself, going through FormatValue when text is wanted. FormatValue in turn converts to the
 * requested type before it writes. A value that does not fit its type is refused rather than cut
 * down to size: ParseValue and ConvertValue then return nothing, FormatValue an empty string.
 */
#include "platform/vbhost/PropertyValue.h"

#include "platform/vbhost/include/vbhost.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vbhost {
namespace {

// The result is a view into the caller's text, so it lives no longer than that text. The casts
// matter because isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <typename T> std::optional<T> ParseNumber(std::string_view text, int base = 10) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops quietly at the first character it cannot use, so the end is checked too:
    // "12x" is refused, not read as 12. Empty text, a leading plus sign and a number too large for
    // T are refused as well.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> ParseSingle(std::string_view text) {
    // from_chars does not accept a plus sign, so "+1.5" is read without it.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "nan" and "inf", which no Single property of a
    // form can hold.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Numbers past 16 bits are refused instead of wrapped: -32768 passes, 40000 does not.
std::optional<std::int16_t> ParseShort(std::string_view text) {
    const std::optional<long> value = ParseNumber<long>(text);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

// Accepts "&HFF&" (the closing & is optional), "0xFF", "RGB(255, 0, 0)" and plain decimal, all of
// which mean 255 here when the decimal is "255". Anything beyond 32 bits or with a minus sign is
// refused.
std::optional<std::uint32_t> ParseColour(std::string_view text) {
    if (text.size() > 2 && (text.starts_with("&H") || text.starts_with("&h"))) {
        text.remove_prefix(2);
        if (!text.empty() && text.back() == '&')
            text.remove_suffix(1);
        return ParseNumber<std::uint32_t>(text, 16);
    }
    if (text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X")))
        return ParseNumber<std::uint32_t>(text.substr(2), 16);
    if (text.size() > 4 && EqualsNoCase(text.substr(0, 4), "RGB(") && text.back() == ')') {
        std::string_view rest = text.substr(4, text.size() - 5);
        std::uint32_t colour = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const std::size_t comma = rest.find(',');
            // The first two parts must be followed by a comma and the third must not. "RGB(1,2)"
            // fails at the second part, "RGB(1,2,3,4)" at the third.
            if ((channel < 2) == (comma == std::string_view::npos))
                return std::nullopt;
            const std::optional<long> part = ParseNumber<long>(Trim(rest.substr(0, comma)));
            if (!part || *part < 0 || *part > 255)
                return std::nullopt;
            // Red goes into the lowest byte: RGB(255,128,0) gives 255 + 128 * 256 = 33023, or
            // &H80FF.
            colour |= static_cast<std::uint32_t>(*part) << (8 * channel);
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
        return colour;
    }
    return ParseNumber<std::uint32_t>(text);
}

} // namespace

std::optional<PropertyValue> ParseValue(std::uint16_t type, std::string_view text) {
    // Strings are taken before the trimming below, so spaces at either end of a text survive.
    if (type == VBDT_HLSTR)
        return PropertyValue(std::string(text));
    text = Trim(text);
    switch (type) {
    case VBDT_BOOL:
        if (EqualsNoCase(text, "True"))
            return PropertyValue(std::int16_t{-1});
        if (EqualsNoCase(text, "False"))
            return PropertyValue(std::int16_t{0});
        // A boolean may also be written as a number, which is kept as it is: "1" gives 1, not -1.
        [[fallthrough]];
    case VBDT_SHORT:
        if (const std::optional<std::int16_t> value = ParseShort(text))
            return PropertyValue(*value);
        return std::nullopt;
    case VBDT_SINGLE:
        if (const std::optional<float> value = ParseSingle(text))
            return PropertyValue(*value);
        return std::nullopt;
    case VBDT_COLOR:
        if (const std::optional<std::uint32_t> value = ParseColour(text))
            return PropertyValue(Colour{*value});
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::string FormatValue(std::uint16_t type, const PropertyValue& value) {
    // After this the variant holds the alternative that belongs to the type, which the branches
    // below rely on.
    const std::optional<PropertyValue> converted = ConvertValue(type, value);
    if (!converted)
        return {};
    if (const auto* text = std::get_if<std::string>(&*converted))
        return *text;
    if (const auto* colour = std::get_if<Colour>(&*converted)) {
        char buffer[16];
        // Always eight digits, so 255 becomes "&H000000FF&", a form ParseColour reads back. The 11
        // characters and the terminator fit the buffer.
        std::snprintf(buffer, sizeof buffer, "&H%08X&", static_cast<unsigned>(colour->value));
        return buffer;
    }
    if (const auto* single = std::get_if<float>(&*converted)) {
        char buffer[32];
        // %g rounds to six significant digits, so a Single of 0.1 prints as "0.1" without the
        // digits its widening to double brings out.
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(*single));
        return buffer;
    }
    const std::int16_t number = std::get<std::int16_t>(*converted);
    // Any number but 0 counts as True, not only -1.
    if (type == VBDT_BOOL)
        return number ? "True" : "False";
    return std::to_string(number);
}

std::optional<PropertyValue> ConvertValue(std::uint16_t type, const PropertyValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return ParseValue(type, *text);
    // A double holds every 16-bit integer, float and 32-bit colour exactly, so the range checks
    // below compare true values.
    double number = 0.0;
    if (const auto* integer = std::get_if<std::int16_t>(&value))
        number = *integer;
    else if (const auto* single = std::get_if<float>(&value))
        number = *single;
    else
        number = std::get<Colour>(value).value;
    switch (type) {
    case VBDT_SHORT:
    case VBDT_BOOL:
        // Checked before the cast, which is undefined for a floating-point number out of range.
        // Fractions are dropped toward zero: 2.7 becomes 2 and -2.7 becomes -2.
        if (!std::isfinite(number) || number < std::numeric_limits<std::int16_t>::min() ||
            number > std::numeric_limits<std::int16_t>::max())
            return std::nullopt;
        return PropertyValue(static_cast<std::int16_t>(number));
    case VBDT_SINGLE:
        return PropertyValue(static_cast<float>(number));
    case VBDT_COLOR:
        if (const auto* colour = std::get_if<Colour>(&value))
            return PropertyValue(*colour);
        // A negative number is no colour, so a Short of -1 is refused rather than turned into
        // &HFFFFFFFF&.
        if (!std::isfinite(number) || number < 0 || number > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        return PropertyValue(Colour{static_cast<std::uint32_t>(number)});
    case VBDT_HLSTR: {
        // Formatting under the type the value already has ends the mutual calls, since FormatValue
        // then converts it to itself. A boolean is held as a plain integer, so True comes out as
        // "-1" here.
        const std::uint16_t ownType = std::holds_alternative<float>(value)    ? VBDT_SINGLE
                                      : std::holds_alternative<Colour>(value) ? VBDT_COLOR
                                                                              : VBDT_SHORT;
        return PropertyValue(FormatValue(ownType, value));
    }
    default:
        return std::nullopt;
    }
}

} // namespace vbhost
