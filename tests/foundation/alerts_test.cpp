/*
 * Drives the message boxes of the foundation against a scripted host. A test queues button numbers
 * and check box states in `answers`, raises alerts through the foundation, and then reads from
 * `shown` what the host was asked to display. An alert that is suppressed adds nothing to `shown`
 * and uses up no answer, so the two lists have to be kept in step.
 */
#include "host/viewer/alerts.h"

#include <gmock/gmock.h>

#include "foundation/alerts/alert.h"
#include "foundation/alerts/standard_alerts.h"
#include "foundation/platform/platform_alerts.h"
#include "foundation/text/ks_text.h"
#include "tests/support/host_test.h"

namespace {

using testing::ElementsAre;

class Alerts : public FoundationTest {
 protected:
  host::Alerts& alerts_ = host::State<host::Alerts>();
};

TEST_F(Alerts, ShowWhatWasSetLastAndDestroyOnlyWhatTheyOwn) {
  const CKSText borrowed("Stop");
  CAlert alert;
  alert.setMessage(IDS_OKAY);
  alert.setMessage(IDS_ALL_FILES);
  alert.setButton(1);
  alert.setButton(2, borrowed.get(), CAlert::kBorrowed);
  alert.setCheckBox(IDS_OKAY, false);
  alerts_.answers = {{2, true}};
  EXPECT_EQ(alert.execute(KVDoc()), 2);
  EXPECT_TRUE(alert.getCheckBox());
  ASSERT_THAT(alerts_.Messages(), ElementsAre("All Files"));
  EXPECT_THAT(alerts_.shown[0].buttons, ElementsAre("", "Stop"));
}

// Ticking the box under "key" silences the second call, so three calls show two alerts. The null
// key offers no box: the second answer ticks one, yet none is recorded.
TEST_F(Alerts, AMessageIsSilencedOnlyUnderAKey) {
  alerts_.answers = {{1, true}, {1, true}};
  for (const char* key : {"key", "key", static_cast<const char*>(nullptr)}) CAlert::Error(KVDoc(), IDS_ALL_FILES, key);
  ASSERT_EQ(alerts_.shown.size(), 2U);
  EXPECT_TRUE(alerts_.shown[0].checkBox);
  EXPECT_FALSE(alerts_.shown[1].checkBox);
}

// The first call answers No with the box ticked, and the second is still shown. Only the ticked
// Yes of the third is remembered, and it answers the fourth call without an alert.
TEST_F(Alerts, ANoIsNeverRememberedAsAYes) {
  alerts_.answers = {{2, true}, {2, false}, {1, true}};
  for (const bool answer : {false, false, true, true}) {
    EXPECT_EQ(CAlert::Confirm(nullptr, IDS_ALL_FILES, "key", CAlert::kCaution, false), answer);
  }
  EXPECT_EQ(alerts_.shown.size(), 3U);
}

TEST_F(Alerts, ButtonsAreToldByTheirMeaning) {
  alerts_.answers = {{2}, {3}, {1}, {3}};
  EXPECT_EQ(miKVAlertChar(nullptr, 1, AlertButtons::kYesNo, "a", false), AlertResult::kNo);
  EXPECT_EQ(miKVAlertChar(nullptr, 1, AlertButtons::kYesNoCancel, "b", false), AlertResult::kCancel);
  EXPECT_EQ(mdAlertText(nullptr, mdAlertKind::kStop, mdAlertButtons::kYesNo, "c"), mdAlertResult::kYes);
  // The width asks for 3000 characters, and the formatted message is cut to 2047.
  EXPECT_EQ(mdAlertStr(nullptr, mdAlertKind::kNote, mdAlertButtons::kYesNoCancel, "%3000d", 1), mdAlertResult::kCancel);
  EXPECT_THAT(alerts_.shown.back().buttons, ElementsAre("Yes", "No", "Cancel"));
  EXPECT_EQ(alerts_.shown.back().message.size(), 2047U);

  // When the host cannot show the alert, the result is kNone and not one of the buttons.
  FailEntry<KVAlertWithParams>();
  EXPECT_EQ(miKVAlertChar(nullptr, 1, AlertButtons::kOK, "e", false), AlertResult::kNone);
}

}  // namespace
