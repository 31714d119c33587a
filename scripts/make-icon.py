#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Draws the application icon (icon 159): a gaming mouse seen from above, as a square
RGBA PNG (64x64 unless a size is given; the drawing is made on a 64-unit grid and
scaled), or as SVG for a name ending in .svg (the same drawing, scalable). Pure Python,
no randomness, so the same file comes out every time.
Usage: scripts/make-icon.py res/orbax.png
       scripts/make-icon.py packaging/icons/orbax-256.png 256
       scripts/make-icon.py packaging/icons/orbax.svg
       scripts/make-icon.py --all    (every file the package installs, and res/orbax.png)"""
import struct
import sys
import zlib

SIZE = 64
SS = 4  # supersamples per axis, for smooth edges


CX = 32.0
TOP, BOTTOM = 6.0, 60.0
OUTLINE = 2.0  # width of the dark edge
DARK, RED, STRIPE = (20, 20, 24), (210, 30, 40), (200, 24, 36)
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def half_width(y):
    """Half the body's width at height y; negative outside it."""
    cx, top, bottom = CX, TOP, BOTTOM
    if y < top or y > bottom:
        return -1.0
    t = (y - top) / (bottom - top)
    half = 15.0 + 5.0 * t  # 15 px at the front, 20 px at the back
    # Round both ends with ellipses.
    if y < top + 16:
        dy = (top + 16 - y) / 16.0
        half *= max(0.0, 1 - dy * dy) ** 0.5
    if y > bottom - 12:
        dy = (y - (bottom - 12)) / 12.0
        half *= max(0.0, 1 - dy * dy) ** 0.5
    return half


def inside_body(x, y):
    # A rounded capsule: narrower at the front (top), wider at the palm (bottom).
    return abs(x - CX) <= half_width(y)


def colour_at(x, y):
    """Colour of one sample, or None outside the mouse."""
    if not inside_body(x, y):
        return None
    # Dark outline: sample points close to the edge.
    if abs(x - CX) > inner_half_width(y):
        return DARK
    # The button split and the red accent stripe.
    if y < 27 and abs(x - 32) < 1.2:
        return DARK
    if 26 <= y < 28.5:
        return STRIPE
    # Scroll wheel.
    if 11 <= y <= 21 and abs(x - 32) <= 3:
        return RED if abs(x - 32) <= 1.8 else DARK
    # Body: a vertical gradient, lighter at the front.
    shade = int(88 - 40 * (y / SIZE))
    return (shade, shade, shade + 8)


def inner_half_width(y):
    """Half width of the body inside its outline: OUTLINE in from every side."""
    return min(half_width(y) - OUTLINE, half_width(y - OUTLINE), half_width(y + OUTLINE))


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


def png(size):
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(render(size), 9))
    data += chunk(b"IEND", b"")
    return data


def outline(half, step=0.25):
    """The closed outline of {|x - CX| <= half(y)} as SVG path data."""
    ys = [TOP + i * step for i in range(int((BOTTOM - TOP) / step) + 1)]
    ys = [y for y in ys if half(y) >= 0]
    right = ["%.2f,%.2f" % (CX + half(y), y) for y in ys]
    left = ["%.2f,%.2f" % (CX - half(y), y) for y in reversed(ys)]
    return "M" + " L".join(right + left) + " Z"


def rgb(c):
    return "#%02x%02x%02x" % c


def svg():
    """The drawing of colour_at as shapes: outline, gradient body, stripe, wheel, split."""
    top_shade, bottom_shade = 88, 88 - 40
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">',
        '  <defs>',
        '    <linearGradient id="body" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="64">',
        '      <stop offset="0" stop-color="%s"/>' % rgb((top_shade, top_shade, top_shade + 8)),
        '      <stop offset="1" stop-color="%s"/>' % rgb((bottom_shade, bottom_shade, bottom_shade + 8)),
        '    </linearGradient>',
        '    <clipPath id="inner"><path d="%s"/></clipPath>' % outline(inner_half_width),
        '  </defs>',
        '  <path d="%s" fill="%s"/>' % (outline(half_width), rgb(DARK)),
        '  <g clip-path="url(#inner)">',
        '    <rect x="0" y="0" width="64" height="64" fill="url(#body)"/>',
        '    <rect x="0" y="26" width="64" height="2.5" fill="%s"/>' % rgb(STRIPE),
        '    <rect x="29" y="11" width="6" height="10" fill="%s"/>' % rgb(DARK),
        '    <rect x="30.2" y="11" width="3.6" height="10" fill="%s"/>' % rgb(RED),
        '    <rect x="30.8" y="0" width="2.4" height="27" fill="%s"/>' % rgb(DARK),
        '  </g>',
        '</svg>',
        ''])


def write(out, size):
    data = svg().encode() if out.endswith(".svg") else png(size)
    with open(out, "wb") as f:
        f.write(data)


def main():
    if sys.argv[1:] == ["--all"]:
        write("res/orbax.png", SIZE)
        write("packaging/icons/orbax.svg", SIZE)
        for size in ICON_SIZES:
            write("packaging/icons/orbax-%d.png" % size, size)
        return
    out = sys.argv[1] if len(sys.argv) > 1 else "res/orbax.png"
    write(out, int(sys.argv[2]) if len(sys.argv) > 2 else SIZE)


if __name__ == "__main__":
    main()
