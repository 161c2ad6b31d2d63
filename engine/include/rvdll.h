/* rvdll.h: the public interface of the Tessera print engine (librvdll).
 *
 * A program builds one document page by page and then previews it, prints
 * it, or draws its pages into device contexts. There is at most one engine
 * instance per process; every call acts on it. Without an instance every
 * call except RVINITINSTANCE and RVTEST does nothing and returns 0 (0.0 for
 * the cursor queries).
 *
 * Units: positions and lengths are floats in inches from the top-left corner
 * of the page, y downwards; angles are degrees counter-clockwise; colours are
 * COLORREF values (red in the low byte); strings are zero-terminated 8-bit
 * Windows ANSI text. Handles (windows, device contexts, metafiles) are 16-bit
 * values from the platform's handle registry.
 *
 * Results: each function says below what it returns. A result of 0 is
 * failure for the functions that report one; setters return 1 whenever an
 * instance took the value (they check nothing), so their 0 only means "no
 * instance". The engine shows its own errors (a file not found, an invalid
 * template) in a message box, or on standard error without a display, and
 * carries on: a missing form or template leaves the page without that layer.
 *
 * Every function is exported under its upper-case name; the mixed-case names
 * that generated code uses (rvInitInstance, rvAddPage, ...) are aliases of
 * the same functions. Usable from C and C++.
 */
#ifndef TESSERA_RVDLL_H
#define TESSERA_RVDLL_H

#include <stdint.h>

#if defined(RVDLL_BUILDING)
#define RVDLL_API __attribute__((visibility("default")))
#else
#define RVDLL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t RV_HWND;
typedef uint16_t RV_HDC;
typedef uint16_t RV_HMETAFILE;
typedef uint32_t RV_COLORREF;
typedef void (*RV_CALLBACK)(void);

/* A rectangle in device units; right and bottom are exclusive. */
typedef struct RV_RECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
} RV_RECT;

#define RV_RGB(r, g, b) ((RV_COLORREF)(((r)&0xFF) | (((g)&0xFF) << 8) | (((b)&0xFF) << 16)))

/* The names the designer's generated code uses, which a Windows program has
 * from its system headers, so that pasted code compiles with this header
 * alone. Each is left to the program where it has its own; a program whose
 * own names clash defines RVDLL_NO_WINDOWS_NAMES first. */
#if !defined(RVDLL_BUILDING) && !defined(RVDLL_NO_WINDOWS_NAMES)
#ifndef RGB
#define RGB(r, g, b) RV_RGB(r, g, b)
#endif
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRANSPARENT
#define TRANSPARENT 1
#endif
#ifndef OPAQUE
#define OPAQUE 2
#endif
#endif

/* --- Instance and pages ------------------------------------------------- */

/* Creates the document (discarding an earlier one first). Returns 1, even
 * when the instance could not be made: the calls that follow then find none
 * and return 0. */
RVDLL_API int16_t RVINITINSTANCE(RV_HWND parent, const char* docTitle);
/* Destroys the document, then re-enables and focuses the parent window.
 * Returns 1, or 0 when there was no instance. */
RVDLL_API int16_t RVEXITINSTANCE(void);
/* Closes the open page and opens a new one of paperWidth x paperHeight inches
 * at resolution dots per inch (landscape nonzero: turned). Returns its
 * recording context, 0 when none could be made (no instance, or a size the
 * recorder refuses). templateFile names the page's data template (.tf):
 * its data fields become the fields RVFILLFIELDID and RVFILLFIELDNUMBER fill;
 * empty means none. A template that cannot be read is reported and leaves
 * the page without fields; the page is still made. */
RVDLL_API RV_HDC RVADDPAGE(const char* templateFile, const char* pageTitle, float paperWidth,
                           float paperHeight, int16_t resolution, int16_t landscape);
/* Closes the open page and writes it as a standard metafile; the page then
 * plays the file's copy. Returns 1 when there was an instance, whether or not
 * the file could be written (with no open page nothing is written). */
RVDLL_API int16_t RVSAVEPAGE(const char* fileName);
/* Closes the open page and plays page pageNumber (1-based) into hdc, filling
 * rect. Returns 1 if drawn; 0 for a page number outside 1..page count, an
 * hdc that is not a device context, a null rect, or no instance. */
