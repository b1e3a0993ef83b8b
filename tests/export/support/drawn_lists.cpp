#include "tests/export/support/drawn_lists.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <utility>

#include "tests/support/files.h"

namespace {

using testing::ElementsAre;

/// What readers draw for a bullet.
constexpr const char* kBullets[] = {"\u2022", "\u25E6", "\u25AA", "\u25A0", "\u25CF", "\u25CB", "\u2013", "-"};

/// A reader may set letters as one of the ligatures of type; the words stay those of the file.
constexpr std::pair<const char*, const char*> kLigatures[] = {
    {"\uFB00", "ff"}, {"\uFB01", "fi"}, {"\uFB02", "fl"}, {"\uFB03", "ffi"}, {"\uFB04", "ffl"}};

std::string WithoutLigatures(std::string word) {
  for (const auto& [ligature, letters] : kLigatures) {
    for (size_t at = word.find(ligature); at != std::string::npos; at = word.find(ligature, at))
      word.replace(at, std::string_view(ligature).size(), letters);
  }
  return word;
}

}  // namespace

std::vector<DrawnLine> DrawnLines(const std::string& pdf) {
  struct Word {
    int page = 0;
    double bottom = 0;
    double left = 0;
    std::string text;
  };
  const std::string bboxes = RunProgram({"pdftotext", "-bbox", pdf, "-"}).out;
  std::vector<Word> words;
  int page = 0;
  for (size_t at = bboxes.find('<'); at != std::string::npos; at = bboxes.find('<', at + 1)) {
    if (bboxes.compare(at, 5, "<page") == 0) ++page;
    Word word{.page = page};
    char text[256] = {};
    if (std::sscanf(&bboxes[at], R"(<word xMin="%lf" yMin="%*f" xMax="%*f" yMax="%lf">%255[^<])", &word.left,
                    &word.bottom, text) == 3) {
      word.text = WithoutLigatures(text);
      words.push_back(std::move(word));
    }
  }
  std::ranges::sort(
      words, [](const Word& a, const Word& b) { return std::tie(a.page, a.bottom) < std::tie(b.page, b.bottom); });
  // Words in other fonts stand a little higher or lower on the same line.
  constexpr double kSameLine = 4;
  std::vector<DrawnLine> lines;
  const Word* first = nullptr;
  for (const Word& word : words) {
    if (first == nullptr || word.page != first->page || word.bottom - first->bottom > kSameLine) {
      lines.emplace_back();
      first = &word;
    }
    lines.back()[word.left] = word.text;
  }
  return lines;
}

void ExpectListDrawn(const std::string& pdf, const std::vector<ShownItem>& items) {
  const std::vector<DrawnLine> lines = DrawnLines(pdf);
  // Where the label and the text of the item last drawn at each depth begin.
  struct Edges {
    double label = 0;
    double text = 0;
  };
  std::map<int, Edges> lefts;
  for (const auto& [label, word, depth] : items) {
    SCOPED_TRACE(word);
    std::vector<std::string> before;
    Edges left;
    for (const DrawnLine& line : lines) {
      const auto found =
          std::find_if(line.begin(), line.end(), [&](const auto& drawn) { return drawn.second == word; });
      if (found == line.end()) continue;
      for (auto drawn = line.begin(); drawn != found; ++drawn) before.push_back(drawn->second);
      left = {line.begin()->first, found->first};
    }
    if (label == "\u2022") {
      EXPECT_THAT(before, ElementsAre(testing::AnyOfArray(kBullets)));
    } else {
      EXPECT_THAT(before, ElementsAre(label));
    }
    if (depth > 0) {
      EXPECT_GT(left.label, lefts[depth - 1].label + 3);
    }
    // Labels of several widths may stand flush right, before text that stands flush, as the page set them.
    if (lefts.contains(depth)) {
      const Edges& flush = lefts[depth];
      EXPECT_TRUE(std::abs(left.label - flush.label) <= 2 || std::abs(left.text - flush.text) <= 2)
          << "label at " << left.label << " and text at " << left.text << ", where the item before has them at "
          << flush.label << " and " << flush.text;
    }
    lefts[depth] = left;
    std::erase_if(lefts, [depth](const auto& level) { return level.first > depth; });
  }
}
