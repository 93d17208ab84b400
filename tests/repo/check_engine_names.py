#!/usr/bin/env python3
"""Fails when production code writes an engine identifier as a bare number.

Command lists, skins and key files store the engine's identifiers as numbers; code names
them (platform/engine/ComandasOrvane.h and its neighbours), so a reader can follow a
call to what it means and copies cannot drift. Each row of CHECKS is one kind of call
whose identifier argument must be a name. Usage: check_engine_names.py [repo root]
"""
import pathlib
import re
import sys

FOLDERS = ["app", "screens", "uiengine", "platform", "Tethra", "plugins", "devicelibs"]
SUFFIXES = {".cpp", ".h"}
NUMBER = r"(?P<number>-?(?:0[xX][0-9a-fA-F]+|\d+))\b"


class Check:
    def __init__(self, what, pattern, files=None, skipped=()):
        self.what = what
        self.pattern = re.compile(pattern.replace("NUMBER", NUMBER), re.MULTILINE)
        self.files = files  # paths relative to the root; None: every production file
        self.skipped = skipped  # folders whose own protocols use the same shape of call

    def applies_to(self, relative):
        if any(relative.startswith(folder) for folder in self.skipped):
            return False
        return self.files is None or relative in self.files


DISPATCH_TABLES = ["app/ScreenCommands.cpp", "app/DirectCommands.cpp"]

# One row per call. A row's pattern names the literal "NUMBER".
CHECKS = [
    Check("command of ExecuteCommand", r"\bExecuteCommand\s*\(\s*NUMBER"),
    Check("command row of a dispatch table", r"^\s*\{\s*NUMBER\s*,", DISPATCH_TABLES),
    Check("command of a viewer table entry", r"\bRegister(?:ViewerCommand|Zoom)?\s*\(\s*NUMBER"),
    Check("command of a menu entry", r"\bAnyade_Comanda\s*\(\s*NUMBER"),
    Check("command asked about", r"\b(?:GetCommandState|ExecuteCommandText|NomComanda|IDiconComanda)\s*\(\s*NUMBER"),
    Check("command of a message box's yes", r"\byesCommandId\s*=\s*NUMBER"),
    Check("command run by the map page", r"\b(?:Run|RunAndRefresh|OpenWithReply)\s*\(\s*NUMBER",
          ["app/PageMapEvents.cpp"]),
    Check("command constant", r"\bk(?:Cmd\w+|\w*Command)\s*=\s*NUMBER", None, ["devicelibs/"]),
    Check("command compared", r"\b(?:c|call|item|command|entry)\.id\s*[!=]=\s*NUMBER"),
]


def without_comments(text):
    """Blanks // and /* */ comments, keeping line numbers."""
    text = re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.DOTALL)
    return re.sub(r"//[^\n]*", "", text)


def production_files(root):
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                yield path


def bare_numbers(root):
    found = []
    for path in production_files(root):
        relative = path.relative_to(root).as_posix()
        checks = [check for check in CHECKS if check.applies_to(relative)]
        if not checks:
            continue
        text = without_comments(path.read_text(encoding="utf-8", errors="replace"))
        for check in checks:
            for match in check.pattern.finditer(text):
                line = text.count("\n", 0, match.start("number")) + 1
                found.append(f"{relative}:{line}: {check.what}: {match.group('number')}")
    return found


COMMAND_SET = "platform/engine/ComandasOrvane.h"
ENUM_ROW = re.compile(r"^\s*(cmd\w+)\s*=\s*(\d+)\s*,", re.MULTILINE)


def command_set_faults(root):
    """Each number of the command set has one name, and every catalogued command has one."""
    if not (root / COMMAND_SET).is_file():
        return [f"{COMMAND_SET}: missing"]
    faults = []
    names = {}
    for name, number in ENUM_ROW.findall((root / COMMAND_SET).read_text(encoding="utf-8")):
        if int(number) in names:
            faults.append(f"{COMMAND_SET}: {number} named {names[int(number)]} and {name}")
        names.setdefault(int(number), name)
    catalogue = (root / "platform/engine/data/lang_en.txt").read_text(encoding="utf-8")
    section = re.search(r"^\[commands\]\n(.*?)(?=^\[)", catalogue, re.MULTILINE | re.DOTALL)
    listed = re.findall(r"^\s*(?:command\s+)?(\d+)\b", (root / "platform/engine/data/commands.txt").read_text(),
                        re.MULTILINE)
    numbers = set(re.findall(r"^(\d+)=", section.group(1), re.MULTILINE)) | set(listed)
    for number in sorted(numbers, key=int):
        if int(number) not in names:
            faults.append(f"{COMMAND_SET}: catalogued command {number} has no name")
    return faults


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    faults = bare_numbers(root) + command_set_faults(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} engine identifiers written as numbers or unnamed; use the enumerations' names")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