RVDLL_API int16_t RVDRAWPAGE(RV_HDC hdc, const RV_RECT* rect, int16_t pageNumber);
/* Attaches a standard metafile file (the designer's export of a form's fixed
 * content) as the current page's form layer, replacing one attached before.
 * Returns its handle; 0 when the file cannot be loaded (the page then has no
 * form layer), when no page is open, or without an instance. */
RVDLL_API RV_HMETAFILE RVMERGETSWFORM(const char* formFile);
/* Places a standard or placeable metafile file in a rectangle of the current
 * page, replacing one merged before. Returns 1 when there was an instance;
 * a file that cannot be loaded leaves the rectangle empty, and with no page
 * open nothing happens. */
RVDLL_API int16_t RVMERGEMETAFILE(const char* metaFile, float xPos, float yPos, float objWidth,
                                  float objHeight);
/* Builds a two-page sample document (its files test2.wmf and sample.bmp are
 * read from the current directory) and shows it in the preview. Returns 1. */
RVDLL_API int16_t RVTEST(RV_HWND parent);

/* --- Drawing state and primitives --------------------------------------- *
 *
 * The setters below return 1 (0 without an instance); the state they set
 * applies to everything drawn after them, on every page. Lines take the line
 * colour, outlines of filled shapes the edge colour, their inside the face
 * colour and pattern; the back colour fills a hatch's gaps in opaque mode. */

RVDLL_API int16_t RVSETLINECOLOR(RV_COLORREF lineColor);
RVDLL_API int16_t RVSETFACECOLOR(RV_COLORREF faceColor);
RVDLL_API int16_t RVSETEDGECOLOR(RV_COLORREF edgeColor);
RVDLL_API int16_t RVSETBACKCOLOR(RV_COLORREF backGroundColor);
/* 2 = opaque, any other value = transparent. */
RVDLL_API int16_t RVSETBKMODE(int16_t mode);
/* Hatch style 0..5, negative = solid. */
RVDLL_API int16_t RVSETPATTERN(int16_t pattern);
/* Pen width in page dots. */
RVDLL_API int16_t RVSETLINEWEIGHT(int16_t lineWeight);
/* Pen width in inches (truncated to dots at the page resolution). */
RVDLL_API int16_t RVSETLINEWEIGHTR(float lineWeightR);
RVDLL_API int16_t RVSETTHREEDTHICKNESS(float threeDThickness);

/* The primitives return 1 if drawn; 0 when no page is open, the drawing
 * failed, or without an instance. Angles are degrees counter-clockwise from
 * three o'clock; aspect is height over width of the ellipse. */
RVDLL_API int16_t RVDRAWLINE(float xPos, float yPos, float x2, float y2);
RVDLL_API int16_t RVDRAWBOX(float xPos, float yPos, float x2, float y2);
RVDLL_API int16_t RVFILLRECTANGLE(float xPos, float yPos, float x2, float y2);
RVDLL_API int16_t RVDRAWCIRCLE(float xPos, float yPos, float radius, float aspect, float startAngle,
                               float endAngle);
RVDLL_API int16_t RVDRAWPIEOUTLINE(float xPos, float yPos, float radius, float aspect, float startAngle,
                                   float endAngle);
RVDLL_API int16_t RVFILLCIRCLE(float xPos, float yPos, float radius, float aspect, float startAngle,
                               float endAngle);
RVDLL_API int16_t RVDRAWTHREEDPIE(float xPos, float yPos, float radius, float aspect, float startAngle,
                                  float endAngle);
/* (xPos, yPos) is the bottom-left corner; the bar rises by objHeight. */
RVDLL_API int16_t RVDRAWTHREEDBAR(float xPos, float yPos, float objWidth, float objHeight, float threeDAngle);
/* points holds numPoints (x, y) pairs; 0 for a null array or no points. */
RVDLL_API int16_t RVFILLPOLYGON(const float* points, int16_t numPoints);
/* A bitmap file (.bmp) in the rectangle; stretch nonzero fits it to
 * objWidth x objHeight, else it keeps its own size at the page resolution.
 * Returns 1 also when no page is open (nothing drawn) and when the file
 * cannot be read (reported, nothing drawn). */
RVDLL_API int16_t RVDRAWBITMAP(float xPos, float yPos, float objWidth, float objHeight, const char* fileName,
                               int16_t stretch);

