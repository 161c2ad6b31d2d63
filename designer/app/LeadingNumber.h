// Numbers read the way the C library's atoi and atof read them: blanks and
// tabs skipped, an optional sign, then as many digits (and for decimals a
// point, fraction and exponent) as follow; 0 when no digits come. Fields
// that take their value on every keystroke use these, so "12abc" is 12 and
// "abc" is 0, without a message. Independent of the process locale.
#pragma once

#include <string_view>

// Saturates at the limits of int rather than wrapping.
int LeadingInteger(std::string_view text);
double LeadingDecimal(std::string_view text);
