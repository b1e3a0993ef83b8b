/*
 * Checks the export to plain text, first through the save-as handler and then through the menu
 * command. Entries of the viewer are replaced or made to fail, and host state stands in for
 * preferences and the user's answers. The results are read from the written files, the reports and
 * the alerts.
 */
#include "host/viewer/alerts.h"
#include "host/viewer/features.h"
#include "host/viewer/folders.h"
#include "host/viewer/menubar.h"
#include "host/viewer/preferences.h"
#include "sdk/trelli.h"
#include "tests/export/support/export_test.h"

namespace {

class AccessibleText : public ExportTest {
 protected:
  static PdfBuilder OneWord() {
    TaggedPdf pdf;
    return pdf.Tagged({pdf.Line("P", "word")});
  }

  /// Runs the menu command on a document, with the user choosing the usual target.
  void ChooseCommand() {
    ShowPdf(OneWord());
    // The answer has to be there before the command runs.
    host::State<host::SaveDialog>().answer = Target("txt");
    host::ChooseMenuItem(host::kSaveAsTextItem);
  }
};

TEST_F(AccessibleText, EndsEachPageThatHasTextWithAFormFeed) {
  ReplaceEntry<TrelliNodeGetText>([](TrelliNode node) {
    TrelliNodeInfoRec info;
    TrelliNodeGetInfo(node, &info);
    // One text for each of the three pages, by page number. The empty one adds nothing to the
    // output, not even a form feed.
    const char16_t* texts[] = {u"A\uFFFCB", u"", u"C"};
    return KSTextFromUnicode(texts[info.pageNumber], KSUnicodeFormat::kUTF16HostEndian);
  });
  EXPECT_EQ(Export(TaggedPdf().NewPage().NewPage().Untagged(), "txt"), "A\n\nB\f\nC\f\n");
}

TEST_F(AccessibleText, AsksForTheReadingOrderThatTheUserPrefers) {
  // Static, because a lambda used as a plain procedure cannot capture locals.
  static TrelliPrivConfigRec asked;
  static decltype(TrelliDocOpen)::Procedure open = nullptr;
  open = ReplaceEntry<TrelliDocOpen>(
      [](PDDoc doc, KSAtom client, const TrelliConfigRec* config, const TrelliPrivConfigRec* privateConfig) {
        asked = *privateConfig;
        // Passes the call on to the replaced procedure, so that the export still runs in full.
        return open(doc, client, config, privateConfig);
      });
  // Preferences 1 and 2 ask for orders 2 and 1. Overriding takes 0x21 from the flags: 0x27 becomes
  // 6 and 0x25 becomes 4. The unknown preference 9 gives the same as the first case, although it
  // overrides.
  const struct {
    int32_t preference, overrides;
    uint32_t order, layoutFlags;
  } cases[] = {{0, 0, 0, 0x27}, {0, 1, 0, 6}, {1, 0, 2, 0x25}, {2, 1, 1, 4}, {9, 1, 0, 0x27}};
  for (const auto& c : cases) {
    host::State<host::Preferences>().numbered = {{KVPreference::kReadingOrder, c.preference},
                                                 {KVPreference::kOverrideReadingOrder, c.overrides}};
    Export(OneWord(), "txt");
    EXPECT_EQ(std::pair(asked.readingOrder, asked.layoutFlags), std::pair(c.order, c.layoutFlags));
  }
}

TEST_F(AccessibleText, CommandSavesWhereTheUserSays) {
  ChooseCommand();
  EXPECT_THAT(ReadFile(Target("txt")), testing::MatchesRegex("word\\s*\f\n"));
  EXPECT_THAT(host::State<host::SaveDialog>().proposedName, testing::MatchesRegex("[^./]+\\.txt"));
}

TEST_F(AccessibleText, CommandAsksNothingWhenAPathIsPreset) {
  host::State<host::Features>().outputPath = folder() / "preset.txt";
  ChooseCommand();
  // ChooseCommand still sets out.txt as the dialog's answer, so a file of that name would show
  // that the dialog had been used.
  EXPECT_THAT(folder().Names(), ElementsAre("preset.txt"));
}

TEST_F(AccessibleText, CommandNeedsThePermissionToCopy) {
  // Each request is answered with 1, which the command must take as a refusal.
  ReplaceEntry<PDDocPermRequest>([](PDDoc, PDPermObject, PDPermOperation, void*) { return 1; });
  ChooseCommand();
  EXPECT_THAT(folder().Names(), IsEmpty());
  EXPECT_THAT(Reports(), ElementsAre(HasSubstr("insufficient permission")));
}

TEST_F(AccessibleText, CommandTellsOfAFailure) {
  FailEntry<TrelliDocOpen>();
  ChooseCommand();
  // Exactly one alert, whatever its wording.
  EXPECT_THAT(host::State<host::Alerts>().Messages(), ElementsAre(Not(IsEmpty())));
}

}  // namespace
