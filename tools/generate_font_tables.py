"""Generates the font library's encodings, glyph lists and standard widths from published data."""

import re

from fontTools import cffLib
from fontTools.encodings.MacRoman import MacRoman
from fontTools.encodings.StandardEncoding import StandardEncoding
from fontTools.ttLib.standardGlyphOrder import standardGlyphOrder

from generated_source import GeneratedSource, data_lines, package_arguments

NOTDEF = ".notdef"
CODES = range(256)
WIN_ANSI_BULLET = 0x95

STANDARD_STRINGS = cffLib.cffStandardStrings
ISO_CHARSET = STANDARD_STRINGS[:229]
LATIN_GLYPHS = ISO_CHARSET + ["Euro"]

# The names that the glyph list has given more than one value keep these.
SETTLED_VALUES = {"Delta": "0394", "Omega": "03A9", "Scedilla": "015E", "scedilla": "015F", "Tcommaaccent": "0162",
                  "tcommaaccent": "0163", "fraction": "2044", "hyphen": "002D", "macron": "00AF", "mu": "00B5",
                  "periodcentered": "00B7", "space": "0020", "blank": "0020"}

MAC_GLYPH_RENAMES = {".null": "uni0000", "nonmarkingreturn": "uni000D", "nonbreakingspace": "nbspace"}
MAC_GLYPH_VALUES = {NOTDEF: "", "uni0000": "", "uni000D": "", "Omega": "2126", "Delta": "2206", "fraction": "2215",
                    "periodcentered": "2219"}

# The metric-compatible font that stands for each standard font with proportional widths.
METRIC_FILES = {"Helvetica": "NimbusSans-Regular", "HelveticaBold": "NimbusSans-Bold",
                "TimesRoman": "NimbusRoman-Regular", "TimesBold": "NimbusRoman-Bold",
                "TimesItalic": "NimbusRoman-Italic", "TimesBoldItalic": "NimbusRoman-BoldItalic",
                "Symbol": "StandardSymbolsPS", "ZapfDingbats": "D050000L"}


def read_glyph_list(path):
    return {name: value for name, value in data_lines(path)}


def read_metrics(path):
    """The code, width and name of each glyph of a font-metrics file."""
    rows = re.findall(r"^C (-?\d+) ; WX (\d+) ; N (\S+) ;", path.read_text(encoding="latin-1"), re.MULTILINE)
    return [(int(code), int(width), name) for code, width, name in rows]


def read_encoding(path, latin1):
    """The glyph names in the source of an encoding resource, which may quote runs of Latin-1."""
    body = re.sub(r"%.*", "", path.read_text(encoding="latin-1"))
    body = body[re.search(r"/\w+Encoding\b", body).end():]
    names = []
    for name, first, count in re.findall(r"/([\w.]+)|ISOLatin1Encoding (\d+) (\d+) getinterval", body):
        names += [name] if name else latin1[int(first):int(first) + int(count)]
    assert len(names) >= len(CODES), path
    return names[:len(CODES)]


def code_page_names(codec, glyph_list):
    """The Latin glyph at each code of a code page."""
    name_of = {chr(int(glyph_list[name], 16)): name for name in LATIN_GLYPHS if name in glyph_list}
    return [name_of.get(bytes([code]).decode(codec, "replace"), NOTDEF) for code in CODES]


def win_ansi_encoding(glyph_list):
    names = code_page_names("cp1252", glyph_list)
    names[0xA0], names[0xAD] = "nbspace", "shy"
    return ["bullet" if name == NOTDEF and code > 0x20 else name for code, name in enumerate(names)]


def mac_roman_encoding():
    """ISO 32000-1 leaves out the control codes and the glyphs that are not Latin."""
    kept = set(LATIN_GLYPHS) | {"nbspace"}
    return [name if code >= 0x20 and name in kept else NOTDEF for code, name in enumerate(MacRoman)]


def code_map(source, target, bullet):
    """The code in `target` of each glyph of `source`. Control codes stay, and a missing glyph gets `bullet`."""
    code_of = {name: code for code, name in enumerate(target)} | {"bullet": bullet, NOTDEF: bullet}
    return [code if code < 0x20 and name == NOTDEF else code_of.get(name, bullet) for code, name in enumerate(source)]


