"""Documents and pages: the engine's exports as Python objects."""

from __future__ import annotations

import ctypes
import enum
import os
import warnings
from typing import Callable, Iterable, Optional, Sequence, Tuple, Union

from . import _engine
from ._text import PathArg, decode, encode, encode_path
from .errors import DocumentOpenError, PageClosedError, TesseraError, TesseraWarning

#: A colour: a COLORREF (red in the low byte) or an (r, g, b) tuple.
Color = Union[int, Tuple[int, int, int]]
Callback = Callable[[], object]


class Justify(enum.IntEnum):
    """How ``Page.text`` sets a paragraph in its field width."""

    LEFT = 0
    CENTER = 1
    RIGHT = 2
    FULL = 3
    DECIMAL = 4


class Pattern(enum.IntEnum):
    """The fill of rectangles, circles and polygons: solid or a hatch."""

    SOLID = -1
    HORIZONTAL = 0
    VERTICAL = 1
    FORWARD_DIAGONAL = 2
    BACKWARD_DIAGONAL = 3
    CROSS = 4
    DIAGONAL_CROSS = 5


class Weight(enum.IntEnum):
    """Font weights in hundreds, as ``Page.font`` takes them."""

    THIN = 1
    LIGHT = 3
    NORMAL = 4
    BOLD = 7
    HEAVY = 9


class Barcode(enum.IntEnum):
    """The symbologies of ``Page.barcode``."""

    CODE128 = 1
    GS1_128 = 2
    EAN13 = 3
    EAN8 = 4
    UPCA = 5
    CODE39 = 6
    INTERLEAVED_2OF5 = 7
    ITF14 = 8
    QRCODE = 9
    DATAMATRIX = 10
    PDF417 = 11
    AZTEC = 12


class ViewerButton(enum.IntEnum):
    """The Document Viewer's buttons (``Document.press_viewer_button``)."""

    CLOSE = 1066
    PRINT = 1067
    ZOOM_IN = 1068
    PAGE_UP = 1069
    PAGE_DOWN = 1070
    FULL_PAGE = 1072


def rgb(red: int, green: int, blue: int) -> int:
    """The COLORREF of a colour (red in the low byte)."""
    for value in (red, green, blue):
        if not 0 <= value <= 255:
            raise ValueError(f"colour components are 0..255, not {value}")
    return red | (green << 8) | (blue << 16)


def _colorref(color: Color) -> int:
    if isinstance(color, tuple):
        return rgb(*color)
    if not 0 <= color <= 0xFFFFFF:
        raise ValueError(f"a colour is 0..0xFFFFFF (red in the low byte), not {color:#x}")
    return color


def _int16(value: int, what: str) -> int:
    if not -32768 <= int(value) <= 32767:
        raise ValueError(f"{what} must fit 16 bits, not {value}")
    return int(value)


def last_message() -> str:
    """The last message the engine gave in this process ("" when none)."""
    return decode(_engine.export("RVLASTMESSAGE")())


_FAILS_ON_ZERO = {
    "RVADDPAGE", "RVMERGETSWFORM", "RVDRAWLINE", "RVDRAWBOX", "RVFILLRECTANGLE", "RVDRAWCIRCLE",
    "RVDRAWPIEOUTLINE", "RVFILLCIRCLE", "RVDRAWTHREEDPIE", "RVDRAWTHREEDBAR", "RVFILLPOLYGON", "RVDRAWBARCODE",
    "RVDRAWPAGE", "RVCREATEPNGDC", "RVCREATEPDFDC", "RVCREATESVGDC", "RVNEWPDFPAGE", "RVCLOSEDC",
    "RVPRINTONLY", "RVPRESSVIEWERBUTTON",
}
# Calls that read a file or talk to a printer: any message they give means
# the work was not done, though the engine goes on.
_FAILS_ON_MESSAGE = {
    "RVADDPAGE", "RVMERGETSWFORM", "RVMERGEMETAFILE", "RVDRAWBITMAP", "RVPRINTONLY", "RVSAVEPAGE",
}


