/*
 * Runs the kxhost program as a user would and checks its exit status, its two output streams and
 * the files that it leaves. The fixture writes a sample file for each test and names targets in a
 * folder that starts empty, so the folder's listing shows whether a command left anything behind.
 * The tests expect status 0 for success, 1 for work that failed, 2 for wrong usage and 3 for a
 * cancelled command. Results are read back through the host library or as bytes, and qpdf makes
 * encrypted inputs and checks an output.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>

#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using Words = std::vector<std::string>;

constexpr std::string_view kSentence = "The quick brown fox jumps over the lazy dog and runs far away";

/// The host of the fixture only reads the results; the commands run in a process of their own.
class CommandLineTest : public HostTest {
 protected:
  /// Three tagged pages, of which the second has a form field.
  static PdfBuilder Sample() {
    // MCIDs count anew on each page, so all three pages can use 0, and the elements tell them
    // apart by their page.
    PdfBuilder pdf;
    const std::string content = MarkedText(0, 72, 700, kSentence);
    pdf.AddPage(content);
    // The widget makes this the page that reflow refuses, which the tests of reflow rely on.
    pdf.AddPage(content, "/Annots [" + pdf.Add("<< /Type /Annot /Subtype /Widget /Rect [0 0 9 9] >>") + "]");
    pdf.AddPage(content);
    pdf.Tag({{.type = "P", .mcids = {0}, .page = 0},
             {.type = "P", .mcids = {0}, .page = 1},
             {.type = "P", .mcids = {0}, .page = 2}});
    return pdf;
  }

  // Takes the words by value, since the program's path is put in front of them.
  static ProgramResult Run(Words words) {
    words.insert(words.begin(), ProgramPath("kxhost"));
    return RunProgram(words);
  }

  // Holds what all failures have in common: the given status, one line on the error stream that
  // starts with the program's name, and nothing on the output.
  static void ExpectFailure(const Words& words, int status, const std::string& message) {
    SCOPED_TRACE(testing::PrintToString(words));
    const ProgramResult result = Run(words);
    EXPECT_EQ(result.status, status);
    EXPECT_THAT(result.err, AllOf(StartsWith("kxhost: "), HasSubstr(message)));
    EXPECT_EQ(std::ranges::count(result.err, '\n'), 1) << result.err;
    EXPECT_EQ(result.out, "");
  }

  // Encrypts the sample with 256-bit keys and the owner password "owner". With an empty user
  // password the file opens without being asked for one, but the restriction still holds.
  std::string Encrypted(const std::string& userPassword, const std::string& restriction) {
    // Only the path is wanted here; qpdf writes over the empty file.
    std::string path = PdfFile("");
    EXPECT_EQ(RunProgram({"qpdf", "--encrypt", userPassword, "owner", "256", restriction, "--", in_, path}).status, 0);
    return path;
  }

  // The widths tell which pages were reflowed, as a page that is left alone keeps its 612 points.
  static std::vector<double> PageWidths(const std::string& path) {
    host::Document& document = OpenPdfFile(path);
    std::vector<double> widths;
    for (int32_t i = 0; i < document.PageCount(); ++i) widths.push_back(document.PageAt(i).CropBox().Width());
    return widths;
  }

  // Default member initializers run after the base class is constructed, so its folder can be used
  // here. The two targets are only names, and no file exists there yet.
  const std::string in_ = PdfFile(Sample().Bytes());
  const std::string rtf_ = folder() / "out.rtf";
  const std::string pdf_ = folder() / "out.pdf";
};

TEST_F(CommandLineTest, WrongUsageSaysWhatIsAccepted) {
  // Each message is a part of the expected line that names what is accepted or what is wrong.
  // "nan" is a case of its own because number parsers commonly accept it, and "2-4" goes past the
  // sample's three pages.
  const std::pair<Words, const char*> cases[] = {
      {{"print", in_}, "no command print"},
      {{"export", in_}, "Usage: kxhost export"},
      {{"export", in_, rtf_, "--width", "9"}, "no option --width"},
      {{"export", in_, rtf_, "--set"}, "needs a value"},
      {{"export", in_, rtf_, "--set", "Colour=1"}, "IncludeImages, ImageFormat"},
      {{"export", in_, rtf_, "--set=ImageFormat=2"}, "jpeg (0), png (1)"},
      {{"reflow", in_, pdf_}, "--width must"},
      {{"reflow", in_, pdf_, "--width", "nan"}, "--width must"},
      {{"reflow", in_, pdf_, "--width", "200", "--width", "300"}, "twice"},
      {{"reflow", in_, pdf_, "--width", "200", "--pages", "3-2"}, "--pages must"},
      {{"reflow", in_, pdf_, "--width", "200", "--pages", "2-4"}, "last page is 3"},
      {{"export", in_, folder() / "out.html"}, ".rtf, .doc"},
  };
  for (const auto& [words, message] : cases) ExpectFailure(words, 2, message);
  // A refused command line must not have created the target.
  EXPECT_THAT(folder().Names(), ElementsAre());
  EXPECT_EQ(Run({}).status, 2);
  EXPECT_THAT(Run({"--help"}).out, HasSubstr("kxhost reflow IN.pdf OUT.pdf"));
}

TEST_F(CommandLineTest, AFailureGetsOneLineAndLeavesTheOlderFileAlone) {
  folder().Write("out.rtf", "older");
  // Kept for the last case, which names the input as its own target and must leave it unchanged.
  const std::string input = ReadFile(in_);
  // The second name holds a line feed and an escape character; both must come out as spaces, or
  // the message would not be one line. The two encrypted files fail for different reasons: one
  // cannot be opened, the other opens but forbids extraction.
  const std::pair<Words, const char*> cases[] = {
      {{"export", folder() / "absent.pdf", rtf_}, "absent.pdf: No such file"},
      {{"export", folder() / "two\nlines\x1B.pdf", rtf_}, "two lines .pdf: No such file"},
      {{"export", PdfFile("%PDF-1.4 and no more"), rtf_}, "not a PDF file"},
      {{"export", Encrypted("secret", "--extract=y"), rtf_}, "needs a password"},
      {{"export", Encrypted("", "--extract=n"), rtf_}, "insufficient permission"},
      {{"export", in_, rtf_, "--password-file", folder() / "absent"}, "absent: No such file"},
      {{"export", in_, folder() / "absent/out.rtf"}, "out.rtf: No such file"},
      {{"reflow", in_, in_, "--width", "200"}, "never written to"},
  };
  for (const auto& [words, message] : cases) ExpectFailure(words, 1, message);
  // The listing also shows that no temporary file stays beside the target.
  EXPECT_THAT(folder().Names(), ElementsAre("out.rtf"));
  EXPECT_EQ(ReadFile(rtf_), "older");
  EXPECT_EQ(ReadFile(in_), input);
}

TEST_F(CommandLineTest, ExportReplacesTheTargetQuietlyAndKeepsItsPermissions) {
  // A new file gets 0644 under the common umask 022, so 0640 afterwards shows that the old file's
  // permissions were kept.
  chmod(folder().Write("out.rtf", "older").c_str(), 0640);
  // The password file ends in a line feed, which must not count as part of the password.
  const ProgramResult result =
      Run({"export", Encrypted("secret", "--extract=y"), rtf_, "--password-file", PdfFile("secret\n")});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err + result.out, "");
  EXPECT_THAT(ReadFile(rtf_), AllOf(StartsWith("{\\rtf1"), HasSubstr("quick brown fox")));
  EXPECT_THAT(folder().Names(), ElementsAre("out.rtf"));
  struct stat status {};
  stat(rtf_.c_str(), &status);
  // Masks off the file type, which st_mode holds beside the permissions.
  EXPECT_EQ(status.st_mode & ACCESSPERMS, 0640U);
}

TEST_F(CommandLineTest, SettingsReachTheExport) {
  PdfBuilder pdf;
  // The figure is a filled square and not an image, so an export with pictures has to draw it and
  // encode it itself.
  pdf.AddPage("/Figure << /MCID 0 >> BDC 100 600 50 50 re f EMC " + MarkedText(1, 72, 500, kSentence));
  pdf.Tag({{"Figure", {0}}, {"P", {1}}});
  // Each call exports to the same target, so each result replaces the one before.
  const auto exported = [&](const char* setting) {
    EXPECT_EQ(Run({"export", PdfFile(pdf.Bytes()), rtf_, "--set", setting}).status, 0);
    return ReadFile(rtf_);
  };
  EXPECT_THAT(exported("ImageFormat=0"), HasSubstr("\\jpegblip"));
  // Names and values are accepted in any case, and a value by its name as well as by its number.
  EXPECT_THAT(exported("imageformat=PNG"), HasSubstr("\\pngblip"));
  EXPECT_THAT(exported("IncludeImages=false"), Not(HasSubstr("\\pict")));
}

TEST_F(CommandLineTest, ReflowNamesARefusedPageAndFailsWhenThatIsAll) {
  // Page 2 is the only one asked for and is refused, so the command fails and writes no file.
  const ProgramResult refused = Run({"reflow", in_, pdf_, "--width", "200", "--pages", "2"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(folder().Names(), ElementsAre());

  const ProgramResult result = Run({"reflow", in_, pdf_, "--width", "200.5"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(
      result.err,
      "kxhost: page 2 is left as it was: Cannot reflow this page because it contains interactive annotation(s).\n");
  // The refused page stays in the file at its old width, between two that were reflowed.
  EXPECT_THAT(PageWidths(pdf_), ElementsAre(200.5, 612, 200.5));
  EXPECT_EQ(RunProgram({"qpdf", "--check", pdf_}).status, 0);

  // Reflows a file that was reflowed before, and only its first page: the third keeps the 200.5
  // points of the first run.
  const std::string again = folder() / "again.pdf";
  ASSERT_EQ(Run({"reflow", pdf_, again, "--width", "300", "--pages", "1-1"}).status, 0);
  EXPECT_THAT(PageWidths(again), ElementsAre(300, 612, 200.5));
}

TEST_F(CommandLineTest, ReflowSaysInPlainWordsWhyAPageIsRefused) {
  PdfBuilder pdf;
  // The parent tree holds null for the sequence in the middle.
  pdf.AddPage(MarkedText(0, 72, 700, kSentence) + MarkedText(1, 72, 680, kSentence) + MarkedText(2, 72, 660, "end"));
  // The element owns 0 and 2, so the page's array in the parent tree has three places, and no
  // element claims sequence 1.
  pdf.Tag({{"P", {0, 2}}});
  const ProgramResult result = Run({"reflow", PdfFile(pdf.Bytes()), pdf_, "--width", "200"});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, HasSubstr("kxhost: page 1 is left as it was: Its tags leave a part of its content without an "
                                    "element.\n"));
}

TEST_F(CommandLineTest, UndoSavesThePagesAsTheyWere) {
  ASSERT_EQ(Run({"reflow", in_, pdf_, "--width", "200", "--undo"}).status, 0);
  EXPECT_THAT(ReadFile(pdf_), Not(HasSubstr("FLOW")));
  // Index 2 is the third page, which has no annotation and so would have been reflowed without the
  // undo.
  EXPECT_EQ(Draw(OpenPdfFile(pdf_).PageAt(2)), Draw(OpenPdfFile(in_).PageAt(2)));
}

TEST_F(CommandLineTest, CheckPrintsTheFindings) {
  PdfBuilder untagged;
  untagged.AddPage("BT /F1 12 Tf (Text) Tj ET");
  PdfBuilder scanned;
  // An inline image of two grey pixels, scaled to the whole page. The empty resources replace the
  // inherited fonts, so the page has no text and no font.
  scanned.AddPage("612 0 0 792 0 0 cm BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 00ff> EI", "/Resources << >>");
  const std::string closed = PdfFile("");
  // Turning AES off leaves RC4, which qpdf writes only with --allow-weak-crypto. The user password
  // is empty, so the check can open the file and report on its permissions.
  ASSERT_EQ(RunProgram({"qpdf", "--allow-weak-crypto", "--encrypt", "", "owner", "128", "--use-aes=n", "--extract=n",
                        "--accessibility=n", "--", in_, closed})
                .status,
            0);

  const std::pair<std::string, const char*> cases[] = {
      {in_, "No accessibility problems were detected"},
      {PdfFile(untagged.Bytes()), "This document is not structured"},
      {PdfFile(scanned.Bytes()), "This document appears to contain no text."},
      {closed, "This document's security settings prevent access by screen readers.\n"},
  };
  for (const auto& [path, findings] : cases) {
    const ProgramResult result = Run({"check", path});
    // Findings are a result and not a failure, so the status is 0 and the text goes to the output
    // stream.
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, StartsWith(findings));
    EXPECT_EQ(std::ranges::count(result.out, '\n'), 1) << result.out;
  }
  ExpectFailure({"check", folder() / "absent.pdf"}, 1, "absent.pdf");
}

TEST_F(CommandLineTest, SettingsPrintsTheSummary) {
  // Both spellings of the option are used, and it may be repeated. Lines of the summary for
  // settings that are not given show their defaults.
  const ProgramResult result =
      Run({"settings", "--set", "ImageCsp=gray", "--set=ChangeRes=true", "--set=ImageRes=600dpi"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "Page layout: Flowing Text\n"
            "Regenerate tags to optimize layout if the document is already tagged: True\n"
            "Include comments: True\n"
            "Include images: True\n"
            "Image output format: JPEG\n"
            "Image colorspace: Grayscale\n"
            "Change image resolution: True\n"
            "Downsample image resolution to: 600 dpi\n");
  ExpectFailure({"settings", "--set", "Colour=gray"}, 2, "ImageCsp");
  ExpectFailure({"settings", "--set", "ImageCsp=blue"}, 2, "gray (2)");
}

// The password file is a named pipe, the script's $0. Opening it for writing blocks until the
// command has opened it for reading, so the signal finds the command running. Closing descriptor 3
// then ends the read, and `wait` hands the command's status on. A shell without job control starts
// background commands with SIGINT ignored, so the program must set a handler of its own to be
// cancelled.
TEST_F(CommandLineTest, CtrlCCancelsAndLeavesNoFile) {
  // The command waits for its password, so the signal always comes before the work.
  const std::string script =
      R"(mkfifo "$0"; "$@" --password-file "$0" & exec 3>"$0"; kill -INT $!; exec 3>&-; wait $!)";
  for (const Words& words : {Words{"export", in_, rtf_}, Words{"reflow", in_, pdf_, "--width", "200"}}) {
    // The pipe lies in a folder of its own, so that the check below can expect the fixture's
    // folder to be empty.
    const TempFolder pipes;
    Words command{"sh", "-c", script, pipes / "password", ProgramPath("kxhost")};
    command.insert(command.end(), words.begin(), words.end());
    EXPECT_EQ(RunProgram(command).status, 3) << words[0];
    EXPECT_THAT(folder().Names(), ElementsAre());
  }
}

}  // namespace
