// CDrawContext: the drawing state and the renderer behind every drawing call.
//
// The engine and the designer share this one class. The engine variant takes
// positions in inches and converts them to page dots (resolution x inches,
// truncated); it has separate line, face, edge and background colours and the
// 3-D shapes. The designer variant takes form units times a zoom factor and
// draws everything in one colour. Both record into a memory metafile that the
// context starts and ends (StartRecording / EndRecording), or draw on a target
// the owner hands in (SetTarget).
//
// Every primitive creates the pens and brushes it needs and releases them
// before it returns, so a recording is self-contained and replays the same at
// any scale. With no target every primitive draws nothing and returns 0.
#pragma once

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileRecorder.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// How the context reads the strings it is given: code page 1252 (the
// default, as the files keep them) or UTF-8.
enum class TextEncoding { Ansi, Utf8 };

enum class DrawVariant {
    Engine,   // inches, four colours, 3-D shapes
    Designer, // form units x zoom, one colour, moving text cursor, cached text colour
};

class CDrawContext {
public:
    explicit CDrawContext(DrawVariant variant = DrawVariant::Engine);
    ~CDrawContext();
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    DrawVariant variant() const { return m_variant; }
    bool isDesigner() const { return m_variant == DrawVariant::Designer; }

    // --- Recording ---------------------------------------------------------
    // Opens a memory metafile sized widthInches x heightInches at resolution
    // dots per inch (times m_zoom for the designer), records the window origin
    // and extent and resets the per-page state. A recording still open is
    // discarded first. Returns the recording context, or null on failure.
    gdi::MetafileRecorder* StartRecording(float widthInches, float heightInches, int resolution);
    // Ends the open recording and returns its metafile (invalid when none was
    // open). The context has no target afterwards.
    gdi::Metafile EndRecording();
    // Draws on a context the owner keeps (a printer, a view); null detaches.
    // Any open recording is discarded.
    void SetTarget(gdi::DeviceContext* dc, int resolution);
    gdi::DeviceContext* target() const { return m_hdc; }
    bool hasTarget() const { return m_hdc != nullptr; }

    // --- Engine state setters ---------------------------------------------
    void SetLineColor(gdi::COLORREF color) { m_lineColor = color; }
    void SetFaceColor(gdi::COLORREF color) { m_faceColor = color; }
    void SetEdgeColor(gdi::COLORREF color) { m_edgeColor = color; }
    void SetBackColor(gdi::COLORREF color); // also on the target at once
    void SetBkMode(int mode);               // 2 opaque, anything else transparent; also on the target
    void SetPattern(int pattern) { m_pattern = static_cast<std::int16_t>(pattern); }
    void SetLineWeight(int dots) { m_lineWeight = ClampToInt16(dots); }
    void SetLineWeightInches(float inches);
    void SetThreeDThickness(float inches) { m_threeDThickness = inches; }
    void SetMultiLine(int flag) { m_multiLine = static_cast<std::int16_t>(flag); }
    void SetMaxGapRatio(float ratio) { m_maxGapRatio = ratio; }

    gdi::COLORREF lineColor() const { return m_lineColor; }
    gdi::COLORREF faceColor() const { return m_faceColor; }
    gdi::COLORREF edgeColor() const { return m_edgeColor; }
    gdi::COLORREF backColor() const { return m_backColor; }
    int bkMode() const { return m_bkMode; }
    int pattern() const { return m_pattern; }
    int lineWeight() const { return m_lineWeight; }
    float threeDThickness() const { return m_threeDThickness; }
    int multiLine() const { return m_multiLine; }
    int resolution() const { return m_resolution; }
    int pageWidthDots() const { return m_pageWidthDots; }
    int pageHeightDots() const { return m_pageHeightDots; }
    int cursorX() const { return m_cursorX; }
    // True when the rectangle (inches from the page's top-left, corners in
    // either order) lies wholly outside the page being recorded, so that a
    // repeat copy there can be left out before any of it is laid out.
    bool OutsidePage(double x1, double y1, double x2, double y2) const;
    int cursorY() const { return m_cursorY; }

