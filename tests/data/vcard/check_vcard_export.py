#!/usr/bin/python3
"""The phone list's vCard export read back by another program's reader (vobject).

check_vcard_export.py <exportcontacts program>: writes a phone list of names and numbers
that need escaping, folding and UTF-8, exports it with the program and checks that vobject
reads every card with the entry's name and number.
"""
import os
import subprocess
import sys
import tempfile

import vobject

ENTRIES = [
    ("Ana Smith", "555-1234"),
    ("Smith, John; Jr.", "9,,555-1234"),
    ("M\u00fcller \u20ac \u0152uvre \u2019s", "+49 30 1234567"),
    ("Back\\slash", "*67#1-800"),
    ("\u00e9" + "\u20ac" * 24, "0123456789012345"),
    ("Nobody", ""),
]


def record(name, number):
    return name.encode("cp1252").ljust(25, b" ") + number.encode("cp1252").ljust(16, b" ")


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as directory:
        with open(os.path.join(directory, "ADDRESS.lst"), "wb") as phone_list:
            phone_list.write(b"".join(record(*entry) for entry in ENTRIES))
        subprocess.run([program, "contacts.vcf"], cwd=directory, check=True)
        with open(os.path.join(directory, "contacts.vcf"), encoding="utf-8", newline="") as f:
            cards = list(vobject.readComponents(f.read()))
    assert len(cards) == len(ENTRIES), len(cards)
    for card, (name, number) in zip(cards, ENTRIES):
        assert card.version.value == "4.0"
        assert card.fn.value == name, (card.fn.value, name)
        numbers = [tel.value for tel in card.contents.get("tel", [])]
        assert numbers == ([number] if number else []), (numbers, number)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
