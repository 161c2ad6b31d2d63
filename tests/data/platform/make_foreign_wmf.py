#!/usr/bin/env python3
"""Writes foreign.wmf: a placeable Windows metafile in the style of other
programs, built byte by byte from the public record layouts and independent of
Tessera's recorder. It uses records our recorder never writes for a page:
an anisotropic mapping with a window origin, a palette, a comment escape,
SAVEDC/RESTOREDC, POLYPOLYGON, ELLIPSE, an opaque EXTTEXTOUT, STRETCHDIB, and
the two-word SETBKMODE/SETTEXTALIGN forms.

Played into a 200 x 100 anisotropic viewport, the picture is (in pixels):
  red squares (10,10)-(50,50) and (60,10)-(100,50), no outline;
  a green ellipse in (110,10)-(170,50), no outline;
  a blue opaque text box (10,60)-(90,90);
  a 2 x 2 DIB stretched over (110,60)-(150,90): yellow, magenta on top,
  cyan, black below.

Run: python3 make_foreign_wmf.py  (writes foreign.wmf beside this script)
"""
import os
import struct

records = []


def rec(function, *words, tail=b""):
    body = struct.pack("<%dH" % len(words), *[w & 0xFFFF for w in words]) + tail
    if len(body) % 2:
        body += b"\0"
    records.append(struct.pack("<IH", 3 + len(body) // 2, function) + body)


def colour(r, g, b):
    value = r | (g << 8) | (b << 16)
    return value & 0xFFFF, value >> 16


MM_ANISOTROPIC = 8
rec(0x0103, MM_ANISOTROPIC)                    # SETMAPMODE
rec(0x020B, 1000, 1000)                        # SETWINDOWORG y, x
rec(0x020C, 1000, 2000)                        # SETWINDOWEXT cy, cx
rec(0x00F7, 0x0300, 2, *colour(255, 0, 0), *colour(0, 0, 255))  # CREATEPALETTE -> slot 0
rec(0x0234, 0)                                 # SELECTPALETTE
rec(0x0035)                                    # REALIZEPALETTE
rec(0x0626, 15, 6, tail=b"foreig")             # ESCAPE MFCOMMENT
rec(0x0102, 1, 0)                              # SETBKMODE transparent (with reserved word)
rec(0x001E)                                    # SAVEDC
rec(0x02FC, 0, *colour(255, 0, 0), 0)          # CREATEBRUSHINDIRECT solid red -> slot 1
rec(0x02FA, 5, 0, 0, *colour(0, 0, 0))         # CREATEPENINDIRECT PS_NULL -> slot 2
rec(0x012D, 1)                                 # SELECTOBJECT brush
rec(0x012D, 2)                                 # SELECTOBJECT pen
squares = [(1100, 1100, 1500, 1500), (1600, 1100, 2000, 1500)]
points = []
for left, top, right, bottom in squares:
    points += [left, top, right, top, right, bottom, left, bottom]
rec(0x0538, len(squares), 4, 4, *points)       # POLYPOLYGON
rec(0x02FC, 0, *colour(0, 255, 0), 0)          # CREATEBRUSHINDIRECT solid green -> slot 3
rec(0x012D, 3)
rec(0x0418, 1500, 2700, 1100, 2100)            # ELLIPSE bottom, right, top, left
rec(0x0127, 0xFFFF)                            # RESTOREDC -1
rec(0x012E, 0, 0)                              # SETTEXTALIGN top-left (with reserved word)
rec(0x0201, *colour(0, 0, 255))                # SETBKCOLOR blue
ETO_OPAQUE = 2
rec(0x0A32, 1600, 1100, 1, ETO_OPAQUE, 1100, 1600, 1900, 1900, ord(" "), 80)  # EXTTEXTOUT " ", dx 80

# A 2 x 2 24-bit DIB, bottom-up: the first stored row is the picture's bottom.
rows_bottom_up = [[(0, 255, 255), (0, 0, 0)], [(255, 255, 0), (255, 0, 255)]]
bits = b""
for row in rows_bottom_up:
    line = b"".join(bytes((b, g, r)) for r, g, b in row)
    bits += line + b"\0" * (-len(line) % 4)
info = struct.pack("<IiiHHIIiiII", 40, 2, 2, 1, 24, 0, len(bits), 0, 0, 0, 0)
SRCCOPY = 0x00CC0020
# STRETCHDIB rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
rec(0x0F43, SRCCOPY & 0xFFFF, SRCCOPY >> 16, 0, 2, 2, 0, 0, 300, 400, 1600, 2100, tail=info + bits)
for slot in (1, 2, 3, 0):
    rec(0x01F0, slot)                          # DELETEOBJECT
rec(0x0000)                                    # EOF

body = b"".join(records)
size_words = (18 + len(body)) // 2
max_record = max(struct.unpack_from("<I", r)[0] for r in records)
header = struct.pack("<HHHIHIH", 2, 9, 0x0300, size_words, 4, max_record, 0)

key = 0x9AC6CDD7
placeable_words = [key & 0xFFFF, key >> 16, 0, 1000, 1000, 3000, 2000, 1000, 0, 0]
checksum = 0
for w in placeable_words:
    checksum ^= w
placeable = struct.pack("<10HH", *placeable_words, checksum)

path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "foreign.wmf")
with open(path, "wb") as f:
    f.write(placeable + header + body)
print("wrote", path, len(placeable + header + body), "bytes")
