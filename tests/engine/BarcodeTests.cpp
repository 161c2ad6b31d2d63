// Barcodes drawn by the engine, read back by independent decoders from the
// page as a PNG and as a rasterised PDF, and refused when their data cannot
// be encoded.
#include "engine/include/rvdll.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/WmfRecords.h"
#include "platform/ui/ScriptedServices.h"
#include "platform/ui/Services.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/Scanners.h"
#include "tests/support/TestSupport.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using testsupport::Decode;
using testsupport::Decoder;

struct ScanCase {
    const char* name;
    int symbology;
    const char* data;
    const char* decoded; // what a scanner reads (check digits added, GS1 without brackets)
    Decoder decoder;
    float width, height;
};

// The retail and ITF-14 rows pass the data without its check digit and expect it back from the
// scanner. For 590123412345 the digits weighted 1 and 3 in turn add up to 17 + 66 = 83, so 7
// completes it to 90.
const ScanCase kScanCases[] = {
    {"Code128", RV_BARCODE_CODE128, "INV-2026/0042", "INV-2026/0042", Decoder::Zbar, 3.0f, 0.8f},
    {"Gs1_128", RV_BARCODE_GS1_128, "[01]09501101530003", "0109501101530003", Decoder::Zbar, 3.0f, 0.8f},
    {"Ean13", RV_BARCODE_EAN13, "590123412345", "5901234123457", Decoder::Zbar, 2.0f, 0.8f},
    {"Ean8", RV_BARCODE_EAN8, "9638507", "96385074", Decoder::Zbar, 1.5f, 0.8f},
    // zbar reports a UPC-A symbol as the EAN-13 it is a part of.
    {"UpcA", RV_BARCODE_UPCA, "03600029145", "0036000291452", Decoder::Zbar, 2.0f, 0.8f},
    {"Code39", RV_BARCODE_CODE39, "ORDER 7", "ORDER 7", Decoder::Zbar, 3.0f, 0.8f},
    {"Interleaved2of5", RV_BARCODE_INTERLEAVED_2OF5, "12345670", "12345670", Decoder::Zbar, 2.5f, 0.8f},
    {"Itf14", RV_BARCODE_ITF14, "1540014128876", "15400141288763", Decoder::Zbar, 3.0f, 0.8f},
    {"QrCode", RV_BARCODE_QRCODE, "https://example.org/pay?id=42", "https://example.org/pay?id=42",
     Decoder::Zbar, 1.5f, 1.5f},
    {"DataMatrix", RV_BARCODE_DATAMATRIX, "SHIP-0042-DE", "SHIP-0042-DE", Decoder::Dmtx, 1.0f, 1.0f},
    {"Pdf417", RV_BARCODE_PDF417, "Invoice 42, 10.50 EUR", "Invoice 42, 10.50 EUR", Decoder::Zxing, 3.5f,
     1.2f},
    {"Aztec", RV_BARCODE_AZTEC, "TICKET 0042", "TICKET 0042", Decoder::Zxing, 1.0f, 1.0f},
};

class Barcodes : public enginetest::EngineTest {
protected:
    void SetUp() override {
        auto scripted = std::make_unique<ui::ScriptedServices>();
        m_services = scripted.get();
        m_previous = ui::setServices(std::move(scripted));
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ui::setServices(std::move(m_previous));
    }

    // One page of 4 x 2 inches with the barcode in its middle (the Aztec
    // reader looks for the bull's eye from the middle out), written as a PNG.
    bool RenderToPng(const ScanCase& scan, int dpi, const std::filesystem::path& png,
                     int16_t encoding = RV_TEXT_ANSI,
                     int options = RV_BARCODE_TEXT | RV_BARCODE_QUIET_ZONES) {
        RVEXITINSTANCE();
        RVINITINSTANCE(0, "Barcodes");
        RVSETTEXTENCODING(encoding);
        RVADDPAGE("", "Barcode", 4.0f, 2.0f, static_cast<int16_t>(dpi), 0);
        RVSELECTFONT(9.0f, "Arial", 4, 0, 0, 0.0f);
        const int drawn =
            RVDRAWBARCODE((4.0f - scan.width) / 2, (2.0f - scan.height) / 2, scan.width, scan.height,
                          static_cast<int16_t>(scan.symbology), scan.data, static_cast<int16_t>(options));
        const RV_HDC hdc = RVCREATEPNGDC(png.c_str(), 4 * dpi, 2 * dpi, static_cast<int16_t>(dpi));
        const RV_RECT page = {0, 0, static_cast<int16_t>(4 * dpi), static_cast<int16_t>(2 * dpi)};
        RVDRAWPAGE(hdc, &page, 1);
        return drawn == 1 && RVCLOSEDC(hdc) == 1;
    }

