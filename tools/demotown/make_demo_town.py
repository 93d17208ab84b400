#!/usr/bin/env python3
"""Writes the demo world of the engine stand-in: the town of Lindmoor as OpenStreetMap XML
(roads split at their junctions, house-number interpolation lines, speed cameras, points
of interest, destination signs and the demo drive relation) and the user's places
(favourites with home, itinerary, history) in the places format, plus the photo of a
route point; and the address data: the other towns as OpenStreetMap XML and the countries
and cities in the address format. The output is committed; run this only to change it:

    python3 tools/demotown/make_demo_town.py platform/engine/world/data
"""
import math
import os
import struct
import sys
import zlib

LAT0, LON0 = 45.0300, 6.0600
M_PER_DEG = 6371008.8 * math.pi / 180.0
TOWN = "Lindmoor"
POSTCODE = "38420"


def to_latlon(x, y):
    return (LAT0 + y / M_PER_DEG, LON0 + x / (M_PER_DEG * math.cos(math.radians(LAT0))))


def elevation(x, y):
    return round(430 + 28 * math.sin(x / 650.0) + 17 * math.cos(y / 420.0) + 0.004 * x, 1)


class Town:
    def __init__(self):
        self.nodes = {}      # id -> (x, y, tags)
        self.at = {}         # (x, y) -> id, junction nodes
        self.ways = []       # (id, [node ids], tags)
        self.relations = []  # (id, [(type, ref, role)], tags)
        self.next_node = 1000
        self.next_way = 100

    def node(self, x, y, tags=None, shared=True):
        if shared and (x, y) in self.at:
            nid = self.at[(x, y)]
            if tags:
                self.nodes[nid][2].update(tags)
            return nid
        nid = self.next_node
        self.next_node += 1
        self.nodes[nid] = (x, y, dict(tags or {}))
        if shared:
            self.at[(x, y)] = nid
        return nid

    def way(self, points, tags):
        wid = self.next_way
        self.next_way += 1
        self.ways.append((wid, [self.node(x, y) for x, y in points], dict(tags)))
        return wid


# Streets: name, tags, polyline (x east, y north, metres). Each is split into one way per
# block between the points listed; the tags of single blocks are added below.
STREETS = [
    ("High Street", {"highway": "primary", "ref": "B12", "maxspeed": "50"},
     [(-1200, 0), (-800, 0), (-400, 0), (0, 0), (400, 0), (800, 0), (1200, 0)]),
    ("Ring Road", {"highway": "secondary", "ref": "B7", "maxspeed": "70"},
     [(-1200, 800), (-400, 800), (0, 800), (400, 800), (1200, 800)]),
    ("Ring Road", {"highway": "secondary", "ref": "B7", "maxspeed": "70"},
     [(1200, -800), (800, -800), (400, -800), (0, -800), (-400, -800), (-800, -800), (-1200, -800)]),
    ("Ring Road", {"highway": "secondary", "ref": "B7", "maxspeed": "70"},
     [(-1200, -800), (-1200, -400), (-1200, 0), (-1200, 400), (-1200, 800)]),
    ("Eastern Bypass", {"highway": "trunk", "ref": "A3", "maxspeed": "80"},
     [(1200, 800), (1200, 300), (1200, 0), (1200, -400), (1200, -800)]),
    ("Station Road", {"highway": "tertiary", "maxspeed": "50"},
     [(-400, -800), (-400, -400), (-400, 0), (-400, 400), (-400, 800)]),
    ("Mill Road", {"highway": "residential", "maxspeed": "30"},
     [(400, -800), (400, -400), (400, 0), (400, 400), (400, 600), (400, 800)]),
    ("Church Lane", {"highway": "residential", "maxspeed": "30"}, [(0, 0), (0, 400), (0, 800)]),
    ("Market Street", {"highway": "residential", "maxspeed": "30"}, [(-400, 400), (0, 400), (400, 400)]),
    ("Park Avenue", {"highway": "residential", "maxspeed": "30"}, [(-1200, -400), (-800, -400), (-400, -400)]),
    ("School Lane", {"highway": "living_street"}, [(-400, -400), (0, -400), (400, -400)]),
    ("Bridge Street", {"highway": "tertiary", "maxspeed": "50"}, [(800, -800), (800, -400), (800, 0)]),
    ("Harbour Road", {"highway": "unclassified"}, [(-800, 0), (-800, -400), (-800, -800)]),
]

