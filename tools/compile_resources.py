"""Compiles a module's resources into the C++ source of its resource directory.

usage: compile_resources.py LIST OUTPUT.cpp

LIST has a line for each resource: its id, the hexadecimal number of its data object, and its source file. In place of
an id, a picture has the file name by which it is asked for. In LIST, a dictionary and a picture, a line that begins
with "#" is a comment. The extension of a source says what it is:

  .strings   a string dictionary: lines of KEY = "text", with the escapes of JSON
  .layout    a dialog layout; each NAME=VALUE behind it in LIST takes the place of @NAME@
  .pixels    a picture: lines of CHARACTER = RRGGBBAA, then its rows in those characters; stored as a PNG image
  .bundle    an icon in all its states, in the host's format; stored as it stands
"""

import json
import re
import struct
import sys
import zlib
from dataclasses import dataclass
from pathlib import Path

DICTIONARY_MAGIC = b"KString Binary Format"
DICTIONARY_VERSION = (2, 5)
DICTIONARY_LOCALE = b"en_US"
TYPES = {".strings": "ZDCT", ".layout": "EXVW", ".pixels": "PNGI", ".bundle": "BNDL"}


class SourceError(Exception):
    """A fault in a source file, with the place where it is."""


@dataclass
class Resource:
    id: int
    object_name: str
    source: Path
    parameters: dict
    data: bytes = b""

    @property
    def type(self):
        return TYPES[self.source.suffix]


def lines_of(path):
    """Yields each line that is neither blank nor a comment, behind its place."""
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.strip() and not line.startswith("#"):
            yield f"{path}:{number}", line.strip()


def key_hash(key):
    """The host's hash of a key: FNV-1a, folded to 16 bits."""
    value = 0x811C9DC5
    for byte in key:
        value = (value ^ byte) * 0x01000193 & 0xFFFFFFFF
    return (value >> 16) ^ (value & 0xFFFF)


def name_hash(name):
    """The id of a resource that is asked for by name, as g_string_hash computes it."""
    value = 0
    for byte in name.encode("ascii"):
        value = (value * 31 + byte) & 0xFFFFFFFF
    return value


def read_strings(path, known_keys):
    """The encoded keys and texts of a dictionary. Its keys are added to those of the module."""
    entries = []
    for place, line in lines_of(path):
        match = re.fullmatch(r'([!-~]+) *= *(".*")', line)
        if not match:
            raise SourceError(f'{place}: expected KEY = "text"')
        try:
            key, text = match[1].encode("ascii"), json.loads(match[2]).encode("utf-16-le")
        except ValueError as error:
            raise SourceError(f"{place}: {error}") from error
        if key in known_keys:
            raise SourceError(f"{place}: {match[1]} has a text already")
        if max(len(key), len(text)) > 0xFFFF:
            raise SourceError(f"{place}: too long")
        known_keys.add(key)
        entries.append((key, text))
    return entries


def pack_all(code, values):
    return struct.pack(f"<{len(values)}{code}", *values)


def offsets_and_lengths(strings):
    offsets, total = [], 0
    for string in strings:
        offsets.append(total)
        total += len(string)
    return pack_all("I", offsets) + pack_all("H", [len(string) for string in strings])


