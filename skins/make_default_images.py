#!/usr/bin/env python3
"""Draws the images of the default skin (skins/default/*.png) and the program's internal
pictures (skins/internal/*.png, compiled into symbols/internal at build time).

Every picture is made here from shapes, so the skin carries nothing it did not make
itself. Each is drawn at the size its element shows it at layout scale 1 (the engine
doubles it on a 192 ppi screen), or as the source of a nine-slice where it stretches.
Run it again after changing a drawing; the PNG files are committed beside it.

    python3 skins/make_default_images.py [skin folder [internal folder]]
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

    def rounded_outline(self, left, top, right, bottom, radius, width, color):
        """A rounded frame `width` pixels thick inside the rectangle."""
        def inside_rect(x, y, l, t, r, b, rad):
            if not (l <= x < r and t <= y < b):
                return False
            cx = min(max(x, l + rad), r - rad)
            cy = min(max(y, t + rad), b - rad)
            return (x - cx) ** 2 + (y - cy) ** 2 <= rad ** 2

        inner = max(0.0, radius - width)

        def inside(x, y):
            return inside_rect(x, y, left, top, right, bottom, radius) and not inside_rect(
                x, y, left + width, top + width, right - width, bottom - width, inner)

        self.shape(inside, color, (left, top, right, bottom))

    def stroke(self, points, width, color):
        """A polyline of the given thickness with round joins and ends."""
        half = width / 2.0

        def near(x, y):
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                dx, dy = bx - ax, by - ay
                t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / float(dx * dx + dy * dy)))
                if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
                    return True
            return False

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.shape(near, color, (min(xs) - half, min(ys) - half, max(xs) + half + 1, max(ys) + half + 1))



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
TEAL_DARK = (0, 121, 107, 255)
TEAL_DEEP = (0, 77, 64, 255)
TEAL_PALE = (224, 242, 241, 255)
TEAL_LIGHT = (178, 223, 219, 255)
AMBER = (255, 179, 0, 255)
WHITE = (255, 255, 255, 255)
LIGHT = (236, 239, 241, 255)
TRACK = (221, 227, 230, 255)
MID = (176, 190, 197, 255)
GREY = (120, 144, 156, 255)
SLATE = (84, 110, 122, 255)
DARK = (55, 71, 79, 255)


def plus_sign(c, ink):
    """The plus of the add buttons, on a 28 x 28 canvas."""
    c.rounded_rect(6, 12, 22, 16, 1, ink)
    c.rounded_rect(12, 6, 16, 22, 1, ink)


def with_alpha(color, alpha):
    return (color[0], color[1], color[2], alpha)


def solid(width, height, color):
    c = Canvas(width, height)
    c.rounded_rect(0, 0, width, height, 0, color)
    return c


def pill(width, height, color, border=None, border_width=1):
    """A rounded box whose corners are the height's half: the source of a stretched pill."""
    c = Canvas(width, height)
    c.rounded_rect(0, 0, width, height, height / 2.0, border or color)
    if border:
        c.rounded_rect(border_width, border_width, width - border_width, height - border_width,
                       height / 2.0 - border_width, color)
    return c


def rounded_box(size, radius, face, border=None, border_width=1, shadow=None):
    """Source of a nine-slice: a rounded face, an optional frame and a shadow under it.
    Sources of 32 pixels or less are cut with 10-pixel corners by the engine."""
    c = Canvas(size, size)
    bottom = size
    if shadow:
        c.rounded_rect(0, 1, size, size, radius, shadow)
        bottom = size - 1
    c.rounded_rect(0, 0, size, bottom, radius, border or face)
    if border:
        c.rounded_rect(border_width, border_width, size - border_width, bottom - border_width,
                       max(0, radius - border_width), face)
    return c


def arrow(size, up, color, face=None, radius=None):
    """A square (or round) button with a chevron pointing up or down."""
    c = Canvas(size, size)
    if face:
        c.rounded_rect(0, 0, size, size, size / 2.0 if radius is None else radius, face)
    m = size * 0.3
    top, bottom = size * 0.4, size * 0.6
    tip, base = (top, bottom) if up else (bottom, top)
    c.stroke([(m, base), (size / 2.0, tip), (size - m, base)], max(1.5, size / 9.0), color)
    return c


# Each function below draws the images of one feature of the skin and answers them by
# name; a page or feature added later gets a function of its own in FEATURES.


def common_toggles():
    """Check box and radio button marks (20 x 20, drawn at the element's scale)."""
    def frame(border):
        c = Canvas(20, 20)
        c.rounded_rect(1, 1, 19, 19, 4, border)
        c.rounded_rect(3, 3, 17, 17, 2.5, WHITE)
        return c

    def check():
        c = Canvas(20, 20)
        c.rounded_rect(1, 1, 19, 19, 4, TEAL)
        c.stroke([(5.5, 10.5), (8.5, 13.5), (14.5, 6.5)], 2.4, WHITE)
        return c

    def radio(checked):
        c = Canvas(22, 22)
        c.disc(11, 11, 8.5, TEAL if checked else MID)
        c.disc(11, 11, 6.5, WHITE)
        if checked:
            c.disc(11, 11, 4, TEAL)
        return c

    def radio_focus():
        c = Canvas(22, 22)
        c.disc(11, 11, 11, with_alpha(TEAL, 70))
        return c

    return {
        "commonCheckBox": frame(MID),
        "commonCheckBoxFocus": frame(TEAL),
        "commonCheck": check(),
        "commonRadioButton": radio(False),
        "commonRadioButtonChecked": radio(True),
        "commonRadioButtonFocus": radio_focus(),
    }


def common_scroll_bar():
    """Scroll bar parts. The default mode draws the 16-pixel arrows in squares of the bar's
    width and the thumb from its caps, body and grip; the kinetic mode draws a thin rail
    (the thumb body) with the grip as its position indicator and round step buttons."""
    def cap(top):
        c = Canvas(16, 4)
        if top:
            c.rounded_rect(2, 0, 14, 8, 4, MID)
        else:
            c.rounded_rect(2, -4, 14, 4, 4, MID)
        return c

    def body():
        c = Canvas(16, 8)
        c.rounded_rect(2, 0, 14, 8, 0, MID)
        return c

    def indicator():
        return pill(6, 24, GREY)

    def shadow():
        # Quarters: left half black, right half white; upper half under the top edge.
        c = Canvas(8, 16)
        for y in range(16):
            strength = (8 - y) if y < 8 else (y - 7)
            for x in range(8):
                base = 0 if x < 4 else 255
                c.pixels[y * 8 + x] = [base, base, base, 14 * strength]
        return c

    def inner():
        return rounded_box(24, 6, TRACK)

    large = 28
    return {
        "commonScrollBackground": solid(16, 800, LIGHT),
        "commonScrollInner": inner(),
        "commonScrollUp": arrow(16, True, SLATE, TRACK, 4),
        "commonScrollUpPressed": arrow(16, True, WHITE, SLATE, 4),
        "commonScrollDown": arrow(16, False, SLATE, TRACK, 4),
        "commonScrollDownPressed": arrow(16, False, WHITE, SLATE, 4),
        "commonScrollUpLarge": arrow(large, True, WHITE, with_alpha(SLATE, 200)),
        "commonScrollUpLargePressed": arrow(large, True, WHITE, TEAL_DARK),
        "commonScrollDownLarge": arrow(large, False, WHITE, with_alpha(SLATE, 200)),
        "commonScrollDownLargePressed": arrow(large, False, WHITE, TEAL_DARK),
        "commonScrollTrackHeader": cap(True),
        "commonScrollTrack": indicator(),
        "commonScrollTrackFooter": cap(False),
        "commonScrollTrackBack": body(),
        "commonScrollTrackSimple": pill(6, 32, GREY),
        "commonScrollTransparentVerticalBorder": shadow(),
    }


def common_lists():
    """Arrows of list rows and combo boxes (16 x 16)."""
    def chevron(direction, color, face=None):
        c = Canvas(16, 16)
        if face:
            c.rounded_rect(0, 0, 16, 16, 4, face)
        points = {"down": [(4.5, 6.5), (8, 10), (11.5, 6.5)], "right": [(6.5, 4.5), (10, 8), (6.5, 11.5)]}
        c.stroke(points[direction], 2.0, color)
        return c

    return {
        "commonMoreItems": chevron("right", GREY),
        "commonMoreItemsExpanded": chevron("down", GREY),
        "commonComboBoxDown": chevron("down", SLATE),
        "commonComboBoxDownPressed": chevron("down", WHITE, TEAL),
    }


def common_feedback():
    """The separator line, the long-press ring (ten 64 x 64 frames) and the busy clock."""
    def separator():
        # One colour: the same image is stretched into horizontal and vertical lines.
        return solid(8, 2, MID)

    def press_animation():
        c = Canvas(640, 64)
        for frame in range(10):
            cx = frame * 64 + 32
            sweep = 2 * math.pi * (frame + 1) / 10
            c.ring(cx, 32, 27, 21, with_alpha(TEAL, 90))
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

    return {
        "commonSeparatorBackground": separator(),
        "commonContextMenuAnimation": press_animation(),
        "commonSandClock": sand_clock(),
    }


def buttons():
    """Push buttons, nine-sliced with 12-pixel corners (styles.css). The face is the darker
    teal: their white captions read on it at 5:1 (on the lighter teal at 3.5:1)."""
    def face(color, ring=None):
        c = Canvas(40, 40)
        c.rounded_rect(0, 1, 40, 40, 9, (0, 0, 0, 40))
        c.rounded_rect(0, 0, 40, 39, 9, ring or color)
        if ring:
            c.rounded_rect(2, 2, 38, 37, 7, color)
        return c

    return {
        "buttonNormal": face(TEAL_DARK),
        "buttonPressed": face(TEAL_DEEP),
        "buttonFocus": face(TEAL_DARK, NAVY),
        "buttonDisabled": face(MID),
    }


def fields():
    """Text box and combo box fields, list rows and tab buttons (nine-slice sources)."""
    return {
        "field": rounded_box(24, 5, WHITE, MID),
        "fieldFocus": rounded_box(24, 5, WHITE, TEAL, 2),
        "rowFocus": rounded_box(24, 6, TEAL_PALE, TEAL_LIGHT),
        "rowPressed": rounded_box(24, 6, TEAL_LIGHT),
        "tab": rounded_box(24, 6, LIGHT, MID),
        "tabSelected": rounded_box(24, 6, TEAL_DARK),
        "menu": rounded_box(24, 6, WHITE, MID),
    }


def keyboard():
    """Key caps (nine-slice) and the two icon keys of the on-screen keyboard."""
    def capital():
        c = Canvas(16, 16)
        c.polygon([(8, 2), (14.5, 9), (11, 9), (11, 14), (5, 14), (5, 9), (1.5, 9)], DARK)
        return c

    def backspace():
        c = Canvas(20, 16)
        c.polygon([(1, 8), (6.5, 2), (19, 2), (19, 14), (6.5, 14)], DARK)
        c.stroke([(9.5, 5.5), (14.5, 10.5)], 1.8, WHITE)
        c.stroke([(14.5, 5.5), (9.5, 10.5)], 1.8, WHITE)
        return c

    return {
        "keyCap": rounded_box(24, 5, WHITE, None, 1, (120, 144, 156, 120)),
        "keyCapPressed": rounded_box(24, 5, TEAL_LIGHT),
        "keyCapFocus": rounded_box(24, 5, WHITE, TEAL, 2),
        "commonCapital": capital(),
        "commonBackspace": backspace(),
    }


def bars():
    """Progress bar and track bar: rails nine-sliced along their length, a round thumb."""
    def thumb(color):
        c = Canvas(20, 20)
        c.disc(10, 10.5, 9.5, (0, 0, 0, 50))
        c.disc(10, 10, 9, color)
        c.disc(10, 10, 4, WHITE)
        return c

    return {
        "barRail": pill(24, 12, TRACK, MID),
        "barFill": pill(24, 12, TEAL),
        "trackBarThumb": thumb(TEAL),
        "trackBarThumbPressed": thumb(TEAL_DARK),
    }


def tool_bar():
    """The tool bar's rounded dark band, its pressed button and the overflow button."""
    def more():
        c = Canvas(24, 24)
        for y in (6, 12, 18):
            c.disc(12, y, 2.2, LIGHT)
        return c

    return {
        "toolBar": rounded_box(24, 8, DARK),
        "toolButtonPressed": rounded_box(24, 6, SLATE),
        "commonToolBarButtonMore": more(),
    }


def icons():
    """32 x 32 icons, light on the dark tool bar and title bar."""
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
        c.stroke([(20.5, 20.5), (28, 28)], 3.5, LIGHT)
        return c

    def icon_settings():
        c = Canvas(32, 32)
        for i in range(8):
            a = i * math.pi / 4
            ca, sa = math.cos(a), math.sin(a)
            c.polygon([(16 + 9 * ca - 3 * sa, 16 + 9 * sa + 3 * ca), (16 + 14 * ca - 2 * sa, 16 + 14 * sa + 2 * ca),
                       (16 + 14 * ca + 2 * sa, 16 + 14 * sa - 2 * ca), (16 + 9 * ca + 3 * sa, 16 + 9 * sa - 3 * ca)],
                      LIGHT)
        c.ring(16, 16, 10.5, 4.5, LIGHT)
        return c

    return {"iconMap": icon_map(), "iconSearch": icon_search(), "iconSettings": icon_settings()}