def _call(name: str, *arguments: object, failure: str = "the engine refused the call") -> int:
    """Calls an export; raises TesseraError with the engine's message when it failed."""
    function = _engine.export(name)
    _engine.export("RVCLEARLASTMESSAGE")()
    result = function(*arguments)
    message = last_message()
    if (name in _FAILS_ON_ZERO and not result) or (message and name in _FAILS_ON_MESSAGE):
        raise TesseraError(message or failure, name)
    if message:
        warnings.warn(TesseraWarning(f"{name}: {message}"), stacklevel=3)
    return result


_live: Optional["Document"] = None


class Page:
    """One page of a Document, drawn on while it is the page being recorded.

    Every position and length is in inches from the page's top-left corner, y
    downwards. The drawing state (colours, pen, pattern, font) starts at the
    engine's defaults on every page. The engine closes the page when the next
    page is added, when the document is saved, previewed or printed; drawing
    on a closed page raises PageClosedError.
    """

    def __init__(self, document: "Document", number: int, width: float, height: float, dpi: int,
                 title: str, template: Optional[str], landscape: bool, hdc: int) -> None:
        self.document = document
        self.number = number
        self.width = width
        self.height = height
        self.dpi = dpi
        self.title = title
        self.template = template
        self.landscape = landscape
        #: The page's recording context, for programs that draw on it directly.
        self.hdc = hdc

    def __repr__(self) -> str:
        return f"<tessera.Page {self.number} {self.width} x {self.height} in at {self.dpi} dpi>"

    @property
    def is_open(self) -> bool:
        """Whether the page still records drawing."""
        return self.document._open_page is self

    def _draw(self, name: str, *arguments: object) -> int:
        if not self.is_open:
            raise PageClosedError(
                f"page {self.number} is closed; the engine draws only on the page added last, "
                "until the document is saved, previewed or printed", name)
        return _call(name, *arguments)

    # --- drawing state --------------------------------------------------------

    def colors(self, line: Optional[Color] = None, face: Optional[Color] = None,
               edge: Optional[Color] = None, back: Optional[Color] = None) -> "Page":
        """Sets the colours of lines and text, of fills, of filled shapes' edges,
        and of hatch and bitmap backgrounds."""
        for name, color in (("RVSETLINECOLOR", line), ("RVSETFACECOLOR", face),
                            ("RVSETEDGECOLOR", edge), ("RVSETBACKCOLOR", back)):
            if color is not None:
                self._draw(name, _colorref(color))
        return self

    def pen(self, weight: Optional[int] = None, *, inches: Optional[float] = None) -> "Page":
        """Sets the line weight in page dots, or in inches."""
        if weight is not None:
            self._draw("RVSETLINEWEIGHT", _int16(weight, "the line weight"))
        if inches is not None:
            self._draw("RVSETLINEWEIGHTR", float(inches))
        return self

    def pattern(self, pattern: Union[Pattern, int]) -> "Page":
        """Sets the fill: Pattern.SOLID or a hatch."""
        self._draw("RVSETPATTERN", _int16(pattern, "the pattern"))
        return self

    def opaque(self, opaque: bool = True) -> "Page":
        """Hatches and bitmaps with (True) or without their background colour."""
        self._draw("RVSETBKMODE", 2 if opaque else 1)
        return self

    def three_d_thickness(self, inches: float) -> "Page":
        """The depth of 3-D bars and pies."""
        self._draw("RVSETTHREEDTHICKNESS", float(inches))
        return self

    def multiline(self, multiline: bool = True) -> "Page":
        """Whether text wraps in its field width."""
        self._draw("RVSETMULTILINE", 1 if multiline else 0)
        return self

    def font(self, size: float = 12.0, name: str = "Arial", weight: Union[Weight, int] = Weight.NORMAL,
             italic: bool = False, underline: bool = False, rotation: float = 0.0) -> "Page":
        """Selects the font of the following text; size in points, weight in
        hundreds, rotation in degrees. A face the system lacks is replaced,
        with a TesseraWarning."""
        self._draw("RVSELECTFONT", float(size), encode(name, "font name"), _int16(weight, "the weight"),
                   1 if italic else 0, 1 if underline else 0, float(rotation))
        return self

    # --- shapes ---------------------------------------------------------------

    def line(self, x1: float, y1: float, x2: float, y2: float) -> None:
        """A line in the line colour and weight."""
        self._draw("RVDRAWLINE", x1, y1, x2, y2)

    def box(self, left: float, top: float, right: float, bottom: float) -> None:
        """A rectangle's outline."""
        self._draw("RVDRAWBOX", left, top, right, bottom)

    def fill_rectangle(self, left: float, top: float, right: float, bottom: float) -> None:
        """A rectangle in the face colour and pattern, edged in the edge colour."""
        self._draw("RVFILLRECTANGLE", left, top, right, bottom)

    def circle(self, x: float, y: float, radius: float, aspect: float = 1.0, start: float = 0.0,
               end: float = 360.0) -> None:
        """An arc (a full circle by default) around (x, y)."""
        self._draw("RVDRAWCIRCLE", x, y, radius, aspect, start, end)

    def fill_circle(self, x: float, y: float, radius: float, aspect: float = 1.0, start: float = 0.0,
                    end: float = 360.0) -> None:
        """A filled circle, or a filled pie from start to end degrees."""
        self._draw("RVFILLCIRCLE", x, y, radius, aspect, start, end)

    def pie(self, x: float, y: float, radius: float, aspect: float = 1.0, start: float = 0.0,
            end: float = 90.0) -> None:
        """A pie's outline."""
        self._draw("RVDRAWPIEOUTLINE", x, y, radius, aspect, start, end)

    def pie_3d(self, x: float, y: float, radius: float, aspect: float = 0.5, start: float = 0.0,
               end: float = 90.0) -> None:
        """A three-dimensional pie slice."""
        self._draw("RVDRAWTHREEDPIE", x, y, radius, aspect, start, end)

    def bar_3d(self, x: float, y: float, width: float, height: float, angle: float = 45.0) -> None:
        """A three-dimensional bar rising from its bottom-left corner (x, y)."""
        self._draw("RVDRAWTHREEDBAR", x, y, width, height, angle)

    def polygon(self, points: Sequence[Tuple[float, float]]) -> None:
        """A filled polygon through the (x, y) points."""
        flat = [float(c) for point in points for c in point]
        if len(flat) != 2 * len(points) or len(points) < 3:
            raise ValueError("a polygon needs three or more (x, y) points")
        array = (ctypes.c_float * len(flat))(*flat)
        self._draw("RVFILLPOLYGON", array, _int16(len(points), "the point count"))

    def bitmap(self, x: float, y: float, width: float, height: float, path: PathArg,
               stretch: bool = False) -> None:
        """A .bmp file at (x, y), stretched into width x height when asked."""
        self._draw("RVDRAWBITMAP", x, y, width, height, encode_path(path), 1 if stretch else 0)

    def barcode(self, x: float, y: float, width: float, height: float, symbology: Union[Barcode, int], data: str,
                text: bool = False, quiet_zones: bool = False, ecc: int = 0) -> None:
        """A barcode or 2-D symbol as large as whole-dot modules allow inside
        the box, in the line colour; text puts the human-readable line (in the
        selected font) below a linear code; ecc is the error-correction level
        (0 the symbology's default). Data the symbology cannot encode raises
        TesseraError saying why."""
        if not 0 <= ecc <= 15:
            raise ValueError(f"the error-correction level is 0..15, not {ecc}")
        options = (0x01 if text else 0) | (0x02 if quiet_zones else 0) | (ecc << 4)
        self._draw("RVDRAWBARCODE", x, y, width, height, _int16(symbology, "the symbology"),
                   encode(data, "barcode data"), options)

    def text(self, x: float, y: float, text: str, width: float = 5.0, indent: float = 0.0,
             line_spacing: float = 0.16, justify: Union[Justify, int] = Justify.LEFT) -> Tuple[float, float]:
        """A paragraph whose first baseline is at y, set in width inches; the
        first line indented. Returns the text cursor (x, y) after it."""
        self._draw("RVDRAWTEXT", x, y, encode(text), width, indent, line_spacing, _int16(justify, "justify"))
        return (_engine.export("RVGETXCURSOR")(), _engine.export("RVGETYCURSOR")())

    # --- forms and data fields ------------------------------------------------

    def merge_form(self, path: PathArg) -> None:
        """Attaches a metafile exported by the designer as the page's form."""
        self._draw("RVMERGETSWFORM", encode_path(path))

    def merge_metafile(self, path: PathArg, x: float, y: float, width: float, height: float) -> None:
        """Places a standard or placeable metafile in a rectangle of the page."""
        self._draw("RVMERGEMETAFILE", encode_path(path), x, y, width, height)

    def fill(self, value: str, *, field_id: Optional[str] = None, number: Optional[int] = None) -> None:
        """Fills the template's data field named field_id, or the number-th
        (from 1), with value. A field the template lacks is ignored, as the
        engine does."""
        if (field_id is None) == (number is None):
            raise TypeError("fill takes exactly one of field_id= and number=")
        if field_id is not None:
            self._draw("RVFILLFIELDID", encode(field_id, "field I.D."), encode(value, "field data"))
        else:
            self._draw("RVFILLFIELDNUMBER", _int16(number, "the field number"), encode(value, "field data"))

    def fill_fields(self, values: "dict[str, str]") -> None:
        """Fills data fields by I.D. from a mapping."""
        for field_id, value in values.items():
            self.fill(value, field_id=field_id)

    def clear_fields(self) -> None:
        """Empties every data field of the page."""
        self._draw("RVCLEARDATAFIELDS")


