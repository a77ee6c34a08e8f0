#!/usr/bin/env python3
"""Draws the pictures of core.rc into this folder (run it after a change; the
files are committed, so the build does not need Python):

  message-picture.bmp  137  the picture beside a message box's text
  message-ok.bmp       152  the glyph of a message box's button
  message-box.ico      153  the small icon of a message box (16 and 32 pixels)
  library.ico          156  dialogs without an application icon (16 and 32 pixels)

Bitmaps are 24-bit on silver, RGB(192, 192, 192), which image buttons and
labels draw as transparent; icons are 32-bit with alpha. Shapes are sampled
4 x 4 times per pixel for smooth edges.
"""
import math
import os
import struct

SILVER = (192, 192, 192)
SAMPLES = 4


def blend(under, over, alpha):
    return tuple(round(u + (o - u) * alpha) for u, o in zip(under, over))


def render(size, layers):
    """Each layer is (inside(x, y) -> bool, colour(x, y) -> rgb), in units of
    the picture's width (0..1). Returns rows of (rgb, alpha), top row first."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            rgb, alpha = (0, 0, 0), 0.0
            for inside, colour in layers:
                hits, total = 0, [0.0, 0.0, 0.0]
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        x = (px + (sx + 0.5) / SAMPLES) / size
                        y = (py + (sy + 0.5) / SAMPLES) / size
                        if inside(x, y):
                            hits += 1
                            total = [t + c for t, c in zip(total, colour(x, y))]
                if hits:
                    coverage = hits / SAMPLES**2
                    painted = tuple(t / hits for t in total)
                    new_alpha = coverage + alpha * (1 - coverage)
                    rgb = blend(rgb, painted, coverage / new_alpha if new_alpha else 0)
                    alpha = new_alpha
            row.append((rgb, alpha))
        rows.append(row)
    return rows


def disk(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(left, top, right, bottom, radius=0.0):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        nx = min(max(x, left + radius), right - radius)
        ny = min(max(y, top + radius), bottom - radius)
        return (x - nx) ** 2 + (y - ny) ** 2 <= radius * radius
    return inside


def stroke(points, width):
    """A polyline of the given width with round joints."""
    def inside(x, y):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2:
                return True
        return False
    return inside


def vertical(top_colour, bottom_colour, top=0.0, bottom=1.0):
    def colour(x, y):
        t = min(max((y - top) / (bottom - top), 0.0), 1.0)
        return blend(top_colour, bottom_colour, t)
    return colour


def solid(rgb):
    return lambda x, y: rgb


def information(size):
    """A blue disk with a white i."""
    return render(size, [
        (disk(0.5, 0.5, 0.47), solid((24, 58, 130))),
        (disk(0.5, 0.5, 0.43), vertical((92, 150, 230), (30, 86, 190), 0.07, 0.93)),
        (disk(0.5, 0.28, 0.075), solid((255, 255, 255))),
        (box(0.42, 0.41, 0.58, 0.76, 0.03), solid((255, 255, 255))),
    ])


def check_mark(size):
    """A green tick with a dark outline."""
    points = [(0.16, 0.52), (0.40, 0.76), (0.84, 0.24)]
    return render(size, [
        (stroke(points, 0.24), solid((20, 90, 30))),
        (stroke(points, 0.14), vertical((90, 200, 90), (30, 140, 40))),
    ])


def speech_balloon(size):
    """A white balloon with three dots: a message."""
    def balloon(x, y):
        body = box(0.06, 0.10, 0.94, 0.70, 0.16)(x, y)
        tail = y >= 0.66 and y <= 0.92 and x >= 0.22 and x <= 0.46 and x - 0.22 <= (0.92 - y) * 0.9
        return body or tail

    def balloon_inside(x, y):
        body = box(0.11, 0.15, 0.89, 0.65, 0.12)(x, y)
        tail = y >= 0.60 and y <= 0.84 and x >= 0.27 and x <= 0.41 and x - 0.27 <= (0.84 - y) * 0.6
        return body or tail

    return render(size, [
        (balloon, solid((40, 70, 120))),
        (balloon_inside, vertical((255, 255, 255), (214, 228, 246), 0.15, 0.8)),
        (disk(0.30, 0.40, 0.065), solid((40, 70, 120))),
        (disk(0.50, 0.40, 0.065), solid((40, 70, 120))),
        (disk(0.70, 0.40, 0.065), solid((40, 70, 120))),
    ])


def window_glyph(size):
    """A small application window: frame, blue title bar, white client area."""
    return render(size, [
        (box(0.06, 0.10, 0.94, 0.90, 0.06), solid((50, 60, 80))),
        (box(0.10, 0.14, 0.90, 0.32, 0.03), vertical((80, 140, 220), (30, 80, 170), 0.14, 0.32)),
        (box(0.10, 0.34, 0.90, 0.86), solid((250, 250, 250))),
        (box(0.16, 0.44, 0.62, 0.50), solid((150, 160, 180))),
        (box(0.16, 0.56, 0.80, 0.62), solid((150, 160, 180))),
        (box(0.16, 0.68, 0.52, 0.74), solid((150, 160, 180))),
    ])


def write_bmp(path, rows):
    """24-bit, bottom-up, on silver."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for rgb, alpha in row:
            r, g, b = blend(SILVER, rgb, alpha)
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def icon_image(rows):
    """One image of an icon file: 32-bit colour with alpha, then the mask."""
    size = len(rows)
    colour = bytearray()
    mask = bytearray()
    mask_stride = ((size + 31) // 32) * 4
    for row in reversed(rows):
        bits = 0
        for i, (rgb, alpha) in enumerate(row):
            r, g, b = rgb
            colour += bytes((b, g, r, round(alpha * 255)))
            if alpha == 0:
                bits |= 1 << (mask_stride * 8 - 1 - i)
        mask += bits.to_bytes(mask_stride, "big")
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    return info + colour + mask


def write_ico(path, images):
    data = [icon_image(rows) for rows in images]
    header = struct.pack("<HHH", 0, 1, len(data))
    offset = len(header) + 16 * len(data)
    entries = bytearray()
    for rows, image in zip(images, data):
        size = len(rows)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as out:
        out.write(header + entries + b"".join(data))


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    write_bmp(os.path.join(folder, "message-picture.bmp"), information(32))
    write_bmp(os.path.join(folder, "message-ok.bmp"), check_mark(16))
    write_ico(os.path.join(folder, "message-box.ico"), [speech_balloon(16), speech_balloon(32)])
    write_ico(os.path.join(folder, "library.ico"), [window_glyph(16), window_glyph(32)])


if __name__ == "__main__":
    main()
