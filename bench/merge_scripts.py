#!/usr/bin/env python3
"""What names of other scripts cost `tessera merge`: 1,000 rows of names in
eight scripts (Western, Central European, Cyrillic, Greek, Turkish, Chinese,
Japanese, Korean) merged into a PDF, against the same run with names code
page 1252 holds. Checks with pdftotext that every name came out and prints
pages per second of both runs and their ratio; with --limit R it fails when
the mixed-script run is more than R times slower.

usage: bench/merge_scripts.py [--tessera PATH] [--rows N] [--limit R]
"""
import argparse
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from merge_rows import ROOT, font_list, form  # noqa: E402

WESTERN = ["José Müller", "Françoise Dubois", "Søren Ågård", "Jürgen Weiß", "Íñigo Peña", "Zoë Brontë",
           "Åsa Nyström", "Ægir Þórsson"]
MIXED = ["José Müller", "Łukasz Żółć", "Иван Петров", "Γιώργος Παπαδόπουλος", "Ayşe Yılmaz", "张伟",
         "佐藤 さくら", "김민준"]


def merge(tessera, tmp, names, rows, label):
    with open(tmp / f"{label}.csv", "w", newline="", encoding="utf-8") as csv:
        csv.write("CUSTOMER,CITY\r\n")
        for n in range(rows):
            csv.write(f"{names[n % len(names)]} {n:04d},{names[(n + 3) % len(names)]}\r\n")
    out = tmp / f"{label}.pdf"
    start = time.perf_counter()
    subprocess.run([tessera, "merge", str(tmp / "names.tf"), "--form", str(ROOT / "data" / "test2.wmf"),
                    "--data", str(tmp / f"{label}.csv"), "-o", str(out)],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seconds = time.perf_counter() - start
    text = subprocess.run(["pdftotext", str(out), "-"], check=True, capture_output=True, text=True).stdout
    for n in range(min(rows, 2 * len(names))):
        if f"{names[n % len(names)]} {n:04d}" not in text:
            sys.exit(f"{label}: row {n + 1} ({names[n % len(names)]}) is missing from the PDF")
    return rows / seconds


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--tessera", default=str(ROOT / "build" / "tools" / "tessera"))
    parser.add_argument("--rows", type=int, default=1000)
    parser.add_argument("--limit", type=float)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / "fonts.tfl").write_bytes(font_list([(b"Arial", b"Default Font", 1, 12.0)]))
        data_field = 0x0010
        (tmp / "names.tsw").write_bytes(form(str(tmp / "fonts.tfl").encode(), [
            (0, data_field, 0, (300, 600, 2200, 700), b"Customer", b"CUSTOMER"),
            (0, data_field | 3, 0, (300, 800, 2200, 900), b"City", b"CITY"),
        ]))
        subprocess.run([args.tessera, "template", str(tmp / "names.tsw"), "-o", str(tmp / "names.tf")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        western = merge(args.tessera, tmp, WESTERN, args.rows, "western")
        mixed = merge(args.tessera, tmp, MIXED, args.rows, "mixed")
        ratio = western / mixed
        print(f"{args.rows} pages: 1252 names {western:.1f} pages/s, mixed scripts {mixed:.1f} pages/s, "
              f"{ratio:.2f}x the time")
        if args.limit and ratio > args.limit:
            sys.exit(f"mixed-script names take {ratio:.2f}x the time of 1252 names, more than {args.limit}x")