def main_and_splash():
    """The title bar's gradient (a 1-pixel column stretched across) and the splash logo."""
    def title_bar():
        c = Canvas(1, 32)
        c.vertical_gradient((38, 84, 124, 255), NAVY)
        return c

    def splash_logo():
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

    return {"titleBar": title_bar(), "splashLogo": splash_logo()}


def gallery():
    """The gallery page's sample picture: hills under a sun (64 x 48)."""
    def picture():
        c = Canvas(64, 48)
        c.rounded_rect(0, 0, 64, 48, 6, (129, 212, 250, 255))
        c.disc(46, 14, 7, AMBER)
        c.polygon([(0, 48), (0, 30), (18, 18), (36, 34), (36, 48)], (102, 187, 106, 255))
        c.polygon([(20, 48), (44, 24), (64, 38), (64, 48)], (56, 142, 60, 255))
        c.rounded_rect(0, 42, 64, 48, 0, (46, 125, 50, 255))
        return c

    return {"galleryPicture": picture()}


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


def message_box():
    """The message box page's images."""
    return {name: draw() for name, draw in message_box_images().items()}


def map_control_images():
    """The map screen's gadgets and user controls: the goal arrow, the compass in its three
    forms (rose, dial, strip), the sky plot's satellite label, the speed signs, the receiver
    state strip, the battery and the plate the controls sit on over the map."""
    red = (253, 2, 20, 255)
    ink = DARK
    shade = (0, 0, 0, 70)

    def stroke(c, x0, y0, x1, y1, width, color):
        """A straight stroke of the given width with square ends."""
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        c.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], color)

    def letter(c, ch, cx, top, height, width, color):
        """The four cardinal letters as strokes, centred on cx."""
        h, w = height, width
        left, right, bottom = cx - w / 2, cx + w / 2, top + h
        if ch == "N":
            stroke(c, left, bottom, left, top, 2.2, color)
            stroke(c, left, top, right, bottom, 2.2, color)
            stroke(c, right, bottom, right, top, 2.2, color)
        elif ch == "E":
            stroke(c, left + 1, top, left + 1, bottom, 2.2, color)
            for y in (top + 1, top + h / 2, bottom - 1):
                stroke(c, left, y, right, y, 2.2, color)
        elif ch == "W":
            xs = [left - 1, left + w * 0.25, cx, right - w * 0.25, right + 1]
            ys = [top, bottom, top + h * 0.35, bottom, top]
            for i in range(4):
                stroke(c, xs[i], ys[i], xs[i + 1], ys[i + 1], 2.0, color)
        elif ch == "S":
            r = h / 4.0
            c.ring(cx, top + r, r + 1.1, r - 1.1, color, math.pi / 2, 4 * math.pi / 3)
            c.ring(cx, bottom - r, r + 1.1, r - 1.1, color, -math.pi / 2, 4 * math.pi / 3)

    def arrow_goto():
        """Points up; the gadget turns it towards the goal."""
        c = Canvas(48, 48)

        def point(radius, degrees):
            a = math.radians(degrees)
            return (24 + radius * math.sin(a), 24 - radius * math.cos(a))

        # Inside a circle, so that no turn takes a corner out of the element.
        c.polygon([point(23.5, 0), point(23.5, 140), (24, 35), point(23.5, 220)], shade)
        c.polygon([point(22.5, 0), point(22, 140), (24, 33.5), point(22, 220)], WHITE)
        c.polygon([point(18.5, 0), point(18, 140), (24, 30), point(18, 220)], TEAL)
        c.polygon([point(18.5, 0), (24, 30), point(18, 220)], TEAL_DARK)
        return c

    def rose():
        """Turns with the heading; the letters are drawn over its rim by the control."""
        c = Canvas(64, 64)
        c.disc(32, 32, 31.5, (255, 255, 255, 235))
        c.ring(32, 32, 31.5, 29.5, MID)
        for i in range(12):
            if i % 3 == 0:
                continue
            a = math.radians(i * 30 - 90)
            ca, sa = math.cos(a), math.sin(a)
            stroke(c, 32 + 23 * ca, 32 + 23 * sa, 32 + 28 * ca, 32 + 28 * sa, 1.6, ink)
        for i in range(4):
            a = math.radians(i * 90 - 90)
            ca, sa = math.cos(a), math.sin(a)
            tip = (32 + 17 * ca, 32 + 17 * sa)
            side1 = (32 + 4 * math.cos(a + math.pi / 2), 32 + 4 * math.sin(a + math.pi / 2))
            side2 = (32 + 4 * math.cos(a - math.pi / 2), 32 + 4 * math.sin(a - math.pi / 2))
            c.polygon([tip, side1, (32, 32), side2], red if i == 0 else (ink if i == 2 else MID))
        c.disc(32, 32, 3, WHITE)
        c.disc(32, 32, 1.6, ink)
        return c

    def target_marker():
        """The goal's mark on the rim of the rose, turned by the goal's bearing."""
        c = Canvas(64, 64)
        c.polygon([(32, 0.5), (38.5, 10), (25.5, 10)], shade)
        c.polygon([(32, 1.5), (37, 9), (27, 9)], AMBER)
        return c

    def strip():
        """One turn: south at both ends, west at 90, north at 180, east at 270."""
        c = Canvas(360, 32, (255, 255, 255, 225))
        for deg in range(0, 361, 5):
            tall = 14 if deg % 30 == 0 else (9 if deg % 10 == 0 else 5)
            if deg % 90 == 0:
                continue
            stroke(c, deg, 31, deg, 31 - tall, 1.4 if deg % 30 == 0 else 1.0, ink)
        for deg, ch in ((0, "S"), (90, "W"), (180, "N"), (270, "E"), (360, "S")):
            letter(c, ch, deg, 4, 13, 9, red if ch == "N" else ink)
            stroke(c, deg, 31, deg, 24, 1.6, ink)
        c.rounded_rect(0, 0, 360, 1, 0, MID)
        c.rounded_rect(0, 31, 360, 32, 0, MID)
        return c

    def strip_marker():
        """Fixed over the middle of the strip: where the heading is read."""
        c = Canvas(360, 32)
        c.polygon([(173.5, 0), (186.5, 0), (180, 8)], red)
        c.rounded_rect(179.3, 6, 180.7, 32, 0, red)
        return c

    def strip_frame():
        """Over a strip wider than one turn: the frame of the turn shown."""
        c = Canvas(360, 32)
        for left, right in ((0, 2), (358, 360)):
            c.rounded_rect(left, 0, right, 32, 0, MID)
        c.polygon([(173.5, 0), (186.5, 0), (180, 8)], red)
        return c

    def dial():
        c = Canvas(32, 32)
        c.disc(16, 16, 15.5, (255, 255, 255, 235))
        c.ring(16, 16, 15.5, 14, MID)
        for i in range(8):
            a = math.radians(i * 45)
            inner = 10.5 if i % 2 == 0 else 12
            stroke(c, 16 + inner * math.cos(a), 16 + inner * math.sin(a), 16 + 13.5 * math.cos(a),
                   16 + 13.5 * math.sin(a), 1.3, ink)
        return c

    def needle():
        """North up; the control turns it against the heading."""
        c = Canvas(32, 32)
        c.polygon([(16, 3), (19.5, 16), (12.5, 16)], red)
        c.polygon([(16, 29), (19.5, 16), (12.5, 16)], ink)
        c.disc(16, 16, 2.4, WHITE)
        return c

    def sky_label():
        c = Canvas(20, 14)
        c.rounded_rect(0, 0, 20, 14, 5, MID)
        c.rounded_rect(1, 1, 19, 13, 4, LIGHT)
        return c

    def plate():
        c = Canvas(40, 40)
        c.rounded_rect(0, 0, 40, 40, 10, (96, 125, 139, 160))
        c.rounded_rect(1, 1, 39, 39, 9, (255, 255, 255, 225))
        return c

    def speed_sign(size, warning):
        c = Canvas(size, size)
        half = size / 2.0
        ring = size * 0.12
        c.disc(half, half, half - 0.5, red if warning else WHITE)
        if warning:
            c.ring(half, half, half - ring - 0.5, half - ring - 2, WHITE)
        else:
            c.ring(half, half, half - 0.5, half - ring - 0.5, red)
        return c

    def satellite_states():
        """Seven 24 x 24 cells by receiver state: off, starting, searching, weak, 2-D fix,
        3-D fix and simulating, as a satellite with signal bars."""
        c = Canvas(168, 24)
        looks = [(MID, 0), (MID, 0), (MID, 1), (red, 1), (AMBER, 2), ((67, 160, 71, 255), 3),
                 ((25, 118, 210, 255), 3)]
        for cell, (color, bars) in enumerate(looks):
            x = cell * 24
            body = ink if cell >= 2 else MID
            c.polygon([(x + 4, 9), (x + 9, 4), (x + 12, 7), (x + 7, 12)], body)
            stroke(c, x + 3, 3, x + 13, 13, 1.4, body)
            c.ring(x + 8, 16, 6, 4.6, body, math.pi / 2, math.pi / 2)
            for i in range(3):
                left = x + 13 + i * 3.5
                top = 20 - (i + 1) * 5
                c.rounded_rect(left, top, left + 2.5, 21, 0.8, color if i < bars else (176, 190, 197, 110))
            if cell == 0:
                stroke(c, x + 2, 21, x + 22, 2, 1.6, red)
        return c

    def battery_shell(external):
        c = Canvas(40, 20)
        c.rounded_rect(0, 1, 36, 19, 4, ink)
        c.rounded_rect(2, 3, 34, 17, 2.5, (255, 255, 255, 230))
        c.rounded_rect(36, 6, 39.5, 14, 1.5, ink)
        if external:
            c.polygon([(20, 4), (13, 11), (18, 11), (15, 17), (23, 9), (18, 9), (21, 4)], AMBER)
        return c

    return {
        "commonArrowGoto": arrow_goto,
        "commonCompas": rose,
        "commonCompasArrow1": target_marker,
        "commonCompas2Background": strip,
        "commonCompas2Foreground": strip_marker,
        "commonCompas2Foreground2": strip_frame,
        "commonCompas3Background": dial,
        "commonCompas3Foreground": needle,
        "pageSatellitesSkySatellite": sky_label,
        "userControlPlate": plate,
        "userControlSpeedSign": lambda: speed_sign(44, False),
        "userControlSpeedSignWarning": lambda: speed_sign(44, True),
        "userControlSpeedSignBig": lambda: speed_sign(64, False),
        "userControlSpeedSignBigWarning": lambda: speed_sign(64, True),
        "userControlSatelliteStates": satellite_states,
        "userControlBattery": lambda: battery_shell(False),
        "userControlBatteryExternal": lambda: battery_shell(True),
    }


def map_controls():
    """The map screen's gadget and user-control images."""
    return {name: draw() for name, draw in map_control_images().items()}


def address_search():
    """The address search's row icons (a city, a street) and its country globe, 20 x 20, and
    the look of its keyboard's disabled keys (nine-slice)."""

    def city():
        c = Canvas(20, 20)
        c.rounded_rect(1, 8, 8, 19, 1, WHITE)
        c.rounded_rect(2, 9, 7, 19, 0.5, MID)
        c.rounded_rect(6, 2, 15, 19, 1, WHITE)
        c.rounded_rect(7, 3, 14, 19, 0.5, NAVY)
        c.rounded_rect(13, 10, 19, 19, 1, WHITE)
        c.rounded_rect(14, 11, 18, 19, 0.5, MID)
        for y in (5, 9, 13):
            c.rounded_rect(8.5, y, 10, y + 1.5, 0, AMBER)
            c.rounded_rect(11, y, 12.5, y + 1.5, 0, AMBER)
        return c

    def street():
        c = Canvas(20, 20)
        c.polygon([(6, 1), (14, 1), (19, 19), (1, 19)], DARK)
        for top in (3, 9, 15):
            c.polygon([(9.6, top), (10.4, top), (10.6, top + 3), (9.4, top + 3)], AMBER)
        return c

    def country():
        c = Canvas(20, 20)
        c.disc(10, 10, 9, TEAL)
        c.polygon([(5, 6), (9, 4), (11, 7), (8, 10), (9, 13), (6, 14), (4, 10)], LIGHT)
        c.polygon([(12, 11), (16, 9), (17, 13), (14, 16)], LIGHT)
        c.ring(10, 10, 9, 8, NAVY)
        return c

    return {
        "commonCity": city(),
        "commonStreet": street(),
        "commonCountry": country(),
        # The keyboard's keys that cannot follow the typed text: flat and pale.
        "addressKeyDisabled": rounded_box(24, 5, LIGHT),
    }


