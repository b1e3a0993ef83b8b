#include "foundation/dialogs/kest_dialog.h"

#include <sys/resource.h>

#include <cstdlib>
#include <utility>

#include "foundation/entry/optional_table.h"
#include "foundation/entry/plug_in_main.h"
#include "foundation/text/mi_string.h"
#include "sdk/core_tool.h"
#include "sdk/kest_view_ui.h"

namespace {

constexpr int32_t kArrowCursor = 0;
constexpr int64_t kMillisecondsPerTick = 16;
constexpr int64_t kTicksBetweenEvents = 6;

struct WindowKind {
  int32_t layer;
  uint32_t flags;
};

WindowKind WindowKindOf(WDGDialogStyle style) {
  switch (style) {
    case WDGDialogStyle::kModal:
    case WDGDialogStyle::kResizingModal:
      return {CKestWDGDialog::kModalLayer, 0x8A000000};
    case WDGDialogStyle::kFloating:
    case WDGDialogStyle::kTabbedFloating:
      return {CKestWDGDialog::kFloatingLayer, 0x5A000000};
    case WDGDialogStyle::kResizingFloating:
    case WDGDialogStyle::kTabbedResizingFloating:
      return {CKestWDGDialog::kFloatingLayer, 0xDA000000};
    case WDGDialogStyle::kFloatingWithoutClose:
      return {CKestWDGDialog::kFloatingLayer, 0x1A000000};
    default:
      return {CKestWDGDialog::kModalLayer, 0x08000000};
  }
}

/// Shows the arrow when its scope ends, however it does.
class ArrowCursorAtEnd {
 public:
  ArrowCursorAtEnd() = default;
  ArrowCursorAtEnd(const ArrowCursorAtEnd&) = delete;
  ArrowCursorAtEnd& operator=(const ArrowCursorAtEnd&) = delete;
  ~ArrowCursorAtEnd() {
    miIgnoreErrors([] { KVSysSetCursor(KVSysGetStandardCursor(kArrowCursor)); });
  }
};

/// The process's user time.
int64_t TickCount() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (int64_t{usage.ru_utime.tv_sec} * 1000 + usage.ru_utime.tv_usec / 1000) / kMillisecondsPerTick;
}

template <typename Button>
std::unique_ptr<Button> MakeButton(CKestWDGDialog& owner, WDGItemID id) {
  const IWDGItem item = owner.dialog().GetItem(id);
  return item != nullptr ? std::make_unique<Button>(item, &owner) : nullptr;
}

bool ImportUserInterfaceByCoreTool() {
  if (gKestViewUserInterfaceHFT == nullptr && miImportTable<CoreToolTable>(CoreToolTable::kVersion, gCoreToolVersion)) {
    using Table = KestViewUserInterfaceTable;
    gKestViewUserInterfaceHFT = KSGetPrivateHFT(KSAtomFromString(Table::kName), Table::kVersion);
    if (gKestViewUserInterfaceHFT != nullptr) gKestViewUserInterfaceVersion = Table::kVersion;
  }
  return gKestViewUserInterfaceHFT != nullptr;
}

}  // namespace

CKestWDGDialog::CKestWDGDialog(KVDoc parent) {
  const ArrowCursorAtEnd arrow;
  KVSysSetCursor(KVSysGetStandardCursor(kWaitCursor));
  parent_ = parent != nullptr ? parent : DefaultParent();
}

// A modeless object that is deleted while its dialog is up gets no call of `Destroy`.
CKestWDGDialog::~CKestWDGDialog() { CleanUp(); }

KSErrorCode CKestWDGDialog::Init() {
  const ArrowCursorAtEnd arrow;
  if (const KSErrorCode error = BaseWDGDialog::Init()) return error;
  miTry([&] { MakeHostWindow(); });
  okItem_ = MakeButton<CKestWDGDialogOKButtonItem>(*this, kWDGOKItem);
  helpItem_ = MakeButton<CKestWDGDialogHelpButtonItem>(*this, kWDGHelpItem);
  // A UIT dialog takes its size from what its items hold, so it is filled before it is placed.
  if (IsUIT()) InitSelf();
  Place();
  if (!IsUIT()) InitSelf();
  return 0;
}

void CKestWDGDialog::MakeHostWindow() {
  layer_ = DetermineKVWindowLayer();
  hostWindow_ =
      KVWindowNewFromPlatformWindow(layer_, DetermineKVWindowFlags(), nullptr, gExtensionID, dialog().GetWindowRef());
  if (layer_ == kModalLayer && miImportUserInterface()) KVDocBeginModal(hostWindow_, parent_);
}

