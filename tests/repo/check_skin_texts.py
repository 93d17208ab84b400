#!/usr/bin/env python3
"""Fails when the default skin shows a user plain English instead of a language key.

The engine replaces "{R150}"-style keys in a label by the chosen language's text; a label
written as plain words stays English whatever the user chose. Every key the skin uses must
also have a text in each language file, or the key itself is what the user reads.
Usage: check_skin_texts.py [repo root]
"""
import pathlib
import re
import sys

SKIN = "skins/default"
LANGUAGES = ["platform/engine/data/lang_en.txt", "platform/engine/data/lang_de.txt"]
# Attributes whose text an element shows.
SHOWN = ("label", "title", "text", "value", "description")
# Texts that read the same in every language.
ALLOWED_TEXTS = {
    "i": "the information buttons' letter",
    "m": "metres",
}
# Skin files left as they are, with the reason.
SKIPPED_FILES = {
    "pageGallery.xml": "the widget showcase, opened only by tools/snap, never by the navigator",
    "skin.xml": "the skin's and its themes' names, shown as written by the skin and theme choosers",
}
ATTRIBUTE = re.compile(r"\b(" + "|".join(SHOWN) + r')="([^"]*)"')
KEY = re.compile(r"\{([A-Z])(0|[1-9][0-9]{0,6})\}")
KEY_LINE = re.compile(r"^([A-Z])(0|[1-9][0-9]{0,6})=", re.MULTILINE)


def skin_files(root):
    for path in sorted((root / SKIN).glob("*.xml")):
        if path.name not in SKIPPED_FILES:
            yield path


def shown_texts(path):
    """(line, attribute, text) for every shown attribute of a skin file."""
    text = path.read_text(encoding="utf-8")
    for match in ATTRIBUTE.finditer(text):
        yield text.count("\n", 0, match.start()) + 1, match.group(1), match.group(2)


def is_plain_words(text):
    rest = KEY.sub("", text)
    return re.search(r"[A-Za-z]", rest) is not None and text not in ALLOWED_TEXTS


def plain_texts(root):
    faults = []
    for path in skin_files(root):
        for line, attribute, text in shown_texts(path):
            if is_plain_words(text):
                faults.append(f"{SKIN}/{path.name}:{line}: {attribute}=\"{text}\" is plain words, not a key")
    return faults


def language_keys(path, faults):
    """The keys of a language file's [keys] section; a key given twice is a fault."""
    keys = set()
    text = path.read_text(encoding="utf-8")
    section = re.search(r"^\[keys\]\n(.*?)(?=^\[|\Z)", text, re.MULTILINE | re.DOTALL)
    if section is None:
        faults.append(f"{path.name}: no [keys] section")
        return keys
    for letter, number in KEY_LINE.findall(section.group(1)):
        key = letter + number
        if key in keys:
            faults.append(f"{path.name}: key {key} given twice, so the whole file is refused")
        keys.add(key)
    return keys


def untranslated_keys(root):
    faults = []
    used = {}
    for path in sorted((root / SKIN).glob("*.xml")):
        for line, _, text in shown_texts(path):
            for letter, number in KEY.findall(text):
                used.setdefault(letter + number, f"{SKIN}/{path.name}:{line}")
    for language in LANGUAGES:
        keys = language_keys(root / language, faults)
        for key, where in sorted(used.items()):
            if key not in keys:
                faults.append(f"{where}: key {{{key}}} has no text in {language}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    faults = plain_texts(root) + untranslated_keys(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} skin texts a user would read untranslated")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
