// calibrate: a page that shows where a printer really puts things, so that
// its offsets can be entered in the Print Options adjustment.
#include "engine/include/rvdll.h"
#include "tools/tessera/CommandLine.h"
#include "tools/tessera/Commands.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

namespace cli {

namespace {

// A cross for 3 inches measured at 2.9 gives 3 - 2.9 = 0.1, a positive offset, which moves the
// printout right by what it fell short.
const char* const calibrateUsage = R"(usage: tessera calibrate (-o FILE.pdf | --print) [--a4]

A page with rulers along its four edges and a cross at every whole inch from
its top-left corner. Print it, then measure from the paper's left edge to the
vertical stroke of a cross and from its top edge to the horizontal stroke:
the whole inch the cross stands for, less what you measured, is the X (and Y)
offset to enter in the Print Options adjustment (RVSETXOFFSET and
RVSETYOFFSET, ZENTA's XPrintOffset and YPrintOffset). The rulers show the
same at a glance, and where the printer cuts the page off.
  -o FILE.pdf   write the page into a PDF
  --print       send it to the default printer
  --a4          an A4 page (8.27 x 11.69 inches) instead of Letter
)";

// Passed both when the page is added and when the PDF is saved, so that the two stay equal.
constexpr int Dpi = 300;

// Ticks every tenth of an inch along one edge, longer at the half and whole
// inches, numbered at the whole inches. `along` runs 0..length on the edge;
// `inward` is +1 or -1 from an edge at `at`.
void Ruler(bool horizontal, float at, float inward, float length) {
    // The small addition keeps a float product that lands just under a whole number from losing
    // the last tick. An edge of 8.27 inches gives 82.7, so the ticks run from 0 to 82, the last at
    // 8.2 inches.
    for (int tenth = 0; tenth <= static_cast<int>(length * 10 + 0.001f); ++tenth) {
        const float p = tenth / 10.0f;
        // Tenth 20 is a whole inch (0.30), 25 a half (0.20) and 23 neither (0.10). The test for 10
        // comes first because every multiple of 10 is also one of 5.
        const float tick = tenth % 10 == 0 ? 0.30f : tenth % 5 == 0 ? 0.20f : 0.10f;
        if (horizontal)
            RVDRAWLINE(p, at, p, at + inward * tick);
        else
            RVDRAWLINE(at, p, at + inward * tick, p);
        // Zero and a whole inch within 0.2 of the far end get no number, as they fall at the
        // corners. On an 11 inch edge the last number is 10, since 11 < 10.8 is false.
        if (tenth % 10 == 0 && tenth > 0 && p < length - 0.2f) {
            const std::string number = std::to_string(tenth / 10);
            // The number stands beyond the 0.30 tick, on the page side of the edge: y is 0.42 at
            // the top and 11 - 0.42 + 0.08 = 10.66 at the foot of a Letter page.
            if (horizontal)
                RVDRAWTEXT(p + 0.03f, at + inward * 0.42f + (inward > 0 ? 0.0f : 0.08f), number.c_str(), 0.5f,
                           0, 0.2f, 0);
            else
                RVDRAWTEXT(at + inward * 0.35f - (inward > 0 ? 0.0f : 0.12f), p + 0.12f, number.c_str(), 0.5f,
                           0, 0.2f, 0);
        }
    }
}

// Needs RVINITINSTANCE to have run, and leaves the page in the engine for runCalibrate to print or
// save. Colour, weight and the small font are set before the rulers because Ruler selects none of
// its own.
void DrawCalibrationPage(float width, float height) {
    RVADDPAGE("", "Calibration", width, height, Dpi, 0);
    RVSETLINECOLOR(RV_RGB(0, 0, 0));
    RVSETLINEWEIGHT(2);
    RVSELECTFONT(8.0f, "Arial", 4, 0, 0, 0.0f);
    // The far edges pass -1 so that their ticks turn back into the page; with +1 they would be
    // drawn outside it.
    Ruler(true, 0.0f, 1.0f, width);
    Ruler(true, height, -1.0f, width);
    Ruler(false, 0.0f, 1.0f, height);
    Ruler(false, width, -1.0f, height);
    // A cross at every whole inch inside the rulers, but where the text stands.
    for (int x = 1; x < width - 0.5f; ++x)
        for (int y = 1; y < height - 0.5f; ++y) {
            // The instructions start at x 1.5 and their six lines run from y 2.85 in steps of 0.17
            // to 3.70, so these crosses would strike through them.
            if (y == 3 && x >= 2 && x <= 6)
                continue;
            // On Letter x runs from 1 to 7 and y from 1 to 10, since 8 < 8.0 and 11 < 10.5 are
            // false; A4 gets a row at 11 as well, because 11 < 11.19.
            RVDRAWLINE(x - 0.12f, static_cast<float>(y), x + 0.12f, static_cast<float>(y));
            RVDRAWLINE(static_cast<float>(x), y - 0.12f, static_cast<float>(x), y + 0.12f);
        }
    RVSELECTFONT(11.0f, "Arial", 7, 0, 0, 0.0f);
    RVDRAWTEXT(1.5f, 2.5f, "Printer calibration", width - 3.0f, 0, 0.3f, 0);
    RVSELECTFONT(9.0f, "Arial", 4, 0, 0, 0.0f);
    const char* const lines[] = {
        "Every cross stands at a whole inch from the page's top-left corner. Measure on the paper",
        "from its left edge to the vertical stroke of a cross: the whole inch less what you measure",
        "is the X offset. Measure from the top edge to the horizontal stroke for the Y offset. Enter",
        "both in the Print Options adjustment (RVSETXOFFSET and RVSETYOFFSET, or ZENTA's",
        "XPrintOffset and YPrintOffset); a positive offset moves the printout right or down. The",
        "rulers show the same along each edge, and where the printer leaves the paper blank.",
    };
    float y = 2.85f;
    for (const char* line : lines) {
        RVDRAWTEXT(1.5f, y, line, width - 2.0f, 0, 0.2f, 0);
        y += 0.17f;
    }
}

} // namespace

// Settles every usage error before the engine starts, so the early returns have no instance to
// close.
int runCalibrate(const Args& args) {
    CommandLine cmd(args, {valueOption({"o", "output"}), flag({"print"}), flag({"a4"})});
    if (cmd.wantsHelp()) {
        std::fputs(calibrateUsage, stdout);
        return ExitOk;
    }
    auto out = cmd.value("output");
    const bool print = cmd.has("print");
    // The comparison is true when both destinations are given or neither is, so exactly one gets
    // through. After a failed parse both look absent, which is why the message below prefers the
    // parser's own error.
    if (!cmd.ok() || !cmd.positional().empty() || print == out.has_value()) {
        std::fputs(calibrateUsage, stderr);
        return fail(ExitUsage, cmd.ok() ? "calibrate needs either -o FILE.pdf or --print" : cmd.error());
    }
    if (out && extensionOf(*out) != "pdf")
        return fail(ExitUsage, "calibrate writes PDF only: give -o FILE.pdf");
    const float width = cmd.has("a4") ? 8.27f : 8.5f;
    const float height = cmd.has("a4") ? 11.69f : 11.0f;

    // No return may stand between this call and RVEXITINSTANCE; the outcome waits in done until
    // the instance is closed.
    RVINITINSTANCE(0, "Printer calibration");
    DrawCalibrationPage(width, height);
    bool done;
    std::string target;
    if (print) {
        RVSETPRINTDIALOG(0);
        done = RVPRINTONLY() != 0;
        target = "the default printer";
    } else {
        target = std::filesystem::absolute(*out).string();
        // Success is exactly 1 here, while any nonzero result of RVPRINTONLY counts as success.
        done = RVSAVEPDF(target.c_str(), Dpi) == 1;
    }
    RVEXITINSTANCE();
    if (!done)
        return fail(ExitBadInput, print ? "the page could not be printed" : "could not write " + target);
    std::cout << "Calibration page sent to " << target << "\n";
    return ExitOk;
}

} // namespace cli
