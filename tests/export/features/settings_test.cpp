/*
 * Drives the settings dialog as a user would and checks what it shows, what it stores and what the
 * next export makes of it. Edit hands a script of clicks to the dialog and opens it on the
 * fixture's settings, which Stored, Summary and AreDefaults then read. Those settings last through
 * a test, so successive edits and exports build on each other.
 */
#include "host/viewer/conversions.h"
#include "tests/export/support/export_test.h"
#include "tests/foundation/dialogs/dialog_test.h"

namespace {

using host::DialogUser;
using testing::Contains;
using testing::IsSupersetOf;

/// The items that the tab key leads through and that have `flag`, by their ids.
std::string ItemsWith(const DialogUser& user, bool host::Item::*flag) {
  std::string ids;
  for (const WDGItemID id : user.TabOrder()) {
    if (!(user[id].*flag)) continue;
    if (!ids.empty()) ids += ' ';
    // An id packs four characters into one number with the first in the highest byte, so shifting
    // by 24, 16, 8 and 0 spells it in reading order.
    for (const int shift : {24, 16, 8, 0}) ids += static_cast<char>(id >> shift);
  }
  return ids;
}

void Click(const DialogUser& user, std::initializer_list<const char*> ids) {
  for (const char* id : ids) user.Click(WDGMakeID(id));
}

class Settings : public DialogTest<ExportTest> {
 protected:
  // The script is registered first because the dialog opens and ends within EditSettings. The
  // result is true after OK and false after Cancel.
  bool Edit(std::function<void(const DialogUser&)> act, const char* extension = "rtf") {
    AsUser(std::move(act));
    return host::EditSettings(*host::FindConversionHandler(extension), settings());
  }

  // Changes nothing by hand, so each value makes the trip from the settings into the dialog and
  // back.
  bool Accept() {
    return Edit([](const DialogUser& user) { user.Click(kWDGOKItem); });
  }

