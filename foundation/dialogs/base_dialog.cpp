#include "foundation/dialogs/base_dialog.h"

#include <cstdio>

#include "foundation/dialogs/kest_dialog.h"
#include "foundation/errors/guard.h"
#include "sdk/unix.h"

namespace {

/// Runs `work` with the dialog's object, if it has one, and lets no error out.
template <typename Work>
void WithObject(WDGDialogRef dialog, Work work) noexcept {
  miIgnoreErrors([&] {
    if (auto* object = static_cast<BaseWDGDialog*>(WDGDialogGetUserData(dialog))) work(*object);
  });
}

/// While it lives, modal dialogs belong to one platform window.
class ModalParentScope {
 public:
  explicit ModalParentScope(void* window) : outer_(UnixHostGetModalParent()) { UnixHostSetModalParent(window); }
  ModalParentScope(const ModalParentScope&) = delete;
  ModalParentScope& operator=(const ModalParentScope&) = delete;
  ~ModalParentScope() {
    miIgnoreErrors([&] { UnixHostSetModalParent(outer_); });
  }

 private:
  void* outer_;
};

}  // namespace

BaseWDGDialog::~BaseWDGDialog() {
  if (dialog_ == nullptr || modal_) return;
  miIgnoreErrors([&] {
    if (getWDGDialog() == nullptr) return;
    WDGDialogSetUserData(dialog_, nullptr);
    WDGDialogSetDrawProc(dialog_, nullptr);
    WDGDialogSetNotifyProc(dialog_, nullptr);
    WDGDialogSetDestroyProc(dialog_, nullptr);
    WDGDialogDestroy(dialog_);
  });
}

WDGItemID BaseWDGDialog::RunModal(eDialogType type, PWPluginRef plugIn, void* parentWindow, const char* name,
                                  int32_t resourceId, WDGDialogStyle style, int32_t options) {
  modal_ = true;
  uit_ = type == eDialogType::kUIT;
  if (getWDGDialog() == nullptr) return kWDGCancelItem;
  if (uit_) {
    if (getWDGUITConversionSuite() == nullptr) return kWDGCancelItem;
    return UITDialogModal(plugIn, name, resourceId, style, &InitProc, this, options, parentWindow);
  }
  if (getUnixHostSuite() == nullptr) {
    std::fprintf(stderr, "Trying to Show a non-UIT Dialog \"%s\" - this is not supported on Unix\n", name);
    return kWDGCancelItem;
  }
  const ModalParentScope parent(parentWindow);
  return WDGDialogModal(plugIn, name, resourceId, style, &InitProc, this, options);
}

void* BaseWDGDialog::GetAppropriateParentWindow(KVDoc parent, WDGDialogStyle style) const {
  const bool modal = CKestWDGDialog::DetermineKVWindowLayer(style) == CKestWDGDialog::kModalLayer;
  return modal ? UnixGetModalParent(parent) : UnixGetAppWindow();
}

void* BaseWDGDialog::GetAppropriateParentWindow(KVWindow parent, WDGDialogStyle style) const {
  return parent != nullptr ? GetAppropriateParentWindow(KVDoc(), style) : nullptr;
}

KSErrorCode BaseWDGDialog::Init() {
  AcquireWDGSuitesFromCKestWDGDialog();
  WDGDialogSetDrawProc(dialog_, &DrawProc);
  WDGDialogSetTrackProc(dialog_, &TrackProc);
  WDGDialogSetNotifyProc(dialog_, &NotifyProc);
  WDGDialogSetDestroyProc(dialog_, &DestroyProc);
  return 0;
}

KSErrorCode BaseWDGDialog::InitProc(WDGDialogRef dialog) {
  KSErrorCode result = kWDGErrBadParameter;
  WithObject(dialog, [&](BaseWDGDialog& object) {
    object.dialog_ = dialog;
    result = object.Init();
    object.initialized_ = true;
  });
  return result;
}

void BaseWDGDialog::DrawProc(WDGDialogRef dialog, WDGDrawerRef drawer) {
  WithObject(dialog, [&](BaseWDGDialog& object) {
    if (object.dialog_ == dialog) object.Draw(drawer);
  });
}

KSBool BaseWDGDialog::TrackProc(WDGDialogRef dialog, WDGTrackerRef tracker) {
  bool result = false;
  WithObject(dialog, [&](BaseWDGDialog& object) {
    if (object.dialog_ != dialog) return;
    result = object.initialized_ ? object.Track(tracker) : object.BaseWDGDialog::Track(tracker);
  });
  return result;
}

void BaseWDGDialog::NotifyProc(WDGDialogRef dialog, WDGNotifierRef notifier) {
  WithObject(dialog, [&](BaseWDGDialog& object) {
    if (object.initialized_) {
      object.Notify(notifier);
    } else {
      WDGDialogDefaultNotify(dialog, notifier);
    }
  });
}

void BaseWDGDialog::DestroyProc(WDGDialogRef dialog) {
  WithObject(dialog, [](BaseWDGDialog& object) {
    miIgnoreErrors([&] { object.Destroy(); });
    object.dialog_ = {};  // The dialog is on its way already, so the destructor must leave it alone.
    object.initialized_ = false;
    if (!object.modal_) delete &object;
  });
}
