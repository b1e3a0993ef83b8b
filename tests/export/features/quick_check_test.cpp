/*
 * Runs the quick check from its menu item and compares the dialog's texts with the message
 * expected for the document and the edition. Shown plays the user and collects the texts, and
 * ExpectFindings sets the edition before each run. Replaced host entries bring about states that
 * the PDFs alone do not.
 */
#include "foundation/text/ks_text.h"
#include "host/viewer/menubar.h"
#include "sdk/core_tool.h"
#include "tests/export/support/export_test.h"
#include "tests/foundation/dialogs/dialog_test.h"

namespace {

class QuickCheck : public DialogTest<PlugInTest> {
 protected:
  /// The texts of the dialog that the command shows; none when it shows no dialog.
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    // The user has to be in place before the command runs, as the dialog is read and closed while
    // the menu item is still being handled.
    AsUser([&](const host::DialogUser& user) {
      texts = user.Read();
      user.Click(kWDGOKItem);
      EXPECT_TRUE(user.HasEnded());
    });
    host::ChooseMenuItem(host::kQuickCheckItem);
    return texts;
  }

  static void ExpectFindings(const char* edition, const std::string& findings) {
    // Static, so that the replacement can read it without a capture.
    static const char* product;
    product = edition;
    ReplaceEntry<KSGetConfiguration>([](KSAtom /*key*/) { return product; });
    EXPECT_THAT(Shown(), ElementsAre("Results", "Accessibility Quick Check is complete:", findings, "OK"));
  }

  static std::string Message(StrIDS id) { return CKSText(id).getmiString(CKSText::kInterface).c_str(); }
};

TEST_F(QuickCheck, DoesNothingWithoutADocument) { EXPECT_THAT(Shown(), IsEmpty()); }

TEST_F(QuickCheck, WordsItsFindingsForTheEdition) {
  TaggedPdf pdf;
  ShowPdf(pdf.Tagged({pdf.Line("P", "Text")}));
  ExpectFindings("Maxen", Message(IDS_QUICKCHECK_OK));
  ExpectFindings("Other", Message(IDS_QUICKCHECK_OK_VISTEL));
  ReplaceEntry<PDDocHasTags>([](PDDoc /*doc*/) -> KSBool { return false; });
  ExpectFindings("Maxen", Message(IDS_QUICKCHECK_UNTAGGED));

  // A page with empty resources has no font, and that finding is the one reported although the
  // document has no structure either.
  PdfBuilder scanned;
  scanned.AddPage("0 0 9 9 re f", "/Resources << >>");
  ShowPdf(scanned);
  ExpectFindings("Vistel", Message(IDS_QUICKCHECK_NOFONTS_VISTEL));
  ExpectFindings(nullptr, Message(IDS_QUICKCHECK_NOFONTS));

  scanned.AddPage("BT /F1 12 Tf (Text) Tj ET");
  ShowPdf(scanned);
  ExpectFindings("Vistel", Message(IDS_QUICKCHECK_NOSTRUCT));
  // Refuses accessibility alone; the warning then precedes the usual finding instead of replacing
  // it.
  ReplaceEntry<PDDocPermRequest>([](PDDoc, PDPermObject, PDPermOperation operation, void*) {
    return operation == PDPermOperation::kAccessible ? 1 : kPDPermGranted;
  });
  ExpectFindings("Maxen", Message(IDS_QUICKCHECK_PROTECTED) + "\n\n" + Message(IDS_QUICKCHECK_NOSTRUCT));
}

TEST_F(QuickCheck, AHostErrorGoesBackToTheHost) {
  ShowPdf(TaggedPdf().Untagged());
  FailEntry<PDDocEnumFonts, kErrBadOperand>();
  EXPECT_EQ(RaisedBy([] { Shown(); }), kErrBadOperand);
}

}  // namespace
