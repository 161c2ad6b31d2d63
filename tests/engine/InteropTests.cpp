// Other readers agree: a page saved by RVSAVEPAGE, with text, a hatched box,
// a monochrome bitmap in the page's colours and a pie, opens in libwmf
// (wmf2gd) and in LibreOffice's draw component (headless conversion) and
// shows its colours where they are. Positions are compared as shares of the
// picture, since each reader picks its own size; a little ink of the right
// colour in the right box is what counts, not exact pixels.
#include "EngineTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <fstream>

using enginetest::EngineTest;

namespace {

constexpr gdi::COLORREF kRed = RV_RGB(255, 0, 0), kBlue = RV_RGB(0, 0, 255), kGreen = RV_RGB(0, 160, 0),
                        kYellow = RV_RGB(255, 255, 0), kBlack = RV_RGB(0, 0, 0),
                        kWhite = RV_RGB(255, 255, 255);

// An 8 x 8 monochrome bitmap, left half 0 bits (face colour), right half 1s.
void WriteHalfAndHalf(const std::string& path) {
    std::vector<std::uint8_t> f(14 + 40 + 8 + 8 * 4, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    f[0] = 'B', f[1] = 'M';
    put32(2, static_cast<std::uint32_t>(f.size()));
    put32(10, 14 + 40 + 8);
    put32(14, 40), put32(18, 8), put32(22, 8);
    f[26] = 1, f[28] = 1;
    put32(58, 0x00FFFFFF); // entry 0 black, entry 1 white
    for (int row = 0; row < 8; ++row)
        f[62 + 4 * row] = 0x0F;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
}

// The page, 4 x 3 inches at 100 dots per inch.
struct Feature {
    const char* what;
    gdi::COLORREF color;
    double left, top, right, bottom; // shares of the page
};
const Feature kFeatures[] = {
    {"red pie", kRed, 0.10, 0.13, 0.40, 0.53},
    {"blue cross hatch", kBlue, 0.55, 0.13, 0.90, 0.53},
    {"black text", kBlack, 0.07, 0.70, 0.50, 0.90},
    {"bitmap's face colour", kGreen, 0.60, 0.63, 0.72, 0.93},
    {"bitmap's back colour", kYellow, 0.73, 0.63, 0.85, 0.93},
};

class Interop : public EngineTest {
protected:
    std::string SavePage() {
        const std::string bitmap = (m_dir / "half.bmp").string();
        WriteHalfAndHalf(bitmap);
        RVADDPAGE("", "Interop", 4.0f, 3.0f, 100, 0);
        RVSETLINEWEIGHT(1);
        RVDRAWBOX(0.01f, 0.01f, 3.98f, 2.98f); // the page's extent for readers that crop to the ink
        RVSETFACECOLOR(kRed);
        RVSETEDGECOLOR(kRed);
        RVFILLCIRCLE(1.0f, 1.0f, 0.5f, 1.0f, 0.0f, 270.0f);
        RVSETPATTERN(4);
        RVSETFACECOLOR(kBlue);
        RVSETEDGECOLOR(kBlue);
        RVSETBACKCOLOR(kWhite);
        RVSETBKMODE(2);
        RVFILLRECTANGLE(2.3f, 0.5f, 3.5f, 1.5f);
        RVSETPATTERN(-1);
        RVSELECTFONT(28.0f, "Arial", 7, 0, 0, 0.0f);
        RVDRAWTEXT(0.35f, 2.55f, "Invoice", 3.0f, 0.0f, 0.5f, 0);
        RVSETFACECOLOR(kGreen);
        RVSETBACKCOLOR(kYellow);
        RVDRAWBITMAP(2.45f, 1.95f, 0.9f, 0.8f, bitmap.c_str(), 1);
        const std::string wmf = (m_dir / "page.wmf").string();
        EXPECT_EQ(RVSAVEPAGE(wmf.c_str()), 1);
        return wmf;
    }

    // Every feature shows its colour inside its box; hatch lines and text
    // need only a few pixels, filled shapes a fair share.
    static void ExpectFeatures(const QImage& picture, const std::string& reader) {
        ASSERT_FALSE(picture.isNull()) << reader;
        // Some readers put the picture on a page of their own: the page's
        // frame, the outermost ink, tells where it went.
        const QImage whole = picture.convertToFormat(QImage::Format_RGB32);
        QRect frame;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (qGray(whole.pixel(x, y)) < 200)
                    frame |= QRect(x, y, 1, 1);
        ASSERT_GT(frame.width(), 40) << reader << ": no page frame";
        const QImage image = whole.copy(frame);
        for (const Feature& f : kFeatures) {
            const int left = static_cast<int>(f.left * image.width()),
                      right = static_cast<int>(f.right * image.width());
            const int top = static_cast<int>(f.top * image.height()),
                      bottom = static_cast<int>(f.bottom * image.height());
            int near = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    const QRgb p = image.pixel(x, y);
                    near += std::abs(qRed(p) - gdi::GetRValue(f.color)) +
                                        std::abs(qGreen(p) - gdi::GetGValue(f.color)) +
                                        std::abs(qBlue(p) - gdi::GetBValue(f.color)) <
                                    90
                                ? 1
                                : 0;
                }
            const double share = static_cast<double>(near) / ((right - left) * (bottom - top));
            EXPECT_GT(share, 0.03) << reader << ": " << f.what;
        }
    }

    testsupport::ScratchDir m_dir;
};

bool InCi() {
    return std::getenv("CI") != nullptr;
}

TEST_F(Interop, LibwmfShowsThePageAsWeDo) {
    const QString wmf2gd = QStandardPaths::findExecutable("wmf2gd");
    if (wmf2gd.isEmpty() && !InCi())
        GTEST_SKIP() << "wmf2gd (libwmf-bin) is not installed";
    const std::string wmf = SavePage();
    const QString png = QString::fromStdString((m_dir / "libwmf.png").string());
    QProcess process;
    process.start(wmf2gd, {"-t", "png", "--maxwidth=800", "--maxheight=600", "--maxpect", "-o", png,
                           QString::fromStdString(wmf)});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ExpectFeatures(QImage(png), "libwmf");
}

TEST_F(Interop, LibreOfficeOpensThePageWithItsColours) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty() && !InCi())
        GTEST_SKIP() << "soffice (libreoffice-draw) is not installed";
    const std::string wmf = SavePage();
    // A profile of its own, so that no user's LibreOffice is touched or waited for.
    const QString profile = QString::fromStdString("file://" + (m_dir / "profile").string());
    QProcess process;
    process.start(soffice,
                  {"-env:UserInstallation=" + profile, "--headless", "--norestore", "--convert-to", "png",
                   "--outdir", QString::fromStdString(m_dir.path().string()), QString::fromStdString(wmf)});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ExpectFeatures(QImage(QString::fromStdString((m_dir / "page.png").string())), "LibreOffice");
}

} // namespace