/* --- Barcodes (an addition of this platform) -------------------------------
 * RVDRAWBARCODE draws a symbol of the given symbology in the line colour,
 * as large as whole-dot modules allow inside the box (inches, like the other
 * primitives) and centred in it; the page keeps it as vector records. data is
 * taken as code page 1252 text (GS1-128 takes element strings with the
 * application identifiers in brackets: "[01]09501101530003"). Returns 1 when
 * drawn; data the symbology cannot encode (a letter in EAN-13, a wrong check
 * digit, too long for the box) draws nothing, returns 0, and the message says
 * why. */
#define RV_BARCODE_CODE128 1
#define RV_BARCODE_GS1_128 2
#define RV_BARCODE_EAN13 3
#define RV_BARCODE_EAN8 4
#define RV_BARCODE_UPCA 5
#define RV_BARCODE_CODE39 6
#define RV_BARCODE_INTERLEAVED_2OF5 7
#define RV_BARCODE_ITF14 8
#define RV_BARCODE_QRCODE 9
#define RV_BARCODE_DATAMATRIX 10
#define RV_BARCODE_PDF417 11
#define RV_BARCODE_AZTEC 12
/* Options, or'ed: the human-readable text in the selected font below a linear
 * code; the symbology's quiet zones inside the box; an error-correction level
 * (0 the default; QR Code 1..4 = L, M, Q, H; PDF417 1..9 = security level
 * 0..8; Aztec 1..4 = 10, 23, 36, 50 percent; Data Matrix has one level). */
#define RV_BARCODE_TEXT 0x01
#define RV_BARCODE_QUIET_ZONES 0x02
#define RV_BARCODE_ECC(level) (((level)&0x0F) << 4)
RVDLL_API int16_t RVDRAWBARCODE(float xPos, float yPos, float objWidth, float objHeight, int16_t symbology,
                                const char* data, int16_t options);

/* --- Text ----------------------------------------------------------------- */

/* Selects the font for RVDRAWTEXT: sizeFont in points, nameFont a face name
 * (fontconfig substitutes a face that is not installed), rotation in degrees
 * counter-clockwise. weightFont is the weight in hundreds on the usual 100 to
 * 900 scale: 1 thin, 3 light, 4 normal, 5 medium, 6 semi-bold, 7 bold,
 * 8 extra-bold, 9 black (0 means the default, normal). The designer's font
 * lists store a code instead, weight = 100 + 200 x code (1 = 300, 3 = 700).
 * Returns 1 (0 without an instance). */
RVDLL_API int16_t RVSELECTFONT(float sizeFont, const char* nameFont, int16_t weightFont, int16_t italic,
                               int16_t underline, float rotation);
/* Draws text in the selected font and the line colour, in a field fieldWidth
 * inches wide from xPos (wrapped at that width when multi-line is on), the
 * first line indented by indent, lines lineSpacing inches apart. justify: 0 left, 1 centred, 2 right, 3 full,
 * 4 decimal; bits 4 and 8 move the text relative to yPos. Moves the text
 * cursor (RVGETXCURSOR, RVGETYCURSOR) to where the text ends. Returns 1, also
 * with no page open (nothing drawn); 0 without an instance. */
RVDLL_API int16_t RVDRAWTEXT(float xPos, float yPos, const char* text, float fieldWidth, float indent,
                             float lineSpacing, int16_t justify);
/* Nonzero: RVDRAWTEXT wraps text at its field width. Returns 1. */
RVDLL_API int16_t RVSETMULTILINE(int16_t multiLine);
/* Where the last RVDRAWTEXT ended, in inches from the page's left and top
 * edges; 0.0 without an instance. */
RVDLL_API float RVGETXCURSOR(void);
RVDLL_API float RVGETYCURSOR(void);

/* --- Text encoding (an addition of this platform) ---------------------------
 * RVSETTEXTENCODING chooses how the instance reads every string it is given
 * from then on (text, field data, titles, file names, font names):
 * RV_TEXT_ANSI, code page 1252 as the files keep it (the default), or
 * RV_TEXT_UTF8. In UTF-8 each invalid sequence is printed as U+FFFD and the
 * first one an instance meets is reported by a message. Template texts stay
 * 1252 in their files and are read as such. The pages keep every character:
 * each run of text is recorded in the Windows character set that holds it
 * (1250 Central European, 1251 Cyrillic, 1253 Greek, 1254 Turkish, 932
 * Japanese, 936 Simplified and 950 Traditional Chinese, 949 Korean, ...), its
 * font carrying that character set; a character no Windows code page holds is
 * recorded in its nearest form ('?' where there is none) and each page that
 * has such characters reports their count when it is closed. Left-to-right
 * scripts only. Returns 1, or 0 for another value (the encoding stays). */
