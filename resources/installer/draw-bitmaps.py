#!/usr/bin/env python3
"""Draws the installer's own bitmaps into this folder (run it after a change;
the files are committed, so the build does not need Python):

  wizard.bmp      129  the wizard's picture at its left edge, 120 x 300
  back.bmp        130  Back, 24 x 24; back-off.bmp 133 greyed
  next.bmp        131  Next, 24 x 24; next-off.bmp 134 greyed
  cancel.bmp      132  Cancel, and the stop button of the status dialogs:
                       a red octagon with a white cross, 24 x 24
  help.bmp        135  Help: a blue disc with a question mark, 24 x 24
  checks.bmp      136  the component tree's check images: empty box, checked
                       box, greyed check, 16 x 16 each, on RGB(128, 0, 128)
  select-all.bmp  141  Select all: two ticked boxes, 20 x 16
  clear-all.bmp   142  Clear all: two empty boxes, 20 x 16

Button glyphs are drawn on silver, which the buttons leave out; the check
images are drawn pixel by pixel, since the tree leaves out only the exact
purple and a smoothed edge would show a purple seam. Shapes come from the
core's drawing script; here they are painted onto canvases of any size, in
pixel coordinates, with 4 x 4 samples per pixel.
"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = 4

SILVER = (192, 192, 192)
PURPLE = (128, 0, 128)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def core_drawing():
    path = os.path.join(HERE, '..', 'core', 'draw-art.py')
    found = importlib.util.spec_from_file_location('draw_art', path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


art = core_drawing()


class Canvas:
    """Pixels of width x height; paint() lays a shape over what is there."""

    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background(x + 0.5, y + 0.5) for x in range(width)]
                       for y in range(height)]

    def paint(self, inside, colour, box=None):
        """inside(x, y) and colour(x, y) take pixel coordinates; box limits
        the pixels looked at to (left, top, right, bottom)."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        for py in range(max(0, int(top)), min(self.height, math.ceil(bottom))):
            for px in range(max(0, int(left)), min(self.width, math.ceil(right))):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                            hits += 1
                if hits:
                    over = colour(px + 0.5, py + 0.5)
                    self.pixels[py][px] = art.blend(self.pixels[py][px], over, hits / SAMPLES**2)

    def write(self, name):
        art.write_bmp(os.path.join(HERE, name), [[(rgb, 1.0) for rgb in row] for row in self.pixels])


def solid(rgb):
    return lambda x, y: rgb


def polygon(points):
    """Even-odd rule."""
    def inside(x, y):
        result = False
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                result = not result
        return result
    return inside


def outlined(canvas, points, fill, edge, width=1.4):
    canvas.paint(polygon(points), fill)
    canvas.paint(art.stroke(points + points[:1], width), solid(edge))


# The Next arrow in a 24 x 24 glyph; Back is its mirror image.
ARROW = [(3, 9), (12, 9), (12, 3), (21, 12), (12, 21), (12, 15), (3, 15)]


def mirrored(points):
    return [(24 - x, y) for x, y in points]