def map_info_images():
    """The map screen's information, speed-camera, data-item and graph controls: the
    speed-camera scale (column, pointers, camera mark, distance mark), the data items'
    level bar, the more/less marks, the attachments clip and the graph's zoom buttons."""
    red = (229, 57, 53, 255)
    green = (67, 160, 71, 255)

    def radar_column():
        """Red above the camera's limit, green below; nine-sliced along its height."""
        c = Canvas(16, 64)
        c.rounded_rect(0, 0, 16, 64, 6, DARK)
        for y in range(1, 63):
            t = (y - 1) / 61.0
            if t < 0.5:
                k = t / 0.5
                color = tuple(int(red[i] + (AMBER[i] - red[i]) * k) for i in range(3)) + (255,)
            else:
                k = (t - 0.5) / 0.5
                color = tuple(int(AMBER[i] + (green[i] - AMBER[i]) * k) for i in range(3)) + (255,)
            c.rounded_rect(2, y, 14, y + 1, 0, color)
        return c

    def pointer(color):
        """Points right, at the column; the control stretches it 6 pixels wider."""
        c = Canvas(20, 14)
        c.polygon([(0, 0), (20, 7), (0, 14)], WHITE)
        c.polygon([(1.5, 2.5), (16.5, 7), (1.5, 11.5)], color)
        return c

    def camera():
        c = Canvas(24, 24)
        c.disc(12, 12, 11.5, WHITE)
        c.disc(12, 12, 10, DARK)
        c.rounded_rect(5, 8, 19, 17, 2, WHITE)
        c.disc(12, 12.5, 3.2, DARK)
        c.rounded_rect(14, 6, 18, 8, 0.5, WHITE)
        return c

    def distance_mark():
        c = Canvas(16, 8)
        c.polygon([(0, 4), (16, 0), (16, 8)], DARK)
        return c

    def chevron(up):
        c = Canvas(16, 16)
        if up:
            c.polygon([(2, 11), (8, 5), (14, 11), (12, 13), (8, 9), (4, 13)], WHITE)
        else:
            c.polygon([(2, 5), (8, 11), (14, 5), (12, 3), (8, 7), (4, 3)], WHITE)
        return c

    def clip():
        c = Canvas(20, 20)
        c.disc(10, 10, 9.5, TEAL)
        c.ring(10, 7.5, 3.6, 2.2, WHITE, math.pi, math.pi)
        c.ring(10, 12.5, 3.6, 2.2, WHITE, 0, math.pi)
        c.rounded_rect(6.4, 7.5, 7.8, 12.5, 0, WHITE)
        c.rounded_rect(12.2, 7.5, 13.6, 12.5, 0, WHITE)
        c.rounded_rect(9.3, 7.5, 10.7, 11.5, 0, WHITE)
        return c

    def zoom(plus):
        c = Canvas(24, 24)
        c.rounded_rect(0, 0, 24, 24, 6, (0, 0, 0, 60))
        c.rounded_rect(1, 1, 23, 23, 5, (255, 255, 255, 235))
        c.rounded_rect(6, 11, 18, 13, 0.5, DARK)
        if plus:
            c.rounded_rect(11, 6, 13, 18, 0.5, DARK)
        return c

    return {
        "userControlRadaBarBase": radar_column,
        "userControlRadaBarDist": distance_mark,
        "userControlRadaBarPointer1": lambda: pointer(NAVY),
        "userControlRadaBarPointer2": lambda: pointer(red),
        "userControlRadaBarRadar": camera,
        "commonProgressBar": lambda: pill(40, 16, TRACK, MID),
        "commonProgressBarFull": lambda: pill(40, 16, TEAL),
        "userControlInfoMore": lambda: chevron(False),
        "userControlInfoLess": lambda: chevron(True),
        "userControlAttachments": clip,
        "userControlGraphZoomIn": lambda: zoom(True),
        "userControlGraphZoomOut": lambda: zoom(False),
    }


def map_info_controls():
    """The map screen's information, speed-camera, data-item and graph control images."""
    return {name: draw() for name, draw in map_info_images().items()}


def viewers_and_about():
    """The text and image viewers' buttons, the about page's buttons and detail pictures,
    and the language chooser's flag strip (one 32 x 32 cell per engine language)."""
    red = (200, 16, 46, 255)
    blue = (1, 33, 105, 255)

    def magnifier(plus):
        c = Canvas(20, 20)
        c.ring(8.5, 8.5, 7, 5, WHITE)
        c.stroke([(13.5, 13.5), (18, 18)], 3, WHITE)
        c.rounded_rect(5, 7.6, 12, 9.4, 0.5, WHITE)
        if plus:
            c.rounded_rect(7.6, 5, 9.4, 12, 0.5, WHITE)
        return c

    def fit():
        c = Canvas(20, 20)
        for (x, y, dx, dy) in ((2, 2, 1, 1), (18, 2, -1, 1), (2, 18, 1, -1), (18, 18, -1, -1)):
            c.stroke([(x, y + 5 * dy), (x, y), (x + 5 * dx, y)], 2, WHITE)
        c.rounded_rect(6.5, 6.5, 13.5, 13.5, 1, WHITE)
        return c

    def original():
        """"1:1" drawn from bars and dots."""
        c = Canvas(20, 20)
        for x in (3.5, 13.5):
            c.polygon([(x, 6), (x + 2.5, 3.5), (x + 3.5, 3.5), (x + 3.5, 16.5), (x + 1.5, 16.5), (x + 1.5, 7)], WHITE)
        c.disc(10, 7.5, 1.4, WHITE)
        c.disc(10, 12.5, 1.4, WHITE)
        return c

    def mountains():
        c = Canvas(20, 20)
        c.polygon([(1, 17), (7, 6), (11, 12), (13.5, 9), (19, 17)], WHITE)
        c.disc(15, 4.5, 2.2, WHITE)
        return c

    def device():
        c = Canvas(20, 20)
        c.rounded_rect(4, 1, 16, 19, 2.5, WHITE)
        c.rounded_rect(6, 3, 14, 12, 1, NAVY)
        c.disc(10, 15.5, 1.6, NAVY)
        return c

    def document():
        c = Canvas(20, 20)
        c.polygon([(3.5, 1), (12, 1), (16.5, 5.5), (16.5, 19), (3.5, 19)], WHITE)
        for y in (7, 10, 13, 16):
            c.rounded_rect(6, y, 14, y + 1.3, 0.5, NAVY)
        return c

    def backdrop(width, height):
        c = Canvas(width, height)
        c.vertical_gradient((38, 84, 124, 255), NAVY)
        return c

    def detail_map():
        """The demo town's map: roads over fields, the river and the destination."""
        c = backdrop(240, 180)
        c.rounded_rect(20, 16, 220, 164, 10, (232, 234, 218, 255))
        c.polygon([(20, 120), (90, 100), (150, 116), (220, 96), (220, 112), (150, 132), (90, 116), (20, 136)],
                  (129, 212, 250, 255))
        c.stroke([(40, 40), (120, 70), (200, 52)], 6, WHITE)
        c.stroke([(110, 20), (120, 70), (100, 160)], 6, WHITE)
        c.stroke([(40, 40), (120, 70), (200, 52)], 3.5, AMBER)
        c.stroke([(110, 20), (120, 70), (100, 160)], 3.5, (255, 224, 130, 255))
        c.rounded_rect(140, 70, 170, 92, 3, MID)
        c.rounded_rect(60, 56, 84, 78, 3, MID)
        c.disc(170, 44, 9, TEAL)
        c.polygon([(162, 47), (178, 47), (170, 60)], TEAL)
        c.disc(170, 44, 3.5, WHITE)
        return c

    def detail_device():
        """The navigator in the hand: its screen shows the compass of the splash."""
        c = backdrop(240, 180)
        c.rounded_rect(80, 14, 160, 170, 14, (38, 50, 56, 255))
        c.rounded_rect(88, 26, 152, 116, 4, (69, 90, 100, 255))
        c.disc(120, 71, 26, WHITE)
        c.disc(120, 71, 23, NAVY)
        c.polygon([(120, 50), (126, 71), (114, 71)], AMBER)
        c.polygon([(120, 92), (126, 71), (114, 71)], WHITE)
        for x in (100, 120, 140):
            c.disc(x, 138, 6, SLATE)
        c.rounded_rect(104, 154, 136, 159, 2, SLATE)
        return c

    def english(c, left):
        c.rounded_rect(left + 2, 6, left + 30, 26, 2, blue)
        x0, y0, x1, y1 = left + 2, 6, left + 30, 26

        def band(ax, ay, bx, by, half):
            """A diagonal band across the flag, cut at its edges."""
            length = math.hypot(bx - ax, by - ay)

            def inside(x, y):
                return x0 <= x < x1 and y0 <= y < y1 and abs((bx - ax) * (ay - y) - (ax - x) * (by - ay)) / length <= half

            return inside

        for (ax, ay, bx, by) in ((x0, y0, x1, y1), (x0, y1, x1, y0)):
            c.shape(band(ax, ay, bx, by, 2.2), WHITE, (x0, y0, x1, y1))
            c.shape(band(ax, ay, bx, by, 0.8), red, (x0, y0, x1, y1))
        c.rounded_rect(left + 13, 6, left + 19, 26, 0, WHITE)
        c.rounded_rect(left + 2, 13, left + 30, 19, 0, WHITE)
        c.rounded_rect(left + 14.5, 6, left + 17.5, 26, 0, red)
        c.rounded_rect(left + 2, 14.5, left + 30, 17.5, 0, red)

    def german(c, left):
        for i, color in enumerate(((0, 0, 0, 255), (221, 0, 0, 255), (255, 206, 0, 255))):
            c.rounded_rect(left + 2, 6 + i * 20 / 3.0, left + 30, 6 + (i + 1) * 20 / 3.0, 0, color)

    def flags():
        painters = (english, german)
        c = Canvas(32 * len(painters), 32)
        for i, paint in enumerate(painters):
            c.rounded_rect(32 * i + 1, 5, 32 * i + 31, 28, 2, (0, 0, 0, 60))
            paint(c, 32 * i)
        return c

    return {
        "viewerZoomIn": magnifier(True),
        "viewerZoomOut": magnifier(False),
        "viewerFit": fit(),
        "viewerOriginal": original(),
        "aboutDetail1": mountains(),
        "aboutDetail2": device(),
        "aboutCredits": document(),
        "pageHelpAboutDetail1": detail_map(),
        "pageHelpAboutDetail2": detail_device(),
        "languageFlags": flags(),
    }


def paste(strip, cell, left):
    """Copies a cell's pixels into a strip at the given column."""
    for y in range(cell.height):
        for x in range(cell.width):
            strip.pixels[y * strip.width + left + x] = list(cell.pixels[y * cell.width + x])


