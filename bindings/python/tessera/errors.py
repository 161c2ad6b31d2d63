"""The exceptions and warnings of the package."""

from __future__ import annotations


class TesseraError(Exception):
    """A call of the engine failed.

    ``message`` is the engine's own message about it (the text its message box
    shows, see ``RVLASTMESSAGE``) when it gave one, else the package's
    explanation; ``function`` names the export that failed, when one did.
    """

    def __init__(self, message: str, function: str | None = None) -> None:
        super().__init__(message if function is None else f"{function}: {message}")
        self.message = message
        self.function = function


class EngineNotFoundError(TesseraError, OSError):
    """librvdll could not be loaded (see ``TESSERA_RVDLL``)."""


class DocumentOpenError(TesseraError):
    """A second Document while one is open: the engine holds one per process."""


class PageClosedError(TesseraError):
    """Drawing on a page that is no longer the one being recorded."""


class EncodingError(TesseraError, ValueError):
    """A text holds a character that the engine's character set lacks."""


class TesseraWarning(UserWarning):
    """The engine gave a message but the call went on (a font replaced ...)."""
