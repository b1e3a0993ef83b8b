"""What the generators of data tables share."""

import argparse
import pathlib


def package_arguments(description):
    """The command line of a generator that reads installed packages' data: where they keep it, and the output."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--share", type=pathlib.Path, default="/usr/share", help="where the packages keep their data")
    parser.add_argument("output")
    return parser.parse_args()


def data_lines(path):
    """The fields of each line of a semicolon-separated data file, without its comments."""
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        content = line.partition("#")[0].strip()
        if content:
            yield [field.strip() for field in content.split(";")]


class GeneratedSource:
    """A C++ source file that defines the tables which `header` declares."""

    def __init__(self, header, namespace=None):
        self._lines = ["// Generated from published data. Do not edit.", f'#include "{header}"', ""]
        self._namespace = namespace
        if namespace:
            self._lines += [f"namespace {namespace} {{", ""]

    def table(self, element_type, name, rows):
        """Defines the function `name`, which returns `rows`. Each row is a C++ initialiser."""
        self._lines.append(f"std::span<const {element_type}> {name}() {{")
        self._lines.append(f"  static constexpr {element_type} kRows[] = {{")
        self._lines.extend(f"      {row}," for row in rows)
        self._lines += ["  };", "  return kRows;", "}", ""]

    def write(self, path):
        path = pathlib.Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        closing = [f"}}  // namespace {self._namespace}", ""] if self._namespace else []
        path.write_text("\n".join(self._lines + closing), encoding="utf-8")
