/*
 * Lets control tests work with properties by name and text, and check help requests against
 * scripted UI services. Get and Set both look up the property's index, then use its type to
 * convert between text and the host's value.
 */
#include "tests/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace controltest {

vbhost::Host& Host() {
    return vbhost::Host::instance();
}

gdi::COLORREF PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return gdi::RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

std::string Get(VBControl& control, const std::string& name) {
    const int index = Host().FindProperty(control, name);
    vbhost::PropertyValue value;
    const int result = Host().GetProperty(control, index, value);
    // The error number becomes part of the text, so a comparison with an expected value fails and
    // shows why.
    if (result != VBERR_NONE)
        return "(refused " + std::to_string(result) + ")";
    return vbhost::FormatValue(Host().PropertyType(control, index), value);
}

int Set(VBControl& control, const std::string& name, const std::string& value) {
    const int index = Host().FindProperty(control, name);
    const std::optional<vbhost::PropertyValue> parsed =
        vbhost::ParseValue(Host().PropertyType(control, index), value);
    // Text that does not fit the property's type is turned away here and never reaches the
    // control.
    if (!parsed)
        return VBERR_BAD_VALUE;
    return Host().SetProperty(control, index, *parsed);
}

void ExpectHelp(VBControl& control, ui::ScriptedServices& scripted, const std::string& helpFile,
                std::span<const HelpCase> cases) {
    for (const HelpCase& c : cases) {
        SCOPED_TRACE("help kind " + std::to_string(c.kind) + " index " + std::to_string(c.index));
        // Clearing per case makes the call count below belong to this request alone.
        scripted.clearLog();
        EXPECT_EQ(Host().Help(control, c.kind, c.index), 0);
        const auto& calls = scripted.helpCalls();
        // Guards the calls[0] reads below; a wrong count ends the whole function, so later cases
        // are not tried.
        ASSERT_EQ(calls.size(), c.opens ? 1u : 0u);
        if (!c.opens)
            continue;
        EXPECT_EQ(calls[0].helpFile, helpFile);
        EXPECT_EQ(calls[0].command, c.command);
        EXPECT_EQ(calls[0].context, c.context);
    }
}

ScriptedUi::ScriptedUi() {
    auto services = std::make_unique<ui::ScriptedServices>();
    m_services = services.get();
    m_previous = ui::setServices(std::move(services));
}

ScriptedUi::~ScriptedUi() {
    ui::setServices(std::move(m_previous));
}

} // namespace controltest