# Extra tags of the block from a to b (driven from a to b by the demo drive).
BLOCK_TAGS = {
    ((-400, 0), (0, 0)): {"turn:lanes:forward": "left|through", "lanes": "3"},
    ((0, 0), (0, 400)): {"turn:lanes:forward": "left|through;right"},
    ((0, 400), (400, 400)): {"turn:lanes:forward": "left|right"},
    ((400, 600), (400, 800)): {"turn:lanes:forward": "left|right"},
    ((1200, 800), (1200, 300)): {"destination": "Airport;South", "destination:ref": "A3"},
    ((-1200, -400), (-1200, 0)): {"turn:lanes:forward": "through|right"},
}

# The demo drive: blocks in driving order, as (from, to) points of the streets above.
DRIVE = [
    (-1200, 0), (-800, 0), (-400, 0), (0, 0), (0, 400), (400, 400), (400, 600), (400, 800),
    (1200, 800), (1200, 300), (1200, 0), (1200, -400), (1200, -800), (800, -800), (400, -800),
    (0, -800), (-400, -800), (-800, -800), (-1200, -800), (-1200, -400), (-1200, 0),
]

CAMERAS = [((-600, 0), "50"), ((1200, 150), "80"), ((0, -800), "70"), ((-400, 560), "50")]

STOPS = [
    ((-800, 0), "Town Hall", "The town hall of Lindmoor, open on weekdays.", None),
    ((400, 600), "Old Mill", "The water mill on the Lind, now a museum.", "oldmill.png"),
    ((-400, -800), "Harbour View", "Parking with a view over the harbour.", None),
]

# Points of interest: category tag, name, street, distance along the street from its start
# (metres), side (+1 right of the street's direction, -1 left).
POIS = [
    ("amenity=fuel", "Lindmoor Fuel", "High Street", 250, 1),
    ("amenity=fuel", "Bypass Services", "Eastern Bypass", 900, -1),
    ("amenity=restaurant", "The Golden Goose", "High Street", 1330, -1),
    ("amenity=restaurant", "Mill House Kitchen", "Mill Road", 1450, 1),
    ("amenity=restaurant", "Harbour Fish", "Harbour Road", 650, 1),
    ("amenity=cafe", "Market Cafe", "Market Street", 380, 1),
    ("amenity=cafe", "Station Coffee", "Station Road", 820, -1),
    ("amenity=pharmacy", "Church Pharmacy", "Church Lane", 200, 1),
    ("amenity=pharmacy", "Ring Pharmacy", "Ring Road", 500, -1),
    ("amenity=hospital", "Lindmoor Hospital", "Station Road", 1400, 1),
    ("amenity=parking", "Market Parking", "Market Street", 120, -1),
    ("amenity=parking", "Station Parking", "Station Road", 560, 1),
    ("amenity=parking", "Bypass Park and Ride", "Eastern Bypass", 300, 1),
    ("amenity=bank", "Lindmoor Savings Bank", "High Street", 1050, 1),
    ("amenity=post_office", "Post Office", "High Street", 1500, 1),
    ("amenity=school", "Park School", "Park Avenue", 420, 1),
    ("amenity=library", "Town Library", "Church Lane", 600, -1),
    ("shop=supermarket", "FreshMart", "Bridge Street", 400, 1),
    ("shop=supermarket", "Corner Grocer", "School Lane", 300, -1),
    ("shop=bakery", "Lind Bakery", "High Street", 820, -1),
    ("shop=bakery", "Harbour Bakery", "Harbour Road", 200, -1),
    ("shop=bicycle", "Wheels and Spokes", "Mill Road", 500, -1),
    ("shop=books", "Page Turner", "Market Street", 650, -1),
    ("tourism=hotel", "Hotel Lindmoor", "High Street", 1900, -1),
    ("tourism=hotel", "Ring Inn", "Ring Road", 1400, 1),
    ("tourism=museum", "Mill Museum", "Mill Road", 1380, -1),
    ("tourism=viewpoint", "Harbour Lookout", "Ring Road", 2000, -1),
    ("tourism=information", "Tourist Information", "High Street", 600, 1),
    ("tourism=attraction", "Old Bridge", "Bridge Street", 700, -1),
    ("tourism=camp_site", "Lindmoor Camping", "Park Avenue", 150, -1),
]

HOUSE_SPACING = 20.0
HOUSE_OFFSET = 15.0
HOUSE_INSET = 30.0


