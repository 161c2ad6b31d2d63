// The generated Visual C++ code of the sample form, compiled into a program
// against rvdll.h and librvdll, draws the form's objects where the designer
// put them.
#include "SampleForm.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace codegentest;

namespace {

// Pixels per form unit: the page is drawn at 100 dots per inch.
constexpr double kScale = 100.0 / 300.0;

int Px(int formUnits) {
    return static_cast<int>(formUnits * kScale);
}

class GeneratedCodeRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = new testsupport::ScratchDir();
        const std::string png = (*s_dir / "sample.png").string();
        const std::string command = std::string("\"") + GENERATED_FORM_PROGRAM + "\" \"" + png + "\"";
        s_exitCode = std::system(command.c_str());
        s_image = new QImage(QString::fromStdString(png));
    }
    static void TearDownTestSuite() {
        delete s_image;
        delete s_dir;
    }

    void SetUp() override {
        ASSERT_EQ(s_exitCode, 0);
        ASSERT_FALSE(s_image->isNull());
        ASSERT_EQ(s_image->size(), QSize(850, 1100));
    }

    static QRgb pixel(int x, int y) { return s_image->pixel(x, y) & 0xFFFFFF; }

    // Pixels of exactly this colour inside a rectangle given in form units.
    static int count(const FormRect& r, QRgb color) {
        int found = 0;
        for (int y = Px(r.y1); y <= Px(r.y2); ++y) {
            for (int x = Px(r.x1); x <= Px(r.x2); ++x) {
                found += pixel(x, y) == color ? 1 : 0;
            }
        }
        return found;
    }

    static FormRect around(const FormRect& r, int margin) {
        return {static_cast<std::int16_t>(r.x1 - margin), static_cast<std::int16_t>(r.y1 - margin),
                static_cast<std::int16_t>(r.x2 + margin), static_cast<std::int16_t>(r.y2 + margin)};
    }

    static testsupport::ScratchDir* s_dir;
    static QImage* s_image;
    static int s_exitCode;
};

testsupport::ScratchDir* GeneratedCodeRun::s_dir = nullptr;
QImage* GeneratedCodeRun::s_image = nullptr;
int GeneratedCodeRun::s_exitCode = -1;

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kYellow = 0xFFFF00;
constexpr QRgb kBlack = 0x000000;

TEST_F(GeneratedCodeRun, LinesAndTheirCopies) {
    // The 9-unit pen is 3 pixels wide on the line's own row.
    EXPECT_EQ(pixel(Px(900), Px(600)), kRed);
    EXPECT_EQ(pixel(Px(900), Px(600) - 10), kWhite);
    EXPECT_EQ(pixel(Px(2500), Px(600)), kGreen);
    EXPECT_EQ(pixel(Px(2350), Px(600)), kGreen); // the copy 150 units to the left
    EXPECT_EQ(pixel(Px(2425), Px(600)), kWhite);
}

TEST_F(GeneratedCodeRun, RectanglesAndBitmap) {
    EXPECT_EQ(pixel(Px(600), Px(1500)), kBlue);
    EXPECT_EQ(pixel(Px(1500), Px(1500)), kWhite); // the outline's inside
    EXPECT_EQ(pixel(Px(1200), Px(1500)), kBlack);
    EXPECT_EQ(pixel(Px(1500), Px(1200)), kBlack);
    EXPECT_EQ(pixel(Px(2100), Px(2400)), kYellow);
    // Stretched to the rectangle: yellow reaches near its corners.
    EXPECT_EQ(pixel(Px(1810), Px(2110)), kYellow);
    EXPECT_EQ(pixel(Px(2390), Px(2690)), kYellow);
}

TEST_F(GeneratedCodeRun, TextInkAboveItsBaselineAndNoneForTheDataField) {
    const FormRect& text = SamplePlaces::text;
    const int ink = count({text.x1, static_cast<std::int16_t>(text.y2 - 150), text.x2, text.y2}, kBlack);
    EXPECT_GT(ink, 200);
    EXPECT_EQ(count({text.x1, static_cast<std::int16_t>(text.y2 + 15), text.x2,
                     static_cast<std::int16_t>(text.y2 + 60)},
                    kBlack),
              0);
    EXPECT_EQ(count(around(SamplePlaces::dataField, -3), kWhite),
              (Px(SamplePlaces::dataField.y2 - 3) - Px(SamplePlaces::dataField.y1 + 3) + 1) *
                  (Px(SamplePlaces::dataField.x2 - 3) - Px(SamplePlaces::dataField.x1 + 3) + 1));
}

} // namespace