def shifted(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def arrow_glyph(points, enabled):
    canvas = Canvas(24, 24, solid(SILVER))
    if enabled:
        outlined(canvas, points, art.vertical((120, 210, 110), (30, 130, 40), 3, 21), (20, 80, 30))
    else:
        canvas.paint(polygon(shifted(points, 1, 1)), solid(WHITE))
        outlined(canvas, points, solid((160, 160, 160)), (128, 128, 128))
    return canvas


def cancel_glyph():
    """A red octagon, flat at top and bottom, with a white cross."""
    corners = [(12 + 11 * math.cos(math.radians(22.5 + 45 * i)),
                12 + 11 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
    canvas = Canvas(24, 24, solid(SILVER))
    outlined(canvas, corners, art.vertical((235, 70, 60), (170, 20, 20), 1, 23), (110, 10, 10))
    canvas.paint(art.stroke([(8, 8), (16, 16)], 2.6), solid(WHITE))
    canvas.paint(art.stroke([(16, 8), (8, 16)], 2.6), solid(WHITE))
    return canvas


def help_glyph():
    """A blue disc with a white question mark."""
    canvas = Canvas(24, 24, solid(SILVER))
    canvas.paint(art.disk(12, 12, 11), solid((20, 60, 140)))
    canvas.paint(art.disk(12, 12, 10), art.vertical((100, 160, 235), (30, 90, 190), 2, 22))
    hook = [(12 + 3.6 * math.cos(math.radians(a)), 9 + 3.6 * math.sin(math.radians(a)))
            for a in range(190, 421, 15)]
    canvas.paint(art.stroke(hook + [(12, 13), (12, 14.5)], 2.4), solid(WHITE))
    canvas.paint(art.disk(12, 18, 1.5), solid(WHITE))
    return canvas


def small_box(canvas, left, top, ticked):
    """A white 11 x 11 box with a dark edge and, when ticked, a green tick."""
    canvas.paint(art.box(left, top, left + 11, top + 11), solid((70, 70, 80)))
    canvas.paint(art.box(left + 1, top + 1, left + 10, top + 10), solid(WHITE))
    if ticked:
        tick = [(left + 2.5, top + 5.5), (left + 4.5, top + 8), (left + 8.8, top + 2.8)]
        canvas.paint(art.stroke(tick, 2.0), solid((20, 130, 40)))


def box_pair(ticked):
    canvas = Canvas(20, 16, solid(SILVER))
    small_box(canvas, 1, 1, ticked)
    small_box(canvas, 8, 4, ticked)
    return canvas


# The check images, pixel by pixel: "#" edge, "." inside, "x" tick.
BOX = ["                ",
       "                ",
       "  ############  ",
       "  #..........#  ",
       "  #..........#  ",
       "  #..........#  ",
       "  #..........#  ",
       "  #..........#  ",
       "  #..........#  ",
       "  #..........#  ",
       "  #..........#  ",
       "  #..........#  ",
       "  #..........#  ",
       "  ############  ",
       "                ",
       "                "]
TICK = [(4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5), (11, 4)]


def check_image(inside, tick):
    pixels = []
    for row in BOX:
        colours = {' ': PURPLE, '#': (64, 64, 72), '.': inside}
        pixels.append([colours[ch] for ch in row])
    if tick:
        for x, y in TICK:
            for dy in (0, 1, 2):
                pixels[y + dy][x] = tick
    return pixels


def check_strip():
    images = [check_image(WHITE, None), check_image(WHITE, BLACK),
              check_image((224, 224, 224), (128, 128, 128))]
    canvas = Canvas(48, 16, solid(PURPLE))
    canvas.pixels = [sum((image[y] for image in images), []) for y in range(16)]
    return canvas


def wizard_picture():
    """A parcel opening under a falling arrow, on a deep blue evening sky."""
    canvas = Canvas(120, 300, art.vertical((10, 30, 80), (40, 120, 170), 0, 300))
    canvas.paint(art.disk(60, 150, 70), lambda x, y: art.blend(
        canvas.pixels[int(y)][int(x)], (120, 190, 230), 0.25 * (1 - math.hypot(x - 60, y - 150) / 70)))
    for x, y, r in [(18, 30, 1.2), (95, 52, 1.0), (30, 84, 0.8), (104, 110, 1.3), (14, 200, 0.9),
                    (100, 236, 1.0), (22, 262, 1.2), (80, 20, 0.8)]:
        canvas.paint(art.disk(x, y, r), solid((230, 240, 255)), (x - 2, y - 2, x + 2, y + 2))
    canvas.paint(lambda x, y: ((x - 60) / 44) ** 2 + ((y - 224) / 9) ** 2 <= 1,
                 solid((20, 60, 100)), (14, 214, 106, 234))
    front = [(22, 172), (60, 190), (60, 228), (22, 210)]
    side = [(60, 190), (98, 172), (98, 210), (60, 228)]
    top = [(22, 172), (60, 154), (98, 172), (60, 190)]
    outlined(canvas, side, art.vertical((200, 150, 80), (150, 100, 50), 172, 228), (90, 60, 30))
    outlined(canvas, front, art.vertical((235, 185, 110), (185, 130, 70), 172, 228), (90, 60, 30))
    outlined(canvas, top, solid((110, 70, 35)), (90, 60, 30))
    flaps = [[(22, 172), (60, 190), (46, 200), (8, 182)], [(98, 172), (60, 190), (74, 200), (112, 182)]]
    for flap in flaps:
        outlined(canvas, flap, solid((245, 200, 130)), (90, 60, 30))
    shaft = [(52, 70), (68, 70), (68, 122), (80, 122), (60, 150), (40, 122), (52, 122)]
    outlined(canvas, shaft, art.vertical((140, 240, 130), (40, 160, 60), 70, 150), (20, 90, 40), 2.0)
    return canvas


def main():
    arrow_glyph(ARROW, True).write('next.bmp')
    arrow_glyph(ARROW, False).write('next-off.bmp')
    arrow_glyph(mirrored(ARROW), True).write('back.bmp')
    arrow_glyph(mirrored(ARROW), False).write('back-off.bmp')
    cancel_glyph().write('cancel.bmp')
    help_glyph().write('help.bmp')
    check_strip().write('checks.bmp')
    box_pair(True).write('select-all.bmp')
    box_pair(False).write('clear-all.bmp')
    wizard_picture().write('wizard.bmp')


if __name__ == '__main__':
    main()
