// Generated code for barcode objects: rvDrawBarcode with the symbology's
// constant, the data and the options, the font first when the symbol carries
// its text, the declarations Visual Basic needs, and a comment in place of a
// drawing for the control, which has no barcode property.
#include "CodegenFixtures.h"
#include "designer/codegen/CodeGenerator.h"
// The symbologies' codes; the model has RGB already.
#define RVDLL_NO_WINDOWS_NAMES
#include "engine/include/rvdll.h"

#include <gtest/gtest.h>

using namespace codegentest;
using codegen::GenerateCode;

namespace {

// Adjacent literals join at compile time, so the expected declaration is one long line of
// generated code. The test compares it as a single entry of Join, which adds the indentation and
// the CR LF.
const std::string kDeclare =
    "Declare Function rvDrawBarcode Lib \"RVDLL\" Alias \"RVDRAWBARCODE\" (ByVal xPos As Single, ByVal yPos "
    "As Single, ByVal objWidth As Single, ByVal objHeight As Single, ByVal symbology As Integer, ByVal data "
    "As String, ByVal options As Integer) As Integer";
const std::string kDeclarationsTitle =
    "' Declarations for barcodes: move them to the module's General Declarations";

// A Code 128 symbol 3 x 1 inches at (1, 2) with its text in font 0 and its
// quiet zones.
CFormObject& AddCode128(CDesignDoc& doc, const std::string& data = "INV-42") {
    // Form units are 1/300 inch: x 300 / 300 = 1, y 600 / 300 = 2, width (1200 - 300) / 300 = 3
    // and height (900 - 600) / 300 = 1. These are the first four arguments the tests expect.
    CFormObject& barcode = AddObject(doc, KIND_BARCODE, {300, 600, 1200, 900}, "IDG_BARCODE");
    barcode.m_style = RV_BARCODE_CODE128;
    // Together these two flags come out as the options argument 3 in the expected calls.
    barcode.m_flags = BARCODE_HUMAN_READABLE | BARCODE_QUIET_ZONES;
    // For a barcode this field holds an index into the document's font list, not a line weight; 0
    // is the font WithFont adds to an empty list.
    barcode.m_weight = 0;
    barcode.m_text = data;
    return barcode;
}

// A QR Code 1 inch square at (4, 2), error correction level 3 (Q), no text.
CFormObject& AddQrCode(CDesignDoc& doc) {
    CFormObject& barcode = AddObject(doc, KIND_BARCODE, {1200, 600, 1500, 900}, "IDG_BARCODE");
    barcode.m_style = RV_BARCODE_QRCODE;
    // The level sits above the flag bits: 3 shifted gives the 48 that the expected calls pass as
    // options.
    barcode.m_flags = 3 << BARCODE_ECC_SHIFT;
    barcode.m_weight = 7; // no font: the symbol carries no text
    barcode.m_color = gdi::RGB(0, 0, 128);
    barcode.m_text = "https://example.org/pay?id=42";
    return barcode;
}

CFormObject& AddDataField(CDesignDoc& doc) {
    // Starts from the Code 128 symbol, so it keeps that place and both text flags; the data field
    // flag is then added with |= rather than replacing them.
    CFormObject& field = AddCode128(doc, "SAMPLE");
    // A symbology no other object here uses, so a constant declared for the field would show up as
    // an extra Const line.
    field.m_style = RV_BARCODE_EAN13;
    field.m_flags |= TEXT_DATA_FIELD;
    return field;
}

// Call it on a document without fonts, so that the new entry gets index 0, the one AddCode128
// refers to. It returns the same document, not a copy.
CDesignDoc& WithFont(CDesignDoc& doc) {
    CFontEntry& font = doc.addDefaultFont();
    font.m_pointSize = 10.0f;
    font.m_weightCode = 1; // 300
    return doc;
}

TEST(BarcodeCode, VisualCppDrawsWithTheHeaderConstantsAndTheFontForTheText) {
    CDesignDoc doc;
    WithFont(doc);
    ObjectBlocksOnly(doc);
    AddCode128(doc);
    AddQrCode(doc);
    AddDataField(doc); // no lines at all, as a text data field
    // The whole output is compared, so a block for the data field, or a font selection ahead of
    // the QR Code, would fail the test.
    EXPECT_EQ(
        GenerateCode(doc),
        CppObjectsHead() +
            Join({{0, "// Barcode Object: IDG_BARCODE"},
                  {5, "rvSetLineColor(RGB(0, 0, 0));"},
                  {5, "rvSelectFont(10.000f, \"Arial\", 3, FALSE, FALSE, 0.000f);"},
                  {5, "rvDrawBarcode(1.000f, 2.000f, 3.000f, 1.000f, RV_BARCODE_CODE128, \"INV-42\", 3);"},
                  {5, ""},
                  {0, "// Barcode Object: IDG_BARCODE"},
                  {5, "rvSetLineColor(RGB(0, 0, 128));"},
                  {5, "rvDrawBarcode(4.000f, 2.000f, 1.000f, 1.000f, RV_BARCODE_QRCODE, "
                      "\"https://example.org/pay?id=42\", 48);"},
                  {5, ""}}));
}

TEST(BarcodeCode, VisualBasicDeclaresTheExportAndTheConstantsItNames) {
    CDesignDoc doc;
    WithFont(doc);
    SetLanguage(doc, CODE_VISUAL_BASIC, CODE_DLL_INTERFACE);
    doc.codeOptions().m_addPreviewCode = 0;
    // The QR Code goes in first and Code 128 twice, yet the expected constants run 1, then 9, once
    // each: they follow neither the order nor the number of the objects.
    AddQrCode(doc);
    AddCode128(doc);
    AddCode128(doc, "INV-43");
    AddDataField(doc); // its EAN-13 is not named by the code
    const std::string code = GenerateCode(doc);
    // Takes all the text ahead of the marker. If the marker is absent, find returns npos and
    // substr yields the entire output, so the comparison still fails.
    EXPECT_EQ(code.substr(0, code.find("' Create the document")), Join({{0, kDeclarationsTitle},
                                                                        {5, kDeclare},
                                                                        {5, "Const RV_BARCODE_CODE128 = 1"},
                                                                        {5, "Const RV_BARCODE_QRCODE = 9"},
                                                                        {5, ""}}));
    // Looks for the second Code 128, INV-43, to show that a repeated symbology still gets its own
    // complete block. The lines are joined, so the font selection must come directly before the
    // drawing.
    EXPECT_NE(
        code.find(Join({{0, "' Barcode Object: IDG_BARCODE"},
                        {5, "Call rvSetLineColor(RGB(0, 0, 0))"},
                        {5, "success% = rvSelectFont(10.000!, \"Arial\", 3, False, False, 0.000!)"},
                        {5, "Call rvDrawBarcode(1.000, 2.000, 3.000, 1.000, RV_BARCODE_CODE128, \"INV-43\", "
                            "3)"}})),
        std::string::npos)
        << code;
    EXPECT_NE(code.find("Call rvDrawBarcode(4.000, 2.000, 1.000, 1.000, RV_BARCODE_QRCODE, "
                        "\"https://example.org/pay?id=42\", 48)"),
              std::string::npos)
        << code;
}

TEST(BarcodeCode, DeclarationsOnlyWhereTheCodeDrawsABarcode) {
    struct Case {
        const char* name;
        std::uint16_t language;
        std::uint16_t interface;
        bool barcode;      // a barcode that is not a data field
        bool selectedOnly; // Selected Objects, with nothing selected
    };
    // Each row changes one condition of a setup that would need declarations: Visual Basic, the
    // DLL interface, a drawn barcode, all objects included. A failure therefore points to the
    // condition its name gives.
    const Case cases[] = {
        {"Visual C++ has rvdll.h", CODE_VISUAL_CPP, CODE_DLL_INTERFACE, true, false},
        {"the control draws none", CODE_VISUAL_BASIC, CODE_VBX_INTERFACE, true, false},
        {"only a data field", CODE_VISUAL_BASIC, CODE_DLL_INTERFACE, false, false},
        {"not selected", CODE_VISUAL_BASIC, CODE_DLL_INTERFACE, true, true},
    };
    for (const Case& c : cases) {
        CDesignDoc doc;
        SetLanguage(doc, c.language, c.interface);
        doc.codeOptions().m_selectedObjects = c.selectedOnly ? 1 : 0;
        AddDataField(doc);
        if (c.barcode) {
            AddQrCode(doc);
        }
        const std::string code = GenerateCode(doc);
        // The search is case-sensitive and matches the Declare statement, not the "Declarations"
        // title, which parts from it at the seventh letter.
        EXPECT_EQ(code.find("Declare"), std::string::npos) << c.name;
        EXPECT_EQ(code.find("Const"), std::string::npos) << c.name;
    }
}

TEST(BarcodeCode, DataIsWrittenWholeWithItsLineBreaks) {
    // 212 characters, past the 150 at which SingleLineText cuts, so a shortened literal would be
    // noticed. A digit right after the line break also checks that the octal escape ends where it
    // should.
    const std::string data = "Name \"A\\B\"\r\n" + std::string(200, '7');
    const std::string digits(200, '7');
    struct Case {
        std::uint16_t language;
        std::string literal;
    };
    // C++ escapes the quotes and the backslash and writes the line break as three-digit octal, the
    // most an octal escape can take, so the 7 after \012 stays data. Visual Basic doubles the
    // quotes, leaves the backslash alone and joins Chr$ calls between two literals.
    const Case cases[] = {
        {CODE_VISUAL_CPP, "\"Name \\\"A\\\\B\\\"\\015\\012" + digits + "\""},
        {CODE_VISUAL_BASIC, "\"Name \"\"A\\B\"\"\" & Chr$(13) & Chr$(10) & \"" + digits + "\""},
    };
    for (const Case& c : cases) {
        CDesignDoc doc;
        ObjectBlocksOnly(doc);
        SetLanguage(doc, c.language, CODE_DLL_INTERFACE);
        AddQrCode(doc).m_text = data;
        const std::string code = GenerateCode(doc);
        // The constant before the literal and the options after it pin both ends, so text added or
        // lost at either end fails.
        EXPECT_NE(code.find(", RV_BARCODE_QRCODE, " + c.literal + ", 48)"), std::string::npos) << code;
    }
}

TEST(BarcodeCode, RepeatsMoveTheSymbolLikeAnyObject) {
    CDesignDoc doc;
    WithFont(doc);
    ObjectBlocksOnly(doc);
    doc.codeOptions().m_useForLoop = 1;
    CFormObject& barcode = AddCode128(doc);
    // Counts the copies beyond the original, so one repeat makes the loop run twice.
    barcode.m_repeats = 1;
    // 300 units are 1 inch, so the symbols land at y = 2 and y = 3. The x offset is left alone,
    // and the expected x argument has no repeat term.
    barcode.m_repeatOffsetY = 300;
    EXPECT_NE(GenerateCode(doc).find(
                  Join({{5, "for (repeats = 0; repeats < 2; repeats++) {"},
                        {10, "rvDrawBarcode(1.000f, 2.000f + (float) repeats * 1.000f, 3.000f, 1.000f, "
                             "RV_BARCODE_CODE128, \"INV-42\", 3);"},
                        {5, "}"}})),
              std::string::npos);
}

TEST(BarcodeCode, TextInAFontTheListLacksIsSaidAndDrawnInTheDefaultFont) {
    CDesignDoc doc;
    ObjectBlocksOnly(doc);
    // The index points past the end of an empty list; the generator must still write a font
    // selection along with the notice.
    AddCode128(doc).m_weight = 3; // the list is empty
    const std::string code = GenerateCode(doc);
    EXPECT_NE(code.find("// The font list has no font for this text: the default font is used"),
              std::string::npos);
    EXPECT_NE(code.find("rvSelectFont("), std::string::npos);
}

TEST(BarcodeCode, TheControlGetsACommentInsteadOfADrawing) {
    struct Case {
        std::uint16_t language;
        std::string expected;
    };
    // Visual C++ keeps its initialization head although nothing is drawn, while the Visual Basic
    // output starts directly with the object's comment.
    const Case cases[] = {
        {CODE_VISUAL_BASIC,
         Join({{0, "' Barcode Object: IDG_BARCODE"},
               {5, "' The control has no barcode property: draw this Code 128 barcode with rvDrawBarcode"},
               {5, ""}})},
        {CODE_VISUAL_CPP,
         CppObjectsHead() +
             Join({{0, "// Barcode Object: IDG_BARCODE"},
                   {5,
                    "// The control has no barcode property: draw this Code 128 barcode with rvDrawBarcode"},
                   {5, ""}})},
    };
    for (const Case& c : cases) {
        CDesignDoc doc;
        ObjectBlocksOnly(doc);
        SetLanguage(doc, c.language, CODE_VBX_INTERFACE);
        CFormObject& barcode = AddCode128(doc); // its missing font does not matter here
        barcode.m_repeats = 2;                  // one comment, not one per copy
        barcode.m_repeatOffsetX = 100;
        EXPECT_EQ(GenerateCode(doc), c.expected);
    }
}

} // namespace