#define RV_TEXT_ANSI 0
#define RV_TEXT_UTF8 1
RVDLL_API int16_t RVSETTEXTENCODING(int16_t encoding);

/* --- Data fields ---------------------------------------------------------- *
 *
 * The data fields are those of the template named by the last RVADDPAGE, in
 * the template's order: field 1 is its first data field (the designer's field
 * listing, FORM.txt, numbers them with their I.D.s). A value set here is
 * drawn when the page is closed (by the next RVADDPAGE, RVSAVEPAGE,
 * RVDRAWPAGE, the preview or printing), at the field's place, in its font
 * from the template's font list, with the field's justification; a field
 * without a value is left blank. A barcode field draws its value as its
 * symbology, like RVDRAWBARCODE: a value the symbology cannot take draws
 * nothing and is reported. Values stay set for the pages that follow
 * the same template until replaced or cleared. Each returns 1 when there was
 * an instance, also when no field matched (nothing is set then). */

/* Sets the value of the first field whose I.D. is fieldId (exact case). */
RVDLL_API int16_t RVFILLFIELDID(const char* fieldId, const char* fieldData);
/* Sets the value of field fieldNumber (1-based); other numbers set nothing. */
RVDLL_API int16_t RVFILLFIELDNUMBER(int16_t fieldNumber, const char* fieldData);
/* Empties every field's value. */
RVDLL_API int16_t RVCLEARDATAFIELDS(void);

/* --- Preview and printing ------------------------------------------------- *
 *
 * The setters return 1 (0 without an instance) and apply to the next preview
 * or print. */

/* Closes the open page and shows the document in the preview window until the
 * user closes it: 1 when it is shown on a screen; 0 without an instance, and
 * 0 without a display (the user is told so; the window still exists for a
 * host that drives it). */
RVDLL_API int16_t RVPREVIEWWINDOW(void);
RVDLL_API int16_t RVSETTITLE(const char* docTitle);
RVDLL_API int16_t RVSETDESKCOLOR(RV_COLORREF deskColor);
RVDLL_API int16_t RVPERCENTSCREEN(int16_t percentScreen);
RVDLL_API int16_t RVSETZOOMEDIN(int16_t zoomedIn);
RVDLL_API int16_t RVSETSHADOW(int16_t shadowWidth);
/* callback runs when the preview window closes. */
RVDLL_API int16_t RVINITPREVIEWCLOSINGEVENT(RV_CALLBACK callback);
/* Closes the open page and prints the document on the default printer (with
 * the print dialog first when RVSETPRINTDIALOG is set), without a preview.
 * 1 only when every chosen page of every copy reached the printer; 0 without
 * an instance and when nothing or not all was printed: no default printer,
 * the Print Options dialog cancelled, no pages or an empty range, or a
 * printer error (shown once in a message box; the rest of the job is
 * dropped). */
RVDLL_API int16_t RVPRINTONLY(void);
RVDLL_API int16_t RVSETPRINTDIALOG(int16_t printDialog);
RVDLL_API int16_t RVSETPRINTALL(int16_t printAll);
RVDLL_API int16_t RVSETFIRSTPRINTPAGE(int16_t firstPrintPage);
RVDLL_API int16_t RVSETLASTPRINTPAGE(int16_t lastPrintPage);
/* Shifts the printed pages by this many inches (right, down). */
RVDLL_API int16_t RVSETXOFFSET(float xPrintOffset);
RVDLL_API int16_t RVSETYOFFSET(float yPrintOffset);
/* callback runs when the user asks to print (with RVSETPRINTEVENTONLY set,
 * instead of printing: the program prints in its own way). */
RVDLL_API int16_t RVINITPRINTEVENT(RV_CALLBACK callback);
RVDLL_API int16_t RVFIREPRINTEVENT(int16_t fire);
RVDLL_API int16_t RVSETPRINTEVENTONLY(int16_t printEventOnly);

/* --- Additions of this platform ------------------------------------------
 *
 * A Linux program has no device contexts of its own to hand to RVDRAWPAGE.
 * These calls make them on files. They need no engine instance. Each returns
 * a device-context handle (0 on failure) that RVCLOSEDC writes and releases.
 */

