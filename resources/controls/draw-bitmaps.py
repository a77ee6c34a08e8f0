#!/usr/bin/env python3
"""Draws the standard controls' bitmaps (24-bit BMP files beside this script).

Light grey RGB(192, 192, 192) is the see-through colour of the button images.
Run it again after changing a picture and commit the files it writes.
"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

CLEAR = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
SHADOW = (128, 128, 128)
DARK = (64, 64, 64)
LIGHT = (223, 223, 223)


def canvas(width, height, colour=CLEAR):
    return [[colour] * width for _ in range(height)]


def load_bmp_writer():
    """The 24-bit BMP writer of the core's drawing script, next door."""
    path = os.path.join(HERE, '..', 'core', 'draw-art.py')
    found = importlib.util.spec_from_file_location('draw_art', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.write_bmp


def write_bmp(name, pixels):
    """Opaque pixels, rows top first."""
    rows = [[(pixel, 1.0) for pixel in row] for row in pixels]
    load_bmp_writer()(os.path.join(HERE, name), rows)


def check_box(ticked, inside=WHITE, tick=BLACK):
    """A classic sunken 13 x 13 box, white inside, with or without a tick."""
    pixels = canvas(13, 13, inside)
    for i in range(13):
        pixels[0][i] = pixels[i][0] = SHADOW
        pixels[12][i] = pixels[i][12] = WHITE
    for i in range(1, 12):
        pixels[1][i] = pixels[i][1] = DARK
        pixels[11][i] = pixels[i][11] = LIGHT
    pixels[0][12] = pixels[12][0] = WHITE
    pixels[1][11] = pixels[11][1] = LIGHT
    if ticked:
        for x, top in zip(range(3, 10), (5, 6, 7, 6, 5, 4, 3)):
            for y in range(top, top + 3):
                pixels[y][x] = tick
    return pixels


def tree_checks():
    """Three 16 x 16 tree check images on see-through white: an empty box,
    a ticked box and a greyed tick for a partly checked item."""
    pixels = canvas(48, 16, WHITE)
    boxes = (check_box(False), check_box(True), check_box(True, LIGHT, SHADOW))
    for index, box in enumerate(boxes):
        for y, row in enumerate(box):
            for x, pixel in enumerate(row):
                pixels[y + 1][index * 16 + x + 1] = pixel
    return pixels


def cancel_glyph():
    """A red disc with a white cross, 16 x 16."""
    pixels = canvas(16, 16)
    red, dark_red = (200, 32, 32), (128, 0, 0)
    for y in range(16):
        for x in range(16):
            d = math.hypot(x - 7.5, y - 7.5)
            if d <= 7.5:
                pixels[y][x] = dark_red if d > 6.5 else red
    for i in range(4, 12):
        for w in (0, 1):
            if 4 <= i + w <= 11:
                pixels[i][i + w] = WHITE
                pixels[i][15 - i - w] = WHITE
    return pixels


def progress_pie(quarters):
    """A 32 x 32 clock face filled clockwise from the top by quarters."""
    pixels = canvas(32, 32)
    fill, empty, rim = (0, 120, 215), WHITE, (0, 60, 120)
    for y in range(32):
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            d = math.hypot(dx, dy)
            if d > 14.5:
                continue
            if d > 13.2:
                pixels[y][x] = rim
                continue
            angle = (math.degrees(math.atan2(dx, -dy)) + 360) % 360
            pixels[y][x] = fill if angle < quarters * 90 else empty
    if quarters == 4:
        for x, top in zip(range(9, 23), (15, 16, 17, 18, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10)):
            for y in range(top, top + 3):
                pixels[y][x] = WHITE
    return pixels


write_bmp('box-clear.bmp', check_box(False))
write_bmp('box-checked.bmp', check_box(True))
write_bmp('cancel.bmp', cancel_glyph())
write_bmp('tree-checks.bmp', tree_checks())
write_bmp('progress-1.bmp', progress_pie(1))
write_bmp('progress-2.bmp', progress_pie(2))
write_bmp('progress-3.bmp', progress_pie(3))
write_bmp('progress-4.bmp', progress_pie(4))
