#!/usr/bin/env python3
"""Writes the hostile inputs that once hung or exhausted the engine, built byte
by byte from the public record layouts (independent of Tessera's writers):

  line_hang.wmf   66 bytes: an anisotropic mapping of a 1 x 1 window onto a
                  32767 x 32767 viewport and a rectangle from corner to
                  corner; every edge runs about 10^9 pixels outside any target.
  repeats.tsw     78 bytes: a form whose one text object has 32767 repeats,
                  one form unit apart, almost all of them off the page.
  huge_size.vbs   a control script sizing its control to 60000 x 60000.
  bad_single.vbs  a control script setting Single properties to nan and inf.

Run: python3 make_hostile.py  (writes the files beside this script)
"""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))


def write(name, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)
    print("wrote", name, len(data), "bytes")


def wmf(records):
    body = b""
    max_record = 0
    for function, words in records:
        size = 3 + len(words)
        max_record = max(max_record, size)
        body += struct.pack("<IH", size, function) + struct.pack("<%dh" % len(words), *words)
    body += struct.pack("<IH", 3, 0)  # EOF
    size_words = (18 + len(body)) // 2
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, size_words, 0, max_record, 0)
    return header + body


MM_ANISOTROPIC = 8
write("line_hang.wmf", wmf([
    (0x0103, [MM_ANISOTROPIC]),      # SETMAPMODE
    (0x020C, [1, 1]),                # SETWINDOWEXT cy, cx
    (0x020E, [32767, 32767]),        # SETVIEWPORTEXT cy, cx
    (0x041B, [1, 1, 0, 0]),          # RECTANGLE bottom, right, top, left
]))

# Form: 12-byte signature, record count, font list path length, resolution,
# page width and height (inches, floats), the path, then each record's 30
# fixed bytes, its text and its I.D.
font_list = b"FONTS.TFL"
text, ident = b"Repeated", b"FIELD"
header = b"TSRAVer:1.00" + struct.pack("<hhhff", 1, len(font_list), 300, 8.5, 11.0) + font_list
KIND_TEXT = 0
record = struct.pack("<hhhhhhhIhhhhhh", KIND_TEXT, 0, 0, len(text), len(ident), 1, 32767, 0, 0, 1,
                     300, 300, 900, 360) + text + ident
write("repeats.tsw", header + record)

write("huge_size.vbs", b"create\nsize 60000 60000\npaint huge.png\n")
write("bad_single.vbs", b"create\nset FontSizeNS nan\nset FontSizeNS inf\nset FontSizeNS -inf\n"
      b"set FontSizeNS 1e30\npaint bad_single.png\n")
