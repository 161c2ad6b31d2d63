#!/usr/bin/env python3
"""Writes one small Windows metafile per record kind that other programs use
and a page recording never does, built byte by byte from the public record
layouts. Each plays into a 100 x 100 window (unless said otherwise); the
expected pixels are listed with each file below and checked by the tests.

  exclude_clip.wmf   EXCLUDECLIPRECT (40,40)-(60,60), then a red rectangle over
                     the whole window: red around, a white hole in the middle.
  regions.wmf        CREATEREGION (two scans: (10,10)-(40,30) and (60,10)-(90,30),
                     then (10,30)-(90,50)) filled green by FILLREGION; the same
                     region moved down 50 by a second CREATEREGION, painted blue
                     with PAINTREGION, framed red 3 wide by FRAMEREGION; a third
                     region (45,80)-(55,90) inverted by INVERTREGION.
  floodfill.wmf      a black frame (20,20)-(80,80) filled blue from its centre by
                     FLOODFILL (border black), a yellow square (85,85)-(95,95)
                     turned magenta by EXTFLOODFILL (surface yellow).
  palette_dib.wmf    a palette of four colours, a 2 x 2 4-bit DIB with
                     DIB_PAL_COLORS stretched over the window by STRETCHDIB:
                     top row red, green; bottom row blue, yellow.
  mono_dib.wmf       a 2 x 1 1-bit DIB coloured blue (0) and green (1) by its
                     table, DIBSTRETCHBLT over the window, with text colour red
                     and background yellow set that must not show.
  skipped.wmf        a red rectangle, then SELECTCLIPREGION and an unknown
                     record 0x0999, which are not played and are reported.
  placeable_long.wmf a placeable file whose header declares a body 22 bytes
                     longer than the file, as some writers do: a red rectangle
                     (10,10)-(90,90) in a 100 x 100 box at 100 units per inch.
  no_window.wmf      no window records at all: a red rectangle (100,200)-(300,400)
                     and a blue one (200,300)-(400,500) in logical units.

Run: python3 make_records.py   (writes the files beside this script)
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def colour(r, g, b):
    value = r | (g << 8) | (b << 16)
    return value & 0xFFFF, value >> 16


class Wmf:
    def __init__(self, window=(100, 100)):
        self.records = []
        self.objects = 0
        if window:
            self.rec(0x020B, 0, 0)                      # SETWINDOWORG y, x
            self.rec(0x020C, window[1], window[0])      # SETWINDOWEXT cy, cx

    def rec(self, function, *words, tail=b""):
        body = struct.pack("<%dH" % len(words), *[w & 0xFFFF for w in words]) + tail
        if len(body) % 2:
            body += b"\0"
        self.records.append(struct.pack("<IH", 3 + len(body) // 2, function) + body)

    def obj(self, function, *words, tail=b""):
        self.rec(function, *words, tail=tail)
        self.objects += 1
        return self.objects - 1

    def brush(self, r, g, b):
        return self.obj(0x02FC, 0, *colour(r, g, b), 0)  # CREATEBRUSHINDIRECT solid

    def null_pen(self):
        return self.obj(0x02FA, 5, 0, 0, 0, 0)           # CREATEPENINDIRECT PS_NULL

    def select(self, index):
        self.rec(0x012D, index)

    def region(self, scans):
        """scans: [(top, bottom, [(left, right), ...]), ...]"""
        data = []
        for top, bottom, pairs in scans:
            edges = [v for pair in pairs for v in pair]
            data += [len(edges), top, bottom] + edges + [len(edges)]
        left = min(l for _, _, pairs in scans for l, _ in pairs)
        right = max(r for _, _, pairs in scans for _, r in pairs)
        top = min(t for t, _, _ in scans)
        bottom = max(b for _, b, _ in scans)
        size = 22 + 2 * len(data)
        header = [0, 6, 0, 0, size, len(scans), max(len(p) for _, _, p in scans) * 2,
                  left, top, right, bottom]
        return self.obj(0x06FF, *(header + data))     # CREATEREGION

    def bytes(self):
        body = b"".join(self.records) + struct.pack("<IH", 3, 0)
        size_words = (18 + len(body)) // 2
        max_record = max(struct.unpack_from("<I", r)[0] for r in self.records)
        return struct.pack("<HHHIHIH", 1, 9, 0x0300, size_words, self.objects, max_record, 0) + body

    def write(self, name, data=None):
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(data if data is not None else self.bytes())


def dib(width, height, bits, colours, rows, table_bytes=None):
    """A packed BITMAPINFOHEADER DIB; rows are bottom-up lists of pixel values."""
    stride = (width * bits + 31) // 32 * 4
    data = b""
    for row in rows:
        value = 0
        for x, pixel in enumerate(row):
            value |= pixel << (stride * 8 - bits * (x + 1))
        data += value.to_bytes(stride, "big")
    table = table_bytes if table_bytes is not None else b"".join(
        struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    count = len(colours) if colours else len(table_bytes) // 2
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 0, 0, count, 0)
    return info + table + data


def main():
    # EXCLUDECLIPRECT
    w = Wmf()
    w.select(w.brush(255, 0, 0))
    w.select(w.null_pen())
    w.rec(0x0415, 60, 60, 40, 40)                  # EXCLUDECLIPRECT bottom, right, top, left
    w.rec(0x041B, 101, 101, 0, 0)                  # RECTANGLE
    w.write("exclude_clip.wmf")

    # Regions: indices as the system's recorder writes them, brush before
    # region for FILLREGION and height, width, brush, region for FRAMEREGION.
    w = Wmf()
    top = w.region([(10, 30, [(10, 40), (60, 90)]), (30, 50, [(10, 90)])])
    green = w.brush(0, 255, 0)
    w.rec(0x0228, green, top)                      # FILLREGION brush, region
    bottom = w.region([(60, 80, [(10, 40), (60, 90)]), (80, 100, [(10, 90)])])
    w.select(w.brush(0, 0, 255))
    w.rec(0x012B, bottom)                          # PAINTREGION
    red = w.brush(255, 0, 0)
    w.rec(0x0429, 3, 3, red, bottom)               # FRAMEREGION height, width, brush, region
    small = w.region([(80, 90, [(45, 55)])])
    w.rec(0x012A, small)                           # INVERTREGION
    w.write("regions.wmf")

    # FLOODFILL and EXTFLOODFILL
    w = Wmf()
    w.select(w.obj(0x02FA, 0, 1, 0, 0, 0))         # CREATEPENINDIRECT solid black 1
    w.select(w.obj(0x02FC, 1, 0, 0, 0))            # CREATEBRUSHINDIRECT BS_NULL
    w.rec(0x041B, 80, 80, 20, 20)                  # RECTANGLE frame
    w.select(w.null_pen())
    w.select(w.brush(255, 255, 0))
    w.rec(0x041B, 96, 96, 85, 85)                  # yellow square
    w.select(w.brush(0, 0, 255))
    w.rec(0x0419, *colour(0, 0, 0), 50, 50)        # FLOODFILL colour, y, x
    w.select(w.brush(255, 0, 255))
    w.rec(0x0548, 1, *colour(255, 255, 0), 90, 90)  # EXTFLOODFILL mode surface, colour, y, x
    w.write("floodfill.wmf")

    # DIB_PAL_COLORS
    w = Wmf()
    entries = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0)]
    palette = w.obj(0x00F7, 0x0300, len(entries), *[v for e in entries for v in colour(*e)])
    w.rec(0x0234, palette)                         # SELECTPALETTE
    w.rec(0x0035)                                  # REALIZEPALETTE
    indices = struct.pack("<4H", 0, 1, 2, 3)
    bits = dib(2, 2, 4, None, [[2, 3], [0, 1]], table_bytes=indices)
    w.rec(0x0F43, 0x0020, 0x00CC, 1, 2, 2, 0, 0, 100, 100, 0, 0, tail=bits)  # STRETCHDIB SRCCOPY, PAL
    w.write("palette_dib.wmf")

    # A 1-bit DIB with colours of its own
    w = Wmf()
    w.rec(0x0209, *colour(255, 0, 0))              # SETTEXTCOLOR
    w.rec(0x0201, *colour(255, 255, 0))            # SETBKCOLOR
    bits = dib(2, 1, 1, [(0, 0, 255), (0, 255, 0)], [[0, 1]])
    w.rec(0x0B41, 0x0020, 0x00CC, 1, 2, 0, 0, 100, 100, 0, 0, tail=bits)  # DIBSTRETCHBLT SRCCOPY
    w.write("mono_dib.wmf")

    # Records that are not played
    w = Wmf()
    w.select(w.brush(255, 0, 0))
    w.rec(0x041B, 90, 90, 10, 10)
    clip = w.region([(0, 50, [(0, 50)])])
    w.rec(0x012C, clip)                            # SELECTCLIPREGION
    w.rec(0x0999, 1, 2)                            # no such record
    w.write("skipped.wmf")

    # Placeable, body declared longer than the file
    w = Wmf()
    w.select(w.brush(255, 0, 0))
    w.select(w.null_pen())
    w.rec(0x041B, 91, 91, 10, 10)
    body = bytearray(w.bytes())
    declared = len(body) // 2 + 11
    struct.pack_into("<I", body, 6, declared)
    key = 0x9AC6CDD7
    words = [key & 0xFFFF, key >> 16, 0, 0, 0, 100, 100, 100, 0, 0]
    checksum = 0
    for word in words:
        checksum ^= word
    w.write("placeable_long.wmf", struct.pack("<10HH", *words, checksum) + bytes(body))

    # No window extent
    w = Wmf(window=None)
    w.select(w.null_pen())
    w.select(w.brush(255, 0, 0))
    w.rec(0x041B, 400, 300, 200, 100)
    w.select(w.brush(0, 0, 255))
    w.rec(0x041B, 500, 400, 300, 200)
    w.write("no_window.wmf")


if __name__ == "__main__":
    main()
