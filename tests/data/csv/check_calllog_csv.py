#!/usr/bin/env python3
"""The call log export read back by Python's csv module and compared with the log.

check_calllog_csv.py <exportcalllog program>: writes call logs of generated and damaged
records to a temporary directory, exports each with the program, and checks the file
against the columns worked out here from the records' bytes.
"""
import csv
import datetime
import os
import random
import re
import subprocess
import sys
import tempfile

RECORD = 57
UNDEFINED_1252 = {0x81, 0x8D, 0x8F, 0x90, 0x9D}
HEADER = ["Marked", "Date", "Time", "Name", "Number", "Length", "Seconds"]
DIALLING = set("0123456789 +-()./,*#")


def ansi(raw):
    """Windows-1252, its five undefined bytes as the C1 controls of the same value."""
    return "".join(chr(b) if b in UNDEFINED_1252 else bytes([b]).decode("cp1252") for b in raw)


def text(raw):
    return ansi(raw.rstrip(b" "))


def iso_date(raw):
    m = re.fullmatch(rb"(\d\d)-(\d\d)-(\d{4})", raw)
    if m:
        try:
            return datetime.date(int(m[3]), int(m[1]), int(m[2])).isoformat()
        except ValueError:
            pass
    return text(raw)


def time24(raw):
    m = re.fullmatch(rb"(\d\d):(\d\d) ([AaPp])[Mm]", raw)
    if m and 1 <= int(m[1]) <= 12 and int(m[2]) <= 59:
        hour = int(m[1]) % 12 + (12 if m[3] in b"Pp" else 0)
        return "%02d:%s" % (hour, m[2].decode())
    return text(raw)


def seconds(raw):
    m = re.fullmatch(rb"(\d{1,9}):(\d\d):(\d\d)", raw.strip(b" \t\n\v\f\r"))
    if m and int(m[2]) < 60 and int(m[3]) < 60:
        return str(int(m[1]) * 3600 + int(m[2]) * 60 + int(m[3]))
    return ""


def guarded(cell):
    """A cell a spreadsheet would take for a formula gets an apostrophe in front."""
    if not cell:
        return cell
    if cell[0] in "=@\t\r" or (cell[0] in "+-" and not set(cell) <= DIALLING):
        return "'" + cell
    return cell


def expected_row(record):
    cells = [
        "no" if record[0:1] == b" " else "yes",
        iso_date(record[1:11]),
        time24(record[11:19]),
        text(record[19:34]),
        text(record[34:50]),
        text(record[50:57]),
        seconds(record[50:57]),
    ]
    return [guarded(cell) for cell in cells]


def field(value, width):
    data = value.encode("cp1252") if isinstance(value, str) else value
    return data[:width].ljust(width, b" ")


def record(mark, date, time, name, number, length):
    return (field(mark, 1) + field(date, 10) + field(time, 8) + field(name, 15)
            + field(number, 16) + field(length, 7))


def generated_log(rng, count):
    names = ["Smith, John", 'Ann "Q" Lee', "M\u00fcller \u20ac", "=HYPERLINK(1)", "-2+3",
             "@SUM", "Jos\u00e9", "a;b\tc", ""]
    numbers = ["555-1234", "+49 171 1234567", "-1-800", "+1 555=2", "9,,555", "*67#12"]
    records = []
    for i in range(count):
        date = "%02d-%02d-%04d" % (rng.randint(1, 12), rng.randint(1, 28), rng.randint(1990, 2030))
        hour = rng.randint(1, 12)
        time = "%02d:%02d %s" % (hour, rng.randint(0, 59), rng.choice(["AM", "PM"]))
        length = "%d:%02d:%02d" % (rng.randint(0, 9), rng.randint(0, 59), rng.randint(0, 59))
        records.append(record(rng.choice([" ", " ", "X"]), date, time, rng.choice(names),
                              rng.choice(numbers), length))
    return records


def damaged_records():
    return [
        record(" ", "02-30-1996", "13:00 PM", "Bad date", "1", "0:99:00"),
        record("x", "1996-12-31", "2:35 PM ", "Other forms", "2", "  1:2:3"),
        record("\t", "", "", "", "", ""),
        record(" ", "12-31-1996", "12:00 AM", "Midnight", "3", "0:00:60"),
        record(" ", "12-31-1996", "12:59 PM", "Noon", "4", "10:00:0"),
        bytes(range(0, 57)),
        bytes(range(199, 256)),
        b'"' * 57,
        b"\r\n,," * 14 + b"\n",
    ]


def check_export(program, directory, records, tail=b""):
    with open(os.path.join(directory, "PHONE.LOG"), "wb") as log:
        log.write(b"".join(records) + tail)
    out = os.path.join(directory, "calls.csv")
    subprocess.run([program, out], cwd=directory, check=True)
    with open(out, "rb") as raw:
        data = raw.read()
    assert data.startswith(b"\xef\xbb\xbf"), "no byte order mark"
    assert data.endswith(b"\r\n"), "last row without CR LF"
    with open(out, newline="", encoding="utf-8-sig") as exported:
        rows = list(csv.reader(exported, strict=True))
    assert rows[0] == HEADER, rows[0]
    assert len(rows) == len(records) + 1, (len(rows), len(records))
    for index, (row, rec) in enumerate(zip(rows[1:], records)):
        assert row == expected_row(rec), (index, rec, row, expected_row(rec))
    # Every row ends in CR LF: as many as rows, once the quoted line breaks are left out.
    assert data.count(b"\r\n") - sum(r.count("\r\n") for row in rows for r in row) == len(rows)


def main():
    program = os.path.abspath(sys.argv[1])
    rng = random.Random(1996)
    with tempfile.TemporaryDirectory() as directory:
        check_export(program, directory, [])
        check_export(program, directory, damaged_records(), tail=b"partial")
        check_export(program, directory, generated_log(rng, 5000) + damaged_records())
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
