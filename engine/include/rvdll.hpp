// rvdll.hpp: the Tessera print engine for C++ programs, header-only, over the
// C interface of rvdll.h.
//
//     rvdll::Document doc("Invoice");
//     rvdll::Page page = doc.AddPage({.templateFile = "invoice.tf"});
//     page.MergeForm("invoice.wmf");
//     page.Fill("CUSTOMER", "Jane Doe");
//     page.Font(12.0f, "Arial", rvdll::Weight::Bold);
//     page.Text(1.0f, 9.0f, "Thank you for your order.", {.width = 6.5f});
//     doc.SavePdf("invoice.pdf");
//
// Failures are exceptions (rvdll::Error, carrying the export's name and the
// engine's own message from RVLASTMESSAGE), not expected-style results:
// the constructors that own the instance and the file contexts cannot return
// a result, the library targets C++20 where std::expected does not exist,
// and the engine's failures (a missing file, an unwritable output) end the
// work at hand rather than being a branch of it. The exceptions stay on this
// side of the C interface: a callback that throws is caught at the interface
// and its exception rethrown when the engine call that ran it returns.
//
// Texts are Windows ANSI (code page 1252) bytes, as the C interface takes
// them; file names are the file system's bytes.
#ifndef TESSERA_RVDLL_HPP
#define TESSERA_RVDLL_HPP

#include "rvdll.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rvdll {

// How Page::Text sets a paragraph in its field width.
enum class Justify : std::int16_t { Left = 0, Center = 1, Right = 2, Full = 3, Decimal = 4 };

// The fill of rectangles, circles and polygons: solid or a hatch.
enum class Pattern : std::int16_t {
    Solid = -1,
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,
    BackwardDiagonal = 3,
    Cross = 4,
    DiagonalCross = 5,
};

// Font weights in hundreds.
enum class Weight : std::int16_t { Thin = 1, Light = 3, Normal = 4, Bold = 7, Heavy = 9 };

enum class Symbology : std::int16_t {
    Code128 = RV_BARCODE_CODE128,
    Gs1_128 = RV_BARCODE_GS1_128,
    Ean13 = RV_BARCODE_EAN13,
    Ean8 = RV_BARCODE_EAN8,
    UpcA = RV_BARCODE_UPCA,
    Code39 = RV_BARCODE_CODE39,
    Interleaved2of5 = RV_BARCODE_INTERLEAVED_2OF5,
    Itf14 = RV_BARCODE_ITF14,
    QrCode = RV_BARCODE_QRCODE,
    DataMatrix = RV_BARCODE_DATAMATRIX,
    Pdf417 = RV_BARCODE_PDF417,
    Aztec = RV_BARCODE_AZTEC,
};

enum class ViewerButton : std::int16_t {
    Close = RV_VIEWER_CLOSE,
    Print = RV_VIEWER_PRINT,
    ZoomIn = RV_VIEWER_ZOOMIN,
    PageUp = RV_VIEWER_PAGEUP,
    PageDown = RV_VIEWER_PAGEDOWN,
    FullPage = RV_VIEWER_FULLPAGE,
};

constexpr RV_COLORREF Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<RV_COLORREF>(red | (green << 8) | (blue << 16));
}

class Error : public std::runtime_error {
public:
    Error(std::string function, std::string message)
        : std::runtime_error(function.empty() ? message : function + ": " + message),
          m_function(std::move(function)), m_message(std::move(message)) {}
    // The export that failed ("" for a rule of this header).
    const std::string& function() const noexcept { return m_function; }
    // The engine's message, or this header's explanation.
    const std::string& message() const noexcept { return m_message; }

private:
    std::string m_function;
    std::string m_message;
};

namespace detail {

// A string_view made zero-terminated for the C interface.
class CString {
public:
    explicit CString(std::string_view text) : m_text(text) {}
    operator const char*() const noexcept { return m_text.c_str(); }

private:
    std::string m_text;
};

// Runs a call with the last message cleared; throws when failed(result) or,
// for calls that read files or print, when the engine gave a message.
template <typename Result, typename Call>
Result Checked(const char* function, Call&& call, bool zeroFails, bool messageFails) {
    RVCLEARLASTMESSAGE();
    const Result result = call();
    const std::string message = RVLASTMESSAGE();
    if ((zeroFails && result == Result{}) || (messageFails && !message.empty()))
        throw Error(function, message.empty() ? "the engine refused the call" : message);
    return result;
}

// The callbacks take no context; the engine has one instance per process,
// so one handler of each kind serves it.
struct Handlers {
    std::function<void()> print;
    std::function<void()> closing;
    std::exception_ptr failure;
    bool live = false;
};

inline Handlers& State() {
    static Handlers handlers;
    return handlers;
}

inline void Run(std::function<void()>& handler) noexcept {
    try {
        if (handler)
            handler();
    } catch (...) {
        if (!State().failure)
            State().failure = std::current_exception();
    }
}

inline void PrintTrampoline() {
    Run(State().print);
}
inline void ClosingTrampoline() {
    Run(State().closing);
}

inline void RethrowCallbackFailure() {
    if (std::exception_ptr failure = std::exchange(State().failure, nullptr))
        std::rethrow_exception(failure);
}

} // namespace detail

