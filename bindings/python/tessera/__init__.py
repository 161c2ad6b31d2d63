"""Tessera's print engine from Python.

A Document is the engine's one document; pages are drawn in inches from
their top-left corner and written as PDF, PNG, SVG or Windows metafiles,
previewed or printed::

    import tessera

    with tessera.Document("Invoice") as doc:
        page = doc.add_page(template="invoice.tf")
        page.merge_form("invoice.wmf")
        page.fill("Jane Doe", field_id="CUSTOMER")
        page.font(12, "Arial")
        page.text(1.0, 9.0, "Thank you for your order.", width=6.5)
        doc.save_pdf("invoice.pdf")

Failed calls raise TesseraError with the engine's own message. The engine is
librvdll: the file named by TESSERA_RVDLL, else the system's.
"""

from ._engine import library_path
from .document import (Barcode, Color, Document, Justify, Page, Pattern, ViewerButton, Weight, last_message, rgb)
from .errors import (DocumentOpenError, EncodingError, EngineNotFoundError, PageClosedError, TesseraError,
                     TesseraWarning)

__all__ = [
    "Barcode", "Color", "Document", "DocumentOpenError", "EncodingError", "EngineNotFoundError", "Justify", "Page",
    "PageClosedError", "Pattern", "TesseraError", "TesseraWarning", "ViewerButton", "Weight", "last_message",
    "library_path", "rgb",
]
