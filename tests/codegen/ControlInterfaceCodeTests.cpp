// Generated code for the custom control's properties.
#include "CodegenFixtures.h"
#include "designer/codegen/CodeGenerator.h"

#include <gtest/gtest.h>

using namespace codegentest;
using codegen::GenerateCode;

namespace {

// Fixture for code that sets properties on a control named Zenta1. Each test starts with an empty
// form and Visual Basic output, and may call SetLanguage again. In the expected texts the settings
// stand at indent 10 and the property that carries out the action follows at indent 5, so the
// order of the lines matters: the action uses the values set before it.
class ControlCode : public ::testing::Test {
protected:
    // SetLanguage replaces the low four option bits and keeps the rest, so the default comments
    // and line feeds stay on until a test clears them.
    ControlCode() { SetLanguage(m_doc, CODE_VISUAL_BASIC, CODE_VBX_INTERFACE); }

    // The text between the initialization section and the preview section.
    std::string objectLines() {
        // This switches both sections off in the document itself, so a later GenerateCode in the
        // same test lacks them too. The counter declaration that Visual C++ code writes before its
        // first object is not part of those sections and stays in the result.
        ObjectBlocksOnly(m_doc);
        return GenerateCode(m_doc);
    }

    CDesignDoc m_doc;
};

// An empty form with the default options gives the two sections alone. The page is 8.5 by 11,
// taller than wide, hence Landscape = False. Sizes are written with three decimals and the
// resolution as a whole number.
TEST_F(ControlCode, VisualBasicInitializationAndPreview) {
    EXPECT_EQ(GenerateCode(m_doc),
              Join({{0, "' Create the document"},
                    {10, "Zenta1.DocTitle = \"My Document\"     ' Add name of Document here"},
                    {5, "Zenta1.CreateDocument = True"},
                    {5, ""},
                    {0, "' Create the page"},
                    {10, "Zenta1.PageTitle = \"Page Name\"     ' Add name of Page here"},
                    {10, "Zenta1.TemplateFile = \"\"     ' Add name of Template File here"},
                    {10, "Zenta1.PaperWidth = 8.500"},
                    {10, "Zenta1.PaperHeight = 11.000"},
                    {10, "Zenta1.Resolution = 300"},
                    {10, "Zenta1.Landscape = False"},
                    {5, "Zenta1.CreatePage = True"},
                    {5, ""},
                    {0, "' Preview the document"},
                    {5, "Zenta1.Preview = True"},
                    {5, ""}}));
}

TEST_F(ControlCode, VisualCppInitializationAndPreview) {
    SetLanguage(m_doc, CODE_VISUAL_CPP, CODE_VBX_INTERFACE);
    // Wider than tall, so Landscape must come out as 1L where the portrait page of the Visual
    // Basic test gives False.
    m_doc.setPageSize(11.0f, 8.5f);
    // Clearing this bit does not remove the blank lines inside the sections. It adds one: the
    // preview section then writes its own blank line first, which is why two stand before it in
    // the expected text.
    m_doc.codeOptions().m_optionBits &= ~CODE_ADD_LINE_FEEDS;
    // The pointer comes first because each later statement goes through it. Texts use
    // SetStrProperty, measures SetFloatProperty with an f suffix, and whole numbers and switches
    // SetNumProperty with an L suffix. With no object on the form, the repeats counter is not
    // declared.
    EXPECT_EQ(
        GenerateCode(m_doc),
        Join({{0, "// Create a pointer to the VBX"},
              {5, "CVBControl* Zenta1 = (CVBControl*) GetDlgItem(ID_Zenta1);"},
              {5, ""},
              {0, "// Create the document"},
              {10, "Zenta1->SetStrProperty(\"DocTitle\", \"My Document\");     // Add name of Document here"},
              {5, "Zenta1->SetNumProperty(\"CreateDocument\", 1L);"},
              {5, ""},
              {0, "// Create the page"},
              {10, "Zenta1->SetStrProperty(\"PageTitle\", \"Page Name\");     // Add name of Page here"},
              {10, "Zenta1->SetStrProperty(\"TemplateFile\", \"\");     // Add name of Template File here"},
              {10, "Zenta1->SetFloatProperty(\"PaperWidth\", 11.000f);"},
              {10, "Zenta1->SetFloatProperty(\"PaperHeight\", 8.500f);"},
              {10, "Zenta1->SetNumProperty(\"Resolution\", 300L);"},
              {10, "Zenta1->SetNumProperty(\"Landscape\", 1L);"},
              {5, "Zenta1->SetNumProperty(\"CreatePage\", 1L);"},
              {5, ""},
              {5, ""},
              {0, "// Preview the document"},
              {5, "Zenta1->SetNumProperty(\"Preview\", 1L);"},
              {5, ""}}));
}

// The statement after the control's name and the comment mark both depend on a language bit. With
// neither bit set the line structure survives: one setting and one action for the document, then
// six settings and one action for the page, as in the Visual Basic text.
TEST_F(ControlCode, WithoutALanguageBitLinesHoldTheControlNameAlone) {
    SetLanguage(m_doc, 0, CODE_VBX_INTERFACE);
    // The preview section is left out to keep the expected text to the document and page sections.
    m_doc.codeOptions().m_addPreviewCode = 0;
    EXPECT_EQ(GenerateCode(m_doc), Join({{0, "Create the document"},
                                         {10, "Zenta1"},
                                         {5, "Zenta1"},
                                         {5, ""},
                                         {0, "Create the page"},
                                         {10, "Zenta1"},
                                         {10, "Zenta1"},
                                         {10, "Zenta1"},
                                         {10, "Zenta1"},
                                         {10, "Zenta1"},
                                         {10, "Zenta1"},
                                         {5, "Zenta1"},
                                         {5, ""}}));
}

// Both section switches are still on here. It is the missing interface bit that suppresses the
// sections, while the object's block is still written, and in the control's property form.
TEST_F(ControlCode, WithoutAnInterfaceBitNoSectionsAreWritten) {
    SetLanguage(m_doc, CODE_VISUAL_BASIC, 0);
    AddRedLine(m_doc);
    const std::string code = GenerateCode(m_doc);
    // Starting with the object's heading proves that no document or page section came before it.
    EXPECT_TRUE(code.starts_with("' Line Object: IDG_HORZLINE\r\n")) << code;
    EXPECT_EQ(code.find("Preview"), std::string::npos) << code;
    EXPECT_NE(code.find("Zenta1.DrawLine = True"), std::string::npos) << code;
}

// The form has 300 units to the inch, so the line from (300, 600) to (1500, 600) becomes 1.000,
// 2.000 to 5.000, 2.000. Left, top, right and bottom turn into XPos, YPos, X2 and Y2, and DrawLine
// comes last because it draws with what was set.
TEST_F(ControlCode, LinePropertyBlock) {
    AddRedLine(m_doc);
    EXPECT_EQ(objectLines(), Join({{0, "' Line Object: IDG_HORZLINE"},
                                   {10, "Zenta1.LineColor = RGB(255, 0, 0)"},
                                   {10, "Zenta1.LineWeight = 2"},
                                   {10, "Zenta1.XPos = 1.000"},
                                   {10, "Zenta1.YPos = 2.000"},
                                   {10, "Zenta1.X2 = 5.000"},
                                   {10, "Zenta1.Y2 = 2.000"},
                                   {5, "Zenta1.DrawLine = True"},
                                   {5, ""}}));
}

TEST_F(ControlCode, RectanglePropertyBlocks) {
    CFormObject& box = AddObject(m_doc, KIND_RECTANGLE, {300, 300, 900, 600}, IDG_RECTANGLE);
    box.m_weight = 1;
    // Without comments and line feeds the heading and the closing blank line go, which leaves the
    // property lines alone to compare.
    m_doc.codeOptions().m_optionBits &= ~(CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS);
    // The style has not been set, so the box is an outline: pattern -2, the line colour and
    // weight, and the Rectangle action.
    const std::string outline = Join({{10, "Zenta1.LineColor = RGB(0, 0, 0)"},
                                      {10, "Zenta1.LineWeight = 1"},
                                      {10, "Zenta1.Pattern = -2"},
                                      {10, "Zenta1.XPos = 1.000"},
                                      {10, "Zenta1.YPos = 1.000"},
                                      {10, "Zenta1.X2 = 3.000"},
                                      {10, "Zenta1.Y2 = 2.000"},
                                      {5, "Zenta1.Rectangle = True"}});
    EXPECT_EQ(objectLines(), outline);
    // The same object is changed in place and generated again. A solid fill turns the pattern into
    // -1, replaces the line colour with face and edge colours, and ends in FillRectangle instead
    // of Rectangle.
    box.m_style = FILL_SOLID;
    const std::string filled = objectLines();
    EXPECT_NE(filled.find("Zenta1.Pattern = -1\r\n"), std::string::npos) << filled;
    // The fill is in the object's colour, as the function interface's code draws it.
    EXPECT_NE(filled.find("Zenta1.FaceColor = RGB(0, 0, 0)\r\n          Zenta1.EdgeColor = RGB(0, 0, 0)\r\n"),
              std::string::npos)
        << filled;
    // With line feeds off nothing follows the action, so it must be the very end of the text.
    EXPECT_TRUE(filled.ends_with("     Zenta1.FillRectangle = True\r\n")) << filled;
}

// The font is selected by its own action before the paragraph is set up, so the two groups cannot
// be mixed. Their two headings are written even though comments are switched off below.
TEST_F(ControlCode, TextPropertyBlockSelectsTheFontThenSetsTheParagraph) {
    CFontEntry& font = m_doc.addDefaultFont();
    // Weight code 3 comes out as WeightFont 7. An entry left at its default gives 101, as the
    // Visual C++ test shows.
    font.m_weightCode = 3;
    // A quarter turn places the text as on turned paper. The box spans 1.0 to 3.0 inches across
    // and 1.0 to 1.5 down on an 8.5 by 11 page. XPos is 11 - 1.5 = 9.5 and YPos is the right edge,
    // 3.0. Width and height change places: FieldWidth is 0.5 and LineSpacing 2.0.
    font.m_rotation = 90.0f;
    CFormObject& text = AddObject(m_doc, KIND_TEXT, {300, 300, 900, 450}, IDG_TEXT);
    // The line break is dropped when the literal is written, giving "Twolines", since a Basic
    // string cannot run over two lines.
    text.m_text = "Two\r\nlines";
    text.m_flags = JUSTIFY_RIGHT;
    m_doc.codeOptions().m_optionBits &= ~(CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS);
    EXPECT_EQ(objectLines(), Join({{5, "' Select Font:"},
                                   {10, "Zenta1.SizeFont = 12.00"},
                                   {10, "Zenta1.NameFont = \"Arial\""},
                                   {10, "Zenta1.WeightFont = 7"},
                                   {10, "Zenta1.Italic = False"},
                                   {10, "Zenta1.Underline = False"},
                                   {10, "Zenta1.Rotation = 90.00"},
                                   {5, "Zenta1.SelectFont = True"},
                                   {5, "' Draw Text:"},
                                   {10, "Zenta1.LineColor = RGB(0, 0, 0)"},
                                   {10, "Zenta1.Indent = 0.000"},
                                   {10, "Zenta1.Justify = 2"},
                                   {10, "Zenta1.FieldWidth = 0.500"},
                                   {10, "Zenta1.LineSpacing = 2.000"},
                                   {10, "Zenta1.XPos = 9.500"},
                                   {10, "Zenta1.YPos = 3.000"},
                                   {10, "Zenta1.PrintText = \"Twolines\""},
                                   {5, "Zenta1.Paragraph = True"}}));
}

TEST_F(ControlCode, BitmapPropertyBlock) {
    // The sides are 299 units long, and 299 / 300 = 0.99667 is rounded to 0.997. The corner at
    // (600, 900) gives 2.000 and 3.000.
    CFormObject& picture = AddObject(m_doc, KIND_BITMAP, {600, 900, 899, 1199}, IDG_BITMAP);
    // The Basic literal holds the path with single backslashes, as Basic has no backslash escapes.
    // The doubled ones here and in the expected text belong to this test's own C++ literals.
    picture.m_text = "C:\\forms\\logo.bmp";
    // Three different components show that the object's colour reaches FaceColor and that red,
    // green and blue keep their order.
    picture.m_color = gdi::RGB(1, 2, 3);
    m_doc.codeOptions().m_optionBits &= ~(CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS);
    EXPECT_EQ(objectLines(), Join({{10, "Zenta1.FaceColor = RGB(1, 2, 3)"},
                                   {10, "Zenta1.BackGroundColor = RGB(255, 255, 255)"},
                                   {10, "Zenta1.MakeTransparent = True"},
                                   {10, "Zenta1.XPos = 2.000"},
                                   {10, "Zenta1.YPos = 3.000"},
                                   {10, "Zenta1.ObjWidth = 0.997"},
                                   {10, "Zenta1.ObjHeight = 0.997"},
                                   {10, "Zenta1.StretchBitmap = False"},
                                   {10, "Zenta1.Filename = \"C:\\forms\\logo.bmp\""},
                                   {5, "Zenta1.DrawBitmap = True"}}));
    // These two bits switch the background and stretch lines; without them the picture is
    // transparent and keeps its size. A search for the two changed lines is enough, as the full
    // block was compared above.
    picture.m_style = BITMAP_OPAQUE | BITMAP_ALLOW_RESIZE;
    EXPECT_NE(objectLines().find("Zenta1.MakeOpaque = True"), std::string::npos);
    EXPECT_NE(objectLines().find("Zenta1.StretchBitmap = True"), std::string::npos);
}

// In a loop the positions move with the loop variable, so the copies do not
// all land on the first one.
TEST_F(ControlCode, PropertyBlockInALoopMovesItsCopies) {
    CFormObject& line = AddRedLine(m_doc);
    // Repeats count the extra copies, so 2 means three lines in all and a loop from 1 To 3.
    line.m_repeats = 2;
    // 150 / 300 gives a step of 0.500 inches. The Basic loop starts at 1, so the term uses
    // repeats% - 1 and the first copy stays at 2.000. The horizontal offset is left at zero and
    // XPos and X2 get no term.
    line.m_repeatOffsetY = 150;
    m_doc.codeOptions().m_optionBits &= ~(CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS);
    // The whole block, colour and weight included, stands inside the loop. The function interface
    // differs: there the settings are written once, ahead of the loop.
    EXPECT_EQ(objectLines(), Join({{5, "For repeats% = 1 To 3"},
                                   {10, "Zenta1.LineColor = RGB(255, 0, 0)"},
                                   {10, "Zenta1.LineWeight = 2"},
                                   {10, "Zenta1.XPos = 1.000"},
                                   {10, "Zenta1.YPos = 2.000 + (repeats% - 1) * 0.500"},
                                   {10, "Zenta1.X2 = 5.000"},
                                   {10, "Zenta1.Y2 = 2.000 + (repeats% - 1) * 0.500"},
                                   {5, "Zenta1.DrawLine = True"},
                                   {5, "Next repeats%"}}));
    // Unrolled, each copy gets its position as a plain number: 2.000 + 0.500 = 2.500 and then
    // 3.000.
    m_doc.codeOptions().m_useForLoop = 0;
    const std::string unrolled = objectLines();
    EXPECT_NE(unrolled.find("Zenta1.YPos = 2.500\r\n"), std::string::npos) << unrolled;
    EXPECT_NE(unrolled.find("Zenta1.YPos = 3.000\r\n"), std::string::npos) << unrolled;
}

// Visual C++ sets the same properties through the host's CVBControl calls,
// chosen by each property's type.
TEST_F(ControlCode, VisualCppSetsThePropertiesThroughCVBControl) {
    SetLanguage(m_doc, CODE_VISUAL_CPP, CODE_VBX_INTERFACE);
    m_doc.addDefaultFont();
    // The quote inside the text must reach the generated C++ as \" or it would end the literal
    // early. The box is 60 units high, so LineSpacing is 60 / 300 = 0.200, and YPos, its lower
    // edge, is 0.200 too.
    AddObject(m_doc, KIND_TEXT, {0, 0, 300, 60}, IDG_TEXT).m_text = "a\"b";
    CFormObject& line = AddRedLine(m_doc);
    // One repeat is two passes. The C++ loop counts from 0, so the term is the counter times the
    // step, with no 1 taken off as in Basic.
    line.m_repeats = 1;
    line.m_repeatOffsetY = 150;
    CFormObject& picture = AddObject(m_doc, KIND_BITMAP, {0, 0, 300, 60}, IDG_BITMAP);
    picture.m_style = BITMAP_OPAQUE | BITMAP_ALLOW_RESIZE;
    // Unlike the Basic output, the C++ literal needs its backslash doubled.
    picture.m_text = "C:\\logo.bmp";
    m_doc.codeOptions().m_optionBits &= ~(CODE_ADD_COMMENTS | CODE_ADD_LINE_FEEDS);
    // The objects come out in the order they were added. The counter is declared once at the top,
    // ahead of all blocks, although only the line in the middle loops, and it stays even with
    // comments and both sections off.
    EXPECT_EQ(objectLines(),
              Join({{0, "// Initialization"},
                    {5, "int repeats = 0;"},
                    {5, ""},
                    {5, "// Select Font:"},
                    {10, "Zenta1->SetFloatProperty(\"SizeFont\", 12.00f);"},
                    {10, "Zenta1->SetStrProperty(\"NameFont\", \"Arial\");"},
                    {10, "Zenta1->SetNumProperty(\"WeightFont\", 101L);"},
                    {10, "Zenta1->SetNumProperty(\"Italic\", 0L);"},
                    {10, "Zenta1->SetNumProperty(\"Underline\", 0L);"},
                    {10, "Zenta1->SetFloatProperty(\"Rotation\", 0.00f);"},
                    {5, "Zenta1->SetNumProperty(\"SelectFont\", 1L);"},
                    {5, "// Draw Text:"},
                    {10, "Zenta1->SetNumProperty(\"LineColor\", RGB(0, 0, 0));"},
                    {10, "Zenta1->SetFloatProperty(\"Indent\", 0.000f);"},
                    {10, "Zenta1->SetNumProperty(\"Justify\", 0L);"},
                    {10, "Zenta1->SetFloatProperty(\"FieldWidth\", 1.000f);"},
                    {10, "Zenta1->SetFloatProperty(\"LineSpacing\", 0.200f);"},
                    {10, "Zenta1->SetFloatProperty(\"XPos\", 0.000f);"},
                    {10, "Zenta1->SetFloatProperty(\"YPos\", 0.200f);"},
                    {10, "Zenta1->SetStrProperty(\"PrintText\", \"a\\\"b\");"},
                    {5, "Zenta1->SetNumProperty(\"Paragraph\", 1L);"},
                    {5, "for (repeats = 0; repeats < 2; repeats++) {"},
                    {10, "Zenta1->SetNumProperty(\"LineColor\", RGB(255, 0, 0));"},
                    {10, "Zenta1->SetNumProperty(\"LineWeight\", 2L);"},
                    {10, "Zenta1->SetFloatProperty(\"XPos\", 1.000f);"},
                    {10, "Zenta1->SetFloatProperty(\"YPos\", 2.000f + (float) repeats * 0.500f);"},
                    {10, "Zenta1->SetFloatProperty(\"X2\", 5.000f);"},
                    {10, "Zenta1->SetFloatProperty(\"Y2\", 2.000f + (float) repeats * 0.500f);"},
                    {5, "Zenta1->SetNumProperty(\"DrawLine\", 1L);"},
                    {5, "}"},
                    {10, "Zenta1->SetNumProperty(\"FaceColor\", RGB(0, 0, 0));"},
                    {10, "Zenta1->SetNumProperty(\"BackGroundColor\", RGB(255, 255, 255));"},
                    {10, "Zenta1->SetNumProperty(\"MakeOpaque\", 1L);"},
                    {10, "Zenta1->SetFloatProperty(\"XPos\", 0.000f);"},
                    {10, "Zenta1->SetFloatProperty(\"YPos\", 0.000f);"},
                    {10, "Zenta1->SetFloatProperty(\"ObjWidth\", 1.000f);"},
                    {10, "Zenta1->SetFloatProperty(\"ObjHeight\", 0.200f);"},
                    {10, "Zenta1->SetNumProperty(\"StretchBitmap\", 1L);"},
                    {10, "Zenta1->SetStrProperty(\"Filename\", \"C:\\\\logo.bmp\");"},
                    {5, "Zenta1->SetNumProperty(\"DrawBitmap\", 1L);"}}));
}

} // namespace
