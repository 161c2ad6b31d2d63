// Dialog data exchange and validation: moving values between a dialog's
// controls and its members, with the framework's messages.
//
// A dialog's exchange reads as a list of fields:
//     dx.Text(control(1082), m_copies);
//     dx.Text(control(1081), m_weight, 0, 1000);
//     dx.Text(control(1078), m_horizontal);
// Loading writes each value into its control; saving parses and checks each
// control's text. The first field that fails shows its message (through
// services(), MB_OK | MB_ICONEXCLAMATION), gets the focus with its text
// selected, and ends the exchange: later fields are left alone and the
// dialog stays open.
#pragma once

#include "platform/ui/HandleRegistry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The framework's validation texts.
inline constexpr std::string_view kEnterInteger = "Please enter an integer.";
inline constexpr std::string_view kEnterNumber = "Please enter a number.";
std::string IntegerRangeMessage(long minimum, long maximum); // "Please enter an integer between %1 and %2."
std::string NumberRangeMessage(double minimum, double maximum); // "Please enter a number between %1 and %2."
std::string MaxCharsMessage(int count);                         // "Please enter no more than %1 characters."

// Whole numbers: blanks around an optional sign and at least one digit. Text
// that does not fit in 16 bits is refused rather than wrapped.
std::optional<std::int16_t> ParseInt16(std::string_view text);
// Decimal numbers with an optional fraction and exponent, blanks around; not
// locale-dependent. Infinities, NaN and values beyond a float are refused.
std::optional<double> ParseNumber(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);

std::string FormatInt(long value);
// Six significant digits, as the framework shows a float ("8.5", "21.59").
std::string FormatFloat(float value);
// Fifteen significant digits for doubles.
std::string FormatDouble(double value);

// One control as the exchange sees it. A field is a handle to the control,
// so its operations are const even when they change what the control shows.
class ExchangeField {
public:
    virtual ~ExchangeField() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) const = 0;
    // Check boxes and radio buttons.
    virtual bool checked() const { return false; }
    virtual void setChecked(bool) const {}
    // Edits that can limit their length do so.
    virtual void setMaxLength(int) const {}
    // After a failure: the user's next keystroke replaces the bad text.
    virtual void focusAndSelect() const {}
};

class DataExchange {
public:
    // caption: the message boxes' caption; empty = the application's title.
    explicit DataExchange(bool saveAndValidate, Handle owner = 0, std::string caption = {});

    bool saveAndValidate() const { return m_saveAndValidate; }
    bool failed() const { return m_failed; }

    void Text(const ExchangeField& field, std::int16_t& value);
    void Text(const ExchangeField& field, std::int16_t& value, int minimum, int maximum);
    void Text(const ExchangeField& field, float& value);
    void Text(const ExchangeField& field, float& value, float minimum, float maximum);
    void Text(const ExchangeField& field, double& value);
    void Text(const ExchangeField& field, double& value, double minimum, double maximum);
    void Text(const ExchangeField& field, std::string& value);
    // Loading also limits the control to maxChars characters.
    void Text(const ExchangeField& field, std::string& value, int maxChars);
    void Check(const ExchangeField& field, bool& value);
    void Check(const ExchangeField& field, std::int16_t& value); // 16-bit flags: 0 or 1

    // Fails the exchange on field with a message of the dialog's own.
    void Fail(const ExchangeField& field, std::string_view message);

private:
    bool active() const { return !m_failed; }
    template <typename T, typename Parse, typename Format>
    bool exchangeNumber(const ExchangeField& field, T& value, Parse parse, Format format,
                        std::string_view message);

    bool m_saveAndValidate;
    Handle m_owner;
    std::string m_caption;
    bool m_failed = false;
};

} // namespace ui
