#include "foundation/dialogs/base_item.h"

#include "foundation/errors/guard.h"

namespace {

/// Runs `work` with the item's object, if it has one, and lets no error out.
template <typename Work>
void WithObject(WDGItemRef item, Work work) noexcept {
  miIgnoreErrors([&] {
    if (auto* object = static_cast<BaseWDGItem*>(WDGItemGetUserData(item))) work(*object);
  });
}

}  // namespace

BaseWDGItem::BaseWDGItem(IWDGItem item, void* userData) : item_(item), userData_(userData) {
  if (item_ == nullptr) return;
  AcquireWDGSuitesFromCKestWDGDialog();
  WDGItemSetUserData(item_, this);
  InstallProcedures();
}

BaseWDGItem::~BaseWDGItem() {
  if (item_ == nullptr) return;
  miIgnoreErrors([&] {
    if (getWDGItem() == nullptr) return;
    WDGItemSetUserData(item_, nullptr);
    WDGItemSetDrawProc(item_, nullptr);
    WDGItemSetNotifyProc(item_, nullptr);
    WDGItemSetDestroyProc(item_, nullptr);
    WDGItemDestroy(item_);
  });
}

WDGItemRef BaseWDGItem::Create(WDGDialogRef dialog, const IWDGRect& bounds, const char* name, int32_t options) {
  if (getWDGItem() == nullptr) return nullptr;
  item_ = WDGItemCreate(dialog, options, name, &bounds, &InitProc, this, 0);
  if (item_ != nullptr) InstallProcedures();
  return item_;
}

void BaseWDGItem::InstallProcedures() {
  WDGItemSetDrawProc(item_, &DrawProc);
  WDGItemSetTrackProc(item_, &TrackProc);
  WDGItemSetNotifyProc(item_, &NotifyProc);
  WDGItemSetDestroyProc(item_, &DestroyProc);
}

KSErrorCode BaseWDGItem::InitProc(WDGItemRef item) {
  KSErrorCode result = kWDGErrBadParameter;
  WithObject(item, [&](BaseWDGItem& object) {
    object.item_ = item;
    result = object.Init();
  });
  return result;
}

void BaseWDGItem::DrawProc(WDGItemRef item, WDGDrawerRef drawer) {
  WithObject(item, [&](BaseWDGItem& object) { object.BaseDraw(drawer); });
}

KSBool BaseWDGItem::TrackProc(WDGItemRef item, WDGTrackerRef tracker) {
  bool result = false;
  WithObject(item, [&](BaseWDGItem& object) { result = object.Track(tracker); });
  return result;
}

void BaseWDGItem::NotifyProc(WDGItemRef item, WDGNotifierRef notifier) {
  WithObject(item, [&](BaseWDGItem& object) { object.Notify(notifier); });
}

void BaseWDGItem::DestroyProc(WDGItemRef item) {
  WithObject(item, [](BaseWDGItem& object) {
    object.item_ = {};  // The item is on its way already, so the destructor must leave it alone.
    object.ItemWasDestroyed();
  });
}
