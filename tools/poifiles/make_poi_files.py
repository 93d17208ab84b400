#!/usr/bin/env python3
"""Writes the demo world's two POI files of our own text form (see
platform/engine/world/PoiFiles.h): the place-name database over the towns of the
address data, and a small file of waymarks without categories. The output is
committed; run again only to change the data."""

import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "platform", "engine", "world", "data")

TOWNS = [
    ("Lindmoor", 45.0305396, 6.0600000),
    ("Harwick", 45.0302698, 6.3781244),
    ("Ashby", 45.1109388, 6.2126997),
    ("Saint Éloi", 44.4908574, 6.0600000),
    ("Écluse", 44.5263806, 6.1108999),
]

KINDS = ["Bois", "Mont", "Col", "Lac", "Ferme", "Moulin", "Pont", "Croix", "Source", "Roche",
         "Pré", "Champ", "Bergerie", "Combe", "Grange", "Vallon", "Chapelle", "Étang",
         "Fontaine", "Plateau"]
NAMES = ["Alder", "Blanc", "Brun", "Clair", "Doré", "Fier", "Grand", "Haut", "Joli", "Long",
         "Noir", "Petit", "Rond", "Sec", "Vert", "Vieux", "Aubert", "Bastide", "Cerisier",
         "Dumont", "Ermitage", "Faure", "Garnier", "Hêtre", "Ivoire"]
# Names that several places share: the search shows each as one group.
SHARED = [("La Croix", 4), ("Le Moulin", 3), ("Saint Martin", 3), ("Les Granges", 2), ("Bellevue", 5)]

CATEGORIES = [
    (1, "commonPoiPlace", "Localities"),
    (2, "commonPoiNature", "Natural features"),
    (0, "commonPoiPlace", "Every place name"),
]
NATURE = {"Bois", "Mont", "Col", "Lac", "Source", "Roche", "Combe", "Vallon", "Étang", "Plateau"}


def place(rng, name, category):
    town, lat, lon = rng.choice(TOWNS)
    lat += rng.uniform(-0.04, 0.04)
    lon += rng.uniform(-0.05, 0.05)
    what = "Natural feature" if category == 1 else "Locality"
    remark = "Altitude %d m" % rng.randint(300, 1900) if rng.random() < 0.6 else ""
    return "place %d|%.6f|%.6f|%s|%s|%s|%s" % (category, lat, lon, name, town, what, remark)


def place_names():
    rng = random.Random(37)
    lines = ["LUMTRA-POIS 1", "# Place names over the towns of the address data.",
             "file Noms de lieux IGN.vmap"]
    lines += ["category %d %s %s" % c for c in CATEGORIES]
    for kind in KINDS:
        for name in NAMES:
            if rng.random() < 0.55:
                full = "%s %s" % (kind, name)
                lines.append(place(rng, full, 1 if kind in NATURE else 0))
    for name, count in SHARED:
        for _ in range(count):
            lines.append(place(rng, name, 0))
    return lines


def waymarks():
    rng = random.Random(7)
    lines = ["LUMTRA-POIS 1", "# Waymarks of the walking paths; the file has no categories.",
             "file Waymarks.vmap"]
    for i, name in enumerate(["Cairn", "Signpost", "Bench", "Shelter", "Spring", "Gate",
                              "Stile", "Viewpoint", "Bench", "Shelter", "Oak", "Footbridge"]):
        town, lat, lon = TOWNS[i % 3]
        lines.append("place -1|%.6f|%.6f|%s|%s||" % (lat + rng.uniform(-0.01, 0.01),
                                                       lon + rng.uniform(-0.01, 0.01), name, town))
    return lines


def write(name, lines):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write("placenames.pois", place_names())
    write("waymarks.pois", waymarks())
