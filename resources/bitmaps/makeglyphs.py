#!/usr/bin/env python3
"""Draws the navigator's ten button glyphs.

Each glyph is a 16-colour PNG of 40 by 20 pixels: the enabled picture on the
left, the disabled one (the same shape, grey, with a white shadow one pixel
down and right) on the right. The background colour (olive) is transparent.

Run from anywhere: python3 resources/bitmaps/makeglyphs.py
It rewrites the VEY_*.png files next to this script. Needs only the
standard library.
"""
import math
import os
import struct
import zlib

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GRAY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)
BACK = OLIVE
N = 20


def blank():
    return [[BACK] * N for _ in range(N)]


def inside_polygon(x, y, pts):
    # Even-odd rule at the pixel's centre.
    cx, cy = x + 0.5, y + 0.5
    hit = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > cy) != (yj > cy):
            if cx < (xj - xi) * (cy - yi) / (yj - yi) + xi:
                hit = not hit
        j = i
    return hit


def polygon(img, pts, colour):
    for y in range(N):
        for x in range(N):
            if inside_polygon(x, y, pts):
                img[y][x] = colour


def rect(img, x0, y0, x1, y1, colour):
    """Fills x0..x1, y0..y1 inclusive."""
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            img[y][x] = colour


def segment(img, a, b, half, colour):
    ax, ay = a
    bx, by = b
    for y in range(N):
        for x in range(N):
            px, py = x + 0.5, y + 0.5
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
            qx, qy = ax + t * dx, ay + t * dy
            if math.hypot(px - qx, py - qy) <= half:
                img[y][x] = colour


def insert():
    img = blank()
    rect(img, 8, 3, 11, 16, BLACK)
    rect(img, 3, 8, 16, 11, BLACK)
    rect(img, 9, 4, 10, 15, LIME)
    rect(img, 4, 9, 15, 10, LIME)
    return img


def delete():
    img = blank()
    rect(img, 3, 7, 16, 12, BLACK)
    rect(img, 4, 8, 15, 11, RED)
    return img


def edit():
    img = blank()
    # A pencil lying from the lower left (its point) to the upper right.
    polygon(img, [(3, 17), (5, 11), (12, 4), (16, 8), (9, 15)], BLACK)
    polygon(img, [(6, 12), (12.5, 5.5), (14.5, 7.5), (8, 14)], YELLOW)
    polygon(img, [(3, 17), (4.3, 13.3), (6.7, 15.7)], BLACK)
    segment(img, (13, 4), (16, 7), 0.9, RED)
    return img


def save():
    img = blank()
    segment(img, (4, 10), (8, 14.5), 1.9, BLACK)
    segment(img, (8, 14.5), (16, 4.5), 1.9, BLACK)
    segment(img, (4, 10), (8, 14.5), 0.9, GREEN)
    segment(img, (8, 14.5), (16, 4.5), 0.9, GREEN)
    return img


def cancel():
    img = blank()
    segment(img, (5, 5), (15, 15), 1.9, BLACK)
    segment(img, (15, 5), (5, 15), 1.9, BLACK)
    segment(img, (5, 5), (15, 15), 0.9, RED)
    segment(img, (15, 5), (5, 15), 0.9, RED)
    return img


def refresh():
    img = blank()
    cx, cy = 10.0, 10.5
    for y in range(N):
        for x in range(N):
            px, py = x + 0.5 - cx, y + 0.5 - cy
            r = math.hypot(px, py)
            angle = math.degrees(math.atan2(-py, px)) % 360
            # An open ring; the gap at the upper right is where it turns.
            if 3.5 <= r <= 6.0 and not (15 <= angle <= 95):
                img[y][x] = TEAL
    # The arrowhead at the ring's upper end, pointing on round the ring.
    a = math.radians(95)
    ex, ey = cx + 4.75 * math.cos(a), cy - 4.75 * math.sin(a)
    rx, ry = math.cos(a), -math.sin(a)
    tx, ty = math.sin(a), math.cos(a)
    polygon(img, [(ex - 3.6 * rx, ey - 3.6 * ry), (ex + 3.6 * rx, ey + 3.6 * ry), (ex + 4.5 * tx, ey + 4.5 * ty)], TEAL)
    return img


def arrow_right(img, x0, colour):
    polygon(img, [(x0, 3), (x0 + 7, 10), (x0, 17)], colour)


def mirrored(img):
    return [list(reversed(row)) for row in img]


def first():
    return mirrored(last())


def prior():
    return mirrored(next_())


def next_():
    img = blank()
    arrow_right(img, 6.5, BLACK)
    return img


def last():
    img = blank()
    arrow_right(img, 5, BLACK)
    rect(img, 13, 4, 15, 15, BLACK)
    return img


def disabled(img):
    out = blank()
    for y in range(N):
        for x in range(N):
            if img[y][x] != BACK and x + 1 < N and y + 1 < N:
                out[y + 1][x + 1] = WHITE
    for y in range(N):
        for x in range(N):
            if img[y][x] != BACK:
                out[y][x] = GRAY
    return out


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for i in range(0, width, 2):
            raw.append((row[i] << 4) | row[i + 1])
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", bytes(c for rgb in PALETTE for c in rgb))
    png += chunk(b"tRNS", bytes(0 if i == BACK else 255 for i in range(16)))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


GLYPHS = [
    ("VEY_INSERT", insert), ("VEY_DELETE", delete), ("VEY_EDIT", edit),
    ("VEY_SAVE", save), ("VEY_CANCEL", cancel), ("VEY_REFRESH", refresh),
    ("VEY_FIRST", first), ("VEY_PRIOR", prior), ("VEY_NEXT", next_),
    ("VEY_LAST", last),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, draw in GLYPHS:
        on = draw()
        off = disabled(on)
        rows = [on[y] + off[y] for y in range(N)]
        write_png(os.path.join(here, name + ".png"), rows)


if __name__ == "__main__":
    main()
