/*
 * Checks copying a selection as RTF, from the viewer's menus, through the direct call and through
 * script methods that save to a file. The fixture shows a tagged PDF whose lines lie far apart, so
 * that a rectangle can pick out one of them. The tests replace or fail entries of the host to show
 * when an export really runs and how refusals and cancellation come back. The script tests build
 * on the same document and add an output folder and the access text.
 */
#include "export/features/clipboard/clipboard_client.h"
#include "export/features/script/script_methods.h"
#include "host/siblings/jestel/jestel.h"
#include "host/viewer/features.h"
#include "host/viewer/preferences.h"
#include "host/viewer/selection.h"
#include "host/viewer/status.h"
#include "sdk/core_tool.h"
#include "sdk/trelli.h"
#include "tests/export/support/export_test.h"

namespace {

// Left, bottom, right and top in points: it takes in the line at 600 but not those at 700 and 500.
constexpr host::Rect kMiddleLine{0, 590, 612, 620};

class Copying : public ExportTest {
 protected:
  /// Three lines far apart on the first page, and one, lower than all of them, on the second.
  static PdfBuilder Sample() {
    TaggedPdf pdf;
    return pdf.Tagged({pdf.At(72, 700, "P", "above"), pdf.Font("/F2 10").At(72, 600, "P", "middle"),
                       pdf.At(72, 500, "P", "below"), pdf.NewPage().At(72, 100, "P", "second page")});
  }

  // Empty until something has been copied, and reset by a test that copies twice.
  static std::optional<std::string>& Clipboard() { return host::State<host::Clipboard>().rtf; }

  host::View& view_ = ShowPdf(Sample());
};

TEST_F(Copying, GivesJustTheSelectedTextWithItsFormatting) {
  ASSERT_TRUE(host::SelectText(view_, 0, kMiddleLine));
  ASSERT_TRUE(host::CopySelection(view_));
  const RtfDocument copied(*Clipboard());
  EXPECT_THAT(copied.Texts(), ElementsAre("middle"));
  EXPECT_EQ(copied.RunOf("middle")["b"], 1);
}

TEST_F(Copying, ExportsOnceForLengthAndBytesUntilTheSelectionIsCleared) {
  host::SelectText(view_, 0, kMiddleLine);
  PDTextSelect selection = view_.selection;
  // A null buffer asks for the length, and the export runs here.
  ASSERT_GT(PDTextSelectGetRTF(selection, nullptr, 0), 0);

  // A second export would now fail, so the next call can succeed only with the result kept from
  // the first.
  FailEntry<TrelliNodeFromSelection>();
  char buffer[6] = "dirty";
  // Five bytes and the terminator fill the buffer of six.
  EXPECT_EQ(PDTextSelectGetRTF(selection, buffer, sizeof(buffer)), 5);
  EXPECT_STREQ(buffer, "{\\rtf");

  host::ClearSelection(view_);
  // Clearing the selection drops the kept result. The buffer is emptied, so no old text stays in
  // it.
  EXPECT_EQ(PDTextSelectGetRTF(selection, buffer, sizeof(buffer)), -1);
  EXPECT_STREQ(buffer, "");
}

TEST_F(Copying, BothMenusCopyTheSelection) {
  host::SelectText(view_, 0, kMiddleLine);
  for (const auto choose : {&host::ChooseContextMenuItem, &host::ChooseHoverMenuItem}) {
    // Without this the second menu could pass on what the first one copied.
    Clipboard().reset();
    choose(host::kCopyWithFormattingItem);
    EXPECT_THAT(Clipboard().value_or(""), HasSubstr("middle"));
    EXPECT_NE(RaisedBy([&] { choose("Other"); }), 0);
  }
}

TEST_F(Copying, IsRefusedWithoutASelectionTagsOrPermission) {
  EXPECT_EQ(RTFTextSelectGetRTFContents(nullptr, nullptr, 0), -1);

  TaggedPdf untagged;
  untagged.At(72, 600, "P", "middle");
  // The first pass has permission but no tags. The entry replaced at its end refuses permission,
  // so the second pass fails on a tagged document. The single report shows that missing tags are
  // not reported.
  for (host::View* view : {&ShowPdf(untagged.Untagged()), &view_}) {
    ASSERT_TRUE(host::SelectText(*view, 0, kMiddleLine));
    EXPECT_EQ(PDTextSelectGetRTF(view->selection, nullptr, 0), -1);
    ReplaceEntry<PDDocPermRequest>([](PDDoc, PDPermObject, PDPermOperation, void*) { return 1; });
  }
  EXPECT_THAT(Reports(), ElementsAre(HasSubstr("permission")));
}

// A cancel is raised again to the caller instead of ending as a plain failure.
TEST_F(Copying, ACancelReachesTheHost) {
  host::SelectText(view_, 0, kMiddleLine);
  FailEntry<TrelliNodeFromSelection, kErrCancelled>();
  EXPECT_EQ(RaisedBy([&] { host::CopySelection(view_); }), kErrCancelled);
}

// Calls the document's script methods with arguments that are valid unless a test gives its own.
class Scripts : public Copying {
 protected:
  Scripts() {
    host::State<host::Features>().outputPath = folder().path();
    // Must equal the "Feat" argument that Call() fills in, or the methods refuse to run.
    host::State<host::Preferences>().strings[{"Ruvelo", kScriptAccessTextKey}] = "open";
  }

