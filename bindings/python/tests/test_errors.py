"""Failures raise TesseraError with the engine's own message."""

from __future__ import annotations

from pathlib import Path

import pytest

import tessera


def test_a_second_live_document_is_refused(doc: tessera.Document) -> None:
    with pytest.raises(tessera.DocumentOpenError, match="one document per process"):
        tessera.Document("Second")
    assert doc.is_open, "the refused one did not end the first"


def test_a_closed_document_can_be_followed_by_a_new_one() -> None:
    first = tessera.Document("First")
    first.close()
    first.close()
    with tessera.Document("Second") as second:
        assert second.is_open and not first.is_open
    with pytest.raises(tessera.TesseraError, match="ended"):
        second.add_page()


def test_missing_files_raise_with_the_engines_message(doc: tessera.Document, scratch: Path) -> None:
    page = doc.add_page()
    with pytest.raises(tessera.TesseraError) as raised:
        page.bitmap(1, 1, 1, 1, scratch / "nowhere.bmp")
    assert "NOWHERE.BMP" in raised.value.message and raised.value.function == "RVDRAWBITMAP"
    with pytest.raises(tessera.TesseraError) as raised:
        page.merge_form(scratch / "nowhere.wmf")
    assert raised.value.function == "RVMERGETSWFORM"
    with pytest.raises(tessera.TesseraError, match="GONE.TF"):
        doc.add_page(template=scratch / "gone.tf")
    assert tessera.last_message(), "the message stays readable"


def test_drawing_on_a_closed_page_raises(doc: tessera.Document, scratch: Path) -> None:
    first = doc.add_page()
    doc.add_page()
    with pytest.raises(tessera.PageClosedError, match="page 1 is closed"):
        first.line(0, 0, 1, 1)
    doc.save_png(scratch / "p.png", dpi=20)
    with pytest.raises(tessera.PageClosedError):
        doc.save_wmf(scratch / "p.wmf")


def test_a_face_the_system_lacks_is_replaced_without_an_error(doc: tessera.Document) -> None:
    page = doc.add_page()
    page.font(12, "No Such Face")
    page.text(1, 1, "still drawn")


def test_unwritable_outputs_raise(doc: tessera.Document, scratch: Path) -> None:
    doc.add_page().line(0, 0, 1, 1)
    with pytest.raises(tessera.TesseraError):
        doc.save_png(scratch / "no-such-dir" / "page.png")
    with pytest.raises(tessera.TesseraError):
        doc.save_pdf(scratch / "no-such-dir" / "page.pdf")


def test_bad_arguments_are_python_errors(doc: tessera.Document) -> None:
    with pytest.raises(ValueError):
        doc.add_page(0, 11)
    page = doc.add_page()
    with pytest.raises(ValueError):
        page.polygon([(0, 0), (1, 1)])
    with pytest.raises(TypeError):
        page.text(1, 1, b"bytes")  # type: ignore[arg-type]


def test_the_engine_is_found_through_tessera_rvdll() -> None:
    assert tessera.library_path().endswith(".so") or "librvdll" in tessera.library_path()


def test_a_save_that_fails_part_way_keeps_the_previous_file(doc: tessera.Document, scratch: Path) -> None:
    doc.add_page().line(0, 0, 1, 1)
    doc.add_page(120.0, 11.0).line(0, 0, 1, 1)  # too wide for 16-bit device units at 300 dpi
    out = scratch / "pages.pdf"
    out.write_bytes(b"previous")
    with pytest.raises(ValueError):
        doc.save_pdf(out)
    assert out.read_bytes() == b"previous"
    assert [p.name for p in scratch.iterdir()] == ["pages.pdf"]
