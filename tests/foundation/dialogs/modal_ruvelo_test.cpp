/*
 * Runs modal dialogs from start to end, once with a scripted user and once with the needed suites
 * withheld. `AsUser` must be set before `Run`, because `Run` returns only when the dialog is over
 * and the user has to act in between.
 */
#include "host/runtime/suites.h"
#include "sdk/unix.h"
#include "tests/foundation/dialogs/dialog_test.h"

namespace {

// The scripted user clicks `kWDGOKItem`, so this layout has to contain it.
constexpr int32_t kLayoutWithOK = 7000;

class AcceptingDialog : public CKestWDGDialog {
 public:
  WDGItemID Run(eDialogType type) { return Modal(type, PWGetPlugIn(gExtensionID), KVDoc(), "Test", kLayoutWithOK); }

  void InitSelf() override {}
  void DestroySelf() override {}
  // Lets the click on OK end the dialog; otherwise the modal run would not finish by it.
  bool Validate() override { return true; }
};

using ModalDialog = DialogTest<>;

TEST_F(ModalDialog, APlainOneBelongsToItsParentOnlyWhileItRuns) {
  static int parent;
  // The parent is checked inside the user's callback, while the dialog runs. After the run it must
  // be null again, or a later dialog could be given a stale one.
  ReplaceEntry<UnixGetModalParent>([](KVDoc /*view*/) -> void* { return &parent; });
  AsUser([](const host::DialogUser& user) {
    EXPECT_EQ(UnixHostGetModalParent(), &parent);
    user.Click(kWDGOKItem);
  });
  AcceptingDialog object;
  EXPECT_EQ(object.Run(eDialogType::kPlain), kWDGOKItem);
  EXPECT_EQ(object.dialog(), nullptr);
  EXPECT_EQ(UnixHostGetModalParent(), nullptr);
}

// Both kinds report a cancel, which callers already handle, and show nothing. The suites are
// withdrawn before the first dialog acquires them, since acquisition happens only once. The line
// on stderr comes from the plain run alone.
TEST_F(ModalDialog, IsCancelledWhenItsSuiteIsMissing) {
  host::OfferSuite(WDGUITConversionSuite::kName, WDGUITConversionSuite::kVersion, nullptr);
  host::OfferSuite(UnixHostSuite::kName, UnixHostSuite::kVersion, nullptr);
  AsUser([](const host::DialogUser& /*user*/) { ADD_FAILURE() << "A dialog was shown."; });
  testing::internal::CaptureStderr();
  EXPECT_EQ(AcceptingDialog().Run(eDialogType::kUIT), kWDGCancelItem);
  EXPECT_EQ(AcceptingDialog().Run(eDialogType::kPlain), kWDGCancelItem);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Trying to Show a non-UIT Dialog \"Test\" - this is not supported on Unix\n");
}

}  // namespace