  host::ScriptResult Call(const std::string& method, host::ScriptArguments arguments = {}) {
    // insert leaves existing keys alone, so a test's own arguments win over these.
    arguments.insert({{"cInFileName", "in.pdf"}, {"cFileName", "out.rtf"}, {"Feat", "open"}});
    return host::CallDocMethod(&view_, method, arguments);
  }

  std::vector<std::string> Saved() {
    std::string rtf = ReadFile(folder() / "out.rtf");
    // The file ends with a zero byte; c_str() makes the parser stop there.
    EXPECT_TRUE(rtf.ends_with('\0'));
    return RtfDocument(rtf.c_str()).Texts();
  }
};

TEST_F(Scripts, SaveThePageInViewOrARectangleOfIt) {
  EXPECT_EQ(
      Call("SaveClipboardWithBBox", {{"top", 620.0}, {"bottom", 590.0}, {"left", -1e9}, {"right", 40000.0}}).value,
      "Save Clipboard (rect based) for file out.rtf succeeded");
  EXPECT_THAT(Saved(), ElementsAre("middle"));

  // Pages count from zero, so this shows the second one.
  view_.GoToPage(1);
  EXPECT_EQ(Call("SaveClipboardPage").value, "Save Clipboard (whole page) for file out.rtf succeeded");
  EXPECT_THAT(Saved(), ElementsAre("second page"));
}

// A wrong access text, a file name that leaves the folder and a number in place of a name are each
// refused, and the error names the argument. The rectangle call also needs its four edges, and a
// call without a view finds a dead object.
TEST_F(Scripts, BadCallsEndInAScriptErrorAndWriteNothing) {
  const std::pair<host::ScriptArguments, const char*> cases[] = {
      {{{"Feat", "shut"}}, "Feat"}, {{{"cFileName", "../out.rtf"}}, "cFileName"}, {{{"cFileName", 1.0}}, "cFileName"}};
  for (const auto& [arguments, culprit] : cases) {
    const host::ScriptResult result = Call("SaveClipboardPage", arguments);
    EXPECT_EQ(result.error, JLError::kBadArgument);
    EXPECT_EQ(result.errorDetail, culprit);
  }
  EXPECT_EQ(Call("SaveClipboardWithBBox").error, JLError::kMissingArgument);
  EXPECT_EQ(host::CallDocMethod(nullptr, "SaveClipboardPage", {}).error, JLError::kDeadObject);

  host::State<host::Preferences>().strings.clear();
  EXPECT_EQ(Call("SaveClipboardPage", {{"Feat", ""}}).error, JLError::kBadArgument);
  EXPECT_THAT(folder().Names(), IsEmpty());
}

TEST_F(Scripts, SayNothingOfSuccessWhenTheFileCannotBeWrittenOrTheCopyIsRefused) {
  // This folder does not exist, so the export has nowhere to go.
  host::State<host::Features>().outputPath = folder() / "missing";
  EXPECT_FALSE(Call("SaveClipboardPage").succeeded);

  host::State<host::Features>().outputPath = folder().path();
  ReplaceEntry<PDDocPermRequest>([](PDDoc, PDPermObject, PDPermOperation, void*) { return 1; });
  const host::ScriptResult result = Call("SaveClipboardPage");
  EXPECT_FALSE(result.succeeded);
  EXPECT_EQ(result.value, "");
  EXPECT_THAT(folder().Names(), IsEmpty());
}

// A handle can be used again for a new selection, so an equal handle does not prove that a kept
// result still fits.
TEST_F(Scripts, ExportAnewWhenASelectionHasTheHandleOfAnEarlierOne) {
  constexpr KSFixedRect kWholePage{0, 792 * kFixedOne, 612 * kFixedOne, 0};
  static PDTextSelect selection = nullptr;
  selection = PDDocCreateTextSelect(view_.document.Handle(), 0, &kWholePage);
  // Both calls get the same handle.
  ReplaceEntry<PDDocCreateTextSelect>([](PDDoc, int32_t, const KSFixedRect*) { return selection; });
  ASSERT_TRUE(Call("SaveClipboardPage").succeeded);
  // Had the second call used the first one's result, it would not reach this entry and would
  // succeed.
  FailEntry<TrelliNodeFromSelection>();
  EXPECT_FALSE(Call("SaveClipboardPage").succeeded);
}

}  // namespace