class Document:
    """The engine's document: created on construction, ended by close() or
    the end of a ``with`` block.

    The engine holds one document per process, so a second Document while
    one is open raises DocumentOpenError. Closing the Document Viewer also
    ends the document (``is_open`` turns False).
    """

    def __init__(self, title: str = "Document Viewer", parent: int = 0) -> None:
        global _live
        if _live is not None:
            raise DocumentOpenError(
                f"the document {_live.title!r} is still open; the engine holds one document per process, "
                "close it first")
        encoded = encode(title, "title")
        if not 0 <= parent <= 0xFFFF:
            raise ValueError(f"a window handle is 0..65535, not {parent}")
        _call("RVINITINSTANCE", parent, encoded)
        _live = self
        self.title = title
        self.pages: list[Page] = []
        self._open_page: Optional[Page] = None
        self._callbacks: dict[str, object] = {}
        self._callback_error: Optional[BaseException] = None

    def __enter__(self) -> "Document":
        return self

    def __exit__(self, *exc: object) -> None:
        self.close()

    def __repr__(self) -> str:
        state = "open" if self.is_open else "closed"
        return f"<tessera.Document {self.title!r} {len(self.pages)} pages, {state}>"

    @property
    def is_open(self) -> bool:
        """Whether the engine still holds this document."""
        return _live is self

    def close(self) -> None:
        """Ends the document (RVEXITINSTANCE); closing twice does nothing."""
        global _live
        if _live is self:
            _engine.export("RVEXITINSTANCE")()
            self._ended()

    def _ended(self) -> None:
        global _live
        if _live is self:
            _live = None
        self._open_page = None

    def _require_open(self, name: str) -> None:
        if not self.is_open:
            raise TesseraError("the document has ended (closed, or its viewer was closed)", name)

    def _engine_call(self, name: str, *arguments: object) -> int:
        """A call that may run the callbacks or end the instance."""
        self._require_open(name)
        self._callback_error = None
        try:
            return _call(name, *arguments)
        finally:
            # The instance ends when the viewer closes; RVSETTITLE answers 0 then.
            if not _engine.export("RVSETTITLE")(encode(self.title, "title")):
                self._ended()
            error, self._callback_error = self._callback_error, None
            if error is not None:
                raise error

    # --- pages ------------------------------------------------------------------

    def add_page(self, width: float = 8.5, height: float = 11.0, dpi: int = 300, template: Optional[PathArg] = None,
                 title: str = "", landscape: bool = False) -> Page:
        """Closes the open page and adds a new one, width x height inches at
        dpi dots per inch; its data fields come from the data template file
        when one is given. Landscape turns the paper when printing."""
        self._require_open("RVADDPAGE")
        if width <= 0 or height <= 0 or not 0 < dpi <= 32767:
            raise ValueError(f"a page needs a positive size and resolution, not {width} x {height} at {dpi}")
        template_arg = encode_path(template) if template is not None else b""
        self._open_page = None
        hdc = _call("RVADDPAGE", template_arg, encode(title, "page title"), width, height, dpi,
                    1 if landscape else 0)
        page = Page(self, len(self.pages) + 1, width, height, dpi, title,
                    os.fspath(template) if template is not None else None, landscape, hdc)
        self.pages.append(page)
        self._open_page = page
        return page

    def _page(self, page: Optional[int]) -> Page:
        if not self.pages:
            raise TesseraError("the document has no pages")
        number = len(self.pages) if page is None else page
        if not 1 <= number <= len(self.pages):
            raise ValueError(f"page {number} is not one of 1..{len(self.pages)}")
        return self.pages[number - 1]

    # --- files --------------------------------------------------------------------

    @staticmethod
    def _rect(page: Page, dpi: int) -> "_engine.RECT":
        right, bottom = int(page.width * dpi), int(page.height * dpi)
        if right > 32767 or bottom > 32767:
            raise ValueError(f"page {page.number} at {dpi} dpi is beyond the engine's 16-bit device units")
        return _engine.RECT(0, 0, right, bottom)

    def _draw_pages(self, hdc: int, pages: Iterable[Page], dpi: int, between: Callable[[], None]) -> None:
        try:
            for index, page in enumerate(pages):
                if index:
                    between()
                rect = self._rect(page, dpi)
                _call("RVDRAWPAGE", hdc, ctypes.byref(rect), page.number)
                self._open_page = None
        except BaseException:
            # A file left half drawn is no file: the one it would replace stays.
            _engine.export("RVDISCARDDC")(hdc)
            raise
        _call("RVCLOSEDC", hdc, failure="the file could not be written")

    def save_pdf(self, path: PathArg, dpi: int = 300) -> None:
        """Writes every page into one PDF file (of the first page's size)."""
        self._require_open("RVCREATEPDFDC")
        first = self._page(1)
        hdc = _call("RVCREATEPDFDC", encode_path(path), first.width, first.height, dpi,
                    failure="the PDF file could not be created")
        self._draw_pages(hdc, self.pages, dpi, lambda: _call("RVNEWPDFPAGE", hdc))

    def _save_image(self, export: str, path: PathArg, page: Optional[int], dpi: Optional[int]) -> None:
        self._require_open(export)
        chosen = self._page(page)
        resolution = dpi or chosen.dpi
        rect = self._rect(chosen, resolution)
        hdc = _call(export, encode_path(path), rect.right, rect.bottom, resolution,
                    failure="the file could not be created")
        self._draw_pages(hdc, [chosen], resolution, lambda: None)

    def save_png(self, path: PathArg, page: Optional[int] = None, dpi: Optional[int] = None) -> None:
        """Writes one page (the last by default) as a PNG image at dpi (the
        page's own resolution by default)."""
        self._save_image("RVCREATEPNGDC", path, page, dpi)

    def save_svg(self, path: PathArg, page: Optional[int] = None, dpi: Optional[int] = None) -> None:
        """Writes one page (the last by default) as an SVG picture."""
        self._save_image("RVCREATESVGDC", path, page, dpi)

    def save_wmf(self, path: PathArg) -> None:
        """Closes the open page and writes it as a standard Windows metafile."""
        self._require_open("RVSAVEPAGE")
        if self._open_page is None:
            raise PageClosedError("only the open page (the one added last, not yet saved, previewed or "
                                  "printed) can be written as a metafile", "RVSAVEPAGE")
        target = os.fspath(path)
        if os.path.exists(target):
            os.remove(target)
        self._open_page = None
        _call("RVSAVEPAGE", encode_path(path))
        if not os.path.exists(target):
            raise TesseraError(last_message() or f"{target} could not be written", "RVSAVEPAGE")

    # --- preview and printing -----------------------------------------------------------

    def preview(self, desk_color: Optional[Color] = None, percent_screen: Optional[int] = None,
                zoomed_in: Optional[bool] = None, shadow: Optional[int] = None) -> bool:
        """Shows the Document Viewer. With a screen it returns True when the
        user closes it, which ends the document; without one it returns False
        (the engine warns that nothing can be seen) and the viewer stays open
        for press_viewer_button."""
        self._require_open("RVPREVIEWWINDOW")
        if desk_color is not None:
            _call("RVSETDESKCOLOR", _colorref(desk_color))
        if percent_screen is not None:
            _call("RVPERCENTSCREEN", _int16(percent_screen, "the percentage"))
        if zoomed_in is not None:
            _call("RVSETZOOMEDIN", 1 if zoomed_in else 0)
        if shadow is not None:
            _call("RVSETSHADOW", _int16(shadow, "the shadow width"))
        self._open_page = None
        return self._engine_call("RVPREVIEWWINDOW") != 0

    def press_viewer_button(self, button: Union[ViewerButton, int]) -> None:
        """Presses a button of the shown Document Viewer as a user would."""
        self._engine_call("RVPRESSVIEWERBUTTON", _int16(button, "the button"))

    def print(self, dialog: Optional[bool] = None, first_page: Optional[int] = None,
              last_page: Optional[int] = None, x_offset: Optional[float] = None,
              y_offset: Optional[float] = None) -> None:
        """Prints on the default printer without a preview. Pages first_page
        to last_page (inches of offset move the print); dialog says whether
        the Print Options dialog asks first."""
        self._require_open("RVPRINTONLY")
        self.print_options(dialog=dialog, first_page=first_page, last_page=last_page, x_offset=x_offset,
                           y_offset=y_offset)
        self._open_page = None
        self._engine_call("RVPRINTONLY")

    def print_options(self, dialog: Optional[bool] = None, first_page: Optional[int] = None,
                      last_page: Optional[int] = None, x_offset: Optional[float] = None,
                      y_offset: Optional[float] = None) -> None:
        """The print settings that the viewer's Print button uses too."""
        self._require_open("RVSETPRINTDIALOG")
        if dialog is not None:
            _call("RVSETPRINTDIALOG", 1 if dialog else 0)
        if first_page is not None or last_page is not None:
            _call("RVSETPRINTALL", 0)
            _call("RVSETFIRSTPRINTPAGE", _int16(first_page or 1, "the first page"))
            _call("RVSETLASTPRINTPAGE", _int16(last_page or len(self.pages), "the last page"))
        if x_offset is not None:
            _call("RVSETXOFFSET", float(x_offset))
        if y_offset is not None:
            _call("RVSETYOFFSET", float(y_offset))

    # --- callbacks --------------------------------------------------------------------

    def _wrap(self, key: str, function: Callback) -> object:
        def called() -> None:
            try:
                function()
            except BaseException as error:  # raised again when the engine call returns
                if self._callback_error is None:
                    self._callback_error = error

        wrapper = _engine.CALLBACK(called)
        self._callbacks[key] = wrapper  # the engine holds only the address
        return wrapper

    def on_print(self, function: Callback, only: bool = False) -> None:
        """Calls function when the viewer's Print button is pressed, before
        printing, or instead of it when only is True."""
        self._require_open("RVINITPRINTEVENT")
        _call("RVINITPRINTEVENT", self._wrap("print", function))
        _call("RVSETPRINTEVENTONLY", 1 if only else 0)

    def on_preview_closing(self, function: Callback) -> None:
        """Calls function when the viewer closes (the document ends after it)."""
        self._require_open("RVINITPREVIEWCLOSINGEVENT")
        _call("RVINITPREVIEWCLOSINGEVENT", self._wrap("closing", function))
