// Floating-point values made integers without undefined behaviour: a value
// from a file, a script or a property may be huge, infinite or not a number.
// NaN becomes zero and anything beyond the integer type its nearest end.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>

namespace gdi {

// Truncated toward zero, like static_cast for values in range.
template <std::integral T> constexpr T SaturatingCast(double value) {
    if (!(value == value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

// Rounded to nearest, halves away from zero, like std::lround in range.
template <std::integral T> T SaturatingRound(double value) {
    return SaturatingCast<T>(std::round(value));
}

// -value, where -INT_MIN would not exist.
template <std::signed_integral T> constexpr T SaturatingNegate(T value) {
    return value == std::numeric_limits<T>::min() ? std::numeric_limits<T>::max() : static_cast<T>(-value);
}

// A length or coordinate in device pixels from a floating-point value,
// truncated and held within +-2^28: a size or offset no device could have
// (huge, infinite, NaN) still leaves room to add a few of them in int.
inline int TruncateToPixels(double value) {
    constexpr double kLimit = 1 << 28;
    if (!(value == value))
        return 0;
    return static_cast<int>(value < -kLimit ? -kLimit : value > kLimit ? kLimit : value);
}

} // namespace gdi
