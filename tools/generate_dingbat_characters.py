"""Generates the characters of the standard dingbat font: by glyph name, and by code of its built-in encoding."""

from generated_source import GeneratedSource, data_lines, package_arguments
from generate_font_tables import METRIC_FILES, built_in_encoding, read_metrics

HEADER = "host/pdf/content/dingbats.h"


def main():
    arguments = package_arguments(__doc__)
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
