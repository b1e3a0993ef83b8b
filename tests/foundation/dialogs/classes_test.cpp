/*
 * Follows the plug-in's dialog and item objects through their lives: opening, clicks, keys,
 * exceptions and destruction from either side. Scripted subclasses write each step to a shared log
 * and throw in the steps a test names, so that a test can check order and error handling together.
 * A dialog and its object are tied: deleting the object destroys the dialog, and destroying the
 * dialog deletes the object. Tests use one way or the other and never both for the same pair.
 */
#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "host/runtime/live_handles.h"
#include "host/runtime/suites.h"
#include "host/viewer/application.h"
#include "host/viewer/idle_time.h"
#include "host/viewer/status.h"
#include "tests/foundation/dialogs/dialog_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Log = std::vector<std::string>;

/// What the objects of a test do, and the steps in which they throw.
struct Script {
  // The name is logged before the throw, so a failing step still shows up in the log.
  void Step(const std::string& name) {
    log.push_back(name);
    if (std::ranges::count(failing, name) > 0) throw std::runtime_error(name);
  }

  Log log;
  Log failing;
  // Read by `Validate` on each call, so a test can change the answer between two clicks.
  bool valid = false;
  // Stands in for stored preferences: the dialog reads its opening place here and writes moves
  // back.
  IWDGRect bounds;
};

// Holds the script by reference, so the script must outlive the object. Each instance logs
// "delete" as it goes, which is how the tests see who deleted it.
class ScriptedDialog : public CKestWDGDialog {
 public:
  explicit ScriptedDialog(Script& script) : script_(script) {}
  // Logs directly and not through `Step`, since an exception from a destructor would end the
  // program.
  ~ScriptedDialog() override { script_.log.emplace_back("delete"); }

  void InitSelf() override { script_.Step("init"); }
  void DestroySelf() override { script_.Step("destroy"); }
  bool Validate() override { return script_.valid; }
  void Save() override { script_.Step("save"); }
  IWDGRect GetPrefBounds() override { return script_.bounds; }
  void SetPrefBounds(const IWDGRect& bounds) override { script_.bounds = bounds; }

 private:
  Script& script_;
};

class ScriptedItem : public BaseWDGItem {
 public:
  // Without an item the object starts unattached and gets one from `Create`. With one it takes
  // over an item that the dialog already has.
  explicit ScriptedItem(Script& script, IWDGItem item = {}) : BaseWDGItem(item), script_(script) {}
  ~ScriptedItem() override { script_.log.emplace_back("delete"); }

  KSErrorCode Init() override {
    script_.Step("init");
    return 0;
  }
  void Draw(IWDGDrawer /*drawer*/) override { script_.Step("draw"); }
  void Notify(IWDGNotifier /*notifier*/) override { script_.Step("notify"); }

 private:
  Script& script_;
};

int gDestroyCalls = 0;

/// Counts the calls of a destroy entry, whose error at a second one the plug-in would swallow.
template <const auto& Destroy>
void CountCallsOf() {
  // Static, so that the replacement below can reach it without a capture and stay convertible to a
  // plain function. Each `Destroy` entry has its own copy of the template, and so its own saved
  // procedure.
  static typename std::remove_cvref_t<decltype(Destroy)>::Procedure sound;
  gDestroyCalls = 0;
  sound = ReplaceEntry<Destroy>([](auto handle) {
    ++gDestroyCalls;
    sound(handle);
  });
}

class DialogClasses : public DialogTest<> {
 protected:
  // The object is created with `new` because destroying the dialog deletes it. Tests that end with
  // the dialog alive delete it themselves.
  host::DialogUser OpenScripted(const std::string& elements) {
    object_ = new ScriptedDialog(script_);
    return Open(elements, object_);
  }

  Script script_;
  // Not an owner, and dangling as soon as the dialog or the test has deleted the object.
  ScriptedDialog* object_ = nullptr;
};

