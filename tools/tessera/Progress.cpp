/*
 * Draws a count, a rate and the time left on standard error, overwriting the same line each time.
 * An update first has to pass the terminal and interval checks, then describe builds the text from
 * its arguments alone, without object state. The destructor moves off the line last drawn.
 */
#include "tools/tessera/Progress.h"

#include <cstdio>
#include <unistd.h>

namespace cli {
namespace {

std::string Grouped(std::size_t value) {
    std::string digits = std::to_string(value);
    // Working from the right keeps the positions still to come valid: 1234567 gets commas at 4,
    // then 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string Duration(double seconds) {
    // Rounding comes before the unit is chosen, so 59.6 reads "1 min 0 s", not "60 s".
    const long whole = static_cast<long>(seconds + 0.5);
    if (whole < 60)
        return std::to_string(whole) + " s";
    if (whole < 3600)
        return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
    return std::to_string(whole / 3600) + " h " + std::to_string(whole % 3600 / 60) + " min";
}

} // namespace

ProgressLine::ProgressLine(std::size_t total, bool quiet)
    : m_total(total), m_enabled(!quiet && isatty(STDERR_FILENO)) {}

ProgressLine::~ProgressLine() {
    if (m_drawn)
        std::fputs("\n", stderr);
}

void ProgressLine::update(std::size_t done) {
    if (!m_enabled)
        return;
    const Clock::time_point now = Clock::now();
    // The interval does not hold back the update that reaches the total, so the final count is
    // shown.
    if (done < m_total && now - m_lastDraw < std::chrono::milliseconds(200))
        return;
    m_lastDraw = now;
    const double seconds = std::chrono::duration<double>(now - m_start).count();
    // \r and clear-to-end keep it one line however the text shortens.
    std::fprintf(stderr, "\r%s\x1b[K", describe(done, m_total, seconds).c_str());
    std::fflush(stderr);
    m_drawn = true;
}

std::string ProgressLine::describe(std::size_t done, std::size_t total, double seconds) {
    // A total of 0: rows read as they come, their number not known before.
    std::string text = Grouped(done) + (total ? " of " + Grouped(total) : std::string()) + " rows";
    if (seconds > 0 && done > 0) {
        const double rate = done / seconds;
        text += ", " + Grouped(static_cast<std::size_t>(rate + 0.5)) + " rows/s";
        // Requiring done < total also keeps the unsigned subtraction from wrapping.
        if (done < total && total)
            text += ", " + Duration((total - done) / rate) + " left";
    }
    return text;
}

} // namespace cli