    // --- Engine primitives (inches) ----------------------------------------
    int DrawLine(float x1, float y1, float x2, float y2);
    int DrawBox(float x1, float y1, float x2, float y2);
    int FillRectangle(float x1, float y1, float x2, float y2);
    // xy holds count (x, y) pairs. No points draws nothing and returns 0.
    int FillPolygon(const float* xy, int count);
    int DrawCircle(float x, float y, float radius, float aspect, float startAngle, float endAngle);
    int DrawPieOutline(float x, float y, float radius, float aspect, float startAngle, float endAngle);
    int FillCircle(float x, float y, float radius, float aspect, float startAngle, float endAngle);
    int DrawThreeDBar(float x, float y, float width, float height, float angle);
    int DrawThreeDPie(float x, float y, float radius, float aspect, float startAngle, float endAngle);

    // --- Designer variant (form units x m_zoom) ----------------------------
    void SetZoom(float zoom) { m_zoom = zoom; }
    float zoom() const { return m_zoom; }
    // The one colour of pen and fills.
    void SetColor(gdi::COLORREF color) { m_lineColor = color; }
    // Pen width in form units; stored in dots (truncate(units x zoom)).
    void SetFormLineWeight(int formUnits);
    // Line from (x1, y1) to (x2, y2); moves the text cursor to the end point.
    int DrawFormLine(int x1, int y1, int x2, int y2);
    // Four lines round the rectangle; moves the text cursor to the first corner.
    int DrawFormBox(int left, int top, int right, int bottom);
    // GDI rectangle from the scaled (left, top) to one pixel beyond the scaled
    // (right, bottom), solid (hatch < 0) or hatched, drawn with an opaque
    // background and left transparent.
    int FillFormRectangle(int left, int top, int right, int bottom, int hatch);

    // --- Text and bitmaps --------------------------------------------------
    // Bodies in DrawContextText.cpp and DrawContextBitmap.cpp; the paragraph
    // algorithm itself is TextLayout's.
    int SelectFont(float sizePoints, const std::string& faceName, int weightHundreds, int italic,
                   int underline, float rotation);
    int DrawText(float x, float y, const std::string& text, float fieldWidth, float indent, float lineSpacing,
                 int justify);
    int DrawTextInColor(float x, float y, const std::string& text, float fieldWidth, float indent,
                        float lineSpacing, int justify, gdi::COLORREF color);
    int DrawBitmap(float x, float y, float w, float h, const std::string& file, int stretch);
    // A barcode of a symbology of barcode::Symbology filling the box (x, y,
    // width, height) as far as whole-dot modules allow, in the line colour;
    // options are barcode::kHumanReadableText, kQuietZones and the
    // error-correction level. Data the symbology cannot take, or a box too
    // small for it, draws nothing, says why and returns 0; given refusal, the
    // reason goes there instead of to the user (the designer's picture, which
    // is redrawn at every edit, shows the object otherwise). Body in
    // DrawContextBarcode.cpp.
    int DrawBarcode(float x, float y, float width, float height, int symbology, const std::string& data,
                    int options, std::string* refusal = nullptr);
    // The selected font as text layout sees it (dots of the page).
    int fontHeight() const { return m_fontHeight; }
    int spaceWidth() const { return m_spaceWidth; }
    float rotation() const { return m_rotation; }
    const std::array<std::int16_t, 256>& charWidths() const { return m_charWidths; }
    // Width in dots of a character the table does not hold, as the face that
    // draws it sets it (a fallback face when the selected one lacks it).
    int WideCharWidth(char32_t character) const;
    gdi::AbcWidth WideAbcWidth(char32_t character) const;