def data_tree():
    """The data tree's and the lists' element icons (the strip "toolbar_orva_lm2" of 32 x 32
    cells in the engine's icon order), the filter buttons and the element commands' icons
    (24 x 24, dark, and teal while pressed)."""
    red = (211, 47, 47, 255)
    blue = (25, 118, 210, 255)
    purple = (103, 58, 183, 255)
    green = (56, 142, 60, 255)
    brown = (121, 85, 72, 255)

    def folder():
        c = Canvas(32, 32)
        c.rounded_rect(3, 7, 15, 13, 2, (230, 150, 0, 255))
        c.rounded_rect(3, 10, 29, 27, 2.5, AMBER)
        c.rounded_rect(3, 13, 29, 27, 2.5, (255, 202, 40, 255))
        return c

    def document(mark=None):
        c = Canvas(32, 32)
        c.polygon([(7, 3), (20, 3), (26, 9), (26, 29), (7, 29)], GREY)
        c.polygon([(8.5, 4.5), (19.4, 4.5), (24.5, 9.6), (24.5, 27.5), (8.5, 27.5)], WHITE)
        c.polygon([(20, 3), (20, 9), (26, 9)], MID)
        if mark == "path":
            c.stroke([(11, 24), (14, 17), (18, 20), (22, 13)], 2.2, green)
        elif mark == "lines":
            for y in (12, 16, 20, 24):
                c.stroke([(11, y), (22 if y < 24 else 17, y)], 1.6, SLATE)
        return c

    def folded_map():
        c = Canvas(32, 32)
        c.polygon([(3, 7), (11, 4), (21, 8), (29, 5), (29, 25), (21, 28), (11, 24), (3, 27)], TEAL)
        c.polygon([(11, 4), (12.5, 4.5), (12.5, 24.5), (11, 24)], TEAL_DARK)
        c.polygon([(20, 7.6), (21.5, 8), (21.5, 28), (20, 27.6)], TEAL_DARK)
        c.stroke([(5, 20), (10, 14), (16, 17), (24, 10)], 1.6, WHITE)
        return c

    def flag(color):
        c = Canvas(32, 32)
        c.rounded_rect(8, 4, 10.5, 29, 1, DARK)
        c.polygon([(10.5, 5), (25, 9.5), (10.5, 15)], color)
        c.rounded_rect(5, 27, 14, 29.5, 1, DARK)
        return c

    def line(color, dashed):
        c = Canvas(32, 32)
        points = [(4, 25), (10, 15), (17, 20), (27, 7)]
        if dashed:
            for (ax, ay), (bx, by) in zip(points, points[1:]):
                for t in (0.1, 0.55):
                    c.stroke([(ax + (bx - ax) * t, ay + (by - ay) * t),
                              (ax + (bx - ax) * (t + 0.3), ay + (by - ay) * (t + 0.3))], 2.6, color)
        else:
            c.stroke(points, 2.6, color)
            for x, y in (points[0], points[-1]):
                c.disc(x, y, 3.5, color)
                c.disc(x, y, 1.6, WHITE)
        return c

    def pin(color):
        c = Canvas(32, 32)
        c.disc(16, 12, 9, color)
        c.polygon([(8.5, 15), (23.5, 15), (16, 29)], color)
        c.disc(16, 12, 3.5, WHITE)
        return c

    def camera():
        c = Canvas(32, 32)
        c.rounded_rect(12, 20, 15, 30, 1, GREY)
        c.rounded_rect(5, 7, 27, 21, 3, DARK)
        c.disc(12, 14, 4.5, LIGHT)
        c.disc(12, 14, 2.2, DARK)
        c.disc(23, 11, 1.6, red)
        return c

    def photo():
        c = Canvas(32, 32)
        c.rounded_rect(3, 6, 29, 26, 3, SLATE)
        c.rounded_rect(5, 8, 27, 24, 1.5, (129, 212, 250, 255))
        c.disc(21, 12.5, 2.5, AMBER)
        c.polygon([(5, 24), (5, 19), (12, 13), (19, 20), (19, 24)], (102, 187, 106, 255))
        c.polygon([(13, 24), (21, 17), (27, 21), (27, 24)], green)
        return c

    def route_point():
        c = Canvas(32, 32)
        c.disc(16, 16, 10, blue)
        c.disc(16, 16, 4.5, WHITE)
        return c

    def layers():
        c = Canvas(32, 32)
        for dy, color in ((8, GREY), (4, SLATE), (0, TEAL)):
            c.polygon([(16, 6 + dy), (28, 12 + dy), (16, 18 + dy), (4, 12 + dy)], color)
        return c

    def tent():
        c = Canvas(32, 32)
        c.polygon([(16, 5), (29, 27), (3, 27)], green)
        c.polygon([(16, 12), (21, 27), (11, 27)], (200, 230, 201, 255))
        c.rounded_rect(2, 26, 30, 28.5, 1, brown)
        return c

    def viewpoint():
        c = Canvas(32, 32)
        c.disc(23, 9, 3.5, AMBER)
        c.polygon([(2, 28), (13, 9), (20, 19), (23, 15), (30, 28)], SLATE)
        c.polygon([(13, 9), (16.5, 15), (13, 14), (10, 14)], WHITE)
        return c

    # Cell 9 is the folder that the folder chooser's rows show; the text attachment's
    # document follows the last element icon.
    cells = [folder(), document("path"), folded_map(), flag(red), line(purple, True), line(blue, False),
             pin(TEAL), camera(), photo(), folder(), route_point(), layers(), pin((255, 112, 67, 255)),
             tent(), viewpoint(), document("lines")]
    strip = Canvas(32 * len(cells), 32)
    for i, cell in enumerate(cells):
        paste(strip, cell, 32 * i)

    def funnel(color, tag=False):
        c = Canvas(24, 24)
        c.polygon([(3, 4), (21, 4), (14, 12.5), (14, 20), (10, 22), (10, 12.5)], color)
        if tag:
            c.disc(18.5, 18.5, 4.5, WHITE)
            c.disc(18.5, 18.5, 3.4, AMBER)
        return c

    def glyph(kind, color):
        c = Canvas(24, 24)
        if kind == "zoom":
            c.ring(10, 10, 7, 4.6, color)
            c.stroke([(15, 15), (21, 21)], 3, color)
        elif kind == "properties":
            c.rounded_outline(4, 3, 20, 21, 2.5, 2, color)
            for y in (8, 12, 16):
                c.stroke([(8, y), (16, y)], 1.8, color)
        elif kind == "graph":
            c.stroke([(3, 3), (3, 21), (21, 21)], 2, color)
            c.stroke([(5.5, 17), (10, 9), (14, 14), (19.5, 5)], 2.2, color)
        elif kind == "shown":
            c.shape(lambda x, y: ((x - 12) / 10.5) ** 2 + ((y - 12) / 6.5) ** 2 <= 1
                    and not ((x - 12) / 8.6) ** 2 + ((y - 12) / 4.8) ** 2 <= 1, color)
            c.disc(12, 12, 3.6, color)
        elif kind == "delete":
            c.rounded_rect(4, 5, 20, 7.5, 1, color)
            c.rounded_rect(9.5, 2.5, 14.5, 5.5, 1, color)
            c.polygon([(6, 9), (18, 9), (16.8, 22), (7.2, 22)], color)
            for x in (10, 14):
                c.stroke([(x, 11.5), (x, 19.5)], 1.4, WHITE)
        elif kind == "go":
            c.polygon([(12, 2), (21, 21), (12, 16.5), (3, 21)], color)
        elif kind == "close":
            c.rounded_outline(4, 2, 18, 20, 2, 2, color)
            c.disc(17, 17, 6, color)
            c.stroke([(14.5, 14.5), (19.5, 19.5)], 1.6, WHITE)
            c.stroke([(19.5, 14.5), (14.5, 19.5)], 1.6, WHITE)
        return c

    images = {
        "toolbar_orva_lm2": strip,
        "commonFilter": funnel(SLATE),
        "commonFilterPressed": funnel(TEAL_DARK),
        "commonFilterTrackCategories": funnel(SLATE, True),
    }
    commands = {135: "shown", 151: "properties", 157: "zoom", 452: "delete", 453: "go", 505: "close",
                752: "delete", 755: "graph", 758: "go", 852: "delete", 853: "go"}
    for command, kind in commands.items():
        images["commonCommand%d" % command] = glyph(kind, SLATE)
        images["commonCommand%dPressed" % command] = glyph(kind, TEAL_DARK)
    return images


def poi_icons():
    """The categories' icons of the POI files, 20 x 20: food and drink (a cup), shops (a
    bag), tourism (a camera), services (a wrench-like pin), place names (a flag) and
    natural features (a peak)."""

    def badge(face):
        c = Canvas(20, 20)
        c.disc(10, 10, 9.5, face)
        return c

    def food():
        c = badge(AMBER)
        c.rounded_rect(5, 7, 13, 15, 1.5, WHITE)
        c.ring(14, 10, 2.5, 1.2, WHITE)
        return c

    def shop():
        c = badge(TEAL)
        c.rounded_rect(5, 8, 15, 16, 1, WHITE)
        c.ring(10, 8, 3, 1.2, WHITE)
        return c

    def tourism():
        c = badge(NAVY)
        c.rounded_rect(4, 7, 16, 15, 1.5, WHITE)
        c.disc(10, 11, 2.5, NAVY)
        return c

    def service():
        c = badge(DARK)
        c.disc(10, 8, 4, WHITE)
        c.polygon([(7, 10), (13, 10), (10, 17)], WHITE)
        c.disc(10, 8, 1.8, DARK)
        return c

    def place():
        c = badge(MID)
        c.rounded_rect(6, 4, 7.5, 17, 0, WHITE)
        c.polygon([(7.5, 4), (15, 7), (7.5, 10)], WHITE)
        return c

    def nature():
        c = badge(TEAL)
        c.polygon([(3, 16), (9, 5), (13, 11), (15, 8), (18, 16)], WHITE)
        return c

    return {
        "commonPoiFood": food(),
        "commonPoiShop": shop(),
        "commonPoiTourism": tourism(),
        "commonPoiService": service(),
        "commonPoiPlace": place(),
        "commonPoiNature": nature(),
    }


SPLASH_NIGHT = (20, 44, 66, 255)  # the splash page's background
SPLASH_HORIZON = (52, 104, 143, 255)
SPLASH_BACK_DUNE = (33, 72, 104, 255)


def compass_rose(c, cx, cy, radius, rim, north, points, hub):
    """A ring with four points, north in its own colour."""
    c.ring(cx, cy, radius, radius * 0.9, rim)
    for angle, length, color in ((0, 0.82, north), (90, 0.54, points), (180, 0.82, points), (270, 0.54, points)):
        a = math.radians(angle - 90)
        tip = (cx + radius * length * math.cos(a), cy + radius * length * math.sin(a))
        half = radius * 0.16
        left = (cx + half * math.cos(a - math.pi / 2), cy + half * math.sin(a - math.pi / 2))
        right = (cx + half * math.cos(a + math.pi / 2), cy + half * math.sin(a + math.pi / 2))
        c.polygon([tip, left, (cx, cy), right], color)
    c.disc(cx, cy, radius * 0.09, hub)


def root_page():
    """The root page's mark behind its frames: a faint compass rose."""
    c = Canvas(96, 96)
    faint = (176, 190, 197, 110)
    compass_rose(c, 48, 48, 44, faint, faint, faint, (0, 0, 0, 0))
    return {"mainWatermark": c}


def splash_picture(width, height):
    """The edition's splash: a compass rose over dunes, a route running to the position mark.
    The top and bottom rows are the page's own colour, so the picture joins the page."""
    c = Canvas(width, height)
    s = min(width / 240.0, height / 180.0)
    horizon = height * 0.66
    for y in range(height):
        t = min(1.0, y / horizon) ** 1.6
        color = [SPLASH_NIGHT[i] + (SPLASH_HORIZON[i] - SPLASH_NIGHT[i]) * t for i in range(4)]
        for x in range(width):
            c.pixels[y * width + x] = list(color)

    def back_dune(x, y):
        return y > horizon - 3 * s + 7 * s * math.sin(x / width * 2 * math.pi * 1.2 + 0.8)

    def front(x):
        return height * 0.8 + 9 * s * math.sin(x / width * 2 * math.pi * 0.8 + 2.2)

    c.shape(back_dune, SPLASH_BACK_DUNE, (0, horizon - 12 * s, width, height))
    c.shape(lambda x, y: y > front(x), SPLASH_NIGHT, (0, height * 0.8 - 10 * s, width, height))

    # The route: dots along the front dune's crest, rising to the mark.
    mark = (width * 0.74, front(width * 0.74) - 16 * s)
    steps = 26
    for i in range(steps):
        t = i / (steps - 1)
        x = width * 0.08 + (mark[0] - width * 0.08) * t
        y = front(x) - 5 * s - (mark[1] - (front(mark[0]) - 5 * s)) * -t ** 3
        c.disc(x, y, 1.5 * s, AMBER)
    # The position mark: an arrow pointing along the route.
    mx, my = mark
    c.disc(mx, my, 8 * s, (255, 255, 255, 60))
    c.polygon([(mx + 7 * s, my - 5 * s), (mx - 6 * s, my + 2 * s), (mx - 1 * s, my + 1 * s), (mx + 1 * s, my + 7 * s)],
              WHITE)

    compass_rose(c, width / 2.0, horizon * 0.44, 34 * s, WHITE, AMBER, WHITE, SPLASH_NIGHT)
    return c


def splash_pictures():
    """The splash pictures of the program's folder symbols/internal, one per screen shape; the
    splash page keeps their aspect and fills the screen's width with them."""
    return {
        "pageSplashDunelle": splash_picture(240, 180),
        "pageSplashDunelleSquare": splash_picture(240, 160),
        "pageSplashDunelleLandscape": splash_picture(320, 144),
    }




# ---- Map page: its buttons, the menu button, the command icons of the tool bar and the
# context menus, and the 16 x 16 strip of command cells.

