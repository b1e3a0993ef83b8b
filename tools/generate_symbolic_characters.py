"""Generates the characters of the standard symbolic fonts: the dingbats by glyph name, and both by code of their
built-in encodings."""

from generated_source import GeneratedSource, data_lines, package_arguments
from generate_font_tables import METRIC_FILES, SETTLED_VALUES, built_in_encoding, read_glyph_list, read_metrics

HEADER = "host/pdf/content/symbolic_fonts.h"
PRIVATE_USE = range(0xE000, 0xF900)


def encoding_of(font, share):
    return built_in_encoding(read_metrics(share / "fonts/type1/urw-base35" / f"{METRIC_FILES[font]}.afm"))


def symbol_characters(share):
    """The character of each code of the Symbol font; 0 where the glyph list gives it none, or only a private one."""
    values = {name: int(value, 16) for name, value in (read_glyph_list(share / "aglfn/glyphlist.txt") |
                                                        SETTLED_VALUES).items() if " " not in value}
    characters = (values.get(name, 0) for name in encoding_of("Symbol", share))
    return [0 if character in PRIVATE_USE else character for character in characters]


def main():
    arguments = package_arguments(__doc__)
    share = arguments.share

    names = {name: int(value, 16) for name, value in data_lines(share / "aglfn/zapfdingbats.txt")}
    names["space"] = ord(" ")

    tables = GeneratedSource(HEADER, namespace="host")
    tables.table("DingbatName", "DingbatNames",
                 (f'{{"{name}", u\'\\x{names[name]:04X}\'}}' for name in sorted(names)))
    tables.table("char16_t", "DingbatEncoding",
                 (f"0x{names.get(name, 0):04X}" for name in encoding_of("ZapfDingbats", share)))
    tables.table("char16_t", "SymbolEncoding", (f"0x{character:04X}" for character in symbol_characters(share)))
    tables.write(arguments.output)


if __name__ == "__main__":
    main()
