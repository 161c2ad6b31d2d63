// Generated code for the engine's exported functions.
#include "CodegenFixtures.h"
#include "designer/codegen/CodeGenerator.h"

#include <gtest/gtest.h>

using namespace codegentest;
using codegen::GenerateCode;

namespace {

// The document and page sections as Visual C++ code for a portrait page with default settings.
// They are kept apart from CppObjectsHead because they follow the initialization switch, while the
// counter declaration appears when an object is written. The page measures carry no f suffix,
// unlike the coordinates of the drawing calls, and the resolution is written as 300.000.
const std::string kCppInitialization = Join(
    {{0, "// Create the document"},
     {5, "rvInitInstance((int) this->GetParent(), \"My Document\");     // Insert name of document here"},
     {5, ""},
     {0, "// Create the page"},
     {5,
      "rvAddPage(\"\", \"Page Title\", 8.500, 11.000, 300.000, FALSE);     // Insert template file name and "
      "page title"},
     {5, ""}});

// Nothing is set but the line itself, so this pins the defaults: Visual C++, the function
// interface, comments, line feeds and both sections. It also fixes the order of the whole output:
// document, page, counter, objects, preview. Colour and weight must precede rvDrawLine, which
// takes neither as an argument.
TEST(FunctionInterfaceCode, RedLineWithTheDefaultOptions) {
    CDesignDoc doc;
    AddRedLine(doc);
    EXPECT_EQ(GenerateCode(doc), kCppInitialization + CppObjectsHead() +
                                     Join({{0, "// Line Object: IDG_HORZLINE"},
                                           {5, "rvSetLineColor(RGB(255, 0, 0));"},
                                           {5, "rvSetLineWeight(2);"},
                                           {5, "rvDrawLine(1.000f, 2.000f, 5.000f, 2.000f);"},
                                           {5, ""},
                                           {0, "// Preview the document"},
                                           {5, "rvPreviewWindow();"},
                                           {5, ""}}));
}

// In Basic a call whose result is kept is written as success% = ..., and one without a result as
// Call .... Measures stand bare, without a suffix, and no counter is declared.
TEST(FunctionInterfaceCode, VisualBasicInitializationAndPreview) {
    CDesignDoc doc;
    SetLanguage(doc, CODE_VISUAL_BASIC, CODE_DLL_INTERFACE);
    // Wider than tall, so the last argument of rvAddPage becomes True.
    doc.setPageSize(11.0f, 8.5f);
    EXPECT_EQ(
        GenerateCode(doc),
        Join({{0, "' Create the document"},
              {5, "success% = rvInitInstance(Me.hWnd, \"My Document\")     ' Insert name of document here"},
              {5, ""},
              {0, "' Create the page"},
              {5, "success% = rvAddPage(\"\", \"Page Title\", 11.000, 8.500, 300.000, True)     ' Insert "
                  "template file name and page title"},
              {5, ""},
              {0, "' Preview the document"},
              {5, "Call rvPreviewWindow"},
              {5, ""}}));
}

// One way of writing the copies, with the complete text expected for it.
struct RepeatCase {
    const char* name;
    std::uint16_t language;
    // Goes into the document's m_useForLoop as 1 or 0.
    bool forLoops;
    std::string expected;
};

// Two repeats 150 form units apart downwards. The settings come first in
// every case; the cases differ in how the copies are drawn.
TEST(FunctionInterfaceCode, RepeatsAsLoopsOrUnrolled) {
    // The counter is declared in the unrolled C++ case as well, where no loop uses it, so both C++
    // cases can share this beginning.
    const std::string cppSettings = CppObjectsHead() + Join({{0, "// Line Object: IDG_HORZLINE"},
                                                             {5, "rvSetLineColor(RGB(255, 0, 0));"},
                                                             {5, "rvSetLineWeight(2);"}});
    // Basic needs no head: the % suffix makes repeats% an Integer where it is first used.
    const std::string basicSettings = Join({{0, "' Line Object: IDG_HORZLINE"},
                                            {5, "Call rvSetLineColor(RGB(255, 0, 0))"},
                                            {5, "Call rvSetLineWeight(2)"}});
    // The line lies at y = 600 / 300 = 2.000 and the step is 150 / 300 = 0.500, so the three
    // copies are at 2.000, 2.500 and 3.000. The C++ loop reaches them with counters 0 to 2, the
    // Basic loop with 1 to 3 less one. Both ends of the line carry the same term, otherwise the
    // copies would tilt.
    const RepeatCase cases[] = {
        {"C++ loop", CODE_VISUAL_CPP, true,
         cppSettings +
             Join({{5, "for (repeats = 0; repeats < 3; repeats++) {"},
                   {10, "rvDrawLine(1.000f, 2.000f + (float) repeats * 0.500f, 5.000f, 2.000f + (float) "
                        "repeats * 0.500f);"},
                   {5, "}"},
                   {5, ""}})},
        {"C++ unrolled", CODE_VISUAL_CPP, false,
         cppSettings + Join({{5, "rvDrawLine(1.000f, 2.000f, 5.000f, 2.000f);"},
                             {5, "rvDrawLine(1.000f, 2.500f, 5.000f, 2.500f);"},
                             {5, "rvDrawLine(1.000f, 3.000f, 5.000f, 3.000f);"},
                             {5, ""}})},
        {"Basic loop", CODE_VISUAL_BASIC, true,
         basicSettings +
             Join({{5, "For repeats% = 1 To 3"},
                   {10, "success% = rvDrawLine(1.000, 2.000 + (repeats% - 1) * 0.500, 5.000, 2.000 + "
                        "(repeats% - 1) * 0.500)"},
                   {5, "Next repeats%"},
                   {5, ""}})},
        {"Basic unrolled", CODE_VISUAL_BASIC, false,
         basicSettings + Join({{5, "success% = rvDrawLine(1.000, 2.000, 5.000, 2.000)"},
                               {5, "success% = rvDrawLine(1.000, 2.500, 5.000, 2.500)"},
                               {5, "success% = rvDrawLine(1.000, 3.000, 5.000, 3.000)"},
                               {5, ""}})},
    };
    for (const RepeatCase& c : cases) {
        // A fresh document for each case keeps options and objects of one from reaching the next.
        CDesignDoc doc;
        ObjectBlocksOnly(doc);
        SetLanguage(doc, c.language, CODE_DLL_INTERFACE);
        doc.codeOptions().m_useForLoop = c.forLoops ? 1 : 0;
        CFormObject& line = AddRedLine(doc);
        line.m_repeats = 2;
        line.m_repeatOffsetY = 150;
        EXPECT_EQ(GenerateCode(doc), c.expected) << c.name;
    }
}

TEST(FunctionInterfaceCode, NegativeRepeatOffsetGivesANegativeFactor) {
    CDesignDoc doc;
    ObjectBlocksOnly(doc);
    doc.codeOptions().m_optionBits &= ~CODE_ADD_COMMENTS;
    CFormObject& line = AddRedLine(doc);
    line.m_repeats = 1;
    // -75 / 300 = -0.250. The generator keeps the plus sign and puts the minus in the factor, so
    // the second copy runs from 0.750 to 4.750. The vertical offset is zero and the y values stay
    // plain numbers.
    line.m_repeatOffsetX = -75;
    const std::string code = GenerateCode(doc);
    // A search is enough here, since the surrounding settings and loop lines are compared in full
    // by the repeats test.
    EXPECT_NE(
        code.find(
            "rvDrawLine(1.000f + (float) repeats * -0.250f, 2.000f, 5.000f + (float) repeats * -0.250f, "
            "2.000f);"),
        std::string::npos)
        << code;
}

// The option bits are tested one by one: a record may carry neither or both
// language bits, and each statement follows its own test.
TEST(FunctionInterfaceCode, LanguageBitsTestedOneByOne) {
    // The expected text covers the whole output, sections included, because these cases leave both
    // section switches on.
    struct Case {
        const char* name;
        std::uint16_t language;
        std::string expected;
    };
    // With neither bit the document and page sections vanish and the preview keeps a bare heading,
    // yet the object's heading falls back to the C++ mark. With both bits, "Call " follows the
    // Basic bit and the semicolon of a setting follows the C++ bit. The drawing statement differs:
    // its semicolon goes with the absence of the Basic bit, and its f suffixes with the C++ bit.
    // So "neither" gives a semicolon without suffixes and "both" suffixes without a semicolon.
    const Case cases[] = {
        {"neither", 0,
         Join({{0, ""},
               {0, "// Line Object: IDG_HORZLINE"},
               {5, "rvSetLineColor(RGB(255, 0, 0))"},
               {5, "rvSetLineWeight(2)"},
               {5, "rvDrawLine(1.000, 2.000, 5.000, 2.000);"},
               {5, ""},
               {0, "Preview the document"},
               {5, ""}})},
        {"both", CODE_VISUAL_BASIC | CODE_VISUAL_CPP,
         Join({{0, "' Create the document"},
               {5, "rvInitInstance((int) this->GetParent(), \"My Document\");     // Insert name of document "
                   "here"},
               {5, ""},
               {0, "' Create the page"},
               {5,
                "rvAddPage(\"\", \"Page Title\", 8.500, 11.000, 300.000, FALSE);     // Insert template file "
                "name and page title"},
               {5, ""},
               {0, "// Initialization"},
               {5, "int repeats = 0;"},
               {5, ""},
               {0, "' Line Object: IDG_HORZLINE"},
               {5, "Call rvSetLineColor(RGB(255, 0, 0));"},
               {5, "Call rvSetLineWeight(2);"},
               {5, "success% = rvDrawLine(1.000f, 2.000f, 5.000f, 2.000f)"},
               {5, ""},
               {0, "' Preview the document"},
               {5, "rvPreviewWindow();"},
               {5, ""}})},
    };
    for (const Case& c : cases) {
        CDesignDoc doc;
        // The interface bit is set in both cases, so what is missing from the output is due to the
        // language bits alone.
        SetLanguage(doc, c.language, CODE_DLL_INTERFACE);
        AddRedLine(doc);
        EXPECT_EQ(GenerateCode(doc), c.expected) << c.name;
    }
}

// Each kind of object writes its own settings before its drawing call. The cases share one form
// setup and differ in the object that their build function adds.
TEST(FunctionInterfaceCode, SettingsOfEachKind) {
    struct Case {
        const char* name;
        std::uint16_t language;
        // Adds the object under test to a document whose options are already set.
        std::function<void(CDesignDoc&)> build;
        std::string expected;
    };
    // The fill decides the call: a filled box uses pattern, face and edge colour, both in the
    // object's colour. The weight of 3 is set to show that it leaves no trace in the output.
    const auto filledRectangle = [](CDesignDoc& doc) {
        CFormObject& box = AddObject(doc, KIND_RECTANGLE, {300, 300, 900, 600}, IDG_RECTANGLE);
        box.m_style = FILL_VERTICAL_HATCH | 0x0008; // reserved bits do not count
        box.m_color = gdi::RGB(0, 0, 255);
        box.m_weight = 3;
    };
    // The reserved bit alone must not pass for a fill. The box then falls to rvDrawBox, which does
    // use the line colour and the weight of 3.
    const auto emptyRectangle = [](CDesignDoc& doc) {
        CFormObject& box = AddObject(doc, KIND_RECTANGLE, {300, 300, 900, 600}, IDG_RECTANGLE);
        box.m_style = 0x0008;
        box.m_weight = 3;
    };
    // Opaque selects rvSetBkMode(OPAQUE), and the resize bit becomes the closing TRUE of
    // rvDrawBitmap. Each side is 299 / 300 inches, written as 0.997.
    const auto bitmap = [](CDesignDoc& doc) {
        CFormObject& picture = AddObject(doc, KIND_BITMAP, {600, 900, 899, 1199}, IDG_BITMAP);
        picture.m_style = BITMAP_OPAQUE | BITMAP_ALLOW_RESIZE;
        picture.m_text = "C:\\forms\\logo.bmp";
    };
    // The bitmap appears in both languages because its path shows the difference in quoting:
    // backslashes are doubled in the C++ literal and single in the Basic one.
    const Case cases[] = {
        {"filled rectangle", CODE_VISUAL_CPP, filledRectangle,
         Join({{5, "rvSetPattern(1);"},
               {5, "rvSetFaceColor(RGB(0, 0, 255));"},
               {5, "rvSetEdgeColor(RGB(0, 0, 255));"},
               {5, "rvFillRectangle(1.000f, 1.000f, 3.000f, 2.000f);"}})},
        {"rectangle without fill", CODE_VISUAL_BASIC, emptyRectangle,
         Join({{5, "Call rvSetLineColor(RGB(0, 0, 0))"},
               {5, "Call rvSetLineWeight(3)"},
               {5, "success% = rvDrawBox(1.000, 1.000, 3.000, 2.000)"}})},
        {"bitmap in C++", CODE_VISUAL_CPP, bitmap,
         Join({{5, "rvSetBkMode(OPAQUE);"},
               {5, "rvSetFaceColor(RGB(0, 0, 0));"},
               {5, "rvSetBackColor(RGB(255, 255, 255));"},
               {5, "rvDrawBitmap(2.000f, 3.000f, 0.997f, 0.997f, \"C:\\\\forms\\\\logo.bmp\", TRUE);"}})},
        {"bitmap in Basic", CODE_VISUAL_BASIC, bitmap,
         Join({{5, "Call rvSetBkMode(OPAQUE)"},
               {5, "Call rvSetFaceColor(RGB(0, 0, 0))"},
               {5, "Call rvSetBackColor(RGB(255, 255, 255))"},
               {5, "success% = rvDrawBitmap(2.000, 3.000, 0.997, 0.997, \"C:\\forms\\logo.bmp\", TRUE)"}})},
    };
    for (const Case& c : cases) {
        CDesignDoc doc;
        ObjectBlocksOnly(doc);
        doc.codeOptions().m_optionBits &= ~(CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS);
        // Replaces the low four bits alone, so the comment and line feed bits cleared on the line
        // above stay cleared.
        SetLanguage(doc, c.language, CODE_DLL_INTERFACE);
        c.build(doc);
        std::string expected = c.expected;
        // The counter declaration belongs to C++ output, so it is added here and the table holds
        // nothing but each object's own lines.
        if (c.language == CODE_VISUAL_CPP) {
            expected = CppObjectsHead() + expected;
        }
        EXPECT_EQ(GenerateCode(doc), expected) << c.name;
    }
}

TEST(FunctionInterfaceCode, TransparentBitmapAndLineWeightInInches) {
    CDesignDoc doc;
    ObjectBlocksOnly(doc);
    // Weights are now written in inches through rvSetLineWeightR: 2 / 300 = 0.00667, which four
    // decimals round to 0.0067.
    doc.codeOptions().m_optionBits |= CODE_LINE_WEIGHT_INCHES;
    // With no style bits set the picture is transparent and is not resized, hence TRANSPARENT and
    // the closing FALSE.
    AddObject(doc, KIND_BITMAP, {0, 0, 299, 299}, IDG_BITMAP).m_text = "logo.bmp";
    AddRedLine(doc);
    const std::string code = GenerateCode(doc);
    EXPECT_NE(code.find("rvSetBkMode(TRANSPARENT);"), std::string::npos) << code;
    EXPECT_NE(code.find("\"logo.bmp\", FALSE);"), std::string::npos) << code;
    EXPECT_NE(code.find("rvSetLineWeightR(0.0067);"), std::string::npos) << code;
}

// Fixture with one text object and one font, generated as Visual C++ unless a test changes the
// language. The text's box runs from 1.0 to 3.0 inches across and from 1.0 to 1.5 down, and the
// numbers in the tests below derive from it. Sections, comments and line feeds are off, leaving
// the three statements that set the colour, select the font and draw the text.
class TextObjectCode : public ::testing::Test {
protected:
    TextObjectCode() {
        ObjectBlocksOnly(m_doc);
        m_doc.codeOptions().m_optionBits &= ~(CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS);
        // This becomes entry 0 of the font list, the one the text uses while its m_weight is left
        // at 0.
        CFontEntry& bold = m_doc.addDefaultFont();
        bold.m_faceName = "Times New Roman";
        bold.m_pointSize = 10.0f;
        bold.m_weightCode = 3;
        bold.m_italic = 1;
        // The document takes ownership of the object; the pointer is kept so that tests can change
        // the text before generating.
        m_text = &AddObject(m_doc, KIND_TEXT, {300, 300, 900, 450}, IDG_TEXT);
        m_text->m_text = "Hello";
        m_text->m_style = 100;                     // indent 0.1 inch
        m_text->m_flags = JUSTIFY_CENTER | 0x0100; // other bits travel with the justification
        m_text->m_color = gdi::RGB(0, 128, 0);
    }