// The first getter acquires the suites together. An icon suite offered after that is not picked
// up, and after the unload the getters return null and do not acquire anew.
TEST_F(DialogClasses, SuitesAreAcquiredOnceAndReleasedBeforeTheUnload) {
  static const HFTEntry kLate[1] = {};
  EXPECT_EQ(gWDGItemSuite, nullptr);
  EXPECT_NE(getWDGDialog(), nullptr);
  EXPECT_NE(gWDGItemSuite, nullptr);

  host::OfferSuite(WDGIconSuite::kName, WDGIconSuite::kVersion, kLate);
  EXPECT_EQ(getWDGIcon(), nullptr);

  UnloadPlugIns();
  EXPECT_EQ(getWDGDialog(), nullptr);
  EXPECT_EQ(getUnixHostSuite(), nullptr);
}

// The first click fails validation and does not reach `Save`. The second saves, but the exception
// keeps the dialog open; the third ends it. An ended dialog still exists until its object is
// deleted, and that path logs no "destroy".
TEST_F(DialogClasses, OKSavesAndEndsOnlyWhatIsValid) {
  const host::DialogUser user = OpenScripted("ok();");
  user.Click(kWDGOKItem);
  EXPECT_FALSE(user.HasEnded());

  script_.valid = true;
  script_.failing = {"save"};
  user.Click(kWDGOKItem);
  EXPECT_FALSE(user.HasEnded());

  script_.failing = {};
  user.Click(kWDGOKItem);
  EXPECT_TRUE(user.HasEnded());
  delete object_;
  EXPECT_TRUE(user.dialog().destroyed);
  EXPECT_THAT(script_.log, ElementsAre("init", "save", "save", "delete"));
}

// `DestroySelf` throws, and the object is deleted all the same. Its destructor must see that the
// dialog is already going: a call of `WDGDialogDestroy` would be a second destruction, hence the
// expected count of 0.
TEST_F(DialogClasses, ADestroyedDialogDeletesItsObjectAndIsNotDestroyedAgain) {
  script_.failing = {"destroy"};
  const host::DialogUser user = OpenScripted("ok();");
  EXPECT_EQ(host::LiveHandles()["dialog window"], 1);
  CountCallsOf<WDGDialogDestroy>();
  user.dialog().DestroyWithItems();
  EXPECT_THAT(script_.log, ElementsAre("init", "destroy", "delete"));
  EXPECT_EQ(gDestroyCalls, 0);
}

// Even a refused object gets its "destroy" and "delete", so the caller of `Open` has nothing left
// to delete.
TEST_F(DialogClasses, AnExceptionFromInitRefusesTheDialog) {
  script_.failing = {"init"};
  EXPECT_EQ(MessageOf([&] { OpenScripted("ok();"); }), "The dialog's object has refused it.");
  EXPECT_THAT(script_.log, ElementsAre("init", "destroy", "delete"));
}

// The object must cope with the button disappearing first, and not touch it again when the dialog
// follows.
TEST_F(DialogClasses, TheOKButtonMayGoBeforeItsDialog) {
  const host::DialogUser user = OpenScripted("ok();");
  user[kWDGOKItem].Destroy();
  user.dialog().DestroyWithItems();
  EXPECT_THAT(script_.log, ElementsAre("init", "destroy", "delete"));
}

// The dialog disappears from view at once, but it and its object live on until the host is idle.
// Code that is still running inside the object can thus return.
TEST_F(DialogClasses, DeletionCanWaitForIdleTime) {
  const host::DialogUser user = OpenScripted("ok();");
  object_->RegisterForDestruction();
  EXPECT_FALSE(user.dialog().visible);
  EXPECT_FALSE(user.dialog().destroyed);
  host::Idle();
  EXPECT_TRUE(user.dialog().destroyed);
}

TEST_F(DialogClasses, OpensWhereItWasAndRemembersAMove) {
  // The gap of 100 by 50 makes a dialog of 116 by 66. Bounds that are empty count as not
  // remembered. A place without a usable size, such as {5, 6, 0, 0}, keeps the corner and takes
  // the natural size, giving 5 + 116 = 121 and 6 + 66 = 72.
  const std::pair<IWDGRect, IWDGRect> cases[] = {
      {{}, {0, 0, 116, 66}}, {{5, 6, 205, 106}, {5, 6, 205, 106}}, {{5, 6, 0, 0}, {5, 6, 121, 72}}};
  for (const auto& [remembered, shown] : cases) {
    script_.bounds = remembered;
    const host::DialogUser user = OpenScripted("gap(width: 100, height: 50);");
    EXPECT_EQ(user.dialog().bounds, shown);
    user.Drag(30, 40);
    EXPECT_EQ(script_.bounds, IWDGRect(30, 40, 30 + shown.Width(), 40 + shown.Height()));
    delete object_;
  }
}

