"""Generates the characters of the standard dingbat font: by glyph name, and by code of its built-in encoding."""

import argparse
import pathlib

from generated_source import GeneratedSource, data_lines
from generate_font_tables import METRIC_FILES, built_in_encoding, read_metrics

HEADER = "host/pdf/content/dingbats.h"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--share", type=pathlib.Path, default="/usr/share", help="where the packages keep their data")
    parser.add_argument("output")
    arguments = parser.parse_args()
    share = arguments.share

    names = {name: int(value, 16) for name, value in data_lines(share / "aglfn/zapfdingbats.txt")}
    names["space"] = ord(" ")
    metrics = read_metrics(share / "fonts/type1/urw-base35" / f"{METRIC_FILES['ZapfDingbats']}.afm")

    tables = GeneratedSource(HEADER, namespace="host")
    tables.table("DingbatName", "DingbatNames",
                 (f'{{"{name}", u\'\\x{names[name]:04X}\'}}' for name in sorted(names)))
    tables.table("char16_t", "DingbatEncoding",
                 (f"0x{names.get(name, 0):04X}" for name in built_in_encoding(metrics)))
    tables.write(arguments.output)


if __name__ == "__main__":
    main()
