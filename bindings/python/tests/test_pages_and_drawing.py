"""Pages, the drawing state and the shapes, checked in the pixels they draw."""

from __future__ import annotations

from pathlib import Path

import pytest

import tessera
from support import Image

RED, BLUE, WHITE, BLACK = (255, 0, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)


def render(doc: tessera.Document, path: Path, dpi: int = 100) -> Image:
    doc.save_png(path, dpi=dpi)
    return Image(path)


def test_add_page_defaults_to_letter_at_300(doc: tessera.Document) -> None:
    page = doc.add_page()
    assert (page.width, page.height, page.dpi, page.number) == (8.5, 11.0, 300, 1)
    assert page.hdc != 0 and page.is_open
    second = doc.add_page(4.0, 6.0, dpi=150, title="Label", landscape=True)
    assert not page.is_open and second.is_open
    assert [p.number for p in doc.pages] == [1, 2]


def test_shapes_land_where_they_are_drawn(doc: tessera.Document, scratch: Path) -> None:
    page = doc.add_page(4.0, 4.0)
    page.colors(line=(255, 0, 0)).pen(9)
    page.line(0.5, 0.5, 3.5, 0.5)
    page.colors(line=tessera.rgb(0, 0, 255))
    page.box(1.0, 1.0, 3.0, 3.0)
    page.colors(face=(255, 0, 0), edge=(255, 0, 0)).pattern(tessera.Pattern.SOLID)
    page.fill_rectangle(1.5, 1.5, 2.0, 2.0)
    image = render(doc, scratch / "shapes.png")
    assert (image.width, image.height) == (400, 400)
    assert image.pixel(200, 50) == RED
    assert image.pixel(200, 100) == BLUE, "the box's top edge"
    assert image.pixel(175, 175) == RED, "the filled rectangle"
    assert image.pixel(250, 250) == WHITE, "inside the box's outline"


@pytest.mark.parametrize("draw", [
    lambda p: p.circle(2, 2, 1),
    lambda p: p.fill_circle(2, 2, 1),
    lambda p: p.pie(2, 2, 1, start=0, end=120),
    lambda p: p.pie_3d(2, 2, 1),
    lambda p: p.bar_3d(1, 3, 1, 2),
    lambda p: p.polygon([(1, 1), (3, 1), (2, 3)]),
], ids=["circle", "fill_circle", "pie", "pie_3d", "bar_3d", "polygon"])
def test_every_shape_draws_ink(doc: tessera.Document, scratch: Path, draw) -> None:
    draw(doc.add_page(4.0, 4.0))
    image = render(doc, scratch / "shape.png", dpi=50)
    assert image.count(WHITE) < image.width * image.height


def test_text_returns_the_cursor_and_draws(doc: tessera.Document, scratch: Path) -> None:
    page = doc.add_page(4.0, 2.0)
    page.font(24, "Liberation Sans", tessera.Weight.BOLD)
    x, y = page.text(0.5, 1.0, "Tessera", width=3.0)
    assert x > 0.5 and y == pytest.approx(1.0, abs=0.01)
    image = render(doc, scratch / "text.png")
    assert image.count(BLACK, (50, 50, 300, 110)) > 100


def test_bitmap_is_drawn_from_its_file(doc: tessera.Document, scratch: Path) -> None:
    bitmap = Path(__file__).resolve().parents[3] / "tests" / "data" / "codegen" / "yellow8x8.bmp"
    page = doc.add_page(2.0, 2.0)
    page.bitmap(0.5, 0.5, 1.0, 1.0, bitmap, stretch=True)
    image = render(doc, scratch / "bitmap.png")
    assert image.pixel(100, 100) == (255, 255, 0)


def test_barcodes_draw_and_refuse_what_they_cannot_encode(doc: tessera.Document, scratch: Path) -> None:
    page = doc.add_page(2.0, 2.0)
    page.barcode(0.25, 0.25, 1.5, 1.5, tessera.Barcode.QRCODE, "https://example.org/invoice/42", ecc=2)
    with pytest.raises(tessera.TesseraError) as raised:
        page.barcode(0.25, 0.25, 1.5, 0.5, tessera.Barcode.EAN13, "not digits")
    assert raised.value.function == "RVDRAWBARCODE" and raised.value.message
    image = render(doc, scratch / "code.png")
    assert image.count(BLACK) > 1000


def test_colours_are_checked() -> None:
    with pytest.raises(ValueError):
        tessera.rgb(256, 0, 0)
    assert tessera.rgb(1, 2, 3) == 0x030201
