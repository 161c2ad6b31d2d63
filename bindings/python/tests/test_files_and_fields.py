"""Saving in every format, merging forms, filling data fields, text in and out."""

from __future__ import annotations

import shutil
import subprocess
from pathlib import Path

import pytest

import tessera
from support import Image, write_font_list, write_template


def test_pdf_holds_every_page(doc: tessera.Document, scratch: Path) -> None:
    for title in ("One", "Two", "Three"):
        page = doc.add_page(title=title)
        page.font(12, "Liberation Sans")
        page.text(1.0, 1.0, f"Page {title}")
    doc.save_pdf(scratch / "doc.pdf")
    data = (scratch / "doc.pdf").read_bytes()
    assert data.startswith(b"%PDF")
    if shutil.which("pdftotext"):
        text = subprocess.run(["pdftotext", str(scratch / "doc.pdf"), "-"], capture_output=True, text=True).stdout
        assert [page.strip() for page in text.split("\f") if page.strip()] == ["Page One", "Page Two", "Page Three"]


def test_png_svg_and_wmf(doc: tessera.Document, scratch: Path) -> None:
    page = doc.add_page(2.0, 1.0, dpi=200)
    page.line(0, 0.5, 2, 0.5)
    doc.save_png(scratch / "page.png")
    image = Image(scratch / "page.png")
    assert (image.width, image.height) == (400, 200), "at the page's own resolution"
    doc.save_svg(scratch / "page.svg", dpi=72)
    assert b"<svg" in (scratch / "page.svg").read_bytes()

    page = doc.add_page(2.0, 1.0)
    page.line(0, 0.5, 2, 0.5)
    doc.save_wmf(scratch / "page.wmf")
    assert (scratch / "page.wmf").read_bytes()[:2] in (b"\x01\x00", b"\x02\x00")
    assert not page.is_open, "the engine closes the page it writes"


def test_a_merged_form_shows_under_the_page(doc: tessera.Document, scratch: Path) -> None:
    page = doc.add_page(2.0, 2.0)
    page.colors(face=(0, 0, 255), edge=(0, 0, 255))
    page.fill_rectangle(0.5, 0.5, 1.5, 1.5)
    doc.save_wmf(scratch / "form.wmf")
    merged = doc.add_page(2.0, 2.0)
    merged.merge_form(scratch / "form.wmf")
    doc.save_png(scratch / "merged.png", dpi=100)
    assert Image(scratch / "merged.png").pixel(100, 100) == (0, 0, 255)


def test_data_fields_filled_by_id_and_number(doc: tessera.Document, scratch: Path) -> None:
    write_font_list(scratch / "fields.tfl", [("Liberation Sans", "Body", 14.0)])
    write_template(scratch / "fields.tf", "fields.tfl", [("NAME", 300, 300), ("CITY", 300, 600)])
    page = doc.add_page(template=scratch / "fields.tf")
    page.fill("Jane Doe", field_id="NAME")
    page.fill("Zürich", number=2)
    doc.save_pdf(scratch / "fields.pdf")
    if shutil.which("pdftotext"):
        text = subprocess.run(["pdftotext", str(scratch / "fields.pdf"), "-"], capture_output=True,
                              text=True).stdout
        assert "Jane Doe" in text and "Zürich" in text
    with pytest.raises(TypeError):
        page.fill("x")


def test_texts_outside_code_page_1252_are_refused_before_the_engine_sees_them(doc: tessera.Document) -> None:
    page = doc.add_page()
    page.text(1, 1, "Grüße, € 5")  # all in 1252
    with pytest.raises(tessera.EncodingError, match=r"U\+03A9.*1252"):
        page.text(1, 2, "Ohm: Ω")
    with pytest.raises(tessera.EncodingError, match="font name"):
        page.font(12, "Fönt\u4e00")
    with pytest.raises(tessera.EncodingError, match="field data"):
        page.fill("\u2603", number=1)
