"""The invoice example runs and its PDF carries the CSV's items and total."""

from __future__ import annotations

import os
import shutil
import subprocess
import sys
from pathlib import Path

EXAMPLES = Path(__file__).resolve().parents[1] / "examples"


def run(scratch: Path, csv_text: str | None = None) -> subprocess.CompletedProcess[str]:
    items = EXAMPLES / "invoice_items.csv"
    if csv_text is not None:
        items = scratch / "items.csv"
        items.write_text(csv_text, encoding="utf-8")
    environment = dict(os.environ, PYTHONPATH=str(EXAMPLES.parent))
    return subprocess.run([sys.executable, str(EXAMPLES / "invoice_from_csv.py"), str(items), "-o",
                           str(scratch / "invoice.pdf")], capture_output=True, text=True, env=environment)


def test_the_invoice_holds_the_items_and_their_total(scratch: Path) -> None:
    result = run(scratch)
    assert result.returncode == 0, result.stderr
    assert (scratch / "invoice.pdf").read_bytes().startswith(b"%PDF")
    if shutil.which("pdftotext"):
        text = subprocess.run(["pdftotext", str(scratch / "invoice.pdf"), "-"], capture_output=True,
                              text=True).stdout
        for expected in ("INVOICE", "Continuous forms, 3-part", "Toner cartridge", "154.00", "334.30"):
            assert expected in text


def test_a_csv_without_its_columns_is_refused(scratch: Path) -> None:
    result = run(scratch, "name,price\nx,1\n")
    assert result.returncode != 0 and "description" in result.stderr
    assert not (scratch / "invoice.pdf").exists()
