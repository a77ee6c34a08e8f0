#!/usr/bin/env python3
"""Draws the installer's own bitmaps into this folder (run it after a change;
the files are committed, so the build does not need Python):

  stop.bmp  132  the picture of the stop button of the installer's status
                 dialogs: a red octagon with a white bar, 16 x 16

It uses the renderer and the BMP writer of the core's drawing script.
"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

RED = (200, 24, 24)
WHITE = (255, 255, 255)


def core_drawing():
    path = os.path.join(HERE, '..', 'core', 'draw-art.py')
    found = importlib.util.spec_from_file_location('draw_art', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def inside_octagon(x, y):
    """A regular octagon around the centre, flat at top and bottom."""
    dx, dy = x - 0.5, y - 0.5
    for side in range(8):
        angle = math.radians(side * 45)
        if dx * math.sin(angle) + dy * math.cos(angle) > 0.46:
            return False
    return True


def inside_bar(x, y):
    return 0.2 <= x <= 0.8 and 0.41 <= y <= 0.59


art = core_drawing()
stop = art.render(16, [(inside_octagon, lambda x, y: RED), (inside_bar, lambda x, y: WHITE)])
art.write_bmp(os.path.join(HERE, 'stop.bmp'), stop)
