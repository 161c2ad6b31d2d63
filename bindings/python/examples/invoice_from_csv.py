#!/usr/bin/env python3
"""Makes an invoice PDF from a CSV file of line items.

    invoice_from_csv.py ITEMS.csv -o invoice.pdf [--customer NAME] [--number N]

The CSV has the columns description, quantity and unit_price. Every position
is in inches from the page's top-left corner, as the engine measures.
"""

from __future__ import annotations

import argparse
import csv
import sys
from decimal import Decimal
from pathlib import Path

import tessera

ROWS_PER_PAGE = 28
NAVY = (0, 32, 96)


def read_items(path: Path) -> list[tuple[str, int, Decimal]]:
    with path.open(newline="", encoding="utf-8") as file:
        reader = csv.DictReader(file)
        missing = {"description", "quantity", "unit_price"} - set(reader.fieldnames or [])
        if missing:
            raise SystemExit(f"{path}: the columns {', '.join(sorted(missing))} are missing")
        return [(row["description"], int(row["quantity"]), Decimal(row["unit_price"])) for row in reader]


def money(value: Decimal) -> str:
    return f"{value:,.2f}"


def header(page: tessera.Page, customer: str, number: str) -> None:
    page.colors(face=NAVY, edge=NAVY).fill_rectangle(0.5, 0.5, 8.0, 1.3)
    page.colors(line=(255, 255, 255)).font(28, "Liberation Sans", tessera.Weight.BOLD)
    page.text(0.8, 1.05, "INVOICE", width=4.0)
    page.font(11, "Liberation Sans").text(5.0, 1.05, f"No. {number}", width=2.8, justify=tessera.Justify.RIGHT)
    page.colors(line=(0, 0, 0)).font(11, "Liberation Sans")
    page.text(0.8, 1.8, f"Bill to: {customer}", width=6.0)
    page.pen(inches=0.01)
    page.box(0.5, 2.1, 8.0, 2.4)
    page.font(10, "Liberation Sans", tessera.Weight.BOLD)
    for x, width, title, justify in COLUMNS:
        page.text(x, 2.32, title, width=width, justify=justify)


COLUMNS = [
    (0.6, 4.3, "Description", tessera.Justify.LEFT),
    (5.0, 0.8, "Qty", tessera.Justify.RIGHT),
    (5.9, 0.9, "Price", tessera.Justify.RIGHT),
    (6.9, 1.0, "Amount", tessera.Justify.RIGHT),
]


def make_invoice(items: list[tuple[str, int, Decimal]], output: Path, customer: str, number: str) -> int:
    total = Decimal(0)
    with tessera.Document(f"Invoice {number}") as doc:
        for start in range(0, max(len(items), 1), ROWS_PER_PAGE):
            page = doc.add_page(title=f"Invoice {number}")
            header(page, customer, number)
            page.font(10, "Liberation Sans")
            y = 2.65
            for description, quantity, price in items[start:start + ROWS_PER_PAGE]:
                amount = price * quantity
                total += amount
                for (x, width, _, justify), value in zip(COLUMNS, (description, str(quantity), money(price),
                                                                   money(amount))):
                    page.text(x, y, value, width=width, justify=justify)
                page.pen(1).colors(line=(192, 192, 192)).line(0.5, y + 0.07, 8.0, y + 0.07)
                page.colors(line=(0, 0, 0))
                y += 0.25
        page.pen(inches=0.02).line(5.9, y + 0.05, 8.0, y + 0.05)
        page.font(12, "Liberation Sans", tessera.Weight.BOLD)
        page.text(5.0, y + 0.35, "Total", width=0.8, justify=tessera.Justify.RIGHT)
        page.text(6.4, y + 0.35, money(total), width=1.5, justify=tessera.Justify.RIGHT)
        doc.save_pdf(output)
        return len(doc.pages)


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("items", type=Path, help="CSV file: description, quantity, unit_price")
    parser.add_argument("-o", "--output", type=Path, default=Path("invoice.pdf"))
    parser.add_argument("--customer", default="Jane Doe, 12 Mill Lane, Springfield")
    parser.add_argument("--number", default="2026-0001")
    arguments = parser.parse_args(argv)
    try:
        pages = make_invoice(read_items(arguments.items), arguments.output, arguments.customer, arguments.number)
    except (tessera.TesseraError, OSError, ValueError) as error:
        print(f"invoice_from_csv: {error}", file=sys.stderr)
        return 1
    print(f"{arguments.output}: {pages} page(s)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
