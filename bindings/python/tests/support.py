"""Helpers of the package's tests: small designer files written byte by byte,
and PNG pixels read with the standard library."""

from __future__ import annotations

import struct
import zlib
from pathlib import Path
from typing import Sequence, Tuple

SIGNATURE = b"TSRAVer:1.00"


def write_font_list(path: Path, fonts: Sequence[Tuple[str, str, float]]) -> None:
    """A font list of (face, I.D., points) entries, normal weight."""
    out = bytearray(SIGNATURE + struct.pack("<h", len(fonts)))
    for face, font_id, points in fonts:
        out += struct.pack("<hhhffhhh", len(face), len(font_id), 1, points, 0.0, 0, 0, 0)
        out += face.encode("cp1252") + font_id.encode("cp1252")
    path.write_bytes(bytes(out))


def write_template(path: Path, font_list: str, fields: Sequence[Tuple[str, int, int]]) -> None:
    """A data template whose fields are (I.D., x, y) text objects in form
    units (300 per inch), 4 inches wide, in font 0."""
    out = bytearray(SIGNATURE + struct.pack("<hhhff", len(fields), len(font_list), 300, 8.5, 11.0))
    out += font_list.encode("cp1252")
    for field_id, x, y in fields:
        text = b"placeholder"
        out += struct.pack("<hhhhhhh", 0, 0, 0x10, len(text), len(field_id), 0, 0)
        out += struct.pack("<I", 0)
        out += struct.pack("<hhhhhh", 0, 0, x, y - 60, x + 1200, y)
        out += text + field_id.encode("cp1252")
    path.write_bytes(bytes(out))


class Image:
    """A decoded 8-bit RGB or RGBA PNG image, or a palette one of 1 to 8 bits."""

    def __init__(self, path: Path) -> None:
        data = path.read_bytes()
        assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG file"
        pos, idat, palette = 8, b"", b""
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, self.color_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
                assert interlace == 0 and self.color_type in (2, 3, 6), "unexpected PNG layout"
                assert depth == 8 or (self.color_type == 3 and depth in (1, 2, 4)), "unexpected PNG depth"
                self._depth = depth
            elif kind == b"PLTE":
                palette = body
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        channels = {2: 3, 3: 1, 6: 4}[self.color_type]
        raw = zlib.decompress(idat)
        stride = (self.width * channels * self._depth + 7) // 8
        rows, previous = [], bytearray(stride)
        for y in range(self.height):
            kind = raw[y * (stride + 1)]
            row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                up = previous[i]
                corner = previous[i - channels] if i >= channels else 0
                if kind == 1:
                    row[i] = (row[i] + left) & 0xFF
                elif kind == 2:
                    row[i] = (row[i] + up) & 0xFF
                elif kind == 3:
                    row[i] = (row[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
            rows.append(bytes(row))
            previous = row
        self._rows, self._channels, self._palette = rows, channels, palette

    def pixel(self, x: int, y: int) -> Tuple[int, int, int]:
        row = self._rows[y]
        if self.color_type == 3:
            bit = x * self._depth
            index = (row[bit // 8] >> (8 - self._depth - bit % 8)) & ((1 << self._depth) - 1)
            i = index * 3
            return tuple(self._palette[i:i + 3])  # type: ignore[return-value]
        i = x * self._channels
        return row[i], row[i + 1], row[i + 2]

    def count(self, color: Tuple[int, int, int], box: Tuple[int, int, int, int] | None = None) -> int:
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        return sum(1 for y in range(top, bottom) for x in range(left, right) if self.pixel(x, y) == color)