    // Text in UTF-8 instead of 1252. Invalid UTF-8 is drawn with U+FFFD in
    // place of each bad sequence; the first time a context meets it, it says so.
    void SetTextEncoding(TextEncoding encoding) { m_textEncoding = encoding; }
    TextEncoding textEncoding() const { return m_textEncoding; }
    // A string as the layout takes it: UTF-8, bad sequences replaced.
    std::string TextAsUtf8(const std::string& text);
    // Characters drawn since the last call that no Windows character set
    // holds (recorded in their nearest form); the count starts again at 0.
    int TakeUnrepresentableCount() { return std::exchange(m_unrepresentable, 0); }
    // A font whose weight is already GDI's (100..900), as the data fields of
    // a template and the designer's font list give it; no face check.
    int SelectFontWithWeight(float sizePoints, const std::string& faceName, int weight, int italic,
                             int underline, int strikeOut, float rotation);
    // Designer: a font list entry (weight already 100..900, with strike-out).
    int SelectDesignerFont(float sizePoints, const std::string& faceName, int weight, int italic,
                           int underline, int strikeOut, float rotation);
    // Designer: a paragraph in the given colour (positions in inches, scaled by zoom).
    int DrawDesignerText(float x, float y, const std::string& text, float fieldWidth, float indent,
                         float lineSpacing, int justify, gdi::COLORREF color);
    // Designer: a bitmap at form-unit corner (left, top); stretched to the
    // rectangle when stretch (the object's re-sizing option) is set or the
    // zoom is not 1.0; opaque = SRCCOPY, else SRCAND. 1 when drawn.
    int DrawDesignerBitmap(int left, int top, int right, int bottom, const std::string& file, bool stretch,
                           bool opaque, gdi::COLORREF color);

    // --- Conversions shared by every primitive ----------------------------
    // Inches to dots: truncate(resolution x zoom x inches), computed in double
    // precision (a float product would turn 300 x 0.01f into 3) and clamped
    // to the 16-bit range of metafile coordinates.
    std::int16_t Dots(float inches) const;
    // Form units to dots: truncate(units x zoom), clamped.
    std::int16_t ScaledUnits(int formUnits) const;
    static std::int16_t ClampToInt16(double value);

private:
    struct EllipseGeometry;
    EllipseGeometry Ellipse(float x, float y, float radius, float aspect, float startAngle,
                            float endAngle) const;
    gdi::GdiObjectPtr MakeLinePen() const;
    gdi::GdiObjectPtr MakeFillBrush(gdi::COLORREF color, int hatch) const;
    // Filled polygon with a pen of width m_lineWeight; points in dots.
    bool PolygonWith(std::span<const gdi::Point> points, gdi::COLORREF penColor, gdi::COLORREF brushColor,
                     int hatch);
    void AfterFill();
    void RestoreBackground();
    void ResetPageState();
    void MoveCursorTo(int x, int y);

    DrawVariant m_variant;

    // Members in the order of the engine's drawing state.
    gdi::DeviceContext* m_hdc = nullptr; // the open recording or the owner's target
    gdi::GdiObjectPtr m_font;            // last selected font
    std::int16_t m_multiLine = 1;
    std::int16_t m_resolution = 300;
    std::int16_t m_pageWidthDots = 0;
    std::int16_t m_pageHeightDots = 0;
    std::int16_t m_bkMode = gdi::TRANSPARENT;
    std::int16_t m_lineWeight = 1;
    std::int16_t m_fontHeight = 0;
    std::int16_t m_spaceWidth = 0;
    std::int16_t m_cursorX = 0;
    std::int16_t m_cursorY = 0;
    std::int16_t m_pattern = -1;
    std::array<std::int16_t, 256> m_charWidths{};
    gdi::COLORREF m_lineColor = gdi::RGB(0, 0, 0);
    gdi::COLORREF m_faceColor = gdi::RGB(0, 255, 255);
    gdi::COLORREF m_edgeColor = gdi::RGB(0, 0, 255);
    gdi::COLORREF m_backColor = gdi::RGB(255, 255, 255);
    float m_rotation = 0.0f;
    float m_maxGapRatio = 2.0f;
    float m_threeDThickness = 0.2f;

    // Text beyond code page 1252.
    TextEncoding m_textEncoding = TextEncoding::Ansi;
    bool m_invalidTextReported = false;
    int m_unrepresentable = 0;
    mutable std::unordered_map<char32_t, gdi::AbcWidth> m_wideWidths; // of the selected font
    // The 8-bit widths of fonts selected before: a form selects the same few
    // fonts for every field of every page, and measuring one takes long.
    std::vector<std::pair<gdi::LogFont, std::array<std::int16_t, 256>>> m_measuredFonts;

    // Designer variant.
    float m_zoom = 1.0f;
    std::optional<gdi::COLORREF> m_cachedTextColor; // last text colour set on the target

    // The recording this context opened (m_hdc points at it while open).
    std::unique_ptr<gdi::MetafileRecorder> m_recorder;
};
