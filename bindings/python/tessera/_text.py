"""Strings to and from the engine: Windows code page 1252, the engine's
character set, for texts; the file system's bytes for file names."""

from __future__ import annotations

import os
from typing import Union

from .errors import EncodingError

PathArg = Union[str, "os.PathLike[str]"]


def encode(text: str, what: str = "text") -> bytes:
    """``text`` in code page 1252; EncodingError names a character it lacks."""
    if not isinstance(text, str):
        raise TypeError(f"{what} must be str, not {type(text).__name__}")
    try:
        encoded = text.encode("cp1252")
    except UnicodeEncodeError as error:
        bad = text[error.start]
        raise EncodingError(
            f"{what} {text!r} holds {bad!r} (U+{ord(bad):04X}) at position {error.start}, "
            "which the engine's character set (Windows code page 1252) lacks"
        ) from None
    if b"\0" in encoded:
        raise EncodingError(f"{what} {text!r} holds a NUL character, which ends the engine's strings")
    return encoded


def decode(raw: bytes | None) -> str:
    """A string the engine returned (code page 1252)."""
    return (raw or b"").decode("cp1252", errors="replace")


def encode_path(path: PathArg) -> bytes:
    """A file name as the file system spells it."""
    raw = os.fsencode(os.fspath(path))
    if b"\0" in raw:
        raise EncodingError(f"file name {path!r} holds a NUL character")
    return raw