def _glyphs():
    """Pictograms on a 24-pixel grid, each a function drawing into (canvas, colour, scale)."""
    def bars(c, k, f):
        for y in (7, 12, 17):
            c.rounded_rect(5 * f, (y - 1.2) * f, 19 * f, (y + 1.2) * f, 1.2 * f, k)

    def moon(c, k, f):
        c.shape(lambda x, y: (x - 12 * f) ** 2 + (y - 12 * f) ** 2 <= (8 * f) ** 2
                and (x - 16 * f) ** 2 + (y - 9 * f) ** 2 > (7 * f) ** 2, k)

    def house(c, k, f):
        c.polygon([(4 * f, 12 * f), (12 * f, 4 * f), (20 * f, 12 * f)], k)
        c.rounded_rect(6.5 * f, 11 * f, 17.5 * f, 20 * f, 0, k)

    def grid(c, k, f, filled=None):
        for i, (x, y) in enumerate(((5, 5), (13, 5), (5, 13), (13, 13))):
            c.rounded_rect(x * f, y * f, (x + 6) * f, (y + 6) * f, 1 * f, k if filled in (None, i) else with_alpha(k, 110))

    def satellite(c, k, f):
        c.rounded_rect(9 * f, 9 * f, 15 * f, 15 * f, 1 * f, k)
        c.polygon([(3 * f, 5 * f), (8 * f, 10 * f), (5 * f, 13 * f), (0.5 * f, 8 * f)], k)
        c.polygon([(21 * f, 19 * f), (16 * f, 14 * f), (19 * f, 11 * f), (23.5 * f, 16 * f)], k)

    def magnifier(c, k, f):
        c.ring(10 * f, 10 * f, 7 * f, 4.6 * f, k)
        c.stroke([(15 * f, 15 * f), (20.5 * f, 20.5 * f)], 3 * f, k)

    def clock(c, k, f):
        c.ring(12 * f, 12 * f, 8.5 * f, 6.5 * f, k)
        c.stroke([(12 * f, 7 * f), (12 * f, 12 * f), (15.5 * f, 14 * f)], 2 * f, k)

    def pin(c, k, f):
        c.disc(12 * f, 9.5 * f, 6 * f, k)
        c.polygon([(7 * f, 12 * f), (17 * f, 12 * f), (12 * f, 21 * f)], k)

    def folded_map(c, k, f):
        c.polygon([(3 * f, 6 * f), (9 * f, 4 * f), (15 * f, 6 * f), (21 * f, 4 * f), (21 * f, 18 * f),
                   (15 * f, 20 * f), (9 * f, 18 * f), (3 * f, 20 * f)], k)

    def road(c, k, f):
        c.polygon([(9 * f, 3 * f), (15 * f, 3 * f), (21 * f, 21 * f), (3 * f, 21 * f)], k)

    def power(c, k, f):
        c.ring(12 * f, 13 * f, 8 * f, 6 * f, k, start=-1.1, sweep=5.3)
        c.stroke([(12 * f, 3 * f), (12 * f, 12 * f)], 2.2 * f, k)

    def camera(c, k, f):
        c.rounded_rect(3 * f, 8 * f, 21 * f, 19 * f, 2 * f, k)
        c.rounded_rect(8 * f, 5 * f, 15 * f, 9 * f, 1 * f, k)

    def folder(c, k, f):
        c.polygon([(3 * f, 6 * f), (10 * f, 6 * f), (12 * f, 8 * f), (21 * f, 8 * f), (21 * f, 19 * f), (3 * f, 19 * f)], k)

    def zigzag(c, k, f):
        c.stroke([(4 * f, 19 * f), (9 * f, 9 * f), (15 * f, 15 * f), (20 * f, 5 * f)], 2.4 * f, k)
        c.disc(4 * f, 19 * f, 2.4 * f, k)
        c.disc(20 * f, 5 * f, 2.4 * f, k)

    def crosshair(c, k, f):
        c.ring(12 * f, 12 * f, 7 * f, 5.4 * f, k)
        for a, b in (((12, 2), (12, 8)), ((12, 16), (12, 22)), ((2, 12), (8, 12)), ((16, 12), (22, 12))):
            c.stroke([(a[0] * f, a[1] * f), (b[0] * f, b[1] * f)], 1.8 * f, k)

    def target(c, k, f):
        c.ring(12 * f, 12 * f, 8.5 * f, 6.7 * f, k)
        c.disc(12 * f, 12 * f, 3.2 * f, k)

    def arrow_right(c, k, f):
        c.stroke([(4 * f, 12 * f), (17 * f, 12 * f)], 2.6 * f, k)
        c.polygon([(14 * f, 6 * f), (21 * f, 12 * f), (14 * f, 18 * f)], k)

    def info(c, k, f):
        c.disc(12 * f, 6 * f, 2 * f, k)
        c.rounded_rect(10.5 * f, 10 * f, 13.5 * f, 20 * f, 1 * f, k)

    def profile(c, k, f):
        c.polygon([(3 * f, 20 * f), (3 * f, 15 * f), (8 * f, 9 * f), (12 * f, 13 * f), (17 * f, 5 * f),
                   (21 * f, 10 * f), (21 * f, 20 * f)], k)

    def minus_box(c, k, f):
        c.rounded_outline(4 * f, 4 * f, 20 * f, 20 * f, 2 * f, 2 * f, k)
        c.rounded_rect(8 * f, 11 * f, 16 * f, 13 * f, 0, k)

    def plus(c, k, f):
        c.rounded_rect(5 * f, 10.5 * f, 19 * f, 13.5 * f, 1 * f, k)
        c.rounded_rect(10.5 * f, 5 * f, 13.5 * f, 19 * f, 1 * f, k)

    def minus(c, k, f):
        c.rounded_rect(5 * f, 10.5 * f, 19 * f, 13.5 * f, 1 * f, k)

    def flat(c, k, f):
        c.rounded_outline(5 * f, 5 * f, 19 * f, 19 * f, 1 * f, 2 * f, k)
        c.rounded_rect(11 * f, 5 * f, 13 * f, 19 * f, 0, k)
        c.rounded_rect(5 * f, 11 * f, 19 * f, 13 * f, 0, k)

    def tilted(c, k, f, high=False):
        top = 9 if high else 7
        c.polygon([(8 * f, top * f), (16 * f, top * f), (21 * f, 19 * f), (3 * f, 19 * f)], k)
        if high:
            c.rounded_rect(5 * f, 3 * f, 19 * f, 5 * f, 1 * f, k)

    def status(c, k, f):
        for i, h in enumerate((6, 10, 14)):
            c.rounded_rect((4 + 6 * i) * f, (20 - h) * f, (8 + 6 * i) * f, 20 * f, 1 * f, k)

    def speaker(c, k, f, muted=False):
        c.polygon([(3 * f, 9 * f), (8 * f, 9 * f), (13 * f, 4 * f), (13 * f, 20 * f), (8 * f, 15 * f), (3 * f, 15 * f)], k)
        if muted:
            c.stroke([(16 * f, 9 * f), (21 * f, 15 * f)], 2 * f, k)
            c.stroke([(21 * f, 9 * f), (16 * f, 15 * f)], 2 * f, k)
        else:
            c.ring(13 * f, 12 * f, 8 * f, 6.3 * f, k, start=-0.8, sweep=1.6)

    def expand(c, k, f):
        for (x, y, dx, dy) in ((4, 4, 1, 1), (20, 4, -1, 1), (4, 20, 1, -1), (20, 20, -1, -1)):
            c.polygon([(x * f, y * f), ((x + 7 * dx) * f, y * f), (x * f, (y + 7 * dy) * f)], k)

    def rotate(c, k, f):
        c.ring(12 * f, 12 * f, 8 * f, 6 * f, k, start=0.4, sweep=4.9)
        c.polygon([(17 * f, 2.5 * f), (21 * f, 9 * f), (14 * f, 9 * f)], k)

    def track(c, k, f):
        for x, y in ((5, 18), (9, 13), (14, 11), (19, 6)):
            c.disc(x * f, y * f, 2 * f, k)

    def stop(c, k, f):
        c.rounded_rect(6 * f, 6 * f, 18 * f, 18 * f, 2 * f, k)

    def radar(c, k, f):
        c.rounded_rect(4 * f, 8 * f, 16 * f, 17 * f, 2 * f, k)
        c.polygon([(16 * f, 10 * f), (21 * f, 7 * f), (21 * f, 18 * f), (16 * f, 15 * f)], k)

    def check(c, k, f):
        c.rounded_outline(3 * f, 3 * f, 21 * f, 21 * f, 3 * f, 2 * f, k)
        c.stroke([(7 * f, 12 * f), (10.5 * f, 16 * f), (17 * f, 8 * f)], 2.4 * f, k)

    def flag(c, k, f):
        c.stroke([(7 * f, 3.5 * f), (7 * f, 21 * f)], 2 * f, k)
        c.polygon([(8 * f, 4 * f), (19 * f, 8 * f), (8 * f, 12.5 * f)], k)

    def sun(c, k, f):
        c.disc(12 * f, 12 * f, 4.5 * f, k)
        for i in range(8):
            a = i * math.pi / 4
            c.stroke([((12 + 7 * math.cos(a)) * f, (12 + 7 * math.sin(a)) * f),
                      ((12 + 10 * math.cos(a)) * f, (12 + 10 * math.sin(a)) * f)], 2 * f, k)

    def speech(c, k, f):
        c.rounded_outline(2.5 * f, 2.5 * f, 21.5 * f, 17 * f, 3 * f, 2 * f, k)
        c.polygon([(6 * f, 16 * f), (11 * f, 16 * f), (5 * f, 22 * f)], k)
        c.stroke([(8.5 * f, 13.5 * f), (12 * f, 5.5 * f), (15.5 * f, 13.5 * f)], 1.8 * f, k)
        c.stroke([(10 * f, 10.8 * f), (14 * f, 10.8 * f)], 1.6 * f, k)

    def palette(c, k, f):
        wells = ((8, 9), (12.5, 6.5), (17, 9))
        c.shape(lambda x, y: (x - 12 * f) ** 2 + (y - 12 * f) ** 2 <= (9.5 * f) ** 2
                and (x - 15 * f) ** 2 + (y - 16 * f) ** 2 > (2.6 * f) ** 2
                and not (x > 15 * f and y > 17.5 * f)
                and all((x - wx * f) ** 2 + (y - wy * f) ** 2 > (1.7 * f) ** 2 for wx, wy in wells), k)

    def keypad(c, k, f):
        c.rounded_outline(5.5 * f, 2 * f, 18.5 * f, 22 * f, 2.5 * f, 1.8 * f, k)
        c.rounded_rect(8.5 * f, 5 * f, 15.5 * f, 11 * f, 0.8 * f, k)
        for x, y in ((9.5, 14.5), (14.5, 14.5), (9.5, 18.5), (14.5, 18.5)):
            c.disc(x * f, y * f, 1.5 * f, k)

    def toolbar_buttons(c, k, f):
        c.rounded_outline(2 * f, 13 * f, 22 * f, 22 * f, 2 * f, 1.6 * f, k)
        for x in (4.5, 10, 15.5):
            c.rounded_rect(x * f, 15.5 * f, (x + 4) * f, 19.5 * f, 0.8 * f, k)
        c.stroke([(6.5 * f, 6.5 * f), (10 * f, 10 * f), (17 * f, 3 * f)], 2.4 * f, k)

    def boot(c, k, f):
        c.polygon([(6 * f, 3 * f), (13 * f, 3 * f), (13 * f, 11 * f), (19 * f, 13.5 * f), (21 * f, 16.5 * f),
                   (21 * f, 19 * f), (6 * f, 19 * f)], k)
        c.rounded_rect(5 * f, 19.5 * f, 22 * f, 21.5 * f, 0.8 * f, k)

    def bicycle(c, k, f):
        for x in (6, 18):
            c.ring(x * f, 15 * f, 4.6 * f, 3 * f, k)
        c.stroke([(6 * f, 15 * f), (10.5 * f, 8 * f), (16 * f, 8 * f), (18 * f, 15 * f)], 1.8 * f, k)
        c.stroke([(10.5 * f, 8 * f), (12 * f, 15 * f), (16 * f, 8 * f)], 1.8 * f, k)
        c.stroke([(8.5 * f, 5.5 * f), (12 * f, 5.5 * f)], 1.8 * f, k)

    def straight(c, k, f):
        c.stroke([(5 * f, 19 * f), (19 * f, 5 * f)], 2.4 * f, k)
        c.disc(5 * f, 19 * f, 2.8 * f, k)
        c.disc(19 * f, 5 * f, 2.8 * f, k)

    def car(c, k, f):
        c.rounded_rect(3 * f, 10 * f, 21 * f, 17 * f, 2.5 * f, k)
        c.polygon([(6.5 * f, 10.5 * f), (9 * f, 5 * f), (15 * f, 5 * f), (17.5 * f, 10.5 * f)], k)
        for x in (7.5, 16.5):
            c.disc(x * f, 18 * f, 2.6 * f, k)

    def ruler(c, k, f):
        c.rounded_outline(2 * f, 8 * f, 22 * f, 17 * f, 1.5 * f, 1.8 * f, k)
        for i, x in enumerate((6, 9, 12, 15, 18)):
            c.stroke([(x * f, 9 * f), (x * f, (13 if i % 2 == 0 else 11.5) * f)], 1.4 * f, k)

    def go_home(c, k, f):
        c.stroke([(2 * f, 15 * f), (7.5 * f, 15 * f)], 2.2 * f, k)
        c.polygon([(6.5 * f, 11 * f), (10.5 * f, 15 * f), (6.5 * f, 19 * f)], k)
        c.polygon([(11 * f, 11.5 * f), (16.5 * f, 5.5 * f), (22 * f, 11.5 * f)], k)
        c.rounded_rect(12.5 * f, 11 * f, 20.5 * f, 20 * f, 0, k)

    def octagon(c, k, f):
        c.polygon([((12 + 9.5 * math.cos(a)) * f, (12 + 9.5 * math.sin(a)) * f)
                   for a in (math.pi / 8 + i * math.pi / 4 for i in range(8))], k)

    def tray(c, k, f):
        c.stroke([(4 * f, 15 * f), (4 * f, 20.5 * f), (20 * f, 20.5 * f), (20 * f, 15 * f)], 2 * f, k)

    def download(c, k, f):
        c.stroke([(12 * f, 3 * f), (12 * f, 12 * f)], 2.6 * f, k)
        c.polygon([(7 * f, 10 * f), (17 * f, 10 * f), (12 * f, 16.5 * f)], k)
        tray(c, k, f)

    def upload(c, k, f):
        c.stroke([(12 * f, 16 * f), (12 * f, 8 * f)], 2.6 * f, k)
        c.polygon([(7 * f, 9.5 * f), (17 * f, 9.5 * f), (12 * f, 3 * f)], k)
        tray(c, k, f)

    def floppy(c, k, f):
        c.stroke([(4 * f, 4 * f), (16.5 * f, 4 * f), (20 * f, 7.5 * f), (20 * f, 20 * f), (4 * f, 20 * f),
                  (4 * f, 4 * f)], 2 * f, k)
        c.rounded_rect(8 * f, 4 * f, 15 * f, 9 * f, 0.5 * f, k)
        c.rounded_rect(7.5 * f, 13 * f, 16.5 * f, 20 * f, 0.5 * f, k)

    def record(c, k, f):
        c.disc(7.5 * f, 12.5 * f, 4.5 * f, k)
        for x, y in ((13.5, 14.5), (17, 11.5), (20.5, 8)):
            c.disc(x * f, y * f, 1.7 * f, k)

    def wrench(c, k, f):
        c.stroke([(5 * f, 19 * f), (13 * f, 11 * f)], 3.4 * f, k)
        c.ring(16 * f, 8 * f, 6 * f, 3 * f, k, start=-math.pi / 4 + 0.55, sweep=2 * math.pi - 1.1)

    def gear(c, k, f):
        for i in range(8):
            a = i * math.pi / 4
            c.stroke([((12 + 6 * math.cos(a)) * f, (12 + 6 * math.sin(a)) * f),
                      ((12 + 9.5 * math.cos(a)) * f, (12 + 9.5 * math.sin(a)) * f)], 3.2 * f, k)
        c.ring(12 * f, 12 * f, 7.5 * f, 3.2 * f, k)

    def rows(c, k, f):
        for y in (6, 12, 18):
            c.disc(5 * f, y * f, 1.8 * f, k)
            c.rounded_rect(9 * f, (y - 1.2) * f, 20 * f, (y + 1.2) * f, 1.2 * f, k)

    def play(c, k, f):
        c.polygon([(7 * f, 4 * f), (20 * f, 12 * f), (7 * f, 20 * f)], k)

    def course(c, k, f):
        c.ring(12 * f, 12 * f, 9.5 * f, 7.7 * f, k)
        c.polygon([(15.5 * f, 5 * f), (13.5 * f, 13.5 * f), (8.5 * f, 19 * f), (10.5 * f, 10.5 * f)], k)

    def itinerary(c, k, f):
        c.stroke([(7 * f, 5 * f), (7 * f, 19 * f)], 1.6 * f, k)
        for y in (5, 12, 19):
            c.disc(7 * f, y * f, 2.6 * f, k)
            c.rounded_rect(12 * f, (y - 1.2) * f, 21 * f, (y + 1.2) * f, 1.2 * f, k)

    def poi_search(c, k, f):
        c.ring(10 * f, 10 * f, 7.5 * f, 5.4 * f, k)
        c.disc(10 * f, 10 * f, 2.6 * f, k)
        c.stroke([(15.5 * f, 15.5 * f), (20.5 * f, 20.5 * f)], 3 * f, k)

    def star(c, k, f):
        c.polygon([((12 + (9.5 if i % 2 == 0 else 4) * math.sin(i * math.pi / 5)) * f,
                    (12.8 - (9.5 if i % 2 == 0 else 4) * math.cos(i * math.pi / 5)) * f) for i in range(10)], k)

    def bluetooth(c, k, f):
        c.stroke([(7 * f, 7.5 * f), (16.5 * f, 16.5 * f), (12 * f, 21 * f), (12 * f, 3 * f), (16.5 * f, 7.5 * f),
                  (7 * f, 16.5 * f)], 2 * f, k)

    return {
        "sun": sun, "speech": speech, "palette": palette, "keypad": keypad, "toolbarButtons": toolbar_buttons,
        "boot": boot, "bicycle": bicycle, "straight": straight, "car": car, "ruler": ruler, "goHome": go_home,
        "octagon": octagon, "download": download, "upload": upload, "floppy": floppy, "record": record,
        "wrench": wrench, "gear": gear, "rows": rows, "play": play, "course": course, "itinerary": itinerary,
        "poiSearch": poi_search, "star": star, "bluetooth": bluetooth,
        "bars": bars, "moon": moon, "house": house, "grid": grid, "satellite": satellite,
        "magnifier": magnifier, "clock": clock, "pin": pin, "map": folded_map, "road": road,
        "power": power, "camera": camera, "folder": folder, "zigzag": zigzag, "crosshair": crosshair,
        "target": target, "arrow": arrow_right, "info": info, "profile": profile,
        "minusBox": minus_box, "plus": plus, "minus": minus, "flat": flat,
        "tilted": tilted, "tiltedHigh": lambda c, k, f: tilted(c, k, f, True), "status": status,
        "speaker": speaker, "muted": lambda c, k, f: speaker(c, k, f, True), "expand": expand,
        "rotate": rotate, "track": track, "stop": stop, "radar": radar, "check": check,
        "gridOne": lambda c, k, f: grid(c, k, f, 0), "flag": flag,
    }


