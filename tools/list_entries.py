"""Lists the entries that sdk/ declares, for the test that the stand-in fills them all.

Usage: list_entries.py OUTPUT HEADER...
"""

import pathlib
import re
import sys

DECLARATION = re.compile(r"^inline constexpr Entry<[^;]*>\s+(\w+);", re.MULTILINE)


def main():
    output, *headers = map(pathlib.Path, sys.argv[1:])
    lines = ["// Generated from sdk/. Do not edit.", "#pragma once"]
    lines += [f'#include "sdk/{header.name}"' for header in headers]
    names = [name for header in headers for name in DECLARATION.findall(header.read_text(encoding="utf-8"))]
    lines.append("#define KX_FOR_EACH_ENTRY(visit) " + " ".join(f"visit({name});" for name in names))
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