void CKestWDGDialog::Place() {
  const IWDGRect bounds = GetPrefBounds();
  if (bounds == IWDGRect()) {
    if (hostWindow_ != nullptr) KVWindowCenter(hostWindow_);
  } else if (bounds.right > bounds.left && bounds.bottom > bounds.top) {
    dialog().SetBoundsRect(bounds);
  } else {
    dialog().Move(bounds.left, bounds.top);
  }
  if (hostWindow_ != nullptr) KVWindowEnsureVisible(hostWindow_);
}

bool CKestWDGDialog::Track(IWDGTracker tracker) {
  const bool asksForHelp =
      tracker.GetAction() == WDGAction::kKeyStroke && tracker.GetVirtualKey() == WDGVirtualKey::kHelp;
  if (asksForHelp && dialog().GetItem(kWDGHelpItem) != nullptr) DoHelp();
  return BaseWDGDialog::Track(tracker);
}

void CKestWDGDialog::Notify(IWDGNotifier notifier) {
  BaseWDGDialog::Notify(notifier);
  if (notifier.IsNotifierType(kWDGMovedByDragNotifier) || notifier.IsNotifierType(kWDGBoundsChangedNotifier)) {
    SetPrefBounds(BoundsOf(dialog()));
  }
}

void CKestWDGDialog::Destroy() {
  miIgnoreErrors([&] { DestroySelf(); });
  CleanUp();
  BaseWDGDialog::Destroy();
  okItem_.reset();
  helpItem_.reset();
}

void CKestWDGDialog::CleanUp() noexcept {
  if (std::exchange(layer_, 0) == kModalLayer) {
    miIgnoreErrors([&] {
      if (miImportUserInterface()) KVDocEndModal(parent_);
    });
  }
  if (KVWindow window = std::exchange(hostWindow_, nullptr)) miIgnoreErrors([&] { KVWindowDestroy(window); });
}

void CKestWDGDialog::Show(bool shown) {
  if (!shown) return Hide();
  if (hostWindow_ != nullptr) miTry([&] { KVWindowWillShow(hostWindow_); });
  miTry([&] { dialog().Show(); });
}

void CKestWDGDialog::Hide() {
  if (hostWindow_ != nullptr) miTry([&] { KVWindowWillHide(hostWindow_); });
  miTry([&] { dialog().Hide(); });
}

bool CKestWDGDialog::ValidateAndSave() {
  if (!Validate()) return false;
  Save();
  return true;
}

bool CKestWDGDialog::NotifyOK() {
  WDGHostCommitEdits();
  return ValidateAndSave();
}

void CKestWDGDialog::DoHelp() { KVAppShowHelp(nullptr, contextHelpID_.get()); }

void CKestWDGDialog::SetContextHelpID(const char* id) {
  contextHelpID_.reset(id != nullptr ? miCopyStrImpl(id) : nullptr);
}

void CKestWDGDialog::ProcessEvent() {
  const int64_t now = TickCount();
  if (lastEventTime_ == 0) lastEventTime_ = now;
  if (std::abs(now - lastEventTime_) < kTicksBetweenEvents) return;
  PWProcessEvents(dialog().GetWindowRef());
  lastEventTime_ = now;
}

void CKestWDGDialog::ProcessEventOrCancelKeystroke(bool& cancelled) {
  void* data = nullptr;
  const KVCancelProc isCancelled = KVAppGetCancelProc(&data);
  if (isCancelled != nullptr && isCancelled(data)) {
    cancelled = true;
  } else {
    ProcessEvent();
  }
}

int32_t CKestWDGDialog::DetermineKVWindowLayer(WDGDialogStyle style) { return WindowKindOf(style).layer; }

uint32_t CKestWDGDialog::DetermineKVWindowFlags() { return WindowKindOf(dialog().GetDialogStyle()).flags; }

void CKestWDGDialog::RegisterForDestruction() {
  Hide();
  if (miImportUserInterface()) KVAppRunOnceWhenIdle(&DoIdleDelete, this);
}

void CKestWDGDialog::DoIdleDelete(void* object) { delete static_cast<CKestWDGDialog*>(object); }

KVDoc CKestWDGDialog::DefaultParent() { return KVAppGetActiveDoc(); }

bool CKestWDGDialog::IsUIMirrored() { return ImportUserInterfaceByCoreTool() && KVAppIsMirrored(); }

bool IsUIMirrored() {
  if (!ImportUserInterfaceByCoreTool()) return false;
  static const bool mirrored = KVAppIsMirrored();
  return mirrored;
}