def compile_dictionary(entries, entry_base):
    keys, texts = [key for key, _ in entries], [text for _, text in entries]
    key_area, text_area = b"".join(keys), b"".join(texts)
    buckets = {}
    for index, key in enumerate(keys):
        buckets.setdefault(key_hash(key), []).append(index)
    hashes = sorted(buckets)
    return b"".join([
        DICTIONARY_MAGIC,
        struct.pack("<BBHI", *DICTIONARY_VERSION, 0, len(DICTIONARY_LOCALE)),
        DICTIONARY_LOCALE,
        struct.pack("<Ic", entry_base, b"Y"),
        pack_all("I", [len(keys), len(texts), len(hashes), len(key_area), len(text_area)]),
        offsets_and_lengths(keys),
        offsets_and_lengths(texts),
        key_area,
        text_area,
        pack_all("H", hashes),
        pack_all("I", [len(buckets[value]) for value in hashes]),
        pack_all("I", [index for value in hashes for index in buckets[value]]),
        pack_all("I", [0]),
    ])


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def compile_picture(path):
    """A PNG image (ISO 15948) in 8-bit RGBA."""
    colors, rows = {}, []
    for place, line in lines_of(path):
        if match := re.fullmatch(r"(\S) = ([0-9A-Fa-f]{8})", line):
            colors[match[1]] = bytes.fromhex(match[2])
        elif not set(line) <= colors.keys():
            raise SourceError(f"{place}: a character has no colour")
        elif rows and len(line) != len(rows[0]):
            raise SourceError(f"{place}: the rows differ in length")
        else:
            rows.append(line)
    if not rows:
        raise SourceError(f"{path}: the picture has no rows")
    bit_depth, rgba, unfiltered = 8, 6, b"\0"
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), bit_depth, rgba, 0, 0, 0)
    pixels = b"".join(unfiltered + b"".join(colors[character] for character in row) for row in rows)
    chunks = png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(pixels, 9)) + png_chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + chunks


def compile_layout(path, parameters):
    try:
        return re.sub(r"@(\w+)@", lambda match: parameters[match[1]], path.read_text(encoding="utf-8")).encode()
    except KeyError as error:
        raise SourceError(f"{path}: the list gives no value for {error}") from error


def read_list(path):
    resources = []
    for place, line in lines_of(path):
        match = re.fullmatch(r"([!-~]+) +([0-9a-f]{1,8}) +(\S+)((?: +\w+=\S+)*)", line)
        if not match or Path(match[3]).suffix not in TYPES:
            raise SourceError(f"{place}: expected an id, a data object and a source of a known kind")
        resource_id = int(match[1]) if match[1].isdigit() else name_hash(match[1])
        parameters = dict(parameter.split("=", 1) for parameter in match[4].split())
        resource = Resource(resource_id, f"_RefValue{match[2]:0>8}", path.parent / match[3], parameters)
        if any((other.id, other.type) == (resource.id, resource.type) for other in resources):
            raise SourceError(f"{place}: the id is taken")
        resources.append(resource)
    return resources


def compile_all(resources):
    known_keys = set()
    # A dictionary records how many entries those with lower ids have.
    for resource in sorted(resources, key=lambda resource: resource.id):
        if resource.type == "ZDCT":
            entry_base = len(known_keys)
            resource.data = compile_dictionary(read_strings(resource.source, known_keys), entry_base)
        elif resource.type == "PNGI":
            resource.data = compile_picture(resource.source)
        elif resource.type == "EXVW":
            resource.data = compile_layout(resource.source, resource.parameters)
        else:
            resource.data = resource.source.read_bytes()


def cpp_source(resources):
    lines = ["// Written by the resource compiler.", '#include "foundation/resources/directory.h"', ""]
    for resource in resources:
        data = resource.data + b"\0"
        lines.append(f'extern "C" KX_EXPORT const unsigned char {resource.object_name}[] = {{')
        lines += ["    " + ",".join(map(str, data[start:start + 28])) + "," for start in range(0, len(data), 28)]
        lines += ["};", ""]
    lines.append("static constexpr BlcResourceRec kResources[] = {")
    lines += [f'    {{{r.id}U, "{r.type}", "", {len(r.data)}U, "{r.object_name}"}},' for r in resources]
    lines += ["};", "constinit const std::span<const BlcResourceRec> kResourceDirectory = kResources;", ""]
    return "\n".join(lines)


def main(arguments):
    if len(arguments) != 2:
        sys.exit(__doc__)
    try:
        resources = read_list(Path(arguments[0]))
        compile_all(resources)
        Path(arguments[1]).write_text(cpp_source(resources), encoding="ascii")
    except (SourceError, OSError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main(sys.argv[1:])
