#!/usr/bin/env python3
"""Writes bitmap files in the encodings other programs use and the loader
decodes: run-length encoded (RLE8, RLE4) and BI_BITFIELDS at 16 and 32 bits
with several masks. Beside each NAME.bmp it writes NAME.txt, the picture it
must decode to: one line per row from the top, each pixel as RRGGBB.

RLE streams use every kind of code: encoded runs, absolute runs (with their
padding), deltas, end of line before the row is full, and end of bitmap
before the last rows (skipped pixels take colour index 0). Bit-field
channels widen to 8 bits by repeating their bits; alpha masks are ignored.

Run: python3 make_bitmaps.py   (writes the files beside this script)
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp(width, height, bits, compression, table, data, masks=None, header_size=40):
    info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression, len(data),
                       2835, 2835, len(table), 0)
    extra = b""
    if masks is not None:
        if header_size == 40:
            extra = struct.pack("<III", *masks[:3])
        else:  # BITMAPV4HEADER and later carry the masks (and alpha) inside
            info += struct.pack("<IIII", *masks)
            info += b"\0" * (header_size - len(info))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in table)
    offset = 14 + len(info) + len(extra) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + extra + palette + data


def write(name, data, rows):
    with open(os.path.join(HERE, name + ".bmp"), "wb") as out:
        out.write(data)
    with open(os.path.join(HERE, name + ".txt"), "w") as out:
        for row in rows:
            out.write(" ".join("%02X%02X%02X" % pixel for pixel in row) + "\n")


TABLE = [(255, 255, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 0, 0), (255, 255, 0),
         (0, 255, 255), (255, 0, 255)] + [(16 * i, 16 * i, 16 * i) for i in range(8, 16)]


def rle_case(four):
    """An 8 x 4 picture (bottom-up stream); returns (stream, top-down indices)."""
    w, h = 8, 4
    grid = [[0] * w for _ in range(h)]  # bottom-up rows
    s = b""
    # Row 0: a run of 3 of index 1, an absolute run of 3 (odd: padded), a run of 2 of index 3.
    s += bytes([3, 0x11 if four else 1])
    grid[0][0:3] = [1, 1, 1]
    if four:
        s += bytes([0, 3, 0x23, 0x40])     # absolute 2, 3, 4: two bytes, already word-aligned
    else:
        s += bytes([0, 3, 2, 3, 4, 0])     # absolute 2, 3, 4 and a pad byte
    grid[0][3:6] = [2, 3, 4]
    s += bytes([2, 0x33 if four else 3])
    grid[0][6:8] = [3, 3]
    s += bytes([0, 0])                     # end of line
    # Row 1: 2 pixels of index 5 alternating with 6 in RLE4, then end of line early.
    if four:
        s += bytes([4, 0x56])
        grid[1][0:4] = [5, 6, 5, 6]
    else:
        s += bytes([4, 5])
        grid[1][0:4] = [5, 5, 5, 5]
    s += bytes([0, 0])
    # Row 2: delta right 3 and up 0, a run of 2 of index 7, then delta 1 right 1 up.
    s += bytes([0, 2, 3, 0])
    s += bytes([2, 0x77 if four else 7])
    grid[2][3:5] = [7, 7]
    s += bytes([0, 2, 1, 1])               # to (6, 3)
    s += bytes([2, 0x11 if four else 1])
    grid[3][6:8] = [1, 1]
    s += bytes([0, 1])                     # end of bitmap
    return s, list(reversed(grid))


def colours(indices):
    return [[TABLE[i] for i in row] for row in indices]


def expand(value, bits):
    if bits == 0:
        return 0
    if bits >= 8:
        return value >> (bits - 8)
    out, filled = 0, 0
    while filled < 8:
        out = (out << bits) | value
        filled += bits
    return out >> (filled - 8)


def mask_info(mask):
    if mask == 0:
        return 0, 0
    shift = (mask & -mask).bit_length() - 1
    return shift, bin(mask >> shift).count("1")


def bitfields_case(name, bits, masks, header_size=40):
    w, h = 4, 2
    red, green, blue = masks[:3]
    # Full, empty and middle values of every channel, and the mixes.
    values = [[(1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 1, 1)],
              [(0.5, 0.25, 0.75), (0, 0, 0), (1, 1, 0), (0.3, 0.6, 0.9)]]
    data, rows = b"", []
    for row in values:  # top-down in the file: negative height
        line, out = b"", []
        for rf, gf, bf in row:
            pixel, shown = 0, []
            for fraction, mask in ((rf, red), (gf, green), (bf, blue)):
                shift, n = mask_info(mask)
                v = int(round(fraction * ((1 << n) - 1))) if n else 0
                pixel |= v << shift
                shown.append(expand(v, n))
            if len(masks) > 3:
                pixel |= masks[3]  # alpha set everywhere; ignored
            line += struct.pack("<H" if bits == 16 else "<I", pixel)
            out.append(tuple(shown))
        line += b"\0" * ((4 - len(line) % 4) % 4)
        data += line
        rows.append(out)
    write(name, bmp(w, -h, bits, 3, [], data, masks=list(masks) + [0] * (4 - len(masks)), header_size=header_size),
          rows)


def main():
    stream, indices = rle_case(False)
    write("rle8", bmp(8, 4, 8, 1, TABLE, stream), colours(indices))
    stream, indices = rle_case(True)
    write("rle4", bmp(8, 4, 4, 2, TABLE, stream), colours(indices))
    bitfields_case("bitfields565", 16, (0xF800, 0x07E0, 0x001F))
    bitfields_case("bitfields444", 16, (0x0F00, 0x00F0, 0x000F))
    bitfields_case("bitfields32bgr", 32, (0x000000FF, 0x0000FF00, 0x00FF0000))
    bitfields_case("bitfields32_101010", 32, (0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000), header_size=108)


if __name__ == "__main__":
    main()
