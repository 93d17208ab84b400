#!/usr/bin/env python3
"""Writes the demo world's two GPX files (copied into the user-data folder on first start
and opened there at every start) and the image one waypoint uses as its icon. They hold
what the data tree and the lists show: waypoints with symbols and categories, a route
with named points, tracks with categories and colours, a waypoint hidden from the tree and
a track that cannot be deactivated. The output is committed; run this only to change it:

    python3 tools/demotown/make_demo_gpx.py platform/engine/world/data
"""
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_demo_town import elevation, to_latlon  # noqa: E402

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<gpx version="1.1" creator="Lumtra demo" xmlns="http://www.topografix.com/GPX/1/1"'
        ' xmlns:lumtra="http://www.lumtra.example/gpx/1">\n')


def point(tag, x, y, inner=""):
    lat, lon = to_latlon(x, y)
    return '<%s lat="%.7f" lon="%.7f"><ele>%.1f</ele>%s</%s>' % (tag, lat, lon, elevation(x, y), inner, tag)


def extensions(**flags):
    items = "".join("<lumtra:%s>%s</lumtra:%s>" % (k, v, k) for k, v in flags.items())
    return "<extensions>%s</extensions>" % items if items else ""


def waypoint(name, x, y, sym=None, kind=None, **flags):
    inner = "<name>%s</name>" % name
    if sym:
        inner += "<sym>%s</sym>" % sym
    if kind:
        inner += "<type>%s</type>" % kind
    return "  " + point("wpt", x, y, inner + extensions(**flags)) + "\n"


def track(name, kind, points, **flags):
    pts = "".join(point("trkpt", x, y) for x, y in points)
    return "  <trk><name>%s</name><type>%s</type>%s<trkseg>%s</trkseg></trk>\n" % (
        name, kind, extensions(**flags), pts)


def route(name, kind, points, **flags):
    pts = "".join(point("rtept", x, y, "<name>%s</name>" % n) for n, x, y in points)
    return "  <rte><name>%s</name><type>%s</type>%s%s</rte>\n" % (name, kind, extensions(**flags), pts)


def loop(cx, cy, rx, ry, n, start=0.0):
    return [(cx + rx * math.cos(start + 2 * math.pi * i / n), cy + ry * math.sin(start + 2 * math.pi * i / n))
            for i in range(n + 1)]


def walk():
    body = waypoint("Picnic meadow", -700, 330, "Campground", "Rest")
    body += waypoint("Lookout rock", -320, 560, "Scenic Area", "View")
    body += waypoint("Spring", -900, 180, "well.png", "Water")
    body += waypoint("Geocache", -520, 410, None, "Cache", hidden="true")
    body += track("Morning walk", "Hiking", loop(-620, 380, 330, 190, 24), colour="#D32F2F")
    body += track("Evening run", "Running", loop(-150, -250, 420, 160, 20, 0.4))
    return HEAD + body + "</gpx>\n"


def lakes():
    body = waypoint("Boat hire", 640, -120, "Flag", "Water sports")
    body += route("Lakeside route", "Cycling",
                  [("Boat house", 640, -120), ("Reed bay", 820, -360), ("Harbour steps", 760, 520),
                   ("Town quay", 420, 320)], colour="#1976D2")
    body += track("Harbour loop", "Cycling", loop(620, 300, 260, 200, 18), locked="true")
    return HEAD + body + "</gpx>\n"


def well_png(path):
    """A blue drop on a white disc, 32 x 32 RGBA."""
    size = 32
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            dx, dy = x + 0.5 - 16, y + 0.5 - 16
            r, g, b, a = 0, 0, 0, 0
            if dx * dx + dy * dy <= 14 ** 2:
                r, g, b, a = 255, 255, 255, 255
            ty = y + 0.5
            half = 0 if ty < 6 else (7.0 * math.sin(min(1.0, (ty - 6) / 16.0) * math.pi / 2) if ty < 22
                                     else math.sqrt(max(0.0, 49 - (ty - 20) ** 2 * 1.5)))
            if abs(dx) <= half and 6 <= ty <= 26:
                r, g, b, a = 25, 118, 210, 255
            row += bytes((r, g, b, a))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, text in (("walk.gpx", walk()), ("lakes.gpx", lakes())):
        with open(os.path.join(folder, name), "w") as f:
            f.write(text)
    well_png(os.path.join(folder, "well.png"))


if __name__ == "__main__":
    main()