# Every command a menu, tile, tool bar or context menu offers, by its picture: the same
# pictogram makes its command icon ("commonCommand", 24 x 24) and its menu tile
# ("pageMenuIcon", 40 x 40), so a command looks alike wherever it is offered.
COMMAND_GLYPHS = {
    # The map's menu button, tool bars and context menus.
    12: "bars", 130: "crosshair", 136: "expand", 230: "grid", 240: "minusBox", 269: "flat", 279: "house",
    312: "arrow", 865: "profile", 1101: "flag", 2464: "gridOne", 2512: "target",
    # The main menu's levels.
    129: "moon", 147: "palette", 185: "house", 187: "sun", 188: "pin", 193: "grid", 199: "speech",
    202: "record", 232: "satellite", 235: "octagon", 271: "goHome", 272: "magnifier", 273: "clock",
    274: "star", 275: "map", 276: "road", 502: "floppy", 506: "power", 508: "toolbarButtons",
    546: "keypad", 550: "camera", 554: "folder", 561: "gear", 562: "speaker", 566: "rows",
    595: "rotate", 600: "status", 682: "download", 807: "play", 1504: "info", 2463: "poiSearch",
    2465: "itinerary", 2470: "course", 2506: "car", 2507: "bicycle", 2510: "boot", 2511: "straight",
    2540: "bluetooth", 2616: "ruler", 3001: "wrench", 3059: "radar", 4302: "upload",
    # The data group's commands, as their tiles draw them.
    3002: "folder", 802: "track", 702: "zigzag", 405: "pin", 126: "bars", 247: "map", 870: "rows",
}
MAP_COMMAND_GLYPHS = COMMAND_GLYPHS
# The strip's own pictures for the commands without a named icon.
MAP_STRIP_GLYPHS = COMMAND_GLYPHS
# The order of the cells of "toolbar_orva_lm" (the icon= cells of the command-list file).
MAP_STRIP_ORDER = [12, 129, 185, 193, 232, 272, 273, 274, 275, 276, 506, 550, 554, 2463, 2465]


def _icon(glyph, size, face, ink):
    c = Canvas(size, size)
    if face:
        c.rounded_rect(0, 0, size, size, size * 0.22, face)
    _glyphs()[glyph](c, ink, size / 24.0)
    return c


def map_page_images():
    """The map page's buttons, menu button, command icons (with their pressed and disabled
    looks) and the 16 x 16 command strip."""
    images = {}
    for command, glyph in MAP_COMMAND_GLYPHS.items():
        name = "commonCommand%d" % command
        images[name] = _icon(glyph, 24, TEAL, WHITE)
        images[name + "Pressed"] = _icon(glyph, 24, AMBER, NAVY)
        images[name + "Disabled"] = _icon(glyph, 24, MID, LIGHT)
    images["commonCommand269Pressed"] = _icon("tilted", 24, TEAL, WHITE)
    images["commonCommand269Pressed2"] = _icon("tiltedHigh", 24, TEAL, WHITE)
    images["commonCheckBoxSmall"] = _icon("check", 16, None, DARK)
    strip = Canvas(16 * len(MAP_STRIP_ORDER), 16)
    for cell, command in enumerate(MAP_STRIP_ORDER):
        one = _icon(MAP_STRIP_GLYPHS[command], 16, TEAL, WHITE)
        for y in range(16):
            for x in range(16):
                strip.pixels[y * strip.width + cell * 16 + x] = list(one.pixels[y * 16 + x])
    images["toolbar_orva_lm"] = strip
    for name, glyph in (("mapButtonZoomIn", "plus"), ("mapButtonZoomOut", "minus"), ("mapButtonMute", "speaker"),
                        ("mapButtonMuted", "muted"), ("mapButtonCentre", "target"), ("mapButtonTrack", "track"),
                        ("mapButtonTrackStop", "stop"), ("mapButtonRadar", "radar"), ("mapButtonRotate", "rotate")):
        images[name] = _icon(glyph, 24, None, NAVY)
    images["mapButtonFace"] = rounded_box(24, 8, with_alpha(WHITE, 225), border=with_alpha(SLATE, 160))
    images["mapButtonFacePressed"] = rounded_box(24, 8, AMBER, border=with_alpha(SLATE, 160))
    images["mapPanel"] = rounded_box(24, 6, with_alpha(WHITE, 230), border=with_alpha(SLATE, 140))
    images["mapNotice"] = rounded_box(24, 8, with_alpha(NAVY, 225))
    images["mapStripBar"] = rounded_box(24, 0, WHITE, border=MID)
    images["pageMainButtonMenuIcon"] = _icon("bars", 32, TEAL, WHITE)
    images["pageMainButtonMenuIconOn"] = _icon("road", 32, TEAL, WHITE)
    return images



# The main menu's tile icons: every command's picture (the view mode command's checked
# looks follow the map's view mode).
MENU_TILE_GLYPHS = COMMAND_GLYPHS


def menu_pages():
    """The main menu's tiles (40 x 40 icons, plain and checked, the next-page tile), the
    tile faces, the mode header's tabs and mode buttons (32 x 32)."""
    images = {}
    for command, glyph in MENU_TILE_GLYPHS.items():
        name = "pageMenuIcon%d" % command
        images[name] = _icon(glyph, 40, TEAL, WHITE)
        images[name + "Checked"] = _icon(glyph, 40, AMBER, NAVY)
    images["pageMenuIcon269Checked"] = _icon("tilted", 40, AMBER, NAVY)
    images["pageMenuIcon269Checked2"] = _icon("tiltedHigh", 40, AMBER, NAVY)
    images["pageMenuIcon-2"] = _icon("arrow", 40, SLATE, WHITE)
    images["pageMenuIcon-2Pressed"] = _icon("arrow", 40, AMBER, NAVY)
    images["pageMenuTile"] = rounded_box(24, 8, WHITE, border=MID)
    images["pageMenuTileMain"] = rounded_box(24, 8, TEAL_PALE, border=TEAL)
    images["pageMenuTilePressed"] = rounded_box(24, 8, AMBER, border=with_alpha(SLATE, 160))
    images["pageMenuTileFocus"] = rounded_box(24, 8, TEAL_LIGHT, border=TEAL_DARK, border_width=2)
    # The header's halves: on-road and off-road.
    images["pagemenuheaderon"] = rounded_box(24, 8, TEAL_DARK, border=TEAL_DEEP)
    images["pagemenuheaderoff"] = rounded_box(24, 8, SLATE, border=DARK)
    for mode, glyph in (("on", "road"), ("off", "profile")):
        images["common" + mode] = _icon(glyph, 32, WHITE, SLATE)
        images["common" + mode + "pressed"] = _icon(glyph, 32, AMBER, NAVY)
        focused = _icon(glyph, 32, WHITE, SLATE)
        focused.rounded_outline(0, 0, 32, 32, 7, 2.5, AMBER)
        images["common" + mode + "focused"] = focused
    return images

def skin_package_previews():
    """The preview pictures (60 x 80) of the skin packages, by package folder: the default
    skin's mode header over its tiles, a plain command list and a page of icon tiles."""
    def screen():
        c = Canvas(60, 80)
        c.rounded_rect(0, 0, 60, 80, 6, DARK)
        c.rounded_rect(3, 3, 57, 77, 3, LIGHT)
        c.rounded_rect(3, 3, 57, 13, 0, NAVY)
        return c

    def plain_list():
        c = screen()
        for row in range(6):
            top = 17 + row * 10
            c.rounded_rect(7, top + 2, 13, top + 8, 1, TEAL)
            c.rounded_rect(16, top + 4, 50, top + 6, 1, SLATE)
        return c

    def tiles():
        c = screen()
        for row in range(3):
            for col in range(2):
                left, top = 7 + col * 25, 17 + row * 20
                c.rounded_rect(left, top, left + 21, top + 17, 3, TEAL)
                c.rounded_rect(left + 7, top + 4, left + 14, top + 11, 2, WHITE)
        return c

    def default_tiles():
        c = screen()
        c.rounded_rect(7, 17, 53, 25, 2, TEAL)
        for row in range(2):
            for col in range(3):
                left, top = 7 + col * 16, 29 + row * 22
                c.rounded_rect(left, top, left + 14, top + 20, 2, WHITE)
                c.rounded_rect(left + 3, top + 4, left + 11, top + 12, 2, TEAL)
        return c

    return {"dunelle": {"preview": default_tiles()}, "android_240": {"preview": plain_list()},
            "tovaro_240": {"preview": tiles()}}


