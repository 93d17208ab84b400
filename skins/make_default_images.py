#!/usr/bin/env python3
"""Draws the images of the default skin (skins/default/*.png).

Every picture is made here from shapes, so the skin carries nothing it did not make
itself. Run it again after changing a drawing; the PNG files are committed beside it.

    python3 skins/make_default_images.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

SUBSAMPLES = 4  # per axis, for smooth edges


class Canvas:
    """An RGBA picture with straight alpha, drawn with anti-aliased shapes."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def blend(self, x, y, color, coverage):
        if coverage <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b, a = color
        a = a * coverage / 255.0
        dst = self.pixels[y * self.width + x]
        da = dst[3] / 255.0
        out_a = a + da * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = (c * a + dst[i] * da * (1 - a)) / out_a
        dst[3] = out_a * 255.0

    def shape(self, inside, color, box=None):
        """Paints every pixel by the share of its subsamples for which inside(x, y) holds."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        step = 1.0 / SUBSAMPLES
        total = SUBSAMPLES * SUBSAMPLES
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(SUBSAMPLES):
                    for sx in range(SUBSAMPLES):
                        if inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step):
                            hits += 1
                self.blend(x, y, color, hits / total)

    def rounded_rect(self, left, top, right, bottom, radius, color):
        def inside(x, y):
            if not (left <= x < right and top <= y < bottom):
                return False
            cx = min(max(x, left + radius), right - radius)
            cy = min(max(y, top + radius), bottom - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2

        self.shape(inside, color, (left, top, right, bottom))

    def ring(self, cx, cy, outer, inner, color, start=0.0, sweep=2 * math.pi):
        def inside(x, y):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if not (inner ** 2 <= d2 <= outer ** 2):
                return False
            if sweep >= 2 * math.pi:
                return True
            angle = (math.atan2(y - cy, x - cx) - start) % (2 * math.pi)
            return angle <= sweep

        self.shape(inside, color, (cx - outer, cy - outer, cx + outer + 1, cy + outer + 1))

    def disc(self, cx, cy, radius, color):
        self.ring(cx, cy, radius, 0, color)

    def polygon(self, points, color):
        def inside(x, y):
            result = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(inside, color, (min(xs), min(ys), max(xs) + 1, max(ys) + 1))

    def vertical_gradient(self, top_color, bottom_color):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            color = [top_color[i] + (bottom_color[i] - top_color[i]) * t for i in range(4)]
            for x in range(self.width):
                self.pixels[y * self.width + x] = list(color)

    def save_png(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                raw.extend(max(0, min(255, int(round(c)))) for c in self.pixels[y * self.width + x])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", header))
            out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            out.write(chunk(b"IEND", b""))


NAVY = (27, 58, 87, 255)
TEAL = (0, 150, 136, 255)
AMBER = (255, 179, 0, 255)
WHITE = (255, 255, 255, 255)
LIGHT = (236, 239, 241, 255)
MID = (176, 190, 197, 255)
DARK = (55, 71, 79, 255)


def separator():
    c = Canvas(8, 2)
    for x in range(8):
        c.pixels[x] = [144, 164, 174, 255]
        c.pixels[8 + x] = [255, 255, 255, 255]
    return c


def press_animation():
    """Ten 64 x 64 frames: an arc that closes into a ring while the stylus stays down."""
    c = Canvas(640, 64)
    for frame in range(10):
        cx = frame * 64 + 32
        sweep = 2 * math.pi * (frame + 1) / 10
        c.ring(cx, 32, 27, 21, (TEAL[0], TEAL[1], TEAL[2], 90))
        c.ring(cx, 32, 27, 21, TEAL, -math.pi / 2, sweep)
    return c


def sand_clock():
    c = Canvas(48, 48)
    c.rounded_rect(10, 4, 38, 9, 2, DARK)
    c.rounded_rect(10, 39, 38, 44, 2, DARK)
    c.polygon([(13, 9), (35, 9), (26, 24), (35, 39), (13, 39), (22, 24)], LIGHT)
    c.polygon([(16, 12), (32, 12), (24, 22)], AMBER)
    c.polygon([(24, 28), (33, 37), (15, 37)], AMBER)
    return c


def splash_logo():
    """A compass rose on a disc."""
    c = Canvas(120, 120)
    c.disc(60, 60, 56, (255, 255, 255, 40))
    c.ring(60, 60, 56, 52, WHITE)
    for angle, length, color in ((0, 46, AMBER), (90, 30, WHITE), (180, 46, WHITE), (270, 30, WHITE)):
        a = math.radians(angle - 90)
        tip = (60 + length * math.cos(a), 60 + length * math.sin(a))
        left = (60 + 9 * math.cos(a - math.pi / 2), 60 + 9 * math.sin(a - math.pi / 2))
        right = (60 + 9 * math.cos(a + math.pi / 2), 60 + 9 * math.sin(a + math.pi / 2))
        c.polygon([tip, left, (60, 60), right], color)
    c.disc(60, 60, 5, NAVY)
    return c


def title_bar():
    c = Canvas(1, 32)
    c.vertical_gradient((38, 84, 124, 255), NAVY)
    return c


def button(pressed):
    c = Canvas(40, 40)
    face = (0, 121, 107, 255) if pressed else TEAL
    c.rounded_rect(0, 0, 40, 40, 10, (0, 77, 64, 255))
    c.rounded_rect(1, 1, 39, 39, 9, face)
    return c


def icon_map():
    c = Canvas(32, 32)
    c.polygon([(3, 7), (11, 4), (21, 8), (29, 5), (29, 25), (21, 28), (11, 24), (3, 27)], LIGHT)
    c.polygon([(11, 4), (12.5, 4.5), (12.5, 24.5), (11, 24)], MID)
    c.polygon([(20, 7.6), (21.5, 8), (21.5, 28), (20, 27.6)], MID)
    c.disc(16, 13, 5, AMBER)
    c.polygon([(12, 15), (20, 15), (16, 23)], AMBER)
    c.disc(16, 13, 2, WHITE)
    return c


def icon_search():
    c = Canvas(32, 32)
    c.ring(13, 13, 10, 7, LIGHT)
    c.polygon([(19, 21), (21, 19), (29, 27), (27, 29)], LIGHT)
    return c


def icon_settings():
    c = Canvas(32, 32)
    for i in range(8):
        a = i * math.pi / 4
        ca, sa = math.cos(a), math.sin(a)
        c.polygon([(16 + 9 * ca - 3 * sa, 16 + 9 * sa + 3 * ca), (16 + 14 * ca - 2 * sa, 16 + 14 * sa + 2 * ca),
                   (16 + 14 * ca + 2 * sa, 16 + 14 * sa - 2 * ca), (16 + 9 * ca + 3 * sa, 16 + 9 * sa - 3 * ca)], LIGHT)
    c.ring(16, 16, 10.5, 4.5, LIGHT)
    return c


TRACK = (221, 227, 230, 255)
THUMB = (120, 144, 156, 255)
THUMB_PRESSED = (84, 110, 122, 255)


def solid(width, height, color):
    c = Canvas(width, height)
    c.rounded_rect(0, 0, width, height, 0, color)
    return c


def arrow(size, up, color, face):
    """A square button with a triangle pointing up or down."""
    c = Canvas(size, size)
    c.rounded_rect(0, 0, size, size, size / 5, face)
    m = size / 4.0
    top, bottom = size * 0.35, size * 0.65
    tip, base = (top, bottom) if up else (bottom, top)
    c.polygon([(size / 2, tip), (size - m, base), (m, base)], color)
    return c


def scroll_inner():
    c = Canvas(40, 40)
    c.rounded_rect(0, 0, 40, 40, 16, TRACK)
    return c


def thumb_cap(top):
    """The rounded top or bottom end of the scroll thumb."""
    c = Canvas(12, 4)
    if top:
        c.rounded_rect(0, 0, 12, 8, 4, THUMB)
    else:
        c.rounded_rect(0, -4, 12, 4, 4, THUMB)
    return c


def grip():
    c = Canvas(8, 7)
    for y in (0, 3, 6):
        c.rounded_rect(0, y, 8, y + 1, 0, LIGHT)
    return c


def shadow_border():
    c = Canvas(4, 1)
    for x in range(4):
        c.pixels[x] = [0, 0, 0, 60 - 15 * x]
    return c


def check_mark():
    c = Canvas(16, 16)
    c.polygon([(2, 8), (5, 5.5), (7, 8), (12.5, 2), (15, 4.5), (7, 13)], TEAL)
    return c


def check_box():
    c = Canvas(20, 20)
    c.rounded_rect(0, 0, 20, 20, 4, MID)
    c.rounded_rect(2, 2, 18, 18, 3, WHITE)
    return c


def radio(checked, focus):
    c = Canvas(20, 20)
    c.disc(10, 10, 10, TEAL if focus else MID)
    c.disc(10, 10, 8, WHITE)
    if checked:
        c.disc(10, 10, 5, TEAL)
    return c


def combo_down(pressed):
    c = Canvas(16, 16)
    if pressed:
        c.rounded_rect(0, 0, 16, 16, 3, TRACK)
    c.polygon([(3, 6), (13, 6), (8, 11)], DARK)
    return c


def more_items(expanded):
    c = Canvas(16, 16)
    if expanded:
        c.polygon([(3, 5), (13, 5), (8, 11)], DARK)
    else:
        c.polygon([(5, 3), (11, 8), (5, 13)], DARK)
    return c


def message_box_images():
    """The message box's kind icons (40 x 40) and its button faces (20 x 20)."""
    red = (211, 47, 47, 255)
    blue = (25, 118, 210, 255)

    def badge(color):
        c = Canvas(40, 40)
        c.disc(20, 20, 19, color)
        return c

    def information():
        c = badge(blue)
        c.disc(20, 11.5, 3, WHITE)
        c.rounded_rect(17, 17, 23, 31, 2, WHITE)
        return c

    def question():
        c = badge(TEAL)
        c.ring(20, 15, 8, 4, WHITE, math.pi, 1.5 * math.pi)
        c.polygon([(24.5, 17), (27.5, 19), (22, 24), (22, 26), (18, 26), (18, 22.5)], WHITE)
        c.disc(20, 31, 2.6, WHITE)
        return c

    def warning():
        c = Canvas(40, 40)
        c.polygon([(20, 2), (39, 36), (1, 36)], AMBER)
        c.polygon([(18, 13), (22, 13), (21, 26), (19, 26)], DARK)
        c.disc(20, 30.5, 2.2, DARK)
        return c

    def error():
        c = badge(red)
        c.polygon([(11.5, 14), (14, 11.5), (28.5, 26), (26, 28.5)], WHITE)
        c.polygon([(26, 11.5), (28.5, 14), (14, 28.5), (11.5, 26)], WHITE)
        return c

    def yes():
        c = Canvas(20, 20)
        c.polygon([(2, 10.5), (5, 7.5), (8.5, 11), (15.5, 3.5), (18.5, 6.5), (8.5, 17)], WHITE)
        return c

    def no():
        c = Canvas(20, 20)
        c.polygon([(3, 5.5), (5.5, 3), (17, 14.5), (14.5, 17)], WHITE)
        c.polygon([(14.5, 3), (17, 5.5), (5.5, 17), (3, 14.5)], WHITE)
        return c

    def cancel():
        """A bent arrow back to the left."""
        c = Canvas(20, 20)
        c.ring(11, 11, 7, 3.6, WHITE, -math.pi / 2, math.pi)
        c.polygon([(2, 5.7), (10, 0.5), (10, 10.9)], WHITE)
        c.rounded_rect(5, 14.4, 11.5, 18, 1, WHITE)
        return c

    return {
        "commonInformation": information,
        "commonWarning": warning,
        "commonError": error,
        "commonQuestion": question,
        "messageBoxYes": yes,
        "messageBoxNo": no,
        "messageBoxCancel": cancel,
    }


