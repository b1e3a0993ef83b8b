// The user's locale has no say in the files that are written.

#include "tests/support/locale.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

// Expects success and shows the command's error text if there was none, but returns the output in
// either case.
std::string OutputOf(const std::vector<std::string>& command) {
  const ProgramResult result = RunProgram(command);
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

void RunHost(std::vector<std::string> words) {
  // The C library leaks its copy of the search path that leads to the locale.
  words.insert(words.begin(), {"env", "ASAN_OPTIONS=detect_leaks=0", ProgramPath("kxhost")});
  OutputOf(words);
}

// Holds contents, not paths, as the folder they were written to is local to the function that
// fills this.
struct Written {
  std::string rtf;
  std::string workbook;
  std::string reflowed;
};

Written WriteTheSample() {
  const TempFolder folder;
  const std::string sample = SourcePath("examples/sample.pdf");
  RunHost({"export", sample, folder / "out.rtf", "--set", "includeimages=true", "--set", "TextLayout=page"});
  RunHost({"export", sample, folder / "out.xml"});
  // The fraction matters: a locale with a decimal comma could turn 180.5 into 180,5.
  RunHost({"reflow", sample, folder / "out.pdf", "--width", "180.5"});
  // The qdf form leaves streams uncompressed, so numbers can be searched as text, and the static
  // id keeps two runs from differing by their file identifiers.
  return {ReadFile(folder / "out.rtf"), ReadFile(folder / "out.xml"),
          OutputOf({"qpdf", "--qdf", "--static-id", folder / "out.pdf", "-"})};
}

TEST(Locale, ChangesNoByteOfAnExportOrAReflow) {
  const Written plain = WriteTheSample();
  // The character after \i must be a backslash or a space, so that a longer word such as \info
  // does not count as italics.
  ASSERT_THAT(plain.rtf, testing::ContainsRegex(R"(\\i[\\ ])")) << "The sample has italics to lose.";
  ASSERT_THAT(plain.reflowed, HasSubstr("180.5"));

  // Made only after the plain run, which must not see it, and kept alive through the second.
  const TurkishLocale locale;
  const Written turkish = WriteTheSample();
  EXPECT_EQ(turkish.rtf, plain.rtf);
  EXPECT_EQ(turkish.workbook, plain.workbook);
  EXPECT_EQ(turkish.reflowed, plain.reflowed);
}

}  // namespace