// RVDLL_CHECK(EXPORT, (arguments), zeroFails, messageFails)
#define RVDLL_CHECK(name, arguments, zeroFails, messageFails)                                                \
    ::rvdll::detail::Checked<decltype(name arguments)>(                                                      \
        #name, [&] { return name arguments; }, zeroFails, messageFails)

// A device context on a PNG, PDF or SVG file, written and released when the
// object goes (Close reports whether the file was written; the destructor
// cannot and ignores it). One that goes while an exception leaves its scope
// is released without writing: a file left half drawn would replace a whole
// one.
class FileContext {
public:
    static FileContext Png(std::string_view path, std::int32_t width, std::int32_t height, std::int16_t dpi) {
        return FileContext(Create("RVCREATEPNGDC", RVCREATEPNGDC(detail::CString(path), width, height, dpi)));
    }
    static FileContext Svg(std::string_view path, std::int32_t width, std::int32_t height, std::int16_t dpi) {
        return FileContext(Create("RVCREATESVGDC", RVCREATESVGDC(detail::CString(path), width, height, dpi)));
    }
    static FileContext Pdf(std::string_view path, float widthInches, float heightInches, std::int16_t dpi) {
        return FileContext(
            Create("RVCREATEPDFDC", RVCREATEPDFDC(detail::CString(path), widthInches, heightInches, dpi)));
    }

    FileContext(FileContext&& other) noexcept
        : m_hdc(std::exchange(other.m_hdc, RV_HDC{0})), m_uncaught(std::uncaught_exceptions()) {}
    FileContext& operator=(FileContext&& other) noexcept {
        if (this != &other) {
            Release();
            m_hdc = std::exchange(other.m_hdc, RV_HDC{0});
        }
        return *this;
    }
    FileContext(const FileContext&) = delete;
    FileContext& operator=(const FileContext&) = delete;
    ~FileContext() {
        if (m_hdc && std::uncaught_exceptions() > m_uncaught)
            RVDISCARDDC(std::exchange(m_hdc, RV_HDC{0}));
        Release();
    }

    RV_HDC hdc() const noexcept { return m_hdc; }
    // The context's size in device units.
    std::pair<std::int32_t, std::int32_t> Size() const {
        std::int32_t width = 0, height = 0;
        RVDLL_CHECK(RVGETDCSIZE, (m_hdc, &width, &height), true, false);
        return {width, height};
    }
    // The next page of a PDF context.
    void NewPage() { RVDLL_CHECK(RVNEWPDFPAGE, (m_hdc), true, false); }
    // Writes the file and releases the context.
    void Close() {
        const RV_HDC hdc = std::exchange(m_hdc, RV_HDC{0});
        if (!hdc)
            throw Error("RVCLOSEDC", "the context was closed before");
        RVDLL_CHECK(RVCLOSEDC, (hdc), true, false);
    }

private:
    explicit FileContext(RV_HDC hdc) : m_hdc(hdc), m_uncaught(std::uncaught_exceptions()) {}
    static RV_HDC Create(const char* function, RV_HDC hdc) {
        if (!hdc)
            throw Error(function, "the file could not be created");
        return hdc;
    }
    void Release() noexcept {
        if (m_hdc)
            RVCLOSEDC(std::exchange(m_hdc, RV_HDC{0}));
    }

    RV_HDC m_hdc = 0;
    int m_uncaught = 0; // exceptions in flight when the object was made
};

struct PageOptions {
    float width = 8.5f;
    float height = 11.0f;
    std::int16_t dpi = 300;
    std::string_view templateFile = {};
    std::string_view title = {};
    bool landscape = false;
};

struct TextOptions {
    float width = 5.0f;
    float indent = 0.0f;
    float lineSpacing = 0.16f;
    Justify justify = Justify::Left;
};

struct Point {
    float x;
    float y;
};

// The page being recorded: every call draws on the page the document added
// last, until that page is closed (by the next page, a save, the preview or
// printing), after which the drawing calls throw. A Page must not outlive
// its Document.
class Page {
public:
    RV_HDC hdc() const noexcept { return m_hdc; }
    int number() const noexcept { return m_number; }

    Page& LineColor(RV_COLORREF color) { return Set(RVSETLINECOLOR(color)); }
    Page& FaceColor(RV_COLORREF color) { return Set(RVSETFACECOLOR(color)); }
    Page& EdgeColor(RV_COLORREF color) { return Set(RVSETEDGECOLOR(color)); }
    Page& BackColor(RV_COLORREF color) { return Set(RVSETBACKCOLOR(color)); }
    Page& Opaque(bool opaque = true) { return Set(RVSETBKMODE(opaque ? 2 : 1)); }
    Page& Fill(Pattern pattern) { return Set(RVSETPATTERN(static_cast<std::int16_t>(pattern))); }
    Page& LineWeight(std::int16_t dots) { return Set(RVSETLINEWEIGHT(dots)); }
    Page& LineWeightInches(float inches) { return Set(RVSETLINEWEIGHTR(inches)); }
    Page& ThreeDThickness(float inches) { return Set(RVSETTHREEDTHICKNESS(inches)); }
    Page& MultiLine(bool multiLine) { return Set(RVSETMULTILINE(multiLine ? 1 : 0)); }
    Page& Font(float points, std::string_view face, Weight weight = Weight::Normal, bool italic = false,
               bool underline = false, float rotation = 0.0f) {
        Open();
        RVDLL_CHECK(RVSELECTFONT,
                    (points, detail::CString(face), static_cast<std::int16_t>(weight), italic ? 1 : 0,
                     underline ? 1 : 0, rotation),
                    true, false);
        return *this;
    }

    void Line(float x1, float y1, float x2, float y2) { Draw(RVDRAWLINE(x1, y1, x2, y2)); }
    void Box(float left, float top, float right, float bottom) { Draw(RVDRAWBOX(left, top, right, bottom)); }
    void FillRectangle(float left, float top, float right, float bottom) {
        Draw(RVFILLRECTANGLE(left, top, right, bottom));
    }
    void Circle(float x, float y, float radius, float aspect = 1.0f, float start = 0.0f, float end = 360.0f) {
        Draw(RVDRAWCIRCLE(x, y, radius, aspect, start, end));
    }
    void FillCircle(float x, float y, float radius, float aspect = 1.0f, float start = 0.0f,
                    float end = 360.0f) {
        Draw(RVFILLCIRCLE(x, y, radius, aspect, start, end));
    }
    void Pie(float x, float y, float radius, float aspect, float start, float end) {
        Draw(RVDRAWPIEOUTLINE(x, y, radius, aspect, start, end));
    }
    void Pie3D(float x, float y, float radius, float aspect, float start, float end) {
        Draw(RVDRAWTHREEDPIE(x, y, radius, aspect, start, end));
    }
    void Bar3D(float x, float y, float width, float height, float angle = 45.0f) {
        Draw(RVDRAWTHREEDBAR(x, y, width, height, angle));
    }
    void Polygon(const std::vector<Point>& points) {
        std::vector<float> flat;
        for (const Point& p : points) {
            flat.push_back(p.x);
            flat.push_back(p.y);
        }
        Draw(RVFILLPOLYGON(flat.data(), static_cast<std::int16_t>(points.size())));
    }
    void Bitmap(float x, float y, float width, float height, std::string_view path, bool stretch = false) {
        Open();
        RVDLL_CHECK(RVDRAWBITMAP, (x, y, width, height, detail::CString(path), stretch ? 1 : 0), true, true);
    }
    // A barcode in the line colour as large as whole-dot modules allow inside
    // the box; options are RV_BARCODE_TEXT, RV_BARCODE_QUIET_ZONES and
    // RV_BARCODE_ECC(level), or'ed. Data the symbology cannot encode throws.
    void Barcode(float x, float y, float width, float height, Symbology symbology, std::string_view data,
                 std::int16_t options = 0) {
        Open();
        RVDLL_CHECK(
            RVDRAWBARCODE,
            (x, y, width, height, static_cast<std::int16_t>(symbology), detail::CString(data), options), true,
            false);
    }
    // Draws a paragraph; returns the text cursor after it.
    Point Text(float x, float y, std::string_view text, const TextOptions& options = {}) {
        Open();
        RVDRAWTEXT(x, y, detail::CString(text), options.width, options.indent, options.lineSpacing,
                   static_cast<std::int16_t>(options.justify));
        return {RVGETXCURSOR(), RVGETYCURSOR()};
    }

    void MergeForm(std::string_view path) {
        Open();
        RVDLL_CHECK(RVMERGETSWFORM, (detail::CString(path)), true, true);
    }
    void MergeMetafile(std::string_view path, float x, float y, float width, float height) {
        Open();
        RVDLL_CHECK(RVMERGEMETAFILE, (detail::CString(path), x, y, width, height), true, true);
    }
    // A data field by its I.D. or its number (from 1); one the template lacks
    // is ignored, as the engine does.
    void Fill(std::string_view fieldId, std::string_view value) {
        Set(RVFILLFIELDID(detail::CString(fieldId), detail::CString(value)));
    }
    void Fill(std::int16_t fieldNumber, std::string_view value) {
        Set(RVFILLFIELDNUMBER(fieldNumber, detail::CString(value)));
    }
    void ClearFields() { Set(RVCLEARDATAFIELDS()); }

private:
    friend class Document;
    Page(const int* openPage, int number, RV_HDC hdc) : m_openPage(openPage), m_number(number), m_hdc(hdc) {}

    void Open() const {
        if (*m_openPage != m_number)
            throw Error("",
                        "page " + std::to_string(m_number) +
                            " is closed; the engine draws only on the page added last, until the document "
                            "is saved, previewed or printed");
    }
    // The setters' results carry no meaning; the page must be open.
    Page& Set(std::int16_t) {
        Open();
        return *this;
    }
    void Draw(std::int16_t drawn) const {
        Open();
        if (!drawn)
            throw Error("", "the engine drew nothing");
    }

    const int* m_openPage;
    int m_number;
    RV_HDC m_hdc;
};

// The engine's document: created by the constructor, ended by the
// destructor. The engine holds one per process, so a second Document while
// one lives throws. Closing the Document Viewer also ends the instance;
// IsOpen tells.
class Document {
public:
    explicit Document(std::string_view title, RV_HWND parent = 0) {
        if (detail::State().live)
            throw Error("RVINITINSTANCE", "a document is open already; the engine holds one per process");
        RVINITINSTANCE(parent, detail::CString(title));
        m_title = std::string(title);
        detail::State() = {};
        detail::State().live = true;
    }
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document() {
        if (m_open)
            RVEXITINSTANCE();
        detail::State() = {};
    }

    bool IsOpen() const noexcept { return m_open; }
    int PageCount() const noexcept { return static_cast<int>(m_pages.size()); }

    Page AddPage(const PageOptions& options = {}) {
        RequireOpen();
        const bool hasTemplate = !options.templateFile.empty();
        m_openPage = 0;
        const RV_HDC hdc = detail::Checked<RV_HDC>(
            "RVADDPAGE",
            [&] {
                return RVADDPAGE(detail::CString(options.templateFile), detail::CString(options.title),
                                 options.width, options.height, options.dpi, options.landscape ? 1 : 0);
            },
            true, hasTemplate);
        m_pages.push_back({options.width, options.height, options.dpi});
        m_openPage = PageCount();
        return Page(&m_openPage, m_openPage, hdc);
    }

    // Plays page number (from 1) into a context, filling rect; closes the
    // open page first.
    void DrawPage(RV_HDC hdc, const RV_RECT& rect, int number) {
        RequireOpen();
        m_openPage = 0;
        RVDLL_CHECK(RVDRAWPAGE, (hdc, &rect, static_cast<std::int16_t>(number)), true, false);
    }

    // Every page into one PDF file of the first page's size.
    void SavePdf(std::string_view path, std::int16_t dpi = 300) {
        RequireOpen();
        RequirePages();
        FileContext pdf = FileContext::Pdf(path, m_pages.front().width, m_pages.front().height, dpi);
        for (int number = 1; number <= PageCount(); ++number) {
            if (number > 1)
                pdf.NewPage();
            DrawPage(pdf.hdc(), Rect(number, dpi), number);
        }
        pdf.Close();
    }
    // One page (the last when number is 0) as a PNG image at its resolution.
    void SavePng(std::string_view path, int number = 0, std::int16_t dpi = 0) {
        SaveImage(true, path, number, dpi);
    }
    void SaveSvg(std::string_view path, int number = 0, std::int16_t dpi = 0) {
        SaveImage(false, path, number, dpi);
    }
    // Closes the open page and writes it as a standard Windows metafile.
    void SaveWmf(std::string_view path) {
        RequireOpen();
        if (!m_openPage)
            throw Error("RVSAVEPAGE", "only the open page can be written as a metafile");
        m_openPage = 0;
        RVDLL_CHECK(RVSAVEPAGE, (detail::CString(path)), true, true);
    }

    // The callbacks, run by the viewer's Print button and its closing.
    void OnPrint(std::function<void()> handler, bool only = false) {
        RequireOpen();
        detail::State().print = std::move(handler);
        RVINITPRINTEVENT(&detail::PrintTrampoline);
        RVSETPRINTEVENTONLY(only ? 1 : 0);
    }
    void OnPreviewClosing(std::function<void()> handler) {
        RequireOpen();
        detail::State().closing = std::move(handler);
        RVINITPREVIEWCLOSINGEVENT(&detail::ClosingTrampoline);
    }

    // Shows the Document Viewer: with a screen until the user closes it
    // (which ends the document), true then; without one it stays open for
    // PressButton and the answer is false (the engine says nothing can be
    // seen).
    bool Preview() {
        std::int16_t shown = 0;
        EngineCall("RVPREVIEWWINDOW", [&] {
            shown = RVPREVIEWWINDOW();
            return std::int16_t{1};
        });
        return shown != 0;
    }
    void PressButton(ViewerButton button) {
        EngineCall("RVPRESSVIEWERBUTTON",
                   [&] { return RVPRESSVIEWERBUTTON(static_cast<std::int16_t>(button)); });
    }
    void Print(bool dialog = true) {
        RequireOpen();
        RVSETPRINTDIALOG(dialog ? 1 : 0);
        EngineCall(
            "RVPRINTONLY", [] { return RVPRINTONLY(); }, true);
    }

private:
    void RequireOpen() const {
        if (!m_open)
            throw Error("", "the document has ended (its viewer was closed)");
    }
    void RequirePages() const {
        if (m_pages.empty())
            throw Error("", "the document has no pages");
    }
    RV_RECT Rect(int number, std::int16_t dpi) const {
        const PageSize& page = m_pages.at(static_cast<std::size_t>(number) - 1);
        const double right = static_cast<double>(page.width) * dpi;
        const double bottom = static_cast<double>(page.height) * dpi;
        if (right > 32767 || bottom > 32767)
            throw Error("", "the page is beyond the engine's 16-bit device units at this resolution");
        return RV_RECT{0, 0, static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
    }
    void SaveImage(bool png, std::string_view path, int number, std::int16_t dpi) {
        RequireOpen();
        RequirePages();
        if (number == 0)
            number = PageCount();
        if (number < 1 || number > PageCount())
            throw Error("", "page " + std::to_string(number) + " is not in the document");
        const std::int16_t resolution = dpi ? dpi : m_pages[static_cast<std::size_t>(number) - 1].dpi;
        const RV_RECT rect = Rect(number, resolution);
        FileContext file = png ? FileContext::Png(path, rect.right, rect.bottom, resolution)
                               : FileContext::Svg(path, rect.right, rect.bottom, resolution);
        DrawPage(file.hdc(), rect, number);
        file.Close();
    }
    template <typename Call> void EngineCall(const char* function, Call&& call, bool messageFails = false) {
        RequireOpen();
        m_openPage = 0;
        struct AfterCall {
            Document& doc;
            ~AfterCall() {
                // The instance is gone when the viewer closed: its setters answer 0.
                if (!RVSETTITLE(detail::CString(doc.m_title))) {
                    doc.m_open = false;
                    detail::State().live = false;
                }
            }
        };
        try {
            AfterCall after{*this};
            detail::Checked<std::int16_t>(function, call, true, messageFails);
        } catch (...) {
            // What a callback threw says more than the engine's refusal.
            detail::RethrowCallbackFailure();
            throw;
        }
        detail::RethrowCallbackFailure();
    }

    struct PageSize {
        float width;
        float height;
        std::int16_t dpi;
    };

    std::string m_title;
    std::vector<PageSize> m_pages;
    int m_openPage = 0;
    bool m_open = true;
};

#undef RVDLL_CHECK

} // namespace rvdll

#endif // TESSERA_RVDLL_HPP
