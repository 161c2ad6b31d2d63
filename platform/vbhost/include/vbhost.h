/* vbhost.h: the custom-control host interface, as the control libraries see it.
 *
 * A control library exports VBINITCC, its control procedure and WEP, and may
 * export VBLOADBITMAP for its toolbox pictures (VB_LOADBITMAP). When the
 * host loads the library it calls VBINITCC, which describes the control class
 * (a VBMODEL: record size, property and event lists, the control procedure)
 * to VBRegisterModel. For every control placed on a form the host keeps a
 * record of the model's size (zero-filled when the control is made), a window
 * and the values of its standard properties, and sends the control procedure
 * the messages below. The procedure passes every message on to
 * VBDefControlProc and returns its result unless it answers the message
 * itself.
 *
 * Properties are named by their index in the model's list. Values travel as
 * 32-bit numbers: 16-bit integers and booleans (True is any non-zero value)
 * sign-extended, colours as COLORREF values, singles as their IEEE bits
 * (VBSingleToValue) and strings as string handles (HLSTR). A string handle is
 * the host's: VBCreateHlstr makes one, VBDestroyHlstr ends it, 0 is none.
 *
 * Besides the host's services proper, the header has the few window
 * operations a control performs on its own window (device contexts, capture,
 * scroll bars, system colours), which the host implements for the windows it
 * makes. Usable from C and C++.
 */
#ifndef TESSERA_VBHOST_H
#define TESSERA_VBHOST_H

#include <stdint.h>
#include <string.h>

#if defined(VBHOST_BUILDING)
#define VBAPI __attribute__((visibility("default")))
#else
#define VBAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t VB_HWND;
typedef uint16_t VB_HDC;
typedef uint32_t VB_COLORREF;
typedef uint32_t HLSTR;
/* The control library's module handle: the host gives it to VBINITCC's
 * caller as the library's own handle (what the dynamic loader returned). */
typedef void* VB_HMODULE;
/* A control on a form. Opaque to the control; valid from VBM_CREATE to the
 * end of VBM_DESTROY. */
typedef struct VBControl* HCTL;

typedef int32_t (*VB_CTLPROC)(HCTL control, VB_HWND window, uint16_t message, uint16_t wParam,
                              int32_t lParam);
/* What a control library exports as VBINITCC. */
typedef int16_t (*VB_INITCC)(uint16_t hostVersion, int16_t runTime);

/* Model version 3.00. */
#define VB_VERSION 0x0300

/* --- Properties --------------------------------------------------------- */

/* Data types of custom properties. */
#define VBDT_HLSTR 1  /* string handle, 32-bit */
#define VBDT_SHORT 2  /* 16-bit signed integer */
#define VBDT_BOOL 3   /* 16-bit, True is non-zero */
#define VBDT_COLOR 4  /* 32-bit COLORREF */
#define VBDT_SINGLE 5 /* 32-bit IEEE float */

/* Property flags. */
#define VBPF_SET_DATA 0x0001         /* a set is stored into the record */
#define VBPF_SET_MSG 0x0002          /* a set is notified (VBM_SETPROPERTY) */
#define VBPF_GET_DATA 0x0004         /* a read is answered from the record */
#define VBPF_GET_MSG 0x0008          /* a read is asked of the control (VBM_GETPROPERTY) */
#define VBPF_NO_SHOW 0x0010          /* hidden from the design-time property list */
#define VBPF_NO_RUNTIME_WRITE 0x0020 /* read-only at run time */
#define VBPF_SAVE 0x0040             /* saved with the form */
#define VBPF_PRE_HWND 0x0080         /* loaded before the control's window exists */
#define VBPF_UPDATE_ON_EDIT 0x0100   /* set at every keystroke in the property list */
#define VBPF_STANDARD 0x8000         /* one of the host's own properties (standardId) */

/* The host's standard properties. */
#define VBSTD_CTLNAME 1
#define VBSTD_INDEX 2
#define VBSTD_BACKCOLOR 3
#define VBSTD_LEFT 4
#define VBSTD_TOP 5
#define VBSTD_WIDTH 6
#define VBSTD_HEIGHT 7
#define VBSTD_VISIBLE 8
#define VBSTD_TAG 9
#define VBSTD_CAPTION 10
#define VBSTD_HWND 11

/* dataOffset of a property without a record field. */
#define VB_NO_DATA 0xFFFF

typedef struct VBPROPINFO {
    const char* name;
    uint16_t type;       /* VBDT_*; ignored for standard properties */
    uint16_t flags;      /* VBPF_* */
    uint16_t dataOffset; /* byte offset of the field in the record, or VB_NO_DATA */
    int32_t defaultValue;
    uint16_t standardId; /* VBSTD_* for a standard property, 0 for a custom one */
} VBPROPINFO;

#define VB_STANDARD_PROPERTY(name, id)                                                                       \
    { (name), 0, VBPF_STANDARD, VB_NO_DATA, 0, (id) }

/* --- Events ------------------------------------------------------------- */

