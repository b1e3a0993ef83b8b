#include <gmock/gmock.h>

#include "host/runtime/fixed.h"
#include "host/runtime/paths.h"
#include "host/runtime/texts.h"
#include "host/viewer/alerts.h"
#include "host/viewer/conversions.h"
#include "host/viewer/folders.h"
#include "host/viewer/idle_time.h"
#include "host/viewer/menubar.h"
#include "host/viewer/reflow.h"
#include "host/viewer/status.h"
#include "sdk/feat.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

namespace host {
namespace {

using testing::ElementsAre;

struct Events : std::vector<std::string> {};

void Note(std::string event) { State<Events>().push_back(std::move(event)); }

class ViewerTest : public HostTest {
 protected:
  static View& ShowBlankPage() {
    PdfBuilder pdf;
    pdf.AddPage("");
    return ShowPdf(pdf);
  }

  template <typename Handle>
  static void Listen(KVNotification<Handle> notification, const char* event) {
    void (*receive)(Handle, void*) = [](Handle, void* data) { Note(static_cast<const char*>(data)); };
    KVAppRegisterNotification(notification.number, nullptr, reinterpret_cast<HFTEntry>(receive),
                              const_cast<char*>(event));
  }

  static void OfferReflow(KSBool (*reflowPage)(PDPage, KSFixed)) {
    const ReflowProcsRec procedures{.canReflow = [](PDDoc) -> KSBool { return true; }, .reflowPage = reflowPage};
    KVAppSetReflowProcs(&procedures);
  }
};

TEST_F(ViewerTest, ClosingAsksFirstAndThenTellsOfTheWindowAndTheDocument) {
  View& back = ShowBlankPage();
  View& front = ShowBlankPage();
  Listen(kDocWillClose, "document");
  Listen(kViewDocWillClose, "window");
  KSBool allowed = false;
  const auto guard = [](KVDoc, int32_t, KSBool* mayClose, void* data) -> KSBool {
    *mayClose = *static_cast<KSBool*>(data);
    return true;
  };
  KVAppRegisterCanCloseProc(guard, &allowed);

  EXPECT_FALSE(CloseView(front));
  EXPECT_EQ(KVAppGetActiveDoc(), front.Handle());
  allowed = true;
  EXPECT_TRUE(CloseView(front));
  EXPECT_THAT(State<Events>(), ElementsAre("window", "document"));
  EXPECT_EQ(KVAppGetActiveDoc(), back.Handle());
  EXPECT_EQ(KVDocFromPDDoc(nullptr), nullptr);
}

void IdleOnceAndFail(void* data) {
  Note(static_cast<const char*>(data));
  KVAppUnregisterIdleProc(&IdleOnceAndFail, data);
  Raise(kErrGeneral);
}

TEST_F(ViewerTest, IdleProceduresMayUnregisterThemselvesAndFail) {
  char first[] = "first";
  char second[] = "second";
  KVAppRegisterIdleProc(&IdleOnceAndFail, first, 0);
  KVAppRegisterIdleProc(&IdleOnceAndFail, second, 60);
  KVAppRunOnceWhenIdle([](void*) { Note("once"); }, nullptr);
  Idle();
  Idle();
  EXPECT_THAT(State<Events>(), ElementsAre("once", "first", "second"));
}

TEST_F(ViewerTest, AlertsAreRecordedAndAnsweredFromTheScript) {
  State<Alerts>().answers = {{.button = 2, .checked = true}};
  KVAlertNote("Caf\xE9");
  const OwnedText message(NewText(u"Sure?"));
  KVAlertParamsRec params{.message = message.get(), .checkBoxShown = true};
  EXPECT_EQ(KVAlertWithParams(&params), 2);
  EXPECT_TRUE(params.checkBoxState);
  EXPECT_FALSE(KVAlertConfirm("Go on?"));
  EXPECT_THAT(State<Alerts>().Messages(), ElementsAre("Café", "Sure?", "Go on?"));
}

TEST_F(ViewerTest, SavingAsRunsOnTheStoredPagesAndReportsWhatEscapes) {
  auto* handler = new (KSMalloc(sizeof(KVConversionHandlerRec))) KVConversionHandlerRec{
      .filters = new (KSMalloc(sizeof(KVFileFilterRec))) KVFileFilterRec{"abc"}, .filterCount = 1};
  handler->convertFile = [](KSCab, KVConversionFlags, PDDoc, KSPathName, KSFileSys, KVStatusMonitorProcs* monitor,
                            void*) -> KVConversionStatus {
    Note("convert");
    monitor->report(KVReportType::kMessage, 0, NewText(u"Halfway"), nullptr, nullptr, monitor->reportData);
    Raise(kErrCancelled);
  };
  KVAppRegisterConversionHandler(handler);
  Listen(kDocWillUsePages, "before");
  Listen(kDocDidUsePages, "after");

  EXPECT_EQ(FindConversionHandler("ab"), nullptr);
  ASSERT_EQ(FindConversionHandler("ABC"), handler);
  EXPECT_EQ(SaveAs(*handler, nullptr, ShowBlankPage().document, folder() / "out.abc"), KVConversionStatus::kCancelled);
  EXPECT_THAT(State<Events>(), ElementsAre("before", "convert", "after"));
  ASSERT_EQ(State<Status>().reports.size(), 2U);
  EXPECT_EQ(State<Status>().reports[0].text, "Halfway");
  EXPECT_EQ(State<Status>().reports[1].code, kErrCancelled);
}

TEST_F(ViewerTest, AsksForAReflowAgainAfterAZoom) {
  OfferReflow([](PDPage page, KSFixed width) -> KSBool {
    Note(std::to_string(width / kFixedOne));
    if (width >= ToFixed(200)) return true;
    KVPageView view = KVDocGetPageView(KVDocFromPDDoc(PDPageGetDoc(page)));
    KVPageViewZoomTo(view, kZoomReflow, KVPageViewGetZoom(view) / 2);
    return false;
  });
  View& view = ShowBlankPage();
  view.zoom = ToFixed(4);
  EXPECT_TRUE(ReflowPage(view, 0, 240).reflowed);
  EXPECT_THAT(State<Events>(), ElementsAre("60", "120", "240"));
}

TEST_F(ViewerTest, LearnsWhyAPageWasRefused) {
  OfferReflow([](PDPage, KSFixed width) -> KSBool {
    if (width < ToFixed(100) && FeatDebugNotesEnabled()) KVAlertNote("Reflow error:  Too narrow");
    return false;
  });
  View& view = ShowBlankPage();
  EXPECT_EQ(ReflowPage(view, 0, 50).reason, "Too narrow");
  EXPECT_EQ(ReflowPage(view, 0, 500).reason, "");
  EXPECT_FALSE(FeatDebugNotesEnabled());
}

TEST_F(ViewerTest, AMenuItemRunsOnceAPlugInHasTakenItOver) {
  EXPECT_NE(RaisedBy([] { ChooseMenuItem(kQuickCheckItem); }), 0);
  EXPECT_EQ(KVMenubarAcquireItemByName(KVAppGetMenubar(), "Other"), nullptr);
  KVMenuItem item = KVMenubarAcquireItemByName(KVAppGetMenubar(), "TRVN:QuickAccCheck");
  KVMenuItemSetExecuteProc(
      item, [](void*) { Note("check"); }, nullptr);
  KVMenuItemRelease(item);
  ChooseMenuItem(kQuickCheckItem);
  EXPECT_THAT(State<Events>(), ElementsAre("check"));
}

TEST_F(ViewerTest, SpecialFoldersHoldTheCMapsAndNoNameLeadsOutOfThem) {
  KSPathName path = nullptr;
  ASSERT_EQ(KVAcquireSpecialFolder(kFolderCategoryApplication, kFolderResources, false, nullptr, &path), 0);
  const OwnedPath resources(path);
  for (const char* name : {"Identity-H", "90ms-RKSJ-V", "UniGB-UCS2-H"}) {
    EXPECT_THAT(ReadFile(PathString(resources.get()) + "/CMap/" + name), testing::HasSubstr("begincmap")) << name;
  }

  State<Folders>().userData = folder().path();
  EXPECT_NE(KVAcquireSpecialFolder(0, 2, false, nullptr, &path), 0);
  ASSERT_EQ(KVAcquireSpecialFolder(0, 2, true, nullptr, &path), 0);
  EXPECT_TRUE(FileExists(PathString(OwnedPath(path).get())));
  EXPECT_NE(KVAcquireSpecialFile(0, 2, "../escape", nullptr, &path), 0);
}

}  // namespace
}  // namespace host