IMAGES = {
    "commonSeparatorBackground": separator,
    "commonContextMenuAnimation": press_animation,
    "commonSandClock": sand_clock,
    "splashLogo": splash_logo,
    "titleBar": title_bar,
    "buttonNormal": lambda: button(False),
    "buttonPressed": lambda: button(True),
    "iconMap": icon_map,
    "iconSearch": icon_search,
    "iconSettings": icon_settings,
    "commonCheck": check_mark,
    "commonCheckBox": check_box,
    "commonMoreItems": lambda: more_items(False),
    "commonMoreItemsExpanded": lambda: more_items(True),
    "commonRadioButton": lambda: radio(False, False),
    "commonRadioButtonChecked": lambda: radio(True, False),
    "commonRadioButtonFocus": lambda: radio(False, True),
    "commonComboBoxDown": lambda: combo_down(False),
    "commonComboBoxDownPressed": lambda: combo_down(True),
    # Tall enough for one piece to cover the track: a tile per screen, not per eight pixels.
    "commonScrollBackground": lambda: solid(16, 800, TRACK),
    "commonScrollInner": scroll_inner,
    "commonScrollUp": lambda: arrow(16, True, DARK, TRACK),
    "commonScrollUpPressed": lambda: arrow(16, True, WHITE, THUMB_PRESSED),
    "commonScrollDown": lambda: arrow(16, False, DARK, TRACK),
    "commonScrollDownPressed": lambda: arrow(16, False, WHITE, THUMB_PRESSED),
    "commonScrollUpLarge": lambda: arrow(32, True, DARK, TRACK),
    "commonScrollUpLargePressed": lambda: arrow(32, True, WHITE, THUMB_PRESSED),
    "commonScrollDownLarge": lambda: arrow(32, False, DARK, TRACK),
    "commonScrollDownLargePressed": lambda: arrow(32, False, WHITE, THUMB_PRESSED),
    "commonScrollTrackHeader": lambda: thumb_cap(True),
    "commonScrollTrack": grip,
    "commonScrollTrackFooter": lambda: thumb_cap(False),
    "commonScrollTrackBack": lambda: solid(12, 8, THUMB),
    "commonScrollTrackSimple": lambda: solid(8, 32, THUMB),
    "commonScrollTransparentVerticalBorder": shadow_border,
}
IMAGES.update(message_box_images())


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "default")
    os.makedirs(folder, exist_ok=True)
    for name, draw in IMAGES.items():
        draw().save_png(os.path.join(folder, name + ".png"))


if __name__ == "__main__":
    main()
