// RVLASTMESSAGE: the message a failing call gave is there to read, and stays
// until it is cleared or replaced.
#include "EngineTestSupport.h"
#include "tests/support/TestSupport.h"

#include <string>

using enginetest::EngineTest;

namespace {

// The message can be read even without an instance, so a new instance alone is no promise of an
// empty one. Clearing it in SetUp keeps the tests independent of their order.
class LastMessage : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RVCLEARLASTMESSAGE();
    }
};

TEST_F(LastMessage, IsEmptyUntilTheEngineGivesOne) {
    EXPECT_STREQ(RVLASTMESSAGE(), "");
    RVADDPAGE("", "Page", 8.5f, 11.0f, 300, 0);
    RVDRAWLINE(1, 1, 2, 2);
    EXPECT_STREQ(RVLASTMESSAGE(), "") << "a call that works gives no message";
}

TEST_F(LastMessage, TellsWhatAFailedCallFound) {
    testsupport::ScratchDir scratch;
    const std::string missing = (scratch / "gone.tf").string();
    // A missing form does not stop the page from being added: the call still returns nonzero, and
    // only the message tells of the file, with its name in upper case.
    EXPECT_NE(RVADDPAGE(missing.c_str(), "Page", 8.5f, 11.0f, 300, 0), 0);
    // Copied into a string, because the next failing call replaces the message.
    const std::string first = RVLASTMESSAGE();
    EXPECT_NE(first.find("GONE.TF"), std::string::npos) << first;

    RVDRAWBITMAP(1, 1, 1, 1, "nowhere.bmp", 0);
    const std::string second = RVLASTMESSAGE();
    EXPECT_NE(second.find("NOWHERE.BMP"), std::string::npos) << "the newest message replaces the older";
    EXPECT_EQ(std::string(RVLASTMESSAGE()), second) << "reading does not clear it";

    EXPECT_EQ(RVCLEARLASTMESSAGE(), 1);
    EXPECT_STREQ(RVLASTMESSAGE(), "");
}

TEST(LastMessageWithoutInstance, StillAnswers) {
    RVEXITINSTANCE();
    EXPECT_EQ(RVCLEARLASTMESSAGE(), 1);
    EXPECT_STREQ(RVLASTMESSAGE(), "");
}

} // namespace