    testsupport::ScratchDir m_dir;
    ui::ScriptedServices* m_services = nullptr;
    std::unique_ptr<ui::Services> m_previous;
};

TEST_F(Barcodes, EverySymbologyScansBackAtThreeAndSixHundredDots) {
    SKIP_WITHOUT_PROGRAMS("zbarimg", "dmtxread", "ZXingReader");
    for (const ScanCase& scan : kScanCases) {
        for (int dpi : {300, 600}) {
            const std::filesystem::path png =
                m_dir / (std::string(scan.name) + "-" + std::to_string(dpi) + ".png");
            ASSERT_TRUE(RenderToPng(scan, dpi, png)) << scan.name << " at " << dpi;
            EXPECT_EQ(Decode(scan.decoder, png), scan.decoded) << scan.name << " at " << dpi << " dpi";
        }
    }
    EXPECT_TRUE(m_services->messages().empty());
}

TEST_F(Barcodes, APdfPageRasterisedScansBack) {
    SKIP_WITHOUT_PROGRAMS("zbarimg", "dmtxread", "pdftoppm");
    RVADDPAGE("", "Barcode", 4.0f, 2.0f, 300, 0);
    ASSERT_EQ(RVDRAWBARCODE(0.25f, 0.25f, 1.5f, 1.5f, RV_BARCODE_QRCODE, "PDF page 1", 0), 1);
    ASSERT_EQ(RVDRAWBARCODE(2.0f, 0.25f, 1.0f, 1.0f, RV_BARCODE_DATAMATRIX, "PDF page 2", 0), 1);
    const std::filesystem::path pdf = m_dir / "page.pdf";
    const RV_HDC hdc = RVCREATEPDFDC(pdf.c_str(), 4.0f, 2.0f, 300);
    const RV_RECT page = {0, 0, 1200, 600};
    RVDRAWPAGE(hdc, &page, 1);
    ASSERT_EQ(RVCLOSEDC(hdc), 1);
    ASSERT_TRUE(testsupport::RasterisePdf(pdf, 300, m_dir / "page.png"));
    EXPECT_EQ(Decode(Decoder::Zbar, m_dir / "page.png"), "PDF page 1");
    EXPECT_EQ(Decode(Decoder::Dmtx, m_dir / "page.png"), "PDF page 2");
}

// The data is text in the caller's encoding, and a scanner reads the same
// characters back: Latin-1 in Code 128 (ZXingReader gives its bytes; zbar
// knows no Latin-1 in Code 128), UTF-8
// in a QR Code whatever the script. A character Code 128 cannot hold is
// refused rather than drawn as another.
TEST_F(Barcodes, TextScansAsTheCharactersWrittenInEitherEncoding) {
    SKIP_WITHOUT_PROGRAMS("zbarimg", "ZXingReader");
    struct Case {
        int16_t encoding;
        ScanCase scan;
    } cases[] = {
        // "Grüße" in Latin-1, which is also its code page 1252 form.
        {RV_TEXT_ANSI,
         {"Code128Ansi", RV_BARCODE_CODE128, "Gr\374\337e", "Gr\374\337e", Decoder::ZxingPure, 3.0f, 0.8f}},
        {RV_TEXT_UTF8,
         {"Code128Utf8", RV_BARCODE_CODE128, "Grüße", "Gr\374\337e", Decoder::ZxingPure, 3.0f, 0.8f}},
        {RV_TEXT_ANSI, {"QrAnsi", RV_BARCODE_QRCODE, "10 \x80", "10 €", Decoder::Zbar, 1.5f, 1.5f}},
        {RV_TEXT_UTF8,
         {"QrUtf8", RV_BARCODE_QRCODE, "Grüße 10 € Иван", "Grüße 10 € Иван", Decoder::Zbar, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        const std::filesystem::path png = m_dir / (std::string(c.scan.name) + ".png");
        ASSERT_TRUE(RenderToPng(c.scan, 300, png, c.encoding)) << c.scan.name;
        EXPECT_EQ(Decode(c.scan.decoder, png), c.scan.decoded) << c.scan.name;
    }
    EXPECT_TRUE(m_services->messages().empty());

    const ScanCase euro = {"Code128Euro", RV_BARCODE_CODE128, "10 €", "", Decoder::Zxing, 3.0f, 0.8f};
    EXPECT_FALSE(RenderToPng(euro, 300, m_dir / "euro.png", RV_TEXT_UTF8));
    ASSERT_EQ(m_services->messages().size(), 1u);
    EXPECT_NE(m_services->messages()[0].text.find("Code 128"), std::string::npos)
        << m_services->messages()[0].text;
}

TEST_F(Barcodes, ModulesAreWholeDotsOfOneWidth) {
    // 1.01 inches are 303 dots, which seldom divide evenly into modules. A symbol of 21 modules a
    // side would get 14.4 dots for each, so the engine has to settle on a whole number.
    const gdi::Metafile page = enginetest::RecordPage(
        [] { RVDRAWBARCODE(0.1f, 0.1f, 1.01f, 1.01f, RV_BARCODE_QRCODE, "whole dots", 0); }, 2.0f, 2.0f, 300);
    const auto blits = enginetest::RecordsOf(page, gdi::META_PATBLT);
    ASSERT_FALSE(blits.empty());
    // PATBLT parameters: rop (2 words), height, width, y, x.
    int module = 0;
    for (const gdi::MetaRecord& blit : blits) {
        // The page is 2 inches wide at 300 dots per inch, so only a blit across its full width
        // measures 600.
        if (blit.sparam(3) == 600)
            continue; // the page's own white background
        const int height = blit.sparam(2), width = blit.sparam(3);
        // The first bar sets the module size. Each bar is one module high and may join several
        // modules side by side, so heights must be equal while widths only need to be multiples:
        // with 14 dots, three dark modules in a row are 42 wide.
        if (!module)
            module = height;
        EXPECT_EQ(height, module);
        EXPECT_EQ(width % module, 0);
    }
    // The size stays 0 if the background was the only blit, so this also proves that the barcode
    // was drawn.
    EXPECT_GE(module, 1);
}

// The human-readable line is as wide as its font makes it, centred under
// the bars, whether the bars are wider or narrower than the text.
TEST_F(Barcodes, TheTextUnderTheBarsIsWrittenWhateverTheirWidth) {
    const struct {
        float width;
        float points;
    } boxes[] = {{3.0f, 9.0f}, {0.97f, 12.0f}, {0.6f, 16.0f}};
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.width);
        const gdi::Metafile page = enginetest::RecordPage(
            [&] {
                RVSELECTFONT(box.points, "Arial", 4, 0, 0, 0.0f);
                RVDRAWBARCODE(0.2f, 0.2f, box.width, 0.8f, RV_BARCODE_CODE128, "12345678", RV_BARCODE_TEXT);
            },
            4.0f, 2.0f, 300);
        std::size_t texts = enginetest::RecordsOf(page, gdi::META_EXTTEXTOUT).size() +
                            enginetest::RecordsOf(page, gdi::META_TEXTOUT).size();
        EXPECT_GE(texts, 1u);
    }
}

