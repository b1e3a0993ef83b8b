// The fixture of tests that export tables.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "tests/export/support/export_test.h"

/// Cells are drawn from left to right, 100 points apart, and each row begins a new line.
class TableTest : public ExportTest {
 protected:
  Element Cell(std::string_view text, std::string entries = "") {
    return pdf_.At(72 + 100 * column_++, 600 - 20 * row_, "TD", text, std::move(entries));
  }

  Element Spanning(std::string_view text, std::string_view spans) { return Cell(text, Attributes("Table", spans)); }

  Element Row(Elements cells, std::string entries = "") {
    ++row_;
    column_ = 0;
    return Group("TR", std::move(cells), std::move(entries));
  }

  static Element Table(Elements rows, std::string entries = "") {
    return Group("Table", std::move(rows), std::move(entries));
  }

  TaggedPdf pdf_;

 private:
  int row_ = 0;
  int column_ = 0;
};
