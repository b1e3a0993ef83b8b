/*
 * Checks dialog layouts from source text to finished dialog: ParseLayout reads the text and
 * BuildDialog makes the elements and places them. One test compares exact bounds, the other the
 * message that each faulty layout raises.
 */
#include <gmock/gmock.h>

#include "host/dialogs/builder.h"
#include "host/dialogs/user.h"
#include "tests/support/host_test.h"

namespace {

using testing::HasSubstr;

class DialogLayout : public HostTest {
 protected:
  void Build(host::Dialog& dialog, std::string_view source) const {
    BuildDialog(dialog, host::ParseLayout(source, &dictionary_));
  }

  // Stays empty, so a layout that asks for a key such as /No/Key finds none.
  _t_KStringDictionary dictionary_;
};

TEST_F(DialogLayout, SizesAndPlacesItsElements) {
  host::Dialog dialog;
  Build(dialog, R"(
      gWidth = max(3, kstring_width(kstring: '&four'), 2 * max_char_width());
      dialog(name: 'Title') {
        view(align_children: align_row) {
          gap(width: 12);
          static_text(item_id: 'text', width: gWidth, height: 2 * gStaticTextHeight);
        }
        ok();
      })");
  const host::DialogUser user(dialog);
  EXPECT_EQ(dialog.text, u"Title");
  // Left is 8 of margin, 12 of gap and 8 between elements, which makes 28. The height of 32 is
  // twice a text height of 16. The button follows 8 below, at 48, and the dialog ends 8 beyond its
  // elements: 56 + 8 and 64 + 8.
  EXPECT_EQ(user[WDGMakeID("text")].bounds, WDGRect(28, 8, 56, 40));
  EXPECT_EQ(user[kWDGOKItem].bounds, WDGRect(8, 48, 42, 64));
  EXPECT_EQ(dialog.bounds, WDGRect(0, 0, 64, 72));
}

TEST_F(DialogLayout, NamesTheLineAndTheFault) {
  std::string deep = "dialog() {";
  for (int i = 0; i < 1000; ++i) deep += "view() {";
  const std::pair<std::string, const char*> cases[] = {
      {"dialog() {\n\n  ok()\n}", "Line 4 of a dialog layout: expected \";\"."},
      {"dialog() {\n  slider(); }", "Line 2 of a dialog layout: slider is no element."},
      {"dialog() { ok(); ", "expected a name"},
      {"dialog(name: 'open) {}", "expected \"'\""},
      {"dialog(name: '$$$/No/Key') {}", "no key /No/Key"},
      {"dialog(width: gUnset) {}", "no variable gUnset"},
      {"dialog(width: 'wide') {}", "wrong kind of width"},
      {"dialog(width: 30000 * 30000) {}", "too large"},
      {"dialog(colour: 1) {}", "takes no colour"},
      {"dialog(first_tab: 'abc') {}", "four characters"},
      {"dialog() { radio(item_id: 'same'); popup(item_id: 'same'); }", "id that is taken"},
      {"dialog() { ok() { gap(); } }", "cannot hold"},
      {"view() {}", "is no dialog"},
      {"dialog() {} dialog() {}", "more after"},
      {deep, "too deeply"},
  };
  for (const auto& [source, fault] : cases) {
    // A new dialog for each case, so that nothing a failed build left behind reaches the next.
    host::Dialog dialog;
    EXPECT_THAT(MessageOf([&, text = source] { Build(dialog, text); }), HasSubstr(fault));
  }
}

}  // namespace