def notice_pages():
    """The progress page's busy strip (eight 48 x 48 frames), the screen lock's padlock
    (48 x 48) and the battery warning's low and critical batteries (64 x 40)."""
    red = (211, 47, 47, 255)

    def busy_strip():
        c = Canvas(8 * 48, 48)
        for frame in range(8):
            cx = frame * 48 + 24
            for dot in range(8):
                a = 2 * math.pi * dot / 8 - math.pi / 2
                age = (frame - dot) % 8
                c.disc(cx + 16 * math.cos(a), 24 + 16 * math.sin(a), 4.5 - age * 0.35,
                       with_alpha(TEAL, 255 - age * 28))
        return c

    def padlock():
        c = Canvas(48, 48)
        c.ring(24, 20, 13, 8, DARK, math.pi, math.pi)
        c.rounded_rect(11, 19.5, 16, 24, 0, DARK)
        c.rounded_rect(32, 19.5, 37, 24, 0, DARK)
        c.rounded_rect(8, 22, 40, 46, 4, AMBER)
        c.disc(24, 31, 4, DARK)
        c.polygon([(22, 33), (26, 33), (27, 41), (21, 41)], DARK)
        return c

    def battery(share, color):
        c = Canvas(64, 40)
        c.rounded_outline(2, 4, 56, 36, 5, 3, DARK)
        c.rounded_rect(56, 13, 62, 27, 2, DARK)
        c.rounded_rect(7, 9, 7 + 44 * share, 31, 2, color)
        return c

    def critical():
        c = battery(0.12, red)
        c.polygon([(30, 9), (34, 9), (33, 24), (31, 24)], red)
        c.disc(32, 28.5, 2.2, red)
        return c

    return {
        "loadingAnimation": busy_strip(),
        "blockerLock": padlock(),
        "batteryLow": battery(0.3, AMBER),
        "batteryCritical": critical(),
    }


def properties_page():
    """The property sheet's own buttons: stepping to the previous and next sibling (24 x 24
    chevrons) and removing a field's value (a cross, 20 x 20)."""
    def chevron(left):
        c = Canvas(24, 24)
        a, b = (15, 9) if left else (9, 15)
        c.stroke([(a, 6), (b, 12), (a, 18)], 2.6, WHITE)
        return c

    def cross():
        c = Canvas(20, 20)
        c.stroke([(5, 5), (15, 15)], 2.4, WHITE)
        c.stroke([(15, 5), (5, 15)], 2.4, WHITE)
        return c

    return {
        "propertiesPrevious": chevron(True),
        "propertiesNext": chevron(False),
        "propertiesRemove": cross(),
    }


def data_tools():
    """The remote data lists' folder and file (24 x 24)."""

    def folder():
        c = Canvas(24, 24)
        c.rounded_rect(2, 5, 11, 9, 1.5, AMBER)
        c.rounded_rect(2, 7, 22, 20, 2, AMBER)
        c.rounded_rect(2, 9.5, 22, 20, 2, (255, 202, 40, 255))
        return c

    def file():
        c = Canvas(24, 24)
        c.polygon([(5, 2), (14, 2), (19, 7), (19, 22), (5, 22)], GREY)
        c.polygon([(6.5, 3.5), (13.5, 3.5), (17.5, 7.5), (17.5, 20.5), (6.5, 20.5)], WHITE)
        c.polygon([(14, 2), (19, 7), (14, 7)], GREY)
        for y in (11, 14, 17):
            c.rounded_rect(8.5, y, 15.5, y + 1.2, 0.5, MID)
        return c

    return {"commonFolder": folder(), "commonFile": file()}


def file_choosers():
    """The file and folder choosers' drive (32 x 32, the folder tree's drive view) and the
    parent-folder button (24 x 24)."""

    def drive():
        c = Canvas(32, 32)
        c.rounded_rect(3, 9, 29, 25, 3, SLATE)
        c.rounded_rect(5, 11, 27, 19, 2, (96, 125, 139, 255))
        c.rounded_rect(5, 20.5, 27, 23, 1, DARK)
        c.disc(24, 15, 1.8, (129, 199, 132, 255))
        return c

    def folder_up():
        c = Canvas(24, 24)
        c.rounded_rect(2, 5, 11, 9, 1.5, AMBER)
        c.rounded_rect(2, 7, 22, 20, 2, AMBER)
        c.rounded_rect(2, 9.5, 22, 20, 2, (255, 202, 40, 255))
        c.polygon([(12, 10), (17, 15), (14, 15), (14, 19), (10, 19), (10, 15), (7, 15)], DARK)
        return c

    return {"commonDrive": drive(), "commonFolderUp": folder_up()}

