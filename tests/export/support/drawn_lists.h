// Lists as a reader draws them: the words of each line of a drawn document, and where each item stands.
#pragma once

#include <map>
#include <string>
#include <vector>

/// The words of a line of a drawn document, by the left edges of their boxes in points.
using DrawnLine = std::map<double, std::string>;

/// The lines of a PDF file, page by page from the top.
std::vector<DrawnLine> DrawnLines(const std::string& pdf);

/// An item of a list as it should be drawn.
struct ShownItem {
  std::string label;  ///< "•" stands for any one bullet.
  std::string word;   ///< The first of the item.
  int depth = 0;
};

/// Each item drawn once, with its label and nothing else before its first word, right of the item that holds it
/// and flush with the items of its list before it, by their labels or by their text.
void ExpectListDrawn(const std::string& pdf, const std::vector<ShownItem>& items);
