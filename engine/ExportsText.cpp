// Exports: text, the text cursor and data fields.
#include "engine/ExportGuard.h"
#include "engine/include/rvdll.h"

extern "C" {

int16_t RVSELECTFONT(float sizeFont, const char* nameFont, int16_t weightFont, int16_t italic,
                     int16_t underline, float rotation) {
    return WithInstance<int16_t>([&](CViewerFrame& frame) {
        // The name goes through the frame's FontName first, so the drawing context gets what that
        // returns, not necessarily the caller's name.
        return frame.m_drawContext.SelectFont(sizeFont, frame.FontName(Text(nameFont)), weightFont, italic,
                                              underline, rotation);
    });
}

int16_t RVDRAWTEXT(float x, float y, const char* text, float fieldWidth, float indent, float lineSpacing,
                   int16_t justify) {
    return WithInstance<int16_t>([&](CViewerFrame& frame) {
        return frame.m_drawContext.DrawText(x, y, Text(text), fieldWidth, indent, lineSpacing, justify);
    });
}

int16_t RVSETTEXTENCODING(int16_t encoding) {
    return WithInstance<int16_t>([&](CViewerFrame& frame) -> int16_t {
        // An unknown value returns 0 and leaves the current encoding in place, where most setters
        // would return 1.
        if (encoding != RV_TEXT_ANSI && encoding != RV_TEXT_UTF8)
            return 0;
        frame.m_drawContext.SetTextEncoding(encoding == RV_TEXT_UTF8 ? TextEncoding::Utf8
                                                                     : TextEncoding::Ansi);
        return 1;
    });
}

int16_t RVSETMULTILINE(int16_t multiLine) {
    return SetWithInstance([&](CViewerFrame& frame) { frame.m_drawContext.SetMultiLine(multiLine); });
}

float RVGETXCURSOR(void) {
    return WithInstance<float>([](CViewerFrame& frame) {
        const CDrawContext& dc = frame.m_drawContext;
        // The cursor is kept in dots, so dividing by the resolution gives inches: 600 dots at 300
        // per inch read as 2.0.
        return static_cast<float>(dc.cursorX()) / static_cast<float>(dc.resolution());
    });
}

float RVGETYCURSOR(void) {
    return WithInstance<float>([](CViewerFrame& frame) {
        const CDrawContext& dc = frame.m_drawContext;
        return static_cast<float>(dc.cursorY()) / static_cast<float>(dc.resolution());
    });
}

// Fields exist only while their page is open: AddPage reads them and ClosePage clears them, so
// values have to be filled in between. The result is 1 even when no field has this id.
int16_t RVFILLFIELDID(const char* fieldId, const char* fieldData) {
    return SetWithInstance([&](CViewerFrame& frame) {
        const std::string id = Text(fieldId);
        for (CDataField& field : frame.m_dataFields)
            if (field.m_fieldId == id) {
                field.m_value = Text(fieldData);
                // Stops at the first match, so a second field with the same id keeps its value.
                return;
            }
    });
}

int16_t RVFILLFIELDNUMBER(int16_t fieldNumber, const char* fieldData) {
    return SetWithInstance([&](CViewerFrame& frame) {
        // Fields count from 1, so number 1 is index 0. Testing the lower bound first keeps a
        // negative number from turning into a huge index in the cast. Numbers out of range are
        // ignored.
        if (fieldNumber >= 1 && static_cast<std::size_t>(fieldNumber) <= frame.m_dataFields.size())
            frame.m_dataFields[static_cast<std::size_t>(fieldNumber) - 1].m_value = Text(fieldData);
    });
}

int16_t RVCLEARDATAFIELDS(void) {
    return SetWithInstance([](CViewerFrame& frame) {
        // Empties the values but keeps the fields, so they can be filled again for the same page.
        for (CDataField& field : frame.m_dataFields)
            field.m_value.clear();
    });
}

} // extern "C"