def polyline_length(pts):
    return sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def point_along(pts, d):
    for i in range(len(pts) - 1):
        seg = math.dist(pts[i], pts[i + 1])
        if d <= seg or i == len(pts) - 2:
            t = 0 if seg == 0 else min(1.0, d / seg)
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            return (x0 + t * (x1 - x0), y0 + t * (y1 - y0)), ((x1 - x0) / seg, (y1 - y0) / seg)
        d -= seg
    raise ValueError("empty polyline")


def offset_point(pts, d, side, metres):
    (x, y), (dx, dy) = point_along(pts, d)
    return (round(x + side * dy * metres, 2), round(y - side * dx * metres, 2))


def street_polylines():
    """One polyline per street name: the first listing of the name (Ring Road's three
    sides are numbered on the north side only)."""
    seen = {}
    for name, _, pts in STREETS:
        seen.setdefault(name, pts)
    return seen


def house_numbers(name, d):
    """The numbers on each side of a street at distance d: odd on the right, even on the left."""
    k = int(round((d - HOUSE_INSET) / HOUSE_SPACING))
    return 2 * k + 1, 2 * k + 2


def build():
    town = Town()
    town.node(0, 60, {"place": "town", "name": TOWN, "postal_code": POSTCODE}, shared=False)
    blocks = {}
    for name, tags, pts in STREETS:
        for a, b in zip(pts, pts[1:]):
            t = dict(tags, name=name)
            t.update(BLOCK_TAGS.get((a, b), {}))
            blocks[(a, b)] = town.way([a, b], t)
    # House-number interpolation lines, inset from the street ends so that an end lies
    # nearer its own street than the cross street.
    for name, pts in street_polylines().items():
        length = polyline_length(pts)
        last = int((length - 2 * HOUSE_INSET) // HOUSE_SPACING)
        end = HOUSE_INSET + last * HOUSE_SPACING
        for side, first_no in ((1, 1), (-1, 2)):
            line = [offset_point(pts, HOUSE_INSET, side, HOUSE_OFFSET)]
            for i in range(1, len(pts) - 1):
                d = sum(math.dist(pts[j], pts[j + 1]) for j in range(i))
                if HOUSE_INSET < d < end:
                    line.append(offset_point(pts, d, side, HOUSE_OFFSET))
            line.append(offset_point(pts, end, side, HOUSE_OFFSET))
            ids = [town.node(x, y, shared=False) for x, y in line]
            town.nodes[ids[0]][2].update({"addr:housenumber": str(first_no), "addr:street": name})
            town.nodes[ids[-1]][2].update({"addr:housenumber": str(first_no + 2 * last), "addr:street": name})
            town.ways.append((town.next_way, ids, {"addr:interpolation": "odd" if side == 1 else "even",
                                                   "addr:street": name}))
            town.next_way += 1
    for (x, y), limit in CAMERAS:
        town.node(x, y, {"highway": "speed_camera", "maxspeed": limit})
    for cat, name, street, d, side in POIS:
        pts = street_polylines()[street]
        x, y = offset_point(pts, d, side, 25.0)
        odd, even = house_numbers(street, d)
        key, value = cat.split("=")
        town.node(x, y, {key: value, "name": name, "addr:street": street,
                         "addr:housenumber": str(odd if side == 1 else even),
                         "addr:city": TOWN, "addr:postcode": POSTCODE}, shared=False)
    # Cameras placed inside blocks split nothing: they are found by their distance to the
    # route. Elevations on every node.
    for nid, (x, y, tags) in town.nodes.items():
        tags.setdefault("ele", str(elevation(x, y)))
    members = []
    for a, b in zip(DRIVE, DRIVE[1:] + DRIVE[:1]):
        if (a, b) == (DRIVE[-1], DRIVE[0]) and a == b:
            continue
        members.append(("way", blocks.get((a, b)) or blocks[(b, a)], ""))
    for (x, y), name, text, image in STOPS:
        nid = town.at[(x, y)]
        town.nodes[nid][2].update({"name": name, "description": text})
        if image:
            town.nodes[nid][2]["image"] = image
        members.append(("node", nid, "stop"))
    town.relations.append((10, members, {"type": "route", "route": "demo_drive", "name": "Lindmoor tour"}))
    signs = [
        (((400, 600), (400, 800)), (400, 800), ((400, 800), (1200, 800)), "Harbour;Station", "B7"),
        (((-1200, -400), (-1200, 0)), (-1200, 0), ((-1200, 0), (-800, 0)), "Centre;Market", "B12"),
    ]
    rid = 11
    for frm, at, to, dest, ref in signs:
        town.relations.append((rid, [("way", blocks[frm], "from"), ("node", town.at[at], "intersection"),
                                     ("way", blocks[to], "to")],
                               {"type": "destination_sign", "destination": dest, "ref": ref}))
        rid += 1
    return town


def xml_escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def write_osm(town, path):
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<osm version="0.6" generator="make_demo_town.py">']

    def tags(t):
        for k in sorted(t):
            out.append('    <tag k="%s" v="%s"/>' % (xml_escape(k), xml_escape(t[k])))

    for nid in sorted(town.nodes):
        x, y, t = town.nodes[nid]
        lat, lon = to_latlon(x, y)
        head = '  <node id="%d" version="1" lat="%.7f" lon="%.7f"' % (nid, lat, lon)
        if not t:
            out.append(head + "/>")
            continue
        out.append(head + ">")
        tags(t)
        out.append("  </node>")
    for wid, ids, t in town.ways:
        out.append('  <way id="%d" version="1">' % wid)
        out += ['    <nd ref="%d"/>' % n for n in ids]
        tags(t)
        out.append("  </way>")
    for rid, members, t in town.relations:
        out.append('  <relation id="%d" version="1">' % rid)
        out += ['    <member type="%s" ref="%d" role="%s"/>' % m for m in members]
        tags(t)
        out.append("  </relation>")
    out.append("</osm>")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def address_place(kind, name, street, d, side, extra=""):
    pts = street_polylines()[street]
    x, y = offset_point(pts, d, side, HOUSE_OFFSET)
    lat, lon = to_latlon(x, y)
    odd, even = house_numbers(street, d)
    lines = ["[place]", "kind = %d" % kind]
    if name:
        lines.append("name = %s" % name)
    lines += ["coord = %.7f %.7f" % (lat, lon), "city = %s" % TOWN, "street = %s" % street,
              "house = %d" % (odd if side == 1 else even)]
    return lines + ([extra] if extra else [])


def stop_place(i):
    (x, y), name, _, _ = STOPS[i]
    lat, lon = to_latlon(x, y)
    return ["[place]", "kind = 7", "name = %s" % name, "coord = %.7f %.7f" % (lat, lon), "city = %s" % TOWN]


def write_places(path, comment, places):
    lines = ["LUMTRA-PLACES 1", "# " + comment]
    for p in places:
        lines += [""] + p
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def write_png(path, w, h):
    """A small picture of the mill: sky, a hill and a wheel, drawn as plain RGB rows."""
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            r, g, b = 120 + y, 170 + y // 2, 235
            if y > h * 0.6 - 6 * math.sin(x / 9.0):
                r, g, b = 70, 130 - y // 3, 60
            if math.hypot(x - w * 0.62, y - h * 0.55) < h * 0.22:
                r, g, b = 110, 80, 50
            row += bytes((min(r, 255), max(g, 0), b))
        rows.append(bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", raw) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# The address data. The other towns lie far from Lindmoor, on road networks of their own;
# their ids stay clear of the demo town's, since both files become one map.
HARWICK = (25000, 0)
SAINT_ELOI = (0, -60000)
ECLUSE = (4000, -56000)
ASHBY = (12000, 9000)

# Harwick: a grid of 57 streets, so that a search over all of them shows more than a list.
HARWICK_EAST_WEST = [
    "Acorn Street", "Alder Street", "Anchor Street", "Apple Street", "Aspen Street", "Badger Street",
    "Barley Street", "Beacon Street", "Beech Street", "Birch Street", "Bramble Street", "Brook Street",
    "Canal Street", "Castle Street", "Cedar Street", "Chapel Street", "Cherry Street", "Clover Street",
    "Copper Street", "Crown Street", "Daisy Street", "Dove Street", "Elder Street", "Falcon Street",
    "Fern Street", "Forge Street", "Fox Street", "Garden Street", "Glebe Street",
]
HARWICK_NORTH_SOUTH = [
    "Granary Road", "Hawthorn Road", "Hazel Road", "Heath Road", "Heron Road", "Holly Road", "Ivy Road",
    "Juniper Road", "Kestrel Road", "Lark Road", "Laurel Road", "Linden Road", "Maple Road", "Meadow Road",
    "Oak Road", "Orchard Road", "Otter Road", "Pine Road", "Poplar Road", "Quarry Road", "Raven Road",
    "Rowan Road", "Sorrel Road", "Spring Road", "Swan Road", "Thistle Road", "Willow Road", "Yew Road",
]
HARWICK_SPACING = 120

# Écluse and Ashby: a village and a hamlet with a few streets each, so that every city of
# the address data has streets to choose.
ECLUSE_STREETS = [
    ("Rue de l'Écluse", [(-300, 0), (0, 0), (300, 0)]),
    ("Chemin du Halage", [(-300, -150), (0, -150), (300, -150)]),
    ("Place du Canal", [(0, -150), (0, 0), (0, 150)]),
]
ASHBY_STREETS = [
    ("Green Lane", [(-250, 0), (0, 0), (250, 0)]),
    ("Well Lane", [(0, -200), (0, 0), (0, 200)]),
    ("Chapel Row", [(-250, 120), (0, 120)]),
]

# Saint Éloi: a small port in two parts, with the accented names of its country.
SAINT_ELOI_STREETS = [
    ("Quai des Pêcheurs", [(-400, -300), (0, -300), (400, -300)]),
    ("Rue du Marché", [(-400, -100), (0, -100), (400, -100)]),
    ("Avenue des Érables", [(-400, 200), (0, 200), (400, 200)]),
    ("Rue de l'Église", [(-400, 400), (0, 400), (400, 400)]),
    ("Chemin du Moulin", [(-400, -300), (-400, -100), (-400, 200), (-400, 400)]),
    ("Rue Haute", [(0, -300), (0, -100), (0, 200), (0, 400)]),
    ("Boulevard de la Mer", [(400, -300), (400, -100), (400, 200), (400, 400)]),
]

KEYBOARDS = {
    "Marendia": "@ABCDEFGHIJKLMNOPQRSTUVWXYZ|@QWERTYUIOP ASDFGHJKL ZXCVBNM|@AZERTYUIOP QSDFGHJKLM WXCVBN|"
                "#7894561230-+|!0123456789-.,;=?!\"()/%$#@_+'&",
    # The accented letters have a view of their own, which the keyboard keeps beside the
    # standard letter view the skin chooses.
    "Valmérie": "@ÉÈÊËÀÂÔÛÇ|@ABCDEFGHIJKLMNOPQRSTUVWXYZ|@QWERTYUIOP ASDFGHJKL ZXCVBNM|"
                "@AZERTYUIOP QSDFGHJKLM WXCVBN|#7894561230-+|!0123456789-'.,;()/&@_+",
}

CITIES = [
    # name, part, country, number, region
    (TOWN, "", "Marendia", 101, "Lind Valley"),
    ("Harwick", "", "Marendia", 102, "Harwick Shire"),
    ("Ashby", "", "Marendia", 103, "Harwick Shire"),
    ("Saint Éloi", "Le Port", "Valmérie", 201, "Côte Claire"),
    ("Saint Éloi", "Ville Haute", "Valmérie", 201, "Côte Claire"),
    ("Écluse", "", "Valmérie", 202, "Val de Lone"),
]


def add_street(town, origin, name, points, tags):
    """One way over the points (junctions shared by position) and its two house-number lines."""
    ox, oy = origin
    pts = [(ox + x, oy + y) for x, y in points]
    town.way(pts, dict(tags, name=name))
    length = polyline_length(pts)
    last = int((length - 2 * HOUSE_INSET) // HOUSE_SPACING)
    for side, first_no in ((1, 1), (-1, 2)):
        line = [offset_point(pts, HOUSE_INSET, side, HOUSE_OFFSET),
                offset_point(pts, HOUSE_INSET + last * HOUSE_SPACING, side, HOUSE_OFFSET)]
        ids = [town.node(x, y, shared=False) for x, y in line]
        town.nodes[ids[0]][2].update({"addr:housenumber": str(first_no), "addr:street": name})
        town.nodes[ids[-1]][2].update({"addr:housenumber": str(first_no + 2 * last), "addr:street": name})
        town.ways.append((town.next_way, ids, {"addr:interpolation": "odd" if side == 1 else "even",
                                               "addr:street": name}))
        town.next_way += 1


def build_towns():
    town = Town()
    town.next_node = 1000000
    town.next_way = 100000
    hx, hy = HARWICK
    town.node(hx, hy + 30, {"place": "town", "name": "Harwick", "postal_code": "38500"}, shared=False)
    rows, columns = len(HARWICK_EAST_WEST), len(HARWICK_NORTH_SOUTH)
    width, height = (columns - 1) * HARWICK_SPACING, (rows - 1) * HARWICK_SPACING
    xs = [i * HARWICK_SPACING - width // 2 for i in range(columns)]
    ys = [j * HARWICK_SPACING - height // 2 for j in range(rows)]
    for name, y in zip(HARWICK_EAST_WEST, ys):
        add_street(town, HARWICK, name, [(x, y) for x in xs], {"highway": "residential", "maxspeed": "30"})
    for name, x in zip(HARWICK_NORTH_SOUTH, xs):
        add_street(town, HARWICK, name, [(x, y) for y in ys], {"highway": "residential", "maxspeed": "30"})
    # An unnamed lane off Acorn Street: a crossing the engine cannot name.
    town.way([(hx + xs[3], hy + ys[0]), (hx + xs[3] + 60, hy + ys[0] - 80)], {"highway": "service"})
    ex, ey = SAINT_ELOI
    town.node(ex, ey + 50, {"place": "town", "name": "Saint Éloi", "postal_code": "74100"}, shared=False)
    town.node(ex, ey - 250, {"place": "suburb", "name": "Le Port", "postal_code": "74100"}, shared=False)
    town.node(ex, ey + 330, {"place": "suburb", "name": "Ville Haute", "postal_code": "74110"}, shared=False)
    for name, points in SAINT_ELOI_STREETS:
        add_street(town, SAINT_ELOI, name, points, {"highway": "residential", "maxspeed": "30"})
    cx, cy = ECLUSE
    town.node(cx, cy, {"place": "village", "name": "Écluse", "postal_code": "74200"}, shared=False)
    ax, ay = ASHBY
    town.node(ax, ay, {"place": "hamlet", "name": "Ashby", "postal_code": "38510"}, shared=False)
    for origin, streets in ((ECLUSE, ECLUSE_STREETS), (ASHBY, ASHBY_STREETS)):
        for name, points in streets:
            add_street(town, origin, name, points, {"highway": "residential", "maxspeed": "30"})
    for nid, (x, y, tags) in town.nodes.items():
        tags.setdefault("ele", str(elevation(x, y)))
    return town


def write_addresses(path):
    lines = ["LUMTRA-ADDRESSES 1", "# The countries (the first is the engine's default) and the cities of the",
             "# address search; the towns and their streets are in demotown.osm and towns.osm."]
    for name, keyboard in KEYBOARDS.items():
        lines += ["", "[country]", "name = %s" % name, "keyboard = %s" % keyboard.replace("\\", "\\\\")]
    for name, part, country, number, region in CITIES:
        lines += ["", "[city]", "name = %s" % name]
        if part:
            lines.append("part = %s" % part)
        lines += ["country = %s" % country, "number = %d" % number, "region = %s" % region]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(folder, exist_ok=True)
    write_osm(build(), os.path.join(folder, "demotown.osm"))
    write_osm(build_towns(), os.path.join(folder, "towns.osm"))
    write_addresses(os.path.join(folder, "addresses.txt"))
    write_places(os.path.join(folder, "favourites.txt"), "Favourites of the demo world; kind 5 is home",
                 [address_place(5, "HOME", "Mill Road", 470, -1),
                  address_place(8, "Work", "Station Road", 1010, 1),
                  address_place(8, "Gym", "Bridge Street", 250, -1),
                  address_place(8, "Grandma", "Park Avenue", 610, 1),
                  address_place(8, "Tennis club", "Ring Road", 2150, 1)])
    write_places(os.path.join(folder, "itinerary.txt"), "The three stops of the demo drive",
                 [stop_place(0), stop_place(1), stop_place(2)])
    write_places(os.path.join(folder, "history.txt"), "Places gone to, most recent first",
                 [address_place(1, "", "Church Lane", 430, 1),
                  address_place(3, "", "Market Street", 380, 1, "point = Market Cafe"),
                  address_place(1, "", "High Street", 1010, -1),
                  address_place(1, "", "School Lane", 230, 1)])
    write_png(os.path.join(folder, "oldmill.png"), 96, 64)


if __name__ == "__main__":
    main()
