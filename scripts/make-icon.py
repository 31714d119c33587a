#!/usr/bin/env python3
"""Draws the application icon (icon 159): a gaming mouse seen from above, as a square
RGBA PNG (64x64 unless a size is given; the drawing is made on a 64-unit grid and
scaled). Pure Python, no randomness, so the same file comes out every time.
Usage: scripts/make-icon.py res/orbax.png
       scripts/make-icon.py packaging/icons/orbax-256.png 256"""
import struct
import sys
import zlib

SIZE = 64
SS = 4  # supersamples per axis, for smooth edges


def inside_body(x, y):
    # A rounded capsule: narrower at the front (top), wider at the palm (bottom).
    cx = 32.0
    top, bottom = 6.0, 60.0
    if y < top or y > bottom:
        return False
    t = (y - top) / (bottom - top)
    half = 15.0 + 5.0 * t  # 15 px at the front, 20 px at the back
    # Round both ends with ellipses.
    if y < top + 16:
        dy = (top + 16 - y) / 16.0
        half *= max(0.0, 1 - dy * dy) ** 0.5
    if y > bottom - 12:
        dy = (y - (bottom - 12)) / 12.0
        half *= max(0.0, 1 - dy * dy) ** 0.5
    return abs(x - cx) <= half


def colour_at(x, y):
    """Colour of one sample, or None outside the mouse."""
    if not inside_body(x, y):
        return None
    # Dark outline: sample points close to the edge.
    edge = not (inside_body(x - 2, y) and inside_body(x + 2, y)
                and inside_body(x, y - 2) and inside_body(x, y + 2))
    if edge:
        return (20, 20, 24)
    # The button split and the red accent stripe.
    if y < 27 and abs(x - 32) < 1.2:
        return (20, 20, 24)
    if 26 <= y < 28.5:
        return (200, 24, 36)
    # Scroll wheel.
    if 11 <= y <= 21 and abs(x - 32) <= 3:
        return (210, 30, 40) if abs(x - 32) <= 1.8 else (20, 20, 24)
    # Body: a vertical gradient, lighter at the front.
    shade = int(88 - 40 * (y / SIZE))
    return (shade, shade, shade + 8)


def render(size):
    scale = SIZE / size
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter type 0
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SS):
                for sx in range(SS):
                    c = colour_at((px + (sx + 0.5) / SS) * scale, (py + (sy + 0.5) / SS) * scale)
                    if c is not None:
                        r += c[0]; g += c[1]; b += c[2]; a += 1
            if a:
                row += bytes([r // a, g // a, b // a, a * 255 // (SS * SS)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "res/orbax.png"
    size = int(sys.argv[2]) if len(sys.argv) > 2 else SIZE
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(render(size), 9))
    png += chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
