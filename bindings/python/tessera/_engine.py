"""Loading librvdll and the signatures of its exports.

The library is the one named by the environment variable ``TESSERA_RVDLL``
(a path to librvdll.so) when it is set, else the one the system's library
search finds.
"""

from __future__ import annotations

import ctypes
import ctypes.util
import os
from typing import Any

from .errors import EngineNotFoundError

c_int16 = ctypes.c_int16
c_uint16 = ctypes.c_uint16
c_int32 = ctypes.c_int32
c_uint32 = ctypes.c_uint32
c_float = ctypes.c_float
c_char_p = ctypes.c_char_p

#: The engine's callbacks take nothing; their result is ignored.
CALLBACK = ctypes.CFUNCTYPE(None)


class RECT(ctypes.Structure):
    """RV_RECT: a rectangle in device units, right and bottom exclusive."""

    _fields_ = [("left", c_int16), ("top", c_int16), ("right", c_int16), ("bottom", c_int16)]


_SIGNATURES: dict[str, tuple[Any, list[Any]]] = {
    "RVINITINSTANCE": (c_int16, [c_uint16, c_char_p]),
    "RVEXITINSTANCE": (c_int16, []),
    "RVADDPAGE": (c_uint16, [c_char_p, c_char_p, c_float, c_float, c_int16, c_int16]),
    "RVSAVEPAGE": (c_int16, [c_char_p]),
    "RVDRAWPAGE": (c_int16, [c_uint16, ctypes.POINTER(RECT), c_int16]),
    "RVMERGETSWFORM": (c_uint16, [c_char_p]),
    "RVMERGEMETAFILE": (c_int16, [c_char_p, c_float, c_float, c_float, c_float]),
    "RVTEST": (c_int16, [c_uint16]),
    "RVSETLINECOLOR": (c_int16, [c_uint32]),
    "RVSETFACECOLOR": (c_int16, [c_uint32]),
    "RVSETEDGECOLOR": (c_int16, [c_uint32]),
    "RVSETBACKCOLOR": (c_int16, [c_uint32]),
    "RVSETBKMODE": (c_int16, [c_int16]),
    "RVSETPATTERN": (c_int16, [c_int16]),
    "RVSETLINEWEIGHT": (c_int16, [c_int16]),
    "RVSETLINEWEIGHTR": (c_int16, [c_float]),
    "RVSETTHREEDTHICKNESS": (c_int16, [c_float]),
    "RVDRAWLINE": (c_int16, [c_float] * 4),
    "RVDRAWBOX": (c_int16, [c_float] * 4),
    "RVFILLRECTANGLE": (c_int16, [c_float] * 4),
    "RVDRAWCIRCLE": (c_int16, [c_float] * 6),
    "RVDRAWPIEOUTLINE": (c_int16, [c_float] * 6),
    "RVFILLCIRCLE": (c_int16, [c_float] * 6),
    "RVDRAWTHREEDPIE": (c_int16, [c_float] * 6),
    "RVDRAWTHREEDBAR": (c_int16, [c_float] * 5),
    "RVFILLPOLYGON": (c_int16, [ctypes.POINTER(c_float), c_int16]),
    "RVDRAWBITMAP": (c_int16, [c_float, c_float, c_float, c_float, c_char_p, c_int16]),
    "RVDRAWBARCODE": (c_int16, [c_float, c_float, c_float, c_float, c_int16, c_char_p, c_int16]),
    "RVSELECTFONT": (c_int16, [c_float, c_char_p, c_int16, c_int16, c_int16, c_float]),
    "RVDRAWTEXT": (c_int16, [c_float, c_float, c_char_p, c_float, c_float, c_float, c_int16]),
    "RVSETMULTILINE": (c_int16, [c_int16]),
    "RVGETXCURSOR": (c_float, []),
    "RVGETYCURSOR": (c_float, []),
    "RVFILLFIELDID": (c_int16, [c_char_p, c_char_p]),
    "RVFILLFIELDNUMBER": (c_int16, [c_int16, c_char_p]),
    "RVCLEARDATAFIELDS": (c_int16, []),
    "RVPREVIEWWINDOW": (c_int16, []),
    "RVSETTITLE": (c_int16, [c_char_p]),
    "RVSETDESKCOLOR": (c_int16, [c_uint32]),
    "RVPERCENTSCREEN": (c_int16, [c_int16]),
    "RVSETZOOMEDIN": (c_int16, [c_int16]),
    "RVSETSHADOW": (c_int16, [c_int16]),
    "RVINITPREVIEWCLOSINGEVENT": (c_int16, [CALLBACK]),
    "RVPRINTONLY": (c_int16, []),
    "RVSETPRINTDIALOG": (c_int16, [c_int16]),
    "RVSETPRINTALL": (c_int16, [c_int16]),
    "RVSETFIRSTPRINTPAGE": (c_int16, [c_int16]),
    "RVSETLASTPRINTPAGE": (c_int16, [c_int16]),
    "RVSETXOFFSET": (c_int16, [c_float]),
    "RVSETYOFFSET": (c_int16, [c_float]),
    "RVINITPRINTEVENT": (c_int16, [CALLBACK]),
    "RVFIREPRINTEVENT": (c_int16, [c_int16]),
    "RVSETPRINTEVENTONLY": (c_int16, [c_int16]),
    "RVCREATEPNGDC": (c_uint16, [c_char_p, c_int32, c_int32, c_int16]),
    "RVCREATEPDFDC": (c_uint16, [c_char_p, c_float, c_float, c_int16]),
    "RVCREATESVGDC": (c_uint16, [c_char_p, c_int32, c_int32, c_int16]),
    "RVNEWPDFPAGE": (c_int16, [c_uint16]),
    "RVCLOSEDC": (c_int16, [c_uint16]),
    "RVDISCARDDC": (c_int16, [c_uint16]),
    "RVBUILDSAMPLE": (c_int16, []),
    "RVGETDCSIZE": (c_int16, [c_uint16, ctypes.POINTER(c_int32), ctypes.POINTER(c_int32)]),
    "RVPRESSVIEWERBUTTON": (c_int16, [c_int16]),
    "RVLASTMESSAGE": (c_char_p, []),
    "RVCLEARLASTMESSAGE": (c_int16, []),
}

_library: ctypes.CDLL | None = None


def library_path() -> str:
    """The file the package loads: ``TESSERA_RVDLL``, else the system's librvdll."""
    explicit = os.environ.get("TESSERA_RVDLL")
    if explicit:
        return explicit
    return ctypes.util.find_library("rvdll") or "librvdll.so.1"


def engine() -> ctypes.CDLL:
    """The loaded engine with its exports' signatures; loads it on first use."""
    global _library
    if _library is not None:
        return _library
    path = library_path()
    try:
        loaded = ctypes.CDLL(path)
    except OSError as error:
        hint = "" if os.environ.get("TESSERA_RVDLL") else " (set TESSERA_RVDLL to the path of librvdll.so)"
        raise EngineNotFoundError(f"cannot load the engine {path}: {error}{hint}") from None
    for name, (result, arguments) in _SIGNATURES.items():
        function = getattr(loaded, name, None)
        if function is None:
            continue  # an older engine: the calls that need it say so
        function.restype = result
        function.argtypes = arguments
    _library = loaded
    return loaded


def export(name: str) -> Any:
    """One export of the engine by its upper-case name."""
    function = getattr(engine(), name, None)
    if function is None:
        raise EngineNotFoundError(f"the engine {library_path()} has no export {name}")
    return function
