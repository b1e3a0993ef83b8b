/*
 * Saves documents through the handler found for an extension and gives tests the written file to
 * search. Export lets Save write to the path from Target, then reads that same path back. RTF is
 * joined into one line on the way, so that a search does not depend on where lines were broken.
 */
#include "tests/export/support/export_test.h"

#include <algorithm>

#include "host/viewer/conversions.h"
#include "host/viewer/status.h"

namespace {

// True after \par or \fs24, but false after \b word, where the last character outside the set is
// the blank.
bool EndsInControlWord(std::string_view rtf) {
  // A control word has at most 32 letters and a parameter of a few digits; picture data is longer.
  constexpr size_t kLongestControlWord = 48;
  // The minimum keeps the start from wrapping below zero while the line is still shorter than the
  // limit.
  const std::string_view tail = rtf.substr(rtf.size() - std::min(rtf.size(), kLongestControlWord));
  const size_t start = tail.find_last_not_of("abcdefghijklmnopqrstuvwxyz0123456789-");
  return start != std::string_view::npos && start + 1 < tail.size() && tail[start] == '\\';
}

/// Where a line break is all that parts a control word from text, a blank takes its place.
std::string OnOneLine(std::string_view rtf) {
  std::string line;
  for (size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] != '\n') {
      line += rtf[i];
    } else if ((i + 1 == rtf.size() || std::string_view("\\{}").find(rtf[i + 1]) == std::string_view::npos) &&
               EndsInControlWord(line)) {
      // A break between \par and word gives \par word, since \parword would read as another
      // control word. A break inside plain text just goes.
      line += ' ';
    }
  }
  return line;
}

}  // namespace

void ExportTest::KeepPageLayout() {
  KSCabPutInt(settings(), setting::kTextLayout, static_cast<int32_t>(TextLayout::kPageLayout));
}

std::string ExportTest::Target(std::string_view extension) const {
  return folder() / ("out." + std::string(extension));
}

KVConversionStatus ExportTest::Save(host::Document& document, std::string_view extension, KVConversionFlags flags) {
  return host::SaveAs(*host::FindConversionHandler(extension), settings(), document, Target(extension), flags);
}

std::string ExportTest::Export(const PdfBuilder& pdf, std::string_view extension) {
  // A failed expectation does not end the test, so the file is read even then.
  EXPECT_EQ(Save(OpenPdf(pdf), extension), KVConversionStatus::kSuccess) << testing::PrintToString(Reports());
  std::string file = ReadFile(Target(extension));
  return file.starts_with("{\\rtf") ? OnOneLine(file) : file;
}

std::vector<std::string> ExportTest::Reports() {
  std::vector<std::string> texts;
  for (const host::Report& report : host::State<host::Status>().reports) texts.push_back(report.text);
  return texts;
}

int CountOf(std::string_view text, std::string_view part) {
  int count = 0;
  // Matches do not overlap: aa occurs once in aaa. The part must not be empty, as the search
  // advances by its length.
  for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}
