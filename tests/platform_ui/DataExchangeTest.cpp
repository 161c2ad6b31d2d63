/*
 * Checks the conversion between the text of edit controls and typed members, in both directions.
 * The first constructor argument of DataExchange picks the direction: true reads fields into
 * members and validates them, false writes members into fields. A failed read shows one message
 * through the scripted services, focuses the field and turns later calls on the same DataExchange
 * into no-ops. FakeEdit stands in for the control and records what was done to it, while the
 * fixture's log holds the messages a user would have seen.
 */
#include "platform/ui/DataExchange.h"

#include "ScriptedFixture.h"

using namespace ui;

namespace {

// An edit control without a window: its text, its limit, whether it was
// given the focus.
struct FakeEdit : ExchangeField {
    // The setters are const in the ExchangeField interface, so what they record has to be mutable.
    mutable std::string shown;
    // -1 means that no limit has been set.
    mutable int maxLength = -1;
    mutable bool focused = false;
    explicit FakeEdit(std::string text = {}) : shown(std::move(text)) {}
    std::string text() const override { return shown; }
    void setText(const std::string& text) const override { shown = text; }
    void setMaxLength(int count) const override { maxLength = count; }
    void focusAndSelect() const override { focused = true; }
};

} // namespace

TEST(ParseInt16, AcceptsBlanksAndSignRefusesAnythingElse) {
    const struct {
        const char* text;
        // An empty value means the text must be refused. It is distinct from 0, so a parser that
        // turned bad text into 0 would fail here.
        std::optional<std::int16_t> value;
    } cases[] = {
        {"12", 12},    {"  -7\t", -7}, {"+3", 3},           {"32767", 32767}, {"-32768", -32768},
        {"32768", {}}, {"-32769", {}}, {"99999999999", {}}, {"", {}},         {"  ", {}},
        {"-", {}},     {"1.5", {}},    {"12abc", {}},       {"1 2", {}},      {"0x10", {}},
    };
    // The table holds both ends of the 16-bit range and the first number past each: 32767 parses,
    // 32768 does not.
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt16(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseFloat, AcceptsPlainDecimalsInAnyLocale) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"8.5", 8.5f}, {" 11 ", 11.0f}, {"-0.25", -0.25f}, {"+.5", 0.5f}, {"2.", 2.0f}, {"1e2", 100.0f},
        {"0", 0.0f},   {"", {}},        {".", {}},         {"8,5", {}},   {"abc", {}},  {"inf", {}},
        {"nan", {}},   {"1e", {}},      {"1e50", {}},      {"--1", {}},   {"+-1", {}},  {"0x1p3", {}},
    };
    // 1e50 is well formed but beyond the largest float, about 3.4e38, so it is refused too. 8,5
    // must be refused as a whole rather than read as 8.
    for (const auto& c : cases)
        EXPECT_EQ(ParseFloat(c.text), c.value) << '"' << c.text << '"';
}

TEST(FormatNumbers, ShowFloatsAsTheFramework) {
    EXPECT_EQ(FormatFloat(8.5f), "8.5");
    // 21.59 has no exact float, so the text has to be rounded: six significant digits hide the
    // error here and turn 1/6 into 0.166667.
    EXPECT_EQ(FormatFloat(21.59f), "21.59");
    EXPECT_EQ(FormatFloat(11.0f), "11");
    EXPECT_EQ(FormatFloat(1.0f / 6.0f), "0.166667");
    EXPECT_EQ(FormatInt(-32768), "-32768");
    EXPECT_EQ(IntegerRangeMessage(1, 300), "Please enter an integer between 1 and 300.");
    EXPECT_EQ(NumberRangeMessage(0.5, 2), "Please enter a number between 0.5 and 2.");
    EXPECT_EQ(MaxCharsMessage(32), "Please enter no more than 32 characters.");
}

using DataExchangeTest = ScriptedServicesFixture;

