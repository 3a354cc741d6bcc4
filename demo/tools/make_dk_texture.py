#!/usr/bin/env python3
"""Writes the key texture "DK" of the demo app: a 4x4 RGBA PNG whose red channels carry the
code key. Pixel (x, y), y counted from the top row, holds character x * 4 + y of the key as
its code minus OFFSET. Green and blue are filler. TEST KEY ONLY: a real build picks its own.

usage: make_dk_texture.py [OUT.png]   (default: demo/app/Resources/DK.png); prints the key.
"""
import os
import struct
import sys
import zlib

KEY = "demo:kx-code-key"  # 16 characters, test key
OFFSET = 32
SIZE = 4


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes():
    assert len(KEY) == SIZE * SIZE
    rows = []
    for y in range(SIZE):
        row = bytearray([0])  # filter: none
        for x in range(SIZE):
            red = ord(KEY[x * SIZE + y]) - OFFSET
            assert 0 <= red <= 255
            row += bytes([red, (37 * x + 11 * y) & 0xFF, (91 * y + 5 * x + 17) & 0xFF, 255])
        rows.append(bytes(row))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "app", "Resources", "DK.png")
    with open(out, "wb") as f:
        f.write(png_bytes())
    print(KEY)


if __name__ == "__main__":
    main()
