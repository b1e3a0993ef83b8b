// Filled-in forms without tags, as a word processor writes them: their fields are exported where they stand.

#include <string>

#include "tests/export/support/export_test.h"
#include "tests/support/abiword.h"
#include "tests/support/files.h"
#include "tests/support/office.h"

namespace {

// One field of each state that the tests tell apart: filled text, a checked and an unchecked box,
// and a choice that is not the first option, so that a default of 0 cannot pass for it.
constexpr const char* kFields = R"(<p>Name: <input type="text" name="name" value="Ada Lovelace"></p>
<p>City: <input type="text" name="city" value="London"></p>
<p><input type="checkbox" name="member" checked> Member of the club</p>
<p><input type="checkbox" name="letters"> Letters by post</p>
<p>Colour: <select name="colour"><option>Red</option><option selected>Green</option><option>Blue</option></select></p>)";

// Opens a form as an untagged PDF and saves it in several formats. A test calls `FormPdf` once and
// then `Saved` for each format with the same document.
class UntaggedForms : public ExportTest {
 protected:
  /// The PDF that Writer makes of the form, without tags.
  host::Document& FormPdf(const std::string& body) {
    const std::string html = "<html><body>" + body + "</body></html>";
    return OpenPdfFile(OfficePdf(folder(), "form.html", html, Tagging::kUntagged));
  }

  std::string Saved(host::Document& document, std::string_view extension) {
    // An ASSERT cannot be used in a function that returns a value, so a failed save is recorded
    // with its extension and the read below still takes place.
    EXPECT_EQ(Save(document, extension), KVConversionStatus::kSuccess) << extension;
    return ReadFile(Target(extension));
  }
};

TEST_F(UntaggedForms, WriteEachFieldWithItsValueWithinTheTextAroundIt) {
  host::Document& document = FormPdf("<p>Application for a permit</p><form>" + std::string(kFields) + "</form>");
  // The value has to be in the field twice: as the default text of the form field and as the field
  // result, which is what a reader shows.
  const std::string rtf = Saved(document, "rtf");
  EXPECT_THAT(rtf, HasSubstr("FORMTEXT {\\*\\formfield {\\fftype0\\fftypetxt0{\\*\\ffname name}"
                             "{\\*\\ffdeftext Ada Lovelace}}}}{\\fldrslt {Ada Lovelace}}"));
  // The default result holds the state of a check box: 1 for checked, 0 for unchecked.
  EXPECT_THAT(rtf, HasSubstr("{\\*\\ffname member}\\ffdefres1 "));
  EXPECT_THAT(rtf, HasSubstr("{\\*\\ffname letters}\\ffdefres0 "));
  EXPECT_THAT(rtf, HasSubstr("FORMDROPDOWN"));
  const std::string file = folder().Write("form.rtf", rtf);
  // Two independent readers must find each value right after its label, which shows that the field
  // groups are well formed and stand within their paragraph.
  for (const std::string& read :
       {ReadFile(OfficeConvert(folder(), file, "txt:Text")), ReadFile(AbiWordConvert(folder(), file, "txt"))}) {
    EXPECT_THAT(read, HasSubstr("Name: Ada Lovelace"));
    EXPECT_THAT(read, HasSubstr("City: London"));
    EXPECT_THAT(read, HasSubstr("Member of the club"));
  }
  // The check boxes as they were filled in, and the choice that was made.
  const std::string office = ReadFile(OfficeConvert(folder(), file, "fodt"));
  // Both boxes must be there but only one may be checked, so that a box read with the wrong state
  // fails.
  EXPECT_EQ(CountOf(office, "FORMCHECKBOX"), 2);
  EXPECT_EQ(CountOf(office, R"("Checkbox_Checked" field:value="true")"), 1);
  // The choice is counted from zero: Red is 0, so Green is 1.
  EXPECT_THAT(office, HasSubstr(R"("Dropdown_Selected" field:value="1")"));

  const std::string text = Saved(document, "txt");
  EXPECT_THAT(text, HasSubstr("Name: Ada Lovelace"));
  // In plain text a checked box becomes a ballot box with an X and an unchecked one an empty
  // ballot box, each before its own label.
  EXPECT_THAT(text, HasSubstr("\u2612 Member of the club"));
  EXPECT_THAT(text, HasSubstr("\u2610 Letters by post"));
  EXPECT_THAT(text, HasSubstr("Colour: Green"));
}

TEST_F(UntaggedForms, WriteAFieldInATableCellAsTheCellsData) {
  host::Document& document = FormPdf(R"(<form><table border="1"><tr><td>Item</td><td>Value</td></tr>
<tr><td>Amount</td><td><input type="text" name="amount" value="12,5"></td></tr>
<tr><td>Code</td><td><input type="text" name="code" value="AB-7"></td></tr></table></form>)");
  const std::string workbook = Saved(document, "xml");
  // The decimal comma does not keep "12,5" from being typed as a number, and it is written as it
  // stands. "AB-7" holds a digit but remains a string.
  EXPECT_THAT(workbook, HasSubstr(R"(ss:Type="Number">12,5<)"));
  EXPECT_THAT(workbook, HasSubstr(R"(ss:Type="String">AB-7<)"));
  EXPECT_THAT(workbook, HasSubstr(R"(ss:Type="String">Amount<)"));
  const RtfDocument rtf(Saved(document, "rtf"));
  EXPECT_THAT(rtf.Texts(), testing::Contains(HasSubstr("AB-7")));
  // Each cell gets a line of its own, row by row, and a field's value takes the place of its
  // cell's text.
  EXPECT_THAT(Saved(document, "txt"), HasSubstr("Amount\n12,5\nCode\nAB-7"));
}

TEST_F(UntaggedForms, ExportAFormWhoseTextStandsOnlyInItsFields) {
  // There is no text beside the fields, so whatever is exported can only come from their values.
  host::Document& document = FormPdf(R"(<form><p><input type="text" name="first" value="Grace"></p>
<p><input type="text" name="second" value="Hopper"></p></form>)");
  EXPECT_THAT(Saved(document, "rtf"), HasSubstr("{\\fldrslt {Hopper}}"));
  const std::string text = Saved(document, "txt");
  // The fields keep the order in which they stand on the page.
  EXPECT_LT(text.find("Grace"), text.find("Hopper"));
}

}  // namespace