def win_ansi_characters():
    characters = (bytes([code]).decode("cp1252", "ignore") if code >= 0x20 and code != 0x7F else "" for code in CODES)
    return [ord(character) if character else WIN_ANSI_BULLET for character in characters]


def built_in_encoding(metrics):
    name_of = {code: name for code, _, name in metrics if name != "apple"}
    return [name_of.get(code, NOTDEF) for code in CODES]


def glyph_widths(metrics, glyph_list):
    widths = {name: width for _, width, name in metrics if name in glyph_list or len(metrics) <= len(CODES)}
    widths[NOTDEF] = widths["nbspace"] = widths["space"]
    if "hyphen" in widths:
        widths["shy"] = widths["hyphen"]
    return widths


class FontTables(GeneratedSource):
    def names(self, function, names):
        self.table("std::string_view", function, (f'"{name}"' for name in names))

    def values(self, function, values):
        literals = ("".join(f"\\x{unit}" for unit in value.split()) for value in values)
        self.table("std::u16string_view", function, (f'u"{literal}"' for literal in literals))

    def glyph_list(self, names_function, values_function, glyph_list):
        self.names(names_function, sorted(glyph_list))
        self.values(values_function, (glyph_list[name] for name in sorted(glyph_list)))


def add_encodings(tables, resources, glyph_list):
    latin1 = code_page_names("latin-1", glyph_list)
    win_ansi, mac_roman = win_ansi_encoding(glyph_list), mac_roman_encoding()
    pdf_doc = read_encoding(resources / "Init/gs_pdf_e.ps", latin1)
    tables.names("WinAnsiEncoding", win_ansi)
    tables.names("MacRomanEncoding", mac_roman)
    tables.names("MacExpertEncoding", read_encoding(resources / "Init/gs_mex_e.ps", latin1))
    tables.names("PDFDocEncoding", pdf_doc)
    tables.names("StandardEncoding", StandardEncoding)
    tables.names("ExpertEncoding", read_encoding(resources / "Encoding/ExpertEncoding", latin1))
    tables.table("uint8_t", "PDFDocToWinAnsi", code_map(pdf_doc, win_ansi, WIN_ANSI_BULLET))
    tables.table("uint8_t", "PDFDocToMacRoman", code_map(pdf_doc, mac_roman, mac_roman.index("bullet")))
    tables.table("char16_t", "WinAnsiCharacters", win_ansi_characters())


def add_font_format_lists(tables, glyph_list):
    tables.names("CFFStdStrings", STANDARD_STRINGS)
    tables.names("CFFStdEncs", ISO_CHARSET)
    tables.names("CFFStdEncExps", cffLib.cffIExpertStrings)
    tables.names("CFFStdEncExpSubs", cffLib.cffExpertSubsetStrings)
    mac_glyphs = [MAC_GLYPH_RENAMES.get(name, name) for name in standardGlyphOrder]
    tables.names("WGL4GlyphNames", mac_glyphs)
    tables.values("WGL4UVs", map((glyph_list | MAC_GLYPH_VALUES).get, mac_glyphs))


def add_standard_fonts(tables, folder, glyph_list):
    tables.names("StdLatinGlyphNames", LATIN_GLYPHS)
    for font, file in METRIC_FILES.items():
        metrics = read_metrics(folder / f"{file}.afm")
        widths = sorted(glyph_widths(metrics, glyph_list).items())
        tables.table("GlyphWidth", f"{font}Widths", (f'{{"{name}", {width}}}' for name, width in widths))
        if font in ("Symbol", "ZapfDingbats"):
            tables.names(f"{font}Encoding", built_in_encoding(metrics))


def main():
    arguments = package_arguments(__doc__)
    share = arguments.share

    glyph_list = read_glyph_list(share / "aglfn/glyphlist.txt") | SETTLED_VALUES
    dingbats = read_glyph_list(share / "aglfn/zapfdingbats.txt") | {"space": "0020"}

    tables = FontTables("reflow/content/fonts/font_tables.h")
    tables.glyph_list("GNXGlyphNames", "GNXStdUVs", glyph_list)
    tables.glyph_list("DingbatGlyphNames", "DingbatUVs", dingbats)
    add_encodings(tables, max(share.glob("ghostscript/*/Resource")), glyph_list)
    add_font_format_lists(tables, glyph_list)
    add_standard_fonts(tables, share / "fonts/type1/urw-base35", glyph_list)
    tables.write(arguments.output)


if __name__ == "__main__":
    main()