TEST_F(DialogClasses, HelpComesFromItsButtonAndFromItsKey) {
  std::string& topic = host::State<host::Application>().helpTopic;
  const host::DialogUser user = Open("check_box(item_id: 'help');");
  // The check box becomes the help item by its number alone. This has to happen before
  // `Initialize`, so that the object finds it there.
  user[WDGMakeID("help")].id = kWDGHelpItem;
  ScriptedDialog object(script_);
  // The cast passes the same pointer type that `Open` hands over as user data.
  ASSERT_TRUE(user.dialog().Initialize(&BaseWDGDialog::InitProc, static_cast<BaseWDGDialog*>(&object)));

  object.SetContextHelpID("Button");
  user.Click(kWDGHelpItem);
  object.SetContextHelpID("Key");
  user.PressKey(WDGVirtualKey::kNone);
  EXPECT_EQ(topic, "Button");
  user.PressKey(WDGVirtualKey::kHelp);
  EXPECT_EQ(topic, "Key");

  topic.clear();
  // The help key works through the help item, so without that item it does nothing.
  user[kWDGHelpItem].Destroy();
  user.PressKey(WDGVirtualKey::kHelp);
  EXPECT_THAT(topic, IsEmpty());
}

TEST_F(DialogClasses, LongWorkPumpsEventsSparinglyUntilItIsCancelled) {
  // Static, because the replacement entry has no capture through which to reach a local variable.
  static int pumps;
  pumps = 0;
  ReplaceEntry<PWProcessEvents>([](void* /*window*/) { ++pumps; });
  OpenScripted("ok();");
  bool cancelled = false;
  // `clock` counts processor time, which the busy loop uses up. The limit of ten seconds keeps a
  // dialog that never pumps from hanging the test.
  const std::clock_t start = std::clock();
  while (pumps == 0 && std::clock() - start < 10 * CLOCKS_PER_SEC) object_->ProcessEventOrCancelKeystroke(cancelled);
  EXPECT_GE(std::clock() - start, CLOCKS_PER_SEC / 20);
  // Comes right after a pump, within the interval of a twentieth of a second, and so must not add
  // one.
  object_->ProcessEvent();
  EXPECT_EQ(pumps, 1);
  EXPECT_FALSE(cancelled);

  host::State<host::Status>().isCancelled = [] { return true; };
  object_->ProcessEventOrCancelKeystroke(cancelled);
  EXPECT_TRUE(cancelled);
  delete object_;
}

TEST_F(DialogClasses, AnItemKeepsItsExceptionsAndGoesWithItsDialog) {
  script_.failing = {"draw", "notify"};
  const host::DialogUser user = Open("ok();");
  // Not deleted by the test: the object now belongs to the dialog's item and goes with it. The
  // exceptions from "draw" and "notify" must not reach `Read` or `Click`.
  new ScriptedItem(script_, &user[kWDGOKItem]);
  user.Read();
  user.Click(kWDGOKItem);
  CountCallsOf<WDGItemDestroy>();
  user.dialog().DestroyWithItems();
  EXPECT_THAT(script_.log, ElementsAre("draw", "notify", "delete"));
  EXPECT_EQ(gDestroyCalls, 0);
}

// `Create` runs `Init`, and leaving the block destroys the item along with its object. When `Init`
// throws, `Create` returns null and leaves no item behind in the dialog, as the empty list at the
// end shows.
TEST_F(DialogClasses, ACreatedItemLastsAsLongAsItsObject) {
  const host::DialogUser user = Open("");
  {
    ScriptedItem object(script_);
    const IWDGItem item = object.Create(&user.dialog(), {0, 0, 9, 9}, kWDGPushButtonType, 0);
    user.Click(item.GetID());
  }
  script_.failing = {"init"};
  EXPECT_EQ(ScriptedItem(script_).Create(&user.dialog(), {}, kWDGPushButtonType, 0), nullptr);
  EXPECT_THAT(script_.log, ElementsAre("init", "notify", "delete", "init", "delete"));
  EXPECT_THAT(user.dialog().Items(), IsEmpty());
}

}  // namespace
