// What a reading of a page gives, written out field by field with every number to the bit, so that two readings that
// must agree exactly can be compared line by line and a difference shows where it lies.
#pragma once

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "host/pdf/content/page_content.h"

/// Lines of fields, each a number with all its digits, or a word.
class FieldLines {
 public:
  template <typename... Fields>
  void Add(const Fields&... fields) {
    std::ostringstream line;
    line << std::setprecision(17);
    ((line << fields << ' '), ...);
    lines_.push_back(line.str());
  }

  std::vector<std::string> Take() && { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

/// A line of every field of a drawing.
void AddFields(FieldLines& lines, const host::Drawing& drawing);

/// Every field of what a page draws: a line for each run, glyph and drawing, and one for its text.
std::vector<std::string> ExactFieldsOf(const host::PageContent& content);