TEST_F(Barcodes, DataASymbologyCannotTakeDrawsNothingAndSaysWhy) {
    // The reason is a piece of text the message must contain: the symbology's name, or the bare
    // number for one that does not exist. "does not fit" also selects the narrow box in the loop
    // below, so the two must be changed together.
    struct Refusal {
        int symbology;
        const char* data;
        const char* reason;
    } refusals[] = {
        {RV_BARCODE_EAN13, "59012341234A", "EAN-13"},
        {RV_BARCODE_EAN13, "5901234123450", "EAN-13"}, // wrong check digit
        {RV_BARCODE_EAN8, "123", "EAN-8"},
        {RV_BARCODE_UPCA, "0360002914", "UPC-A"},
        {RV_BARCODE_CODE39, "TILDE~", "Code 39"},
        {RV_BARCODE_INTERLEAVED_2OF5, "12AB", "Interleaved 2 of 5"},
        {RV_BARCODE_ITF14, "12345", "ITF-14"},
        {RV_BARCODE_GS1_128, "no identifier", "GS1-128"},
        {RV_BARCODE_CODE128, "", "Code 128"},
        {99, "1234", "99"},
        {RV_BARCODE_CODE128, "0123456789012345678901234567890123456789", "does not fit"},
    };
    for (const Refusal& refusal : refusals) {
        // Each case expects exactly one message, so those of the case before have to go first.
        m_services->clearLog();
        const gdi::Metafile page = enginetest::RecordPage([&] {
            // The last case is too long for its box: 40 characters in a tenth of an inch.
            const bool tiny = std::string_view(refusal.reason) == "does not fit";
            EXPECT_EQ(RVDRAWBARCODE(0.5f, 0.5f, tiny ? 0.1f : 3.0f, 1.0f,
                                    static_cast<int16_t>(refusal.symbology), refusal.data, RV_BARCODE_TEXT),
                      0)
                << refusal.data;
        });
        // Bars are PATBLT records too, so a count of one means that not even part of the symbol
        // was drawn before the refusal.
        EXPECT_EQ(enginetest::RecordsOf(page, gdi::META_PATBLT).size(), 1u)
            << "only the page's background, for " << refusal.data;
        ASSERT_EQ(m_services->messages().size(), 1u) << refusal.data;
        EXPECT_NE(m_services->messages()[0].text.find(refusal.reason), std::string::npos)
            << m_services->messages()[0].text;
    }
}

} // namespace
