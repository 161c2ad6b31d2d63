#include "designer/codegen/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace codegen {

namespace {

// Digits written beyond the requested ones before rounding by hand. A double
// holds about 17 significant digits, so 40 more show an exact half apart from
// one that only comes near it.
constexpr int kGuardDigits = 40;

// Adds one unit in the last place of a run of digits with an optional point.
void IncrementLastDigit(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '.') {
            continue;
        }
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::string NumberText(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 17);
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    // Halves round away from zero (the magnitude is rounded and the sign put
    // before it); the standard formatters would round them to even.
    std::array<char, 420> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed, decimals + kGuardDigits);
    const std::string exact(buffer.data(), result.ptr);
    const std::size_t point = exact.find('.');
    std::string text = exact.substr(0, decimals == 0 ? point : point + 1 + decimals);
    if (exact[point + 1 + decimals] >= '5') {
        IncrementLastDigit(text);
    }
    // "-0.000" would read as a negative value; a value rounding to zero has no sign.
    if (std::signbit(value) && text.find_first_not_of("0.") != std::string::npos) {
        text.insert(text.begin(), '-');
    }
    return text;
}

} // namespace codegen