  // The fallback of -99 is a value that no test stores, so a missing key cannot pass for an
  // expected number.
  int32_t Stored(const char* key) const { return KSCabGetInt(settings(), key, -99); }
  std::vector<std::string> Summary() const {
    return host::DescribeSettings(*host::FindConversionHandler("doc"), settings());
  }
  bool AreDefaults() const { return KSCabEqual(settings(), host::OwnedCab(GetDefaultSettings()).get()); }
};

TEST_F(Settings, TheDialogOpensWithTheStoredValuesUnderItsHandlersTitle) {
  for (const auto& [extension, expected] : {std::pair("rtf", u"Ruvelo Settings"), {"doc", u"Save As DOC Settings"}}) {
    std::u16string title;
    const auto look = [&](const DialogUser& user) {
      title = user.dialog().text;
      EXPECT_EQ(ItemsWith(user, &host::Item::visible), "flow pglo rtag exco exim fjpg fpng icsp cres ires");
      EXPECT_EQ(ItemsWith(user, &host::Item::value), "flow rtag exco exim fjpg");
      EXPECT_THAT(user.Read(),
                  IsSupersetOf({"Image Settings", "Determine Automatically", "150 dpi", "Restore &Defaults"}));
      // Changes two items before cancelling; otherwise unchanged settings would prove nothing
      // about Cancel.
      Click(user, {"pglo", "exco"});
      user.Click(kWDGCancelItem);
    };
    EXPECT_FALSE(Edit(look, extension));
    EXPECT_EQ(title, expected);
    EXPECT_TRUE(AreDefaults());
  }
}

TEST_F(Settings, TheImageItemsFollowTheirCheckBoxes) {
  // Each step names the item clicked and the image items enabled after it. The resolution list
  // needs both boxes: it returns with "exim" while "cres" is still ticked, and stays disabled once
  // "cres" has been cleared.
  const std::pair<const char*, std::string> steps[] = {
      {"cres", " fjpg fpng icsp cres ires"}, {"exim", ""}, {"exim", " fjpg fpng icsp cres ires"},
      {"cres", " fjpg fpng icsp cres"},      {"exim", ""}, {"exim", " fjpg fpng icsp cres"}};
  EXPECT_TRUE(Edit([&](const DialogUser& user) {
    EXPECT_FALSE(user[WDGMakeID("ires")].enabled);
    for (const auto& [clicked, enabled] : steps) {
      Click(user, {clicked});
      EXPECT_EQ(ItemsWith(user, &host::Item::enabled), "flow pglo rtag exco exim" + enabled);
    }
    user.Click(kWDGOKItem);
  }));
}

TEST_F(Settings, OKStoresEveryItem) {
  EXPECT_TRUE(Edit([](const DialogUser& user) {
    Click(user, {"pglo", "rtag", "exco", "fpng", "cres"});
    user.Choose(WDGMakeID("icsp"), "Color");
    user.Choose(WDGMakeID("ires"), "96 dpi");
    // Images are switched off last, since that disables the other image items. Their values must
    // be stored all the same, as the summary below shows.
    Click(user, {"exim"});
    user.Click(kWDGOKItem);
  }));
  EXPECT_THAT(Summary(), ElementsAre("Page layout: Retain Page Layout",
                                     "Regenerate tags to optimize layout if the document is already tagged: False",
                                     "Include comments: False", "Include images: False", "Image output format: PNG",
                                     "Image colorspace: Color", "Change image resolution: True",
                                     "Downsample image resolution to: 96 dpi"));
}

TEST_F(Settings, TheNextExportObeysTheDialog) {
  TaggedPdf source;
  const PdfBuilder pdf = source.Tagged({
      source.Line("P", "Text"),
      source.Drawing("Figure", "144 0 0 72 100 500 cm BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 00ff> EI"),
  });
  // Each click adds to the settings left by the one before. Leaving out images comes last, because
  // no picture would remain to show its format.
  const auto exportAfterClick = [&](const char* id) {
    Edit([id](const DialogUser& user) {
      Click(user, {id});
      user.Click(kWDGOKItem);
    });
    return Export(pdf);
  };
  EXPECT_THAT(exportAfterClick("fjpg"), HasSubstr("\\jpegblip"));
  EXPECT_THAT(exportAfterClick("fpng"), HasSubstr("\\pngblip"));
  EXPECT_THAT(exportAfterClick("exim"), Not(HasSubstr("\\pict")));
}

TEST_F(Settings, RestoredDefaultsShowAtOnceAndOutlastCancel) {
  KeepPageLayout();
  KSCabPutBool(settings(), setting::kIncludeImages, false);
  KSCabPutBool(settings(), setting::kChangeResolution, true);
  KSCabPutInt(settings(), setting::kImageColorSpace, 2);
  KSCabPutInt(settings(), setting::kImageResolution, 0);
  EXPECT_FALSE(Edit([](const DialogUser& user) {
    EXPECT_THAT(user.Read(), IsSupersetOf({"Grayscale", "72 dpi"}));
    EXPECT_EQ(ItemsWith(user, &host::Item::enabled), "flow pglo rtag exco exim");
    // Restoring refills the open dialog and stores the defaults at once, so the Cancel below
    // returns false without bringing the old values back. The list must still have four entries,
    // not a second set appended to the first.
    user.Click(kWDGOtherItem);
    EXPECT_THAT(user.Read(), IsSupersetOf({"Determine Automatically", "150 dpi"}));
    EXPECT_EQ(ItemsWith(user, &host::Item::value), "flow rtag exco exim fjpg");
    EXPECT_EQ(ItemsWith(user, &host::Item::enabled), "flow pglo rtag exco exim fjpg fpng icsp cres");
    EXPECT_EQ(user[WDGMakeID("ires")].list->entries.size(), 4U);
    user.Click(kWDGCancelItem);
  }));
  EXPECT_TRUE(AreDefaults());
}

TEST_F(Settings, OKKeepsAResolutionWithoutAnEntryAndMendsWhatIsOutOfRange) {
  // Each case holds the key, the value before and the value after OK. The list has four entries,
  // so 4 and 5 match none of them but are kept, while 6 and -1 are out of range and become 2. The
  // other keys fall back to 0.
  const std::tuple<const char*, int32_t, int32_t> cases[] = {
      {setting::kImageResolution, 4, 4},  {setting::kImageResolution, 5, 5}, {setting::kImageResolution, 6, 2},
      {setting::kImageResolution, -1, 2}, {setting::kTextLayout, 7, 0},      {setting::kImageColorSpace, 3, 0},
      {setting::kImageFormat, -1, 0}};
  for (const auto& [key, before, after] : cases) {
    KSCabPutInt(settings(), key, before);
    EXPECT_TRUE(Accept());
    EXPECT_EQ(Stored(key), after) << key << ' ' << before;
  }
}

TEST_F(Settings, TheSummaryNamesAResolutionOnlyWhenOneApplies) {
  const char* none = "Downsample image resolution to: No downsampling";
  // No resolution applies here because changing it is off; below it is on, but the stored 5 stands
  // for no downsampling.
  EXPECT_THAT(Summary(), Contains(none));
  KSCabPutBool(settings(), setting::kChangeResolution, true);
  KSCabPutInt(settings(), setting::kImageResolution, 5);
  EXPECT_THAT(Summary(), Contains(none));
}

TEST_F(Settings, AnUnknownHandlerHasNoDialog) {
  // The procedure is borrowed from a known handler and called with a foreign name, since looking
  // up that name would yield no procedure to call.
  const KVSettingsDialogProc edit = host::FindConversionHandler("rtf")->settingsDialog;
  EXPECT_EQ(MessageOf([&] { edit(settings(), KSAtomFromString("other")); }), "There is no dialog layout 0.");
}

TEST_F(Settings, LackOfMemoryNeverStoresAHalfFilledDialog) {
  KSCabPutInt(settings(), setting::kImageColorSpace, 2);
  // Lets a later allocation fail in each pass, until a pass completes without reaching the failing
  // one. Whether the dialog gave up or stored its items, the colour space must still be 2; any
  // other value would have come from a dialog that was only partly filled.
  for (long failAt = 0;; ++failAt) {
    const FailingAllocator allocator(failAt);
    RaisedBy([&] { Accept(); });
    EXPECT_EQ(Stored(setting::kImageColorSpace), 2);
    EXPECT_TRUE(Stored(setting::kIncludeImages));
    if (!FailingAllocator::HasFailed()) break;
  }
}

}  // namespace