typedef struct VBEVENTINFO {
    const char* name;
    uint16_t paramCount;
    uint16_t paramWords;        /* size of the parameter block in 16-bit words */
    const uint16_t* paramTypes; /* paramCount VBDT_* types, or null */
    const char* profile;        /* the parameter list as a program declares it, "" for none */
} VBEVENTINFO;

/* --- The model ---------------------------------------------------------- */

/* Window class styles. */
#define VB_CS_VREDRAW 0x0001
#define VB_CS_HREDRAW 0x0002

typedef struct VBMODEL {
    uint16_t version; /* VB_VERSION */
    uint16_t modelFlags;
    VB_CTLPROC controlProc;
    uint16_t classStyle;
    uint32_t windowStyle;
    uint16_t recordSize;
    uint16_t bitmapId;       /* toolbox bitmap; the pressed, monochrome and small ones follow at +1, +3, +6 */
    const char* defaultName; /* instances are named defaultName1, defaultName2 ... */
    const char* className;
    const char* parentClass; /* null for none */
    const VBPROPINFO* properties;
    uint16_t propertyCount;
    const VBEVENTINFO* events;
    uint16_t eventCount;
    uint16_t defaultProperty;
    uint16_t defaultEvent;
    uint16_t valueProperty;
    uint16_t controlVersion;
} VBMODEL;

/* --- Bitmap resources -------------------------------------------------- */

/* A bitmap a control library holds (its toolbox pictures): width x height
 * pixels, rows top to bottom, each pixel 0x00RRGGBB. */
typedef struct VBBITMAP {
    uint16_t width;
    uint16_t height;
    const uint32_t* pixels;
} VBBITMAP;
/* What a control library exports as VBLOADBITMAP, the way the host reaches
 * its bitmap resources: fills *bitmap and returns 1, or returns 0 when the
 * library has no bitmap of that id. The pixels stay valid while the library
 * is loaded. */
typedef int16_t (*VB_LOADBITMAP)(uint16_t resourceId, VBBITMAP* bitmap);
/* The toolbox pictures of a model, as offsets from its bitmapId. */
#define VB_BITMAP_PRESSED 1
#define VB_BITMAP_MONOCHROME 3
#define VB_BITMAP_SMALL 6

/* --- Messages to the control procedure ---------------------------------- */

#define VBM_CREATE 0x0001  /* the window exists: set the defaults */
#define VBM_DESTROY 0x0002 /* the window goes: release what the record holds */
#define VBM_SIZE 0x0005    /* lParam: client width (low word), height (high word) */
#define VBM_PAINT 0x000F   /* wParam: context to paint into; 0: VBBeginPaint the window */
#define VBM_HSCROLL 0x0114 /* wParam: VBSB_* request; lParam low word: thumb position */
#define VBM_VSCROLL 0x0115
#define VBM_MOUSEMOVE 0x0200 /* wParam: VBMK_* keys; lParam: x (low word), y (high word) */
#define VBM_LBUTTONDOWN 0x0201
#define VBM_LBUTTONUP 0x0202
#define VBM_LBUTTONDBLCLK 0x0203
#define VBM_SETPROPERTY 0x1001 /* wParam: property index; lParam: the new value */
#define VBM_GETPROPERTY 0x1002 /* wParam: property index; the result is the value */
#define VBM_HELP 0x1003        /* wParam: VBHELP_* kind (low byte), property index (high byte) */

#define VBMK_LBUTTON 0x0001

/* Help kinds. */
#define VBHELP_CONTROL 0
#define VBHELP_PROPERTY 1
#define VBHELP_EVENT 2

/* Scroll requests and bars. */
#define VBSB_LINEUP 0
#define VBSB_LINELEFT 0
#define VBSB_LINEDOWN 1
#define VBSB_LINERIGHT 1
#define VBSB_PAGEUP 2
#define VBSB_PAGELEFT 2
#define VBSB_PAGEDOWN 3
#define VBSB_PAGERIGHT 3
#define VBSB_THUMBPOSITION 4
#define VBSB_THUMBTRACK 5
#define VBSB_TOP 6
#define VBSB_BOTTOM 7
#define VBSB_ENDSCROLL 8
#define VBSB_HORZ 0
#define VBSB_VERT 1
#define VBSB_BOTH 3

/* Results of the property and event services. */
#define VBERR_NONE 0
#define VBERR_NO_CONTROL 1
#define VBERR_NO_SUCH_PROPERTY 2
#define VBERR_READ_ONLY 3  /* the property cannot be written now */
#define VBERR_WRITE_ONLY 4 /* the property cannot be read */
#define VBERR_NO_SUCH_EVENT 5
#define VBERR_BAD_VALUE 6 /* the value does not read as the property's type */
#define VBERR_FAILED 7    /* the control could not carry the setting out (a print that printed nothing) */

#define VB_LOWORD(value) ((uint16_t)((uint32_t)(value)&0xFFFF))
#define VB_HIWORD(value) ((uint16_t)(((uint32_t)(value) >> 16) & 0xFFFF))
#define VB_MAKELONG(low, high) ((int32_t)(((uint32_t)(uint16_t)(low)) | (((uint32_t)(uint16_t)(high)) << 16)))