    // Takes off the counter declaration if it is there, so one expectation style serves both
    // languages. Basic output has no such head and is returned whole.
    std::string objectLines() {
        const std::string code = GenerateCode(m_doc);
        const std::string head = CppObjectsHead();
        return code.starts_with(head) ? code.substr(head.size()) : code;
    }

    CDesignDoc m_doc;
    CFormObject* m_text = nullptr;
};

// The text is placed at its left edge and its lower edge, 450 / 300 = 1.500. Then come the width
// of 2.000, the indent of 100 / 1000 = 0.100 and the height of 0.500. The last argument is the
// flags unchanged: 256 + 1 = 257.
TEST_F(TextObjectCode, ColourFontAndParagraph) {
    EXPECT_EQ(objectLines(),
              Join({{5, "rvSetLineColor(RGB(0, 128, 0));"},
                    {5, "rvSelectFont(10.000f, \"Times New Roman\", 7, TRUE, FALSE, 0.000f);"},
                    {5, "rvDrawText(1.000f, 1.500f, \"Hello\", 2.000f, 0.100f, 0.500f, 257);"}}));
    // The same object in Basic. The font call marks its numbers with !, the suffix for Single,
    // while the drawing call leaves them bare.
    SetLanguage(m_doc, CODE_VISUAL_BASIC, CODE_DLL_INTERFACE);
    EXPECT_EQ(objectLines(),
              Join({{5, "Call rvSetLineColor(RGB(0, 128, 0))"},
                    {5, "success% = rvSelectFont(10.000!, \"Times New Roman\", 7, True, False, 0.000!)"},
                    {5, "success% = rvDrawText(1.000, 1.500, \"Hello\", 2.000, 0.100, 0.500, 257)"}}));
}

TEST_F(TextObjectCode, TextsWithQuotesLineBreaksAndBackslashesStayOneValidLiteral) {
    // One text with all three troublesome parts. A line break would split the literal and is
    // dropped in both languages, so yes" and C: meet.
    m_text->m_text = "Say \"yes\"\r\nC:\\temp";
    // C++ escapes both the quotes and the backslash with a backslash.
    EXPECT_NE(objectLines().find("\"Say \\\"yes\\\"C:\\\\temp\""), std::string::npos) << objectLines();
    SetLanguage(m_doc, CODE_VISUAL_BASIC, CODE_DLL_INTERFACE);
    // Basic doubles the quotes and leaves the backslash as it is.
    EXPECT_NE(objectLines().find("\"Say \"\"yes\"\"C:\\temp\""), std::string::npos) << objectLines();
}

// Rotated text is placed as if the paper were turned; the engine turns it
// back. Copies 150 units to the right must land where unrolled copies would.
TEST_F(TextObjectCode, RotatedTextPositionsAndTheirRepeatTerms) {
    // Each rotation is generated twice, unrolled and as a loop, so that the loop's term can be
    // held against the positions it should reach.
    struct Case {
        float rotation;
        const char* unrolled; // the two copies' statements, XPos to LineSpacing
        // The same arguments with the repeat term in them.
        const char* loop;
    };
    // The page is 8.5 by 11. At 90 degrees x = 11 - 1.5 = 9.5 and y = 3.0, the right edge. At 180,
    // x = 8.5 - 3.0 = 5.5 and y = 11 - 1.0 = 10.0. At 270, x = 1.0, the top edge, and y = 8.5 -
    // 1.0 = 7.5. The quarter turns also swap width and height. A step of 0.5 to the right becomes
    // +x, +y, -x and -y in turn.
    const Case cases[] = {
        {0.0f,
         "1.000f, 1.500f, \"Hello\", 2.000f, 0.100f, 0.500f|1.500f, 1.500f, \"Hello\", 2.000f, 0.100f, "
         "0.500f",
         "1.000f + (float) repeats * 0.500f, 1.500f, \"Hello\", 2.000f, 0.100f, 0.500f"},
        {90.0f,
         "9.500f, 3.000f, \"Hello\", 0.500f, 0.100f, 2.000f|9.500f, 3.500f, \"Hello\", 0.500f, 0.100f, "
         "2.000f",
         "9.500f, 3.000f + (float) repeats * 0.500f, \"Hello\", 0.500f, 0.100f, 2.000f"},
        {180.0f,
         "5.500f, 10.000f, \"Hello\", 2.000f, 0.100f, 0.500f|5.000f, 10.000f, \"Hello\", 2.000f, 0.100f, "
         "0.500f",
         "5.500f + (float) repeats * -0.500f, 10.000f, \"Hello\", 2.000f, 0.100f, 0.500f"},
        {270.0f,
         "1.000f, 7.500f, \"Hello\", 0.500f, 0.100f, 2.000f|1.000f, 7.000f, \"Hello\", 0.500f, 0.100f, "
         "2.000f",
         "1.000f, 7.500f + (float) repeats * -0.500f, \"Hello\", 0.500f, 0.100f, 2.000f"},
    };
    m_text->m_repeats = 1;
    m_text->m_repeatOffsetX = 150;
    for (const Case& c : cases) {
        // The rotation belongs to the font entry, not to the text object, so it is changed there.
        m_doc.fontAt(0).m_rotation = c.rotation;
        // Must be set again on each pass, because the second half of the loop body leaves it at 1.
        m_doc.codeOptions().m_useForLoop = 0;
        const std::string unrolled = c.unrolled;
        // The bar separates the arguments of the first copy from those of the second.
        const std::size_t bar = unrolled.find('|');
        const std::string code = objectLines();
        // Searching for both statements as one string, joined by a line end and the indent, checks
        // that the copies are in order with nothing between them.
        EXPECT_NE(code.find("rvDrawText(" + unrolled.substr(0, bar) + ", 257);\r\n     rvDrawText(" +
                            unrolled.substr(bar + 1) + ", 257);"),
                  std::string::npos)
            << c.rotation << "\n"
            << code;
        m_doc.codeOptions().m_useForLoop = 1;
        const std::string looped = objectLines();
        EXPECT_NE(looped.find("rvDrawText(" + std::string(c.loop) + ", 257);"), std::string::npos)
            << c.rotation << "\n"
            << looped;
    }
}

TEST_F(TextObjectCode, MissingFontIsNotedAndTheDefaultFontSelected) {
    // For a text, m_weight is the index into the font list, so 1 points just past the end.
    m_text->m_weight = 1; // the list holds one entry
    // The note about the missing font is a comment, and the fixture has switched comments off.
    // With them back on, the object's heading appears as well.
    m_doc.codeOptions().m_optionBits |= CODE_ADD_COMMENTS;
    // The default font replaces all the entry's values, among them 12 points instead of 10 and no
    // italics. Colour, position and flags are those of the text and do not change.
    EXPECT_EQ(objectLines(),
              Join({{0, "// Text Object: IDG_TEXT"},
                    {5, "// The font list has no font for this text: the default font is used"},
                    {5, "rvSetLineColor(RGB(0, 128, 0));"},
                    {5, "rvSelectFont(12.000f, \"Arial\", 101, FALSE, FALSE, 0.000f);"},
                    {5, "rvDrawText(1.000f, 1.500f, \"Hello\", 2.000f, 0.100f, 0.500f, 257);"}}));
}

// Objects that are filtered out must leave no trace at all, neither a heading nor the counter
// declaration that goes before the first object written.
TEST(FunctionInterfaceCode, ObjectFilters) {
    struct Case {
        const char* name;
        std::function<void(CDesignDoc&)> build;
    };
    // Each form should give only the initialization and preview sections.
    const Case cases[] = {
        {"data field",
         [](CDesignDoc& doc) {
             // The font is supplied so that a missing font cannot be what keeps the field out.
             doc.addDefaultFont();
             // The data field flag has to be recognised among others, so a justification is set
             // along with it.
             AddObject(doc, KIND_TEXT, {0, 0, 300, 60}, "CUSTOMER").m_flags = TEXT_DATA_FIELD | JUSTIFY_RIGHT;
         }},
        {"nothing selected",
         [](CDesignDoc& doc) {
             // Generation is limited to selected objects, and neither of the two added here is
             // selected.
             doc.codeOptions().m_selectedObjects = 1;
             AddRedLine(doc);
             AddObject(doc, KIND_RECTANGLE, {0, 0, 300, 60}, IDG_RECTANGLE);
         }},
        {"unknown kind",
         [](CDesignDoc& doc) {
             // A kind that the generator has no block for is passed over without ending the run.
             AddObject(doc, 7, {0, 0, 300, 60}, "ODD");
         }},
    };
    CDesignDoc empty;
    // An empty form supplies the expected text, so this test does not depend on the wording of the
    // sections.
    const std::string sectionsOnly = GenerateCode(empty);
    for (const Case& c : cases) {
        CDesignDoc doc;
        c.build(doc);
        EXPECT_EQ(GenerateCode(doc), sectionsOnly) << c.name;
    }
}

TEST(FunctionInterfaceCode, SelectedObjectsOnly) {
    CDesignDoc doc;
    ObjectBlocksOnly(doc);
    doc.codeOptions().m_selectedObjects = 1;
    AddRedLine(doc);
    // The selected object comes second, so the generator has to skip the line and carry on to
    // reach it.
    AddObject(doc, KIND_RECTANGLE, {0, 0, 300, 60}, IDG_RECTANGLE).m_selected = 1;
    const std::string code = GenerateCode(doc);
    EXPECT_EQ(code.find("IDG_HORZLINE"), std::string::npos) << code;
    EXPECT_NE(code.find("// Rectangle Object: IDG_RECTANGLE"), std::string::npos) << code;
}

TEST(FunctionInterfaceCode, WithoutLineFeedsBlocksFollowEachOtherAndOneBlankPrecedesThePreview) {
    CDesignDoc doc;
    // This removes the document and page sections but not the counter declaration, which comes
    // with the first object.
    doc.codeOptions().m_addInitCode = 0;
    doc.codeOptions().m_optionBits &= ~CODE_ADD_LINE_FEEDS;
    AddRedLine(doc);
    // A different id makes the two otherwise equal blocks distinguishable in the expected text.
    AddRedLine(doc).m_id = "SECOND";
    EXPECT_EQ(GenerateCode(doc), Join({{0, "// Initialization"},
                                       {5, "int repeats = 0;"},
                                       {5, ""},
                                       {0, "// Line Object: IDG_HORZLINE"},
                                       {5, "rvSetLineColor(RGB(255, 0, 0));"},
                                       {5, "rvSetLineWeight(2);"},
                                       {5, "rvDrawLine(1.000f, 2.000f, 5.000f, 2.000f);"},
                                       {0, "// Line Object: SECOND"},
                                       {5, "rvSetLineColor(RGB(255, 0, 0));"},
                                       {5, "rvSetLineWeight(2);"},
                                       {5, "rvDrawLine(1.000f, 2.000f, 5.000f, 2.000f);"},
                                       // No section was written before: no prefix yet.
                                       {0, ""},
                                       {0, "// Preview the document"},
                                       {5, "rvPreviewWindow();"},
                                       {5, ""}}));
}

TEST(FunctionInterfaceCode, TabsComeFromTheOptions) {
    CDesignDoc doc;
    ObjectBlocksOnly(doc);
    // One option sets both depths: the loop statement is indented by 2 and its body by twice that,
    // 4. With the default of 5 the same lines stand at 5 and 10.
    doc.codeOptions().m_tab1 = 2;
    CFormObject& line = AddRedLine(doc);
    line.m_repeats = 1;
    line.m_repeatOffsetY = 150;
    const std::string code = GenerateCode(doc);
    EXPECT_NE(code.find("\r\n  for (repeats = 0; repeats < 2; repeats++) {\r\n    rvDrawLine("),
              std::string::npos)
        << code;
}

// A form in centimetres still has to hand the engine inches: 21.59 / 2.54 = 8.5 and 27.94 / 2.54 =
// 11. The resolution is not converted along with them and appears as 118.000.
TEST(FunctionInterfaceCode, CentimetreFormsGetTheirPageSizeInInches) {
    CDesignDoc doc;
    // The centimetre resolution is what marks the form as metric; no other setting here says so.
    doc.setResolution(CENTIMETRE_RESOLUTION);
    doc.setPageSize(21.59f, 27.94f);
    const std::string code = GenerateCode(doc);
    EXPECT_NE(code.find("rvAddPage(\"\", \"Page Title\", 8.500, 11.000, 118.000, FALSE);"), std::string::npos)
        << code;
}

} // namespace