/* A PNG image of widthPixels x heightPixels, white, reporting dpi; 0 for an
 * empty file name, a size or dpi that is not positive, or an image too large
 * to allocate. */
RVDLL_API RV_HDC RVCREATEPNGDC(const char* fileName, int32_t widthPixels, int32_t heightPixels, int16_t dpi);
/* A PDF document whose pages are widthInches x heightInches at dpi device
 * units per inch (the first page is started); 0 when it cannot be made. Each
 * page goes to a temporary file beside fileName as the next one starts, so a
 * document of any length takes the memory of one page; RVCLOSEDC puts the
 * file in place and RVDISCARDDC removes it. */
RVDLL_API RV_HDC RVCREATEPDFDC(const char* fileName, float widthInches, float heightInches, int16_t dpi);
/* An SVG picture of widthPixels x heightPixels at dpi; 0 when it cannot be
 * made. */
RVDLL_API RV_HDC RVCREATESVGDC(const char* fileName, int32_t widthPixels, int32_t heightPixels, int16_t dpi);
/* Starts the next page of a PDF context; 1 when started, 0 for other
 * contexts. */
RVDLL_API int16_t RVNEWPDFPAGE(RV_HDC hdc);
/* Starts the next page of a PDF context at its own size (a landscape page is
 * wider than high); 0 for other contexts or sizes that are not positive. */
RVDLL_API int16_t RVNEWSIZEDPDFPAGE(RV_HDC hdc, float widthInches, float heightInches);
/* Closes the open page and writes every page of the document into a new PDF,
 * each at its own paper size, at dpi device units per inch. Returns the
 * number of pages written; 0 without pages or when the file cannot be
 * written. */
RVDLL_API int16_t RVSAVEPDF(const char* fileName, int16_t dpi);
/* Finishes the file of a context made above and releases the handle; 1 when
 * the file was written, 0 when it could not be written or hdc is not such a
 * context. */
RVDLL_API int16_t RVCLOSEDC(RV_HDC hdc);
/* Releases a context made above without writing its file, for a run that
 * failed part way: a file it would have replaced stays as it was. Returns 1,
 * or 0 when hdc is not such a context. */
RVDLL_API int16_t RVDISCARDDC(RV_HDC hdc);
/* Builds RVTEST's two-page sample document (its files test2.wmf and
 * sample.bmp are read from the current directory) without showing it, and
 * returns its page count; the instance stays for RVDRAWPAGE or RVPRINTONLY. */
RVDLL_API int16_t RVBUILDSAMPLE(void);
/* Size in device units of a context made by the calls above into *width and
 * *height; returns 1, or 0 for other contexts (the sizes are then left). */
RVDLL_API int16_t RVGETDCSIZE(RV_HDC hdc, int32_t* width, int32_t* height);

/* The Document Viewer's buttons, for RVPRESSVIEWERBUTTON. */
#define RV_VIEWER_CLOSE 1066
#define RV_VIEWER_PRINT 1067
#define RV_VIEWER_ZOOMIN 1068
#define RV_VIEWER_PAGEUP 1069
#define RV_VIEWER_PAGEDOWN 1070
#define RV_VIEWER_FULLPAGE 1072
/* Presses a button of the Document Viewer that RVPREVIEWWINDOW showed, as the
 * user would (Print runs the print callback, Close the closing callback and
 * ends the instance): how a program without a screen, where the viewer stays
 * open after RVPREVIEWWINDOW returns, finishes it. Returns 1 when pressed, 0
 * without a shown viewer or for another button number. */
RVDLL_API int16_t RVPRESSVIEWERBUTTON(int16_t button);

/* --- Messages --------------------------------------------------------------
 *
 * The engine tells the user about a missing file, an unknown font or a failed
 * print job in a message box (on standard error without a display), and the
 * call goes on as its description says. A program without a user at the
 * screen reads the reason here. Neither call needs an instance.
 */

/* The text of the last message the engine gave, as Windows ANSI text (UTF-8
 * while an instance set to RV_TEXT_UTF8 exists); "" when
 * none was given since the process started or since RVCLEARLASTMESSAGE. The
 * text stays valid until the next call of either function. */
