/*
 * Reads the number at the start of a text and ignores what follows it. Both readers first let
 * stripSign remove blanks and the sign, then convert the digits and apply the sign last.
 */
#include "designer/app/LeadingNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Skips leading blanks and tabs and takes one sign; returns the rest.
std::string_view stripSign(std::string_view text, bool& negative) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    negative = false;
    // Only one sign is taken and no blanks after it, so "--5" and "- 5" both read as 0.
    if (start < text.size() && (text[start] == '+' || text[start] == '-')) {
        negative = text[start] == '-';
        ++start;
    }
    return text.substr(start);
}

bool startsWithDigit(std::string_view text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front()));
}

} // namespace

int LeadingInteger(std::string_view text) {
    bool negative = false;
    const std::string_view digits = stripSign(text, negative);
    long long value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the long long cannot overflow however long the text is.
        // "-2147483648" also leaves here, with the smallest int, which is its exact value.
        if (value > std::numeric_limits<int>::max())
            return negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

double LeadingDecimal(std::string_view text) {
    bool negative = false;
    const std::string_view number = stripSign(text, negative);
    // from_chars would also read "inf" and "nan", which are no numbers here.
    if (!startsWithDigit(number) &&
        !(number.size() > 1 && number[0] == '.' && startsWithDigit(number.substr(1))))
        return 0.0;
    double value = 0.0;
    // Stops at the first character that does not fit, so "12.5pt" gives 12.5. It accepts no
    // leading plus, which is why the sign is removed beforehand.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::max();
    else if (result.ec != std::errc())
        return 0.0;
    return negative ? -value : value;
}
