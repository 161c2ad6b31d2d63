/*
 * Moves values between fields and variables, in the direction fixed when the exchange is
 * constructed, and stops at the first failure. The numeric Text overloads go through
 * exchangeNumber, which formats when loading and parses when saving; the ranged ones then test the
 * number just stored. Failures end in Fail, which sets m_failed, and Text and Check do nothing
 * from then on. The flag is not reset, so each pass needs a new DataExchange.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace ui {

namespace {

constexpr std::string_view kIntegerBetween = "Please enter an integer between %1 and %2.";
constexpr std::string_view kNumberBetween = "Please enter a number between %1 and %2.";
constexpr std::string_view kNoMoreThan = "Please enter no more than %1 characters.";

// The framework's message formatting: %1 and %2 stand for the arguments.
std::string FormatMessage(std::string_view pattern, std::string_view first, std::string_view second = {}) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A percent sign that is last, or is followed by anything but 1 or 2, is copied as it
        // stands. Inserted arguments are not scanned again, so a "%2" inside first stays literal.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters, not bytes: the text is UTF-8 and each character is one byte in
// the stored ANSI form.
long characterCount(const std::string& text) {
    long count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so only the byte that
    // starts a character counts: "é" is C3 A9 and adds 1.
    for (unsigned char c : text)
        count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// General format drops trailing zeros, so 8.5 with six digits gives "8.5". With at most 15 digits,
// a sign, a point and an exponent the text stays far below 64 bytes, which is why the error code
// is not looked at.
template <typename T> std::string formatGeneral(T value, int digits) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string IntegerRangeMessage(long minimum, long maximum) {
    return FormatMessage(kIntegerBetween, FormatInt(minimum), FormatInt(maximum));
}

std::string NumberRangeMessage(double minimum, double maximum) {
    return FormatMessage(kNumberBetween, FormatDouble(minimum), FormatDouble(maximum));
}

std::string MaxCharsMessage(int count) {
    return FormatMessage(kNoMoreThan, FormatInt(count));
}

// Blanks are trimmed only at the ends, so "- 5" is refused: after the sign just digits may follow.
std::optional<std::int16_t> ParseInt16(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checking after each digit keeps value from overflowing however long the text is. 32768
        // itself must pass here because "-32768" is valid; without a minus sign it is refused
        // after the loop.
        if (value > 32768)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

// The whole text must be consumed, so "12kg" is refused, and so is "1e999", which from_chars
// reports as out of range. "+-5" fails too: once the plus is gone, the minus is no longer skipped
// and is not a digit.
std::optional<double> ParseNumber(std::string_view text) {
    text = trimBlanks(text);
    // from_chars takes a minus sign but no plus sign; one sign at most.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    const std::string_view unsignedPart = text.substr(!plus && !text.empty() && text.front() == '-' ? 1 : 0);
    // Only plain decimals: from_chars would also take "inf" and "nan".
    if (unsignedPart.empty() || !(isDigit(unsignedPart.front()) || unsignedPart.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    // Parsing starts at text, not at unsignedPart, so that a minus sign reaches from_chars.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<double> value = ParseNumber(text);
    // The range is tested before the cast because converting a double beyond the range of float is
    // undefined.
    if (!value || std::fabs(*value) > FLT_MAX)
        return std::nullopt;
    return static_cast<float>(*value);
}

std::string FormatInt(long value) {
    return std::to_string(value);
}

std::string FormatFloat(float value) {
    return formatGeneral(value, FLT_DIG);
}

std::string FormatDouble(double value) {
    return formatGeneral(value, DBL_DIG);
}

DataExchange::DataExchange(bool saveAndValidate, Handle owner, std::string caption)
    : m_saveAndValidate(saveAndValidate), m_owner(owner), m_caption(std::move(caption)) {
    // The title is read once, here; a later SetApplicationTitle does not change the caption of
    // this exchange.
    if (m_caption.empty())
        m_caption = ApplicationTitle();
}

void DataExchange::Fail(const ExchangeField& field, std::string_view message) {
    if (m_failed)
        return;
    // Set before the message box is shown, so a further Fail on this exchange while the box is
    // open returns at once.
    m_failed = true;
    services().MessageBox(std::string(message), m_caption, MB_OK | MB_ICONEXCLAMATION, m_owner);
    field.focusAndSelect();
}

// Returns true only when a new number was parsed and stored. The ranged overloads rely on this: on
// loading, after a failure or on unreadable text they get false and skip the range test.
// Unreadable text leaves value as it was.
template <typename T, typename Parse, typename Format>
bool DataExchange::exchangeNumber(const ExchangeField& field, T& value, Parse parse, Format format,
                                  std::string_view message) {
    if (!active())
        return false;
    if (!m_saveAndValidate) {
        field.setText(format(value));
        return false;
    }
    const auto parsed = parse(field.text());
    if (!parsed) {
        Fail(field, message);
        return false;
    }
    value = *parsed;
    return true;
}

void DataExchange::Text(const ExchangeField& field, std::int16_t& value) {
    exchangeNumber(field, value, ParseInt16, FormatInt, kEnterInteger);
}

// The range is tested on value after it was stored, so a number outside it fails the exchange but
// stays in value. With 1 to 99, typing "120" leaves 120 there. The float and double forms work the
// same way.
void DataExchange::Text(const ExchangeField& field, std::int16_t& value, int minimum, int maximum) {
    if (exchangeNumber(field, value, ParseInt16, FormatInt, kEnterInteger) &&
        (value < minimum || value > maximum))
        Fail(field, IntegerRangeMessage(minimum, maximum));
}

void DataExchange::Text(const ExchangeField& field, float& value) {
    exchangeNumber(field, value, ParseFloat, FormatFloat, kEnterNumber);
}

void DataExchange::Text(const ExchangeField& field, float& value, float minimum, float maximum) {
    // The limits are printed as floats, with six digits. Widened to double and printed with
    // fifteen, 0.1f would read 0.100000001490116.
    if (exchangeNumber(field, value, ParseFloat, FormatFloat, kEnterNumber) &&
        (value < minimum || value > maximum))
        Fail(field, FormatMessage(kNumberBetween, FormatFloat(minimum), FormatFloat(maximum)));
}

void DataExchange::Text(const ExchangeField& field, double& value) {
    exchangeNumber(field, value, ParseNumber, FormatDouble, kEnterNumber);
}

void DataExchange::Text(const ExchangeField& field, double& value, double minimum, double maximum) {
    if (exchangeNumber(field, value, ParseNumber, FormatDouble, kEnterNumber) &&
        (value < minimum || value > maximum))
        Fail(field, NumberRangeMessage(minimum, maximum));
}

void DataExchange::Text(const ExchangeField& field, std::string& value) {
    if (!active())
        return;
    if (m_saveAndValidate)
        value = field.text();
    else
        field.setText(value);
}

void DataExchange::Text(const ExchangeField& field, std::string& value, int maxChars) {
    if (!active())
        return;
    if (!m_saveAndValidate) {
        field.setMaxLength(maxChars);
        field.setText(value);
        return;
    }
    // The text is held apart until its length is accepted, so a failure keeps the old value. The
    // count is needed even though loading set a limit, because a field may ignore setMaxLength.
    std::string typed = field.text();
    if (characterCount(typed) > maxChars) {
        Fail(field, MaxCharsMessage(maxChars));
        return;
    }
    value = std::move(typed);
}

void DataExchange::Check(const ExchangeField& field, bool& value) {
    if (!active())
        return;
    if (m_saveAndValidate)
        value = field.checked();
    else
        field.setChecked(value);
}

// Loading treats any nonzero flag as checked and leaves value itself alone, so a 5 stays 5 until a
// save turns it into 1 or 0.
void DataExchange::Check(const ExchangeField& field, std::int16_t& value) {
    bool checked = value != 0;
    Check(field, checked);
    // After an earlier failure Check has read nothing, and value must not be rewritten from the
    // temporary.
    if (m_saveAndValidate && active())
        value = checked ? 1 : 0;
}

} // namespace ui
