#!/usr/bin/env python3
"""Mail-merge throughput of `tessera merge`: a templated invoice filled from
CSV rows (1,000 unless told) into one PDF in one process. Checks the first
and last rows' values with pdftotext and prints pages per second, the PDF's
size per page and the run's peak resident memory.

With --extra-fields N the invoice has N more data fields (notes in two
columns down the page), each filled in every row.

usage: bench/merge_rows.py [--tessera PATH] [--rows N] [--jobs N] [--extra-fields N]
"""
import argparse
import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def font_list(entries):
    out = b"TSRAVer:1.00" + struct.pack("<h", len(entries))
    for face, font_id, weight, size in entries:
        out += struct.pack("<hhhffhhh", len(face), len(font_id), weight, size, 0.0, 0, 0, 0)
        out += face + font_id
    return out


def form(font_list_path, objects):
    """objects: (kind, flags, weight, rect, text, id) in the stored record layout."""
    out = b"TSRAVer:1.00" + struct.pack("<hhhff", len(objects), len(font_list_path), 300, 8.5, 11.0)
    out += font_list_path
    for kind, flags, weight, rect, text, object_id in objects:
        out += struct.pack("<hhhhhhhIhh", kind, 0, flags, len(text), len(object_id), weight, 0, 0, 0, 0)
        out += struct.pack("<hhhh", *rect) + text + object_id
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tessera", default=str(ROOT / "build" / "tools" / "tessera"))
    parser.add_argument("--rows", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--extra-fields", type=int, default=0)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / "fonts.tfl").write_bytes(font_list([(b"Arial", b"Default Font", 50, 12.0)]))
        data_field = 0x0010
        extra = [(0, data_field, 0, (300 + (k % 2) * 1000, 1500 + (k // 2) * 70, 1200 + (k % 2) * 1000,
                                     1560 + (k // 2) * 70), b"Note", f"NOTE{k + 1}".encode())
                 for k in range(args.extra_fields)]
        (tmp / "invoice.tsw").write_bytes(form(str(tmp / "fonts.tfl").encode(), [
            (0, data_field, 0, (300, 600, 2000, 700), b"Customer", b"CUSTOMER"),
            (0, data_field, 0, (300, 800, 2000, 900), b"Invoice no.", b"INVOICE"),
            (0, data_field | 2, 0, (1500, 1000, 2200, 1100), b"0.00", b"AMOUNT"),
        ] + extra))
        subprocess.run([args.tessera, "template", str(tmp / "invoice.tsw"), "-o", str(tmp / "invoice.tf")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(tmp / "rows.csv", "w", newline="") as csv:
            csv.write("CUSTOMER,INVOICE,AMOUNT" + "".join(f",NOTE{k + 1}" for k in range(args.extra_fields)) + "\r\n")
            for n in range(1, args.rows + 1):
                notes = "".join(f",Note {k + 1} of {n:05d}" for k in range(args.extra_fields))
                csv.write(f"\"Customer {n:05d}, Ltd.\",INV-{n:05d},{n * 1.25:.2f}{notes}\r\n")

        # GNU time's maximum resident set: the peak of the whole run.
        timer = ["/usr/bin/time", "-f", "%M", "-o", str(tmp / "time")] if os.path.exists("/usr/bin/time") else []
        start = time.perf_counter()
        subprocess.run(timer + [args.tessera, "merge", str(tmp / "invoice.tf"), "--form",
                                str(ROOT / "data" / "test2.wmf"), "--data", str(tmp / "rows.csv"),
                                "--jobs", str(args.jobs), "-o", str(tmp / "out.pdf")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seconds = time.perf_counter() - start
        peak = f"{int((tmp / 'time').read_text().split()[-1]) / 1024:.1f} MB" if timer else "not measured"
        per_page = (tmp / "out.pdf").stat().st_size / args.rows / 1024

        text = subprocess.run(["pdftotext", str(tmp / "out.pdf"), "-"], check=True, capture_output=True,
                              text=True).stdout
        for n in (1, args.rows):
            if f"INV-{n:05d}" not in text or f"Customer {n:05d}, Ltd." not in text:
                sys.exit(f"row {n} is missing from the PDF")
        print(f"{args.rows} rows merged in {seconds:.2f} s, {per_page:.2f} KB per page, peak {peak}: "
              f"{args.rows / seconds:.1f} pages per second")


if __name__ == "__main__":
    main()