TEST_F(DataExchangeTest, BadTextShowsTheFrameworkMessageAndFocusesTheField) {
    const struct {
        const char* name;
        std::string typed;
        // Each case brings its own target variable, because the variable's type selects the
        // overload of Text under test.
        std::function<void(DataExchange&, const ExchangeField&)> exchange;
        std::string message; // empty: accepted
    } cases[] = {
        {"integer", "abc",
         [](DataExchange& dx, const ExchangeField& f) {
             std::int16_t v = 0;
             dx.Text(f, v);
         },
         "Please enter an integer."},
        {"integer overflow", "40000",
         [](DataExchange& dx, const ExchangeField& f) {
             // 40000 does not fit 16 bits (at most 32767), so it gets the plain message, the same
             // as text that is no number.
             std::int16_t v = 0;
             dx.Text(f, v);
         },
         "Please enter an integer."},
        {"integer below range", "0",
         [](DataExchange& dx, const ExchangeField& f) {
             std::int16_t v = 1;
             dx.Text(f, v, 1, 300);
         },
         "Please enter an integer between 1 and 300."},
        {"integer above range", "1001",
         [](DataExchange& dx, const ExchangeField& f) {
             std::int16_t v = 1;
             dx.Text(f, v, 0, 1000);
         },
         "Please enter an integer between 0 and 1000."},
        {"integer at range end", "300",
         [](DataExchange& dx, const ExchangeField& f) {
             // The bounds are inclusive: 300 passes with an upper bound of 300.
             std::int16_t v = 1;
             dx.Text(f, v, 1, 300);
         },
         ""},
        {"float", "8.5in",
         [](DataExchange& dx, const ExchangeField& f) {
             float v = 0;
             dx.Text(f, v);
         },
         "Please enter a number."},
        {"float empty", "",
         [](DataExchange& dx, const ExchangeField& f) {
             // An empty field is an error, not a zero.
             float v = 0;
             dx.Text(f, v);
         },
         "Please enter a number."},
        {"float range", "2.5",
         [](DataExchange& dx, const ExchangeField& f) {
             float v = 0;
             dx.Text(f, v, 0.5f, 2.0f);
         },
         "Please enter a number between 0.5 and 2."},
        {"double", "x",
         [](DataExchange& dx, const ExchangeField& f) {
             double v = 0;
             dx.Text(f, v);
         },
         "Please enter a number."},
        {"text too long", "123456",
         [](DataExchange& dx, const ExchangeField& f) {
             std::string v;
             dx.Text(f, v, 5);
         },
         "Please enter no more than 5 characters."},
        {"text at limit in characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         [](DataExchange& dx, const ExchangeField& f) {
             // The field holds five characters of two UTF-8 bytes each; counting its ten bytes
             // against the limit of 5 would refuse it.
             std::string v;
             dx.Text(f, v, 5);
         },
         ""},
    };
    for (const auto& c : cases) {
        // The log outlives a single case, so it is emptied first; otherwise the message count
        // below would include earlier cases.
        scripted().clearLog();
        FakeEdit field(c.typed);
        DataExchange dx(true, 0, "Tesseras");
        c.exchange(dx, field);
        EXPECT_EQ(dx.failed(), !c.message.empty()) << c.name;
        EXPECT_EQ(field.focused, !c.message.empty()) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(scripted().messages().empty()) << c.name;
            // Accepted text leaves no message, so the checks that index messages()[0] must be
            // skipped.
            continue;
        }
        ASSERT_EQ(scripted().messages().size(), 1u) << c.name;
        EXPECT_EQ(scripted().messages()[0].text, c.message) << c.name;
        EXPECT_EQ(scripted().messages()[0].caption, "Tesseras") << c.name;
        EXPECT_EQ(scripted().messages()[0].flags, unsigned(MB_OK | MB_ICONEXCLAMATION)) << c.name;
    }
}

TEST_F(DataExchangeTest, TheFirstFailureStopsTheExchangeAndKeepsLaterMembers) {
    FakeEdit copies("2"), from("x"), to("7");
    std::int16_t copiesValue = 1, fromValue = 1, toValue = 1;
    DataExchange dx(true);
    dx.Text(copies, copiesValue);
    dx.Text(from, fromValue);
    dx.Text(to, toValue);
    EXPECT_TRUE(dx.failed());
    // Nothing is rolled back: a member read before the failure keeps its new value.
    EXPECT_EQ(copiesValue, 2);
    EXPECT_EQ(fromValue, 1);
    EXPECT_EQ(toValue, 1); // not read: the dialog stays open on "from"
    EXPECT_TRUE(from.focused);
    EXPECT_FALSE(to.focused);
    EXPECT_EQ(scripted().messages().size(), 1u);
}

TEST_F(DataExchangeTest, LoadingWritesTheMembersAndValidatesNothing) {
    FakeEdit weight, width, id;
    std::int16_t weightValue = 5000; // outside its range: loading shows it anyway
    float widthValue = 21.59f;
    std::string idValue = "Field1";
    DataExchange dx(false);
    dx.Text(weight, weightValue, 0, 1000);
    dx.Text(width, widthValue);
    dx.Text(id, idValue, 32);
    EXPECT_FALSE(dx.failed());
    EXPECT_EQ(weight.shown, "5000");
    EXPECT_EQ(width.shown, "21.59");
    EXPECT_EQ(id.shown, "Field1");
    // Loading also passes the length limit on to the control.
    EXPECT_EQ(id.maxLength, 32);
    EXPECT_TRUE(scripted().messages().empty());
}
