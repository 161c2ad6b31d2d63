// Number text: the one way numbers are written for people to read, in the
// generated source and in the designer's dialogs.
#pragma once

#include <string>

namespace codegen {

// Fixed-point text of `value` rounded to `decimals` digits after the point:
// a "-" before negative values, at least one digit before the point, no point
// when `decimals` is 0, never an exponent or digit grouping. The text does not
// depend on the process locale. A value that rounds to zero carries no sign,
// and a value that is not a number or is infinite is written as zero, so the
// text is always a valid numeric literal.
std::string NumberText(double value, int decimals);

} // namespace codegen