RVDLL_API const char* RVLASTMESSAGE(void);
/* Forgets the last message, so that RVLASTMESSAGE tells whether the calls
 * made after it gave one. Returns 1. */
RVDLL_API int16_t RVCLEARLASTMESSAGE(void);

#ifdef __cplusplus
}
#endif

/* Mixed-case names of generated code. */
#define rvInitInstance RVINITINSTANCE
#define rvExitInstance RVEXITINSTANCE
#define rvAddPage RVADDPAGE
#define rvSavePage RVSAVEPAGE
#define rvDrawPage RVDRAWPAGE
#define rvMergeTswForm RVMERGETSWFORM
#define rvMergeMetafile RVMERGEMETAFILE
#define rvMergeMetaFile RVMERGEMETAFILE
#define rvTest RVTEST
#define rvBuildSample RVBUILDSAMPLE
#define rvSetLineColor RVSETLINECOLOR
#define rvSetFaceColor RVSETFACECOLOR
#define rvSetEdgeColor RVSETEDGECOLOR
#define rvSetBackColor RVSETBACKCOLOR
#define rvSetBkMode RVSETBKMODE
#define rvSetPattern RVSETPATTERN
#define rvSetLineWeight RVSETLINEWEIGHT
#define rvSetLineWeightR RVSETLINEWEIGHTR
#define rvSetThreeDThickness RVSETTHREEDTHICKNESS
#define rvDrawLine RVDRAWLINE
#define rvDrawBox RVDRAWBOX
#define rvFillRectangle RVFILLRECTANGLE
#define rvDrawCircle RVDRAWCIRCLE
#define rvDrawPieOutline RVDRAWPIEOUTLINE
#define rvFillCircle RVFILLCIRCLE
#define rvDrawThreeDPie RVDRAWTHREEDPIE
#define rvDrawThreeDBar RVDRAWTHREEDBAR
#define rvFillPolygon RVFILLPOLYGON
#define rvDrawBitmap RVDRAWBITMAP
#define rvDrawBarcode RVDRAWBARCODE
#define rvSelectFont RVSELECTFONT
#define rvDrawText RVDRAWTEXT
#define rvSetMultiLine RVSETMULTILINE
#define rvGetXCursor RVGETXCURSOR
#define rvGetYCursor RVGETYCURSOR
#define rvSetTextEncoding RVSETTEXTENCODING
#define rvFillFieldID RVFILLFIELDID
#define rvFillFieldId RVFILLFIELDID
#define rvFillFieldNumber RVFILLFIELDNUMBER
#define rvClearDataFields RVCLEARDATAFIELDS
#define rvPreviewWindow RVPREVIEWWINDOW
#define rvSetTitle RVSETTITLE
#define rvSetDeskColor RVSETDESKCOLOR
#define rvPercentScreen RVPERCENTSCREEN
#define rvSetZoomedIn RVSETZOOMEDIN
#define rvSetShadow RVSETSHADOW
#define rvInitPreviewClosingEvent RVINITPREVIEWCLOSINGEVENT
#define rvPrintOnly RVPRINTONLY
#define rvSetPrintDialog RVSETPRINTDIALOG
#define rvSetPrintAll RVSETPRINTALL
#define rvSetFirstPrintPage RVSETFIRSTPRINTPAGE
#define rvSetLastPrintPage RVSETLASTPRINTPAGE
#define rvSetXOffset RVSETXOFFSET
#define rvSetYOffset RVSETYOFFSET
#define rvInitPrintEvent RVINITPRINTEVENT
#define rvFirePrintEvent RVFIREPRINTEVENT
#define rvSetPrintEventOnly RVSETPRINTEVENTONLY
#define rvCreatePngDC RVCREATEPNGDC
#define rvCreatePdfDC RVCREATEPDFDC
#define rvCreateSvgDC RVCREATESVGDC
#define rvNewPdfPage RVNEWPDFPAGE
#define rvNewSizedPdfPage RVNEWSIZEDPDFPAGE
#define rvSavePdf RVSAVEPDF
#define rvCloseDC RVCLOSEDC
#define rvDiscardDC RVDISCARDDC
#define rvGetDCSize RVGETDCSIZE
#define rvPressViewerButton RVPRESSVIEWERBUTTON
#define rvLastMessage RVLASTMESSAGE
#define rvClearLastMessage RVCLEARLASTMESSAGE

#endif /* TESSERA_RVDLL_H */