static inline int32_t VBSingleToValue(float value) {
    int32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return bits;
}
static inline float VBValueToSingle(int32_t bits) {
    float value;
    memcpy(&value, &bits, sizeof value);
    return value;
}

/* A rectangle of 16-bit pixels, right and bottom exclusive. */
typedef struct VBRECT {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
} VBRECT;

/* --- Host services ------------------------------------------------------ */

/* Registers a control class; only while the host runs the library's VBINITCC.
 * Returns 1, 0 when the model is refused (wrong version, no procedure or class
 * name, a class of that name already registered). */
VBAPI int16_t VBRegisterModel(VB_HMODULE module, const VBMODEL* model);
/* The control's record, null for no control. */
VBAPI void* VBDerefControl(HCTL control);
/* What the host does with a message the control leaves to it. */
VBAPI int32_t VBDefControlProc(HCTL control, VB_HWND window, uint16_t message, uint16_t wParam,
                               int32_t lParam);
/* Raises event eventIndex; params points at the event's parameter block
 * (paramWords words), null for none. VBERR_*. */
VBAPI int16_t VBFireEvent(HCTL control, uint16_t eventIndex, const void* params);
/* Sets a property as a program would (flags are honoured, the control is
 * notified). A string value is a string handle; the host copies its text. */
VBAPI int16_t VBSetControlProperty(HCTL control, uint16_t index, int32_t value);
/* Reads a property into value: int16_t for integers and booleans, uint32_t for
 * colours, float for singles, HLSTR for strings (a new handle the caller
 * destroys). VBERR_*. */
VBAPI int16_t VBGetControlProperty(HCTL control, uint16_t index, void* value);
/* The control's window. */
VBAPI VB_HWND VBGetControlHwnd(HCTL control);
/* 1 in a running program, 0 in the form designer. */
VBAPI int16_t VBGetMode(void);

/* String handles. text need not be terminated; length bytes are copied. */
VBAPI HLSTR VBCreateHlstr(const char* text, uint16_t length);
VBAPI void VBDestroyHlstr(HLSTR string);
/* The text, zero-terminated; "" for 0 or an unknown handle. Valid until the
 * handle is destroyed. */
VBAPI const char* VBDerefHlstr(HLSTR string);
VBAPI uint16_t VBGetHlstrLen(HLSTR string);

/* Marks rect of the control (null: its whole client area) for repainting;
 * erase fills it with the form's background first. */
VBAPI void VBInvalidateRect(HCTL control, const VBRECT* rect, int16_t erase);
/* Pixels to the host's units (twips). */
VBAPI int32_t VBXPixelsToTwips(int16_t pixels);
VBAPI int32_t VBYPixelsToTwips(int16_t pixels);

/* --- Window operations on a control's window ---------------------------- */

/* A context on the window's client area; VBReleaseDC ends it. */
VBAPI VB_HDC VBGetDC(VB_HWND window);
VBAPI int16_t VBReleaseDC(VB_HWND window, VB_HDC dc);
/* The paint context of a VBM_PAINT without one; validates the window. */
VBAPI VB_HDC VBBeginPaint(VB_HWND window);
VBAPI void VBEndPaint(VB_HWND window, VB_HDC dc);
/* Mouse capture: messages go to the capturing control wherever the mouse is. */
VBAPI VB_HWND VBSetCapture(VB_HWND window);
VBAPI void VBReleaseCapture(void);
VBAPI VB_HWND VBGetCapture(void);
/* bar: VBSB_HORZ, VBSB_VERT or VBSB_BOTH. Showing or hiding a bar changes the
 * client area, which the control hears as VBM_SIZE. */
VBAPI void VBShowScrollBar(VB_HWND window, int16_t bar, int16_t show);
VBAPI void VBSetScrollRange(VB_HWND window, int16_t bar, int16_t minimum, int16_t maximum, int16_t redraw);
VBAPI int16_t VBSetScrollPos(VB_HWND window, int16_t bar, int16_t position, int16_t redraw);
VBAPI int16_t VBGetScrollPos(VB_HWND window, int16_t bar);

/* System colours. A colour with the top bit set refers to system colour
 * (colour & 0xFFFF); VBResolveColor turns it into its COLORREF. */
#define VB_SYSCOLOR_FLAG 0x80000000u
#define VB_COLOR_WINDOW 5
#define VB_COLOR_WINDOWTEXT 8
#define VB_COLOR_APPWORKSPACE 12
#define VB_COLOR_BTNFACE 15
#define VB_COLOR_BTNSHADOW 16
#define VB_COLOR_BTNTEXT 18
#define VB_COLOR_BTNHIGHLIGHT 20
VBAPI VB_COLORREF VBGetSysColor(int16_t index);
VBAPI VB_COLORREF VBResolveColor(VB_COLORREF color);

#ifdef __cplusplus
}
#endif

#endif /* TESSERA_VBHOST_H */
