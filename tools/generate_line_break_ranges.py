"""Generates the line-break class of every UCS-2 code point from the Unicode Character Database.

The engine's pair table is that of UAX #14 for Unicode 3.2, so the data is reduced to the characters and the classes of
that version.
"""

import argparse
import itertools
import pathlib

from generated_source import GeneratedSource, data_lines

UNICODE_VERSION = (3, 2)
CODE_POINTS = 0x10000
FIRST_IDEOGRAPH = 0x2E80

# Everything outside these blocks is alphabetic.
COVERED_BLOCKS = [(0x0000, 0x05FF), (0x1100, 0x11FF), (0x1E00, 0x2AFF), (0x2E00, 0xA4FF), (0xAC00, 0xDFFF),
                  (0xF900, 0xFBFF), (0xFE00, 0xFFFF)]

KEPT_CLASSES = "OP CL QU GL NS EX SY IS PR PO NU ID IN HY BA BB B2 ZW CM CR LF BK".split()
MERGED_CLASSES = {"SP": "Space", "CB": "B2", "CP": "CL", "WJ": "GL", "NL": "CM", "ZWJ": "CM", "CJ": "NS", "H2": "ID",
                  "H3": "ID", "JL": "ID", "JV": "CM", "JT": "CM"}

# Where the engine's classes differ from those of later versions.
FIXED_RANGES = [(0x000B, 0x000B, "CM"), (0x0300, 0x034F, "CM"), (0x2044, 0x2044, "NS"), (0x3000, 0x3000, "ID"),
                (0xA000, 0xA48C, "ID"), (0xD800, 0xDBFF, "HighSurrogate"), (0xDC00, 0xDFFF, "LowSurrogate")]


def read_property(path):
    """The value of each UCS-2 code point that a property file lists."""
    values = {}
    for code_points, value, *_ in data_lines(path):
        first, _, last = code_points.partition("..")
        for code_point in range(int(first, 16), min(int(last or first, 16) + 1, CODE_POINTS)):
            values[code_point] = value
    return values


def reduced_class(code_point, published, age):
    if age is None or tuple(map(int, age.split("."))) > UNICODE_VERSION:
        return "AL"
    if not any(first <= code_point <= last for first, last in COVERED_BLOCKS):
        return "AL"
    if published == "ID" and code_point < FIRST_IDEOGRAPH:
        return "AL"  # Symbols that became ideographic as emoji.
    return published if published in KEPT_CLASSES else MERGED_CLASSES.get(published, "AL")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--unicode-data", type=pathlib.Path, default="/usr/share/unicode")
    parser.add_argument("output")
    arguments = parser.parse_args()

    published = read_property(arguments.unicode_data / "LineBreak.txt")
    ages = read_property(arguments.unicode_data / "DerivedAge.txt")
    classes = [reduced_class(c, published.get(c), ages.get(c)) for c in range(CODE_POINTS)]
    for first, last, name in FIXED_RANGES:
        classes[first:last + 1] = [name] * (last + 1 - first)

    runs = itertools.groupby(range(CODE_POINTS), key=classes.__getitem__)
    source = GeneratedSource("reflow/content/text/line_break_ranges.h")
    source.table("LineBreakRange", "LineBreakRanges", (f"{{0x{next(run):04X}, CClass::k{name}}}" for name, run in runs))
    source.write(arguments.output)


if __name__ == "__main__":
    main()
