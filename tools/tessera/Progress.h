// One updating progress line on a terminal: rows done, rate and time left.
// Silent when standard error is not a terminal or the user asked for quiet,
// so logs and pipes get only the command's own messages.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace cli {

class ProgressLine {
public:
    // total 0: not known (rows read as they come).
    ProgressLine(std::size_t total, bool quiet);
    ~ProgressLine(); // ends the line, if one was drawn
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Rows done so far; redraws at most a few times a second.
    void update(std::size_t done);
    // "1,200 of 10,000 rows, 850 rows/s, 10 s left" (exposed for tests).
    static std::string describe(std::size_t done, std::size_t total, double seconds);

private:
    using Clock = std::chrono::steady_clock;
    std::size_t m_total;
    bool m_enabled;
    bool m_drawn = false;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastDraw{};
};

} // namespace cli
