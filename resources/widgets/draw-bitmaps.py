#!/usr/bin/env python3
"""Draws the widgets' bitmaps into this folder (run it after a change; the
files are committed, so the build does not need Python):

  leds.bmp  389  the status light's strip: six round lights of 14 x 14 pixels
                 (off, red, green, yellow, blue, orange) on RGB(128, 0, 128),
                 the colour the light draws as transparent

It uses the BMP writer of the core's drawing script.
"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SEE_THROUGH = (128, 0, 128)
SIDE = 14
LIGHTS = [(96, 96, 96), (220, 30, 30), (30, 190, 40), (240, 210, 20), (40, 90, 230), (250, 140, 0)]


def core_drawing():
    path = os.path.join(HERE, '..', 'core', 'draw-art.py')
    found = importlib.util.spec_from_file_location('draw_art', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def shade(colour, amount):
    return tuple(max(0, min(255, round(c + (255 - c) * amount if amount > 0 else c * (1 + amount))))
                 for c in colour)


def light_pixel(colour, x, y):
    """A disc with a dark rim and a highlight towards the top left."""
    dx, dy = x + 0.5 - SIDE / 2, y + 0.5 - SIDE / 2
    distance = math.hypot(dx, dy)
    if distance > SIDE / 2 - 0.5:
        return SEE_THROUGH
    if distance > SIDE / 2 - 1.5:
        return shade(colour, -0.55)
    glow = math.hypot(dx + 2.5, dy + 2.5)
    return shade(colour, max(0.0, 0.6 - glow / 6)) if glow < 3.6 else colour


rows = [[(light_pixel(colour, x, y), 1.0) for colour in LIGHTS for x in range(SIDE)]
        for y in range(SIDE)]
core_drawing().write_bmp(os.path.join(HERE, 'leds.bmp'), rows)