# The slots of the data-field page templates as (left, top, right, bottom) in a 40 x 52
# page, tree order; the larger slots are the ones the page editor marks.
DATA_FIELD_TEMPLATES = {
    0: [(2, 2, 38, 18), (2, 19, 19, 34), (21, 19, 38, 34), (2, 35, 19, 50), (21, 35, 38, 50)],
    1: [(2 + 19 * (i % 2), 2 + 12 * (i // 2), 19 + 19 * (i % 2), 13 + 12 * (i // 2)) for i in range(8)],
    2: [(2, 2, 13, 13), (14, 2, 26, 13), (27, 2, 38, 13), (2, 14, 19, 25), (21, 14, 38, 25),
        (2, 26, 38, 38), (2, 39, 38, 50)],
    3: [(2, 2, 19, 14), (21, 2, 38, 14), (2, 15, 38, 36), (2, 37, 19, 50), (21, 37, 38, 50)],
    4: [(2, 2, 19, 14), (21, 2, 38, 14), (2, 15, 38, 32), (2, 33, 38, 50)],
}
DATA_FIELD_LARGE = {2: [5], 3: [2], 4: [2, 3]}


def data_field_pages():
    """The data-field pages: a 40 x 52 picture of each template's slots (large slots in
    amber), step arrows and the editor's row buttons (28 x 28), its mark of a large slot
    (16 x 16), the page add and remove buttons and the show-all toggle (28 x 28)."""
    images = {}
    for t, slots in DATA_FIELD_TEMPLATES.items():
        c = Canvas(40, 52)
        c.rounded_rect(0, 0, 40, 52, 3, DARK)
        for i, (l, top, r, b) in enumerate(slots):
            c.rounded_rect(l, top, r, b, 1.5, AMBER if i in DATA_FIELD_LARGE.get(t, []) else TEAL_LIGHT)
        images["pagePolivalentDataTemplate%d" % t] = c

    def arrow(points, ink=DARK):
        c = Canvas(28, 28)
        c.polygon(points, ink)
        return c

    images["dataFieldPrevious"] = arrow([(18, 5), (18, 23), (7, 14)])
    images["dataFieldNext"] = arrow([(10, 5), (10, 23), (21, 14)])
    images["dataFieldMoveUp"] = arrow([(5, 18), (23, 18), (14, 8)], SLATE)
    images["dataFieldMoveDown"] = arrow([(5, 10), (23, 10), (14, 20)], SLATE)

    star = Canvas(16, 16)
    points = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        radius = 7.5 if k % 2 == 0 else 3.2
        points.append((8 + radius * math.cos(a), 8.3 + radius * math.sin(a)))
    star.polygon(points, AMBER)
    images["dataFieldImportant"] = star

    def sign(plus):
        c = Canvas(28, 28)
        if plus:
            plus_sign(c, TEAL_DARK)
        else:
            c.rounded_rect(6, 12, 22, 16, 1, (211, 47, 47, 255))
        return c

    images["dataFieldAddPage"] = sign(True)
    images["dataFieldRemovePage"] = sign(False)
    show_all = Canvas(28, 28)
    for row in range(3):
        show_all.rounded_rect(5, 6 + row * 6, 9, 10 + row * 6, 1, DARK)
        show_all.rounded_rect(11, 7 + row * 6, 23, 9 + row * 6, 1, DARK)
    images["dataFieldShowAll"] = show_all
    return images


# ---- GPS and device status: satellites, status, speed cameras and the speed alert.

STATUS_RED = (198, 40, 40, 255)
STATUS_GREEN = (67, 160, 71, 255)


def _satellite_glyph(c, x, y, color):
    """A small satellite (body and two panels) inside a 24 x 24 cell at (x, y)."""
    c.rounded_rect(x + 9, y + 9, x + 15, y + 15, 1, color)
    c.polygon([(x + 3, y + 5), (x + 8, y + 10), (x + 5, y + 13), (x + 0.5, y + 8)], color)
    c.polygon([(x + 21, y + 19), (x + 16, y + 14), (x + 19, y + 11), (x + 23.5, y + 16)], color)


def _state_strip(draw):
    """Eight 24 x 24 cells side by side, drawn by draw(canvas, cell, left)."""
    c = Canvas(24 * 8, 24)
    for cell in range(8):
        draw(c, cell, cell * 24)
    return c


def status_page_images():
    """The satellites page's state strips and sky, the status page's row icons, the
    speed-camera screen's state pictures and buttons and the alert's skin picture."""
    looks = [MID, MID, AMBER, STATUS_RED, AMBER, STATUS_GREEN, (25, 118, 210, 255), MID]

    def state_cell(c, cell, x):
        # A satellite with as many signal bars as the state has reached.
        _satellite_glyph(c, x, 0, DARK if cell >= 2 else MID)
        bars = min(3, max(0, cell - 2)) if cell < 7 else 0
        for i in range(3):
            left = x + 14 + i * 3.2
            c.rounded_rect(left, 20 - (i + 1) * 4, left + 2.4, 22, 0.6, looks[cell] if i < bars else with_alpha(MID, 120))
        if cell <= 1 or cell == 7:
            c.stroke([(x + 3, 21), (x + 21, 3)], 1.6, STATUS_RED)

    def fix_cell(c, cell, x):
        # Cell 5 is a fix (a green tick), every other cell no fix (a grey cross).
        if cell == 5:
            c.disc(x + 12, 12, 10, STATUS_GREEN)
            c.stroke([(x + 7, 12.5), (x + 10.5, 16), (x + 17, 8.5)], 2.4, WHITE)
        else:
            c.disc(x + 12, 12, 10, MID)
            c.stroke([(x + 8, 8), (x + 16, 16)], 2.2, WHITE)
            c.stroke([(x + 16, 8), (x + 8, 16)], 2.2, WHITE)

    def receiver_cell(c, cell, x):
        # Signal arcs filling with the state: none off, all three from a 3-D fix.
        arcs = [0, 0, 1, 1, 2, 3, 3, 0][cell]
        c.disc(x + 12, 19, 2.5, looks[cell] if cell >= 2 else MID)
        for i in range(3):
            color = looks[cell] if i < arcs else with_alpha(MID, 110)
            c.ring(x + 12, 19, 7 + i * 4.5, 5 + i * 4.5, color, math.pi / 4, math.pi / 2)

    def sky():
        c = Canvas(110, 110)
        c.disc(55, 55, 54, (255, 255, 255, 255))
        c.ring(55, 55, 54, 52.5, SLATE)
        c.ring(55, 55, 36.5, 35.5, MID)
        c.ring(55, 55, 18.5, 17.5, MID)
        c.stroke([(55, 3), (55, 107)], 1, MID)
        c.stroke([(3, 55), (107, 55)], 1, MID)
        c.polygon([(55, 0), (51, 8), (59, 8)], STATUS_RED)
        return c

    def connect():
        c = Canvas(32, 32)
        _satellite_glyph(c, 4, 4, LIGHT)
        c.ring(26, 26, 8, 6.2, AMBER, math.pi / 2, math.pi / 2)
        c.ring(26, 26, 13, 11.2, AMBER, math.pi / 2, math.pi / 2)
        return c

    def battery():
        c = Canvas(24, 24)
        c.rounded_rect(2, 6, 20, 18, 2, DARK)
        c.rounded_rect(4, 8, 18, 16, 1, WHITE)
        c.rounded_rect(5, 9, 13, 15, 0.5, STATUS_GREEN)
        c.rounded_rect(20, 9.5, 22.5, 14.5, 1, DARK)
        return c

    def speaker(muted):
        c = Canvas(24, 24)
        c.polygon([(3, 9), (8, 9), (13, 4), (13, 20), (8, 15), (3, 15)], DARK)
        if muted:
            c.stroke([(15, 8), (22, 16)], 2, STATUS_RED)
            c.stroke([(22, 8), (15, 16)], 2, STATUS_RED)
        else:
            c.ring(13, 12, 6, 4.4, DARK, -math.pi / 4, math.pi / 2)
            c.ring(13, 12, 10, 8.4, DARK, -math.pi / 4, math.pi / 2)
        return c

    def sun():
        c = Canvas(24, 24)
        for i in range(8):
            a = i * math.pi / 4
            c.stroke([(12 + 7 * math.cos(a), 12 + 7 * math.sin(a)), (12 + 10.5 * math.cos(a), 12 + 10.5 * math.sin(a))],
                     1.8, AMBER)
        c.disc(12, 12, 5, AMBER)
        return c

    def satellite_button():
        c = Canvas(24, 24)
        _satellite_glyph(c, 0, 0, LIGHT)
        return c

    def record():
        c = Canvas(24, 24)
        c.disc(12, 12, 8, STATUS_RED)
        c.ring(12, 12, 10, 8.8, LIGHT)
        return c

    def pause():
        c = Canvas(24, 24)
        c.rounded_rect(6, 5, 10, 19, 1, LIGHT)
        c.rounded_rect(14, 5, 18, 19, 1, LIGHT)
        return c

    def camera(color):
        c = Canvas(32, 32)
        c.rounded_rect(3, 10, 23, 24, 3, color)
        c.polygon([(23, 13), (30, 9), (30, 25), (23, 21)], color)
        c.disc(13, 17, 4.5, WHITE)
        c.disc(13, 17, 2.5, color)
        c.stroke([(8, 24), (6, 30)], 2.4, color)
        return c

    def clear():
        c = Canvas(32, 32)
        c.disc(16, 16, 14, STATUS_GREEN)
        c.stroke([(9, 16.5), (14, 21.5), (23, 11)], 3.2, WHITE)
        return c

    def options():
        c = Canvas(24, 24)
        for y in (6, 12, 18):
            c.rounded_rect(4, y - 1.3, 20, y + 1.3, 1.2, LIGHT)
        return c

    def quit_sign():
        c = Canvas(24, 24)
        c.ring(12, 13, 9, 7, LIGHT, -math.pi / 2 + 0.6, 2 * math.pi - 1.2)
        c.stroke([(12, 2.5), (12, 12)], 2.2, LIGHT)
        return c

    return {
        "pageMainSatelliteImageList": _state_strip(state_cell),
        "pageSatellitesFixStates": _state_strip(fix_cell),
        "pageSatellitesReceiverStates": _state_strip(receiver_cell),
        "pageSatellitesSky": sky(),
        "pageSatellitesConnect": connect(),
        "pageStatusBattery": battery(),
        "pageStatusVolume": speaker(False),
        "pageStatusMuted": speaker(True),
        "pageStatusBrightness": sun(),
        "pageStatusSatellite": satellite_button(),
        "pageStatusRecord": record(),
        "pageStatusPause": pause(),
        "pageRadarsCamera": camera(STATUS_RED),
        "pageRadarsClear": clear(),
        "pageRadarsOptions": options(),
        "pageRadarsQuit": quit_sign(),
        "pageSpeedAlertSkin": speed_alert_picture(96, False),
    }


def speed_alert_picture(size, program):
    """A warning triangle; the program's own picture adds a speed sign in front of it."""
    c = Canvas(size, size)
    s = size / 96.0
    c.polygon([(48 * s, 4 * s), (92 * s, 86 * s), (4 * s, 86 * s)], WHITE)
    c.polygon([(48 * s, 16 * s), (82 * s, 80 * s), (14 * s, 80 * s)], AMBER)
    c.rounded_rect(44 * s, 34 * s, 52 * s, 62 * s, 3 * s, DARK)
    c.disc(48 * s, 71 * s, 4.5 * s, DARK)
    if program:
        c.disc(74 * s, 70 * s, 20 * s, WHITE)
        c.ring(74 * s, 70 * s, 19 * s, 14 * s, STATUS_RED)
        c.stroke([(66 * s, 70 * s), (82 * s, 70 * s)], 3 * s, DARK)
    return c


def speed_alert_pictures():
    """The speed alert page's picture of the program's folder symbols/internal."""
    return {"pageSpeedAlertImage": speed_alert_picture(120, True)}


def destination_images():
    """The symbols of the kinds of place (20 x 20): home (a house), address (a house
    number plate), POI (a pin), waypoint (a flag), favourite (a star) and any other point
    (a cross-hair); the favourites' edit button (a list with a pencil) and the rename
    button (a pencil over a line), 28 x 28."""

    def badge(face):
        c = Canvas(20, 20)
        c.disc(10, 10, 9.5, face)
        return c

    def home():
        c = badge(TEAL)
        c.polygon([(10, 3.5), (16.5, 9.5), (3.5, 9.5)], WHITE)
        c.rounded_rect(5.5, 9, 14.5, 15.5, 0, WHITE)
        c.rounded_rect(8.5, 11.5, 11.5, 15.5, 0, TEAL)
        return c

    def address():
        c = badge(NAVY)
        c.rounded_rect(4, 6, 16, 14, 1.5, WHITE)
        c.rounded_rect(6, 9, 14, 11, 0, NAVY)
        return c

    def poi():
        c = badge(AMBER)
        c.disc(10, 8, 4.5, WHITE)
        c.polygon([(6.2, 10), (13.8, 10), (10, 17)], WHITE)
        c.disc(10, 8, 2, AMBER)
        return c

    def waypoint():
        c = badge(DARK)
        c.rounded_rect(6, 4, 7.5, 16.5, 0, WHITE)
        c.polygon([(7.5, 4), (15.5, 7.2), (7.5, 10.5)], WHITE)
        return c

    def favourite():
        c = badge(AMBER)
        points = []
        for i in range(10):
            radius = 7.5 if i % 2 == 0 else 3.2
            angle = -math.pi / 2 + i * math.pi / 5
            points.append((10 + radius * math.cos(angle), 10.5 + radius * math.sin(angle)))
        c.polygon(points, WHITE)
        return c

    def point():
        c = badge(MID)
        c.ring(10, 10, 5.5, 3.8, WHITE)
        c.rounded_rect(9.2, 2.5, 10.8, 17.5, 0, WHITE)
        c.rounded_rect(2.5, 9.2, 17.5, 10.8, 0, WHITE)
        return c

    def pencil(c, ink):
        c.polygon([(9, 22), (8, 26), (12, 25)], ink)
        c.polygon([(10, 21), (21, 10), (24, 13), (13, 24)], ink)

    def edit():
        c = Canvas(28, 28)
        for row in range(3):
            c.rounded_rect(3, 4 + row * 6, 15, 6.5 + row * 6, 1, WHITE)
        pencil(c, WHITE)
        return c

    def rename():
        c = Canvas(28, 28)
        c.rounded_rect(3, 25, 25, 27, 1, WHITE)
        pencil(c, WHITE)
        return c

    def add():
        c = Canvas(28, 28)
        plus_sign(c, WHITE)
        return c

    return {
        "placeSymbolHome": home(),
        "placeSymbolAddress": address(),
        "placeSymbolPoi": poi(),
        "placeSymbolWaypoint": waypoint(),
        "placeSymbolFavourite": favourite(),
        "placeSymbolPoint": point(),
        "placeEdit": edit(),
        "placeRename": rename(),
        "placeAdd": add(),
    }


def place_sources():
    """The sources of a place in the history, POIs-near and route simulator pages, 24 x 24
    badges: history (a clock), current position (a target), address (a house number
    plate), map (a folded map), POI (a pin), home (a house), favourite (a star) and
    waypoint (a flag)."""

    def badge(face):
        c = Canvas(24, 24)
        c.disc(12, 12, 11.5, face)
        return c

    def historic():
        c = badge(SLATE)
        c.ring(12, 12, 8, 6.5, WHITE)
        c.rounded_rect(11.2, 6, 12.8, 13, 0.5, WHITE)
        c.polygon([(12, 11.2), (16.5, 14.5), (15.6, 15.8), (11.2, 12.6)], WHITE)
        return c

    def current():
        c = badge(TEAL)
        c.ring(12, 12, 8, 6.5, WHITE)
        c.disc(12, 12, 3, WHITE)
        for left, top, right, bottom in ((11.2, 2, 12.8, 6), (11.2, 18, 12.8, 22), (2, 11.2, 6, 12.8),
                                         (18, 11.2, 22, 12.8)):
            c.rounded_rect(left, top, right, bottom, 0, WHITE)
        return c

    def address():
        c = badge(NAVY)
        c.rounded_rect(5, 8, 19, 16, 1.5, WHITE)
        for left in (7, 10.5, 14):
            c.rounded_rect(left, 10, left + 2.5, 14, 0.5, NAVY)
        return c

    def map_():
        c = badge(TEAL_DARK)
        c.polygon([(5, 7), (9.5, 5.5), (14.5, 7), (19, 5.5), (19, 17), (14.5, 18.5), (9.5, 17), (5, 18.5)], WHITE)
        c.polygon([(9.5, 5.5), (10.5, 5.8), (10.5, 17.3), (9.5, 17)], MID)
        c.polygon([(14.5, 7), (13.5, 6.7), (13.5, 18.2), (14.5, 18.5)], MID)
        return c

    def poi():
        c = badge(AMBER)
        c.disc(12, 10, 5, WHITE)
        c.polygon([(8, 12), (16, 12), (12, 20)], WHITE)
        c.disc(12, 10, 2, AMBER)
        return c

    def home():
        c = badge(NAVY)
        c.polygon([(12, 4.5), (20, 12), (17.5, 12), (17.5, 19), (6.5, 19), (6.5, 12), (4, 12)], WHITE)
        c.rounded_rect(10.5, 14, 13.5, 19, 0, NAVY)
        return c

    def favourite():
        c = badge(AMBER)
        points = []
        for i in range(10):
            radius = 8 if i % 2 == 0 else 3.5
            angle = -math.pi / 2 + i * math.pi / 5
            points.append((12 + radius * math.cos(angle), 12.5 + radius * math.sin(angle)))
        c.polygon(points, WHITE)
        return c

    def waypoint():
        c = badge(DARK)
        c.rounded_rect(7, 5, 8.8, 19, 0, WHITE)
        c.polygon([(8.8, 5), (18, 8.5), (8.8, 12)], AMBER)
        return c

    return {
        "commonHistoric": historic(),
        "commonCurrentPosition": current(),
        "commonAddress": address(),
        "commonMap": map_(),
        "commonPOI": poi(),
        "commonHome": home(),
        "commonMyDestination": favourite(),
        "commonWaypoint": waypoint(),
    }


# The icon menu's own pictures: the bottom bar's group buttons (plain and pressed) for the
# top-level items of the on-road and off-road lists, off-road faces of a few tiles, and the
# icons the command lists name for themselves.
TOVARO_GROUP_GLYPHS = {command: COMMAND_GLYPHS[command] for command in (
    185, 272, 273, 274, 275, 2463, 2465, 2470, 807, 3001, 561, 554, 1504, 506, 2540, 3002)}
TOVARO_OFF_ROAD_GLYPHS = {command: COMMAND_GLYPHS[command] for command in (274, 273, 129, 276)}
TOVARO_OWN_ICONS = {"pageMenuRoutePlanning": "zigzag", "pageMenuBackToPosition": "target"}


def icon_menu_pages():
    """The icon menu's group buttons (28 x 28, plain and pressed), off-road tiles (40 x 40,
    plain and checked) and the lists' own icons with their variants."""
    images = {}
    green = (56, 142, 60, 255)

    def group(name, glyph):
        images[name + "Small"] = _icon(glyph, 28, SLATE, WHITE)
        images[name + "SmallPressed"] = _icon(glyph, 28, AMBER, NAVY)

    for command, glyph in TOVARO_GROUP_GLYPHS.items():
        group("pageMenuIcon%d" % command, glyph)
    for name, glyph in TOVARO_OWN_ICONS.items():
        images[name] = _icon(glyph, 40, TEAL, WHITE)
        images[name + "Checked"] = _icon(glyph, 40, AMBER, NAVY)
        group(name, glyph)
    for command, glyph in TOVARO_OFF_ROAD_GLYPHS.items():
        name = "pageMenuIcon%d" % command
        images[name + "OffRoad"] = _icon(glyph, 40, green, WHITE)
        images[name + "CheckedOffRoad"] = _icon(glyph, 40, AMBER, green)
    return images


FEATURES = [
    common_toggles,
    common_scroll_bar,
    common_lists,
    common_feedback,
    buttons,
    fields,
    keyboard,
    bars,
    tool_bar,
    icons,
    main_and_splash,
    root_page,
    gallery,
    message_box,
    map_controls,
    address_search,
    map_info_controls,
    viewers_and_about,
    data_tree,
    map_page_images,
    notice_pages,
    poi_icons,
    properties_page,
    data_tools,
    data_field_pages,
    menu_pages,
    status_page_images,
    file_choosers,
    destination_images,
    place_sources,
    icon_menu_pages,
]
# Pictures the program itself reads from its folder symbols/internal.
INTERNAL_FEATURES = [
    splash_pictures,
    speed_alert_pictures,
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "default")
    internal = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "internal")
    for target, features in ((folder, FEATURES), (internal, INTERNAL_FEATURES)):
        os.makedirs(target, exist_ok=True)
        for feature in features:
            for name, canvas in feature().items():
                canvas.save_png(os.path.join(target, name + ".png"))
    for package, images in skin_package_previews().items():
        for name, canvas in images.items():
            canvas.save_png(os.path.join(here, package, name + ".png"))


if __name__ == "__main__":
    main()
