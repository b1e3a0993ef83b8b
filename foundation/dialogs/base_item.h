// The object behind one item of a dialog.
#pragma once

#include "foundation/dialogs/wrappers.h"
#include "foundation/memory/cmi_alloc.h"

/// Receives the item's callbacks as virtual calls, none of which lets an exception reach the dialog manager. Object and
/// item end together, whichever is destroyed first, so an object that may outlast its dialog must be on the heap.
class BaseWDGItem : public CmiAlloc {
 public:
  /// A null `item` leaves the making of one to `Create`. `userData` stays the caller's.
  explicit BaseWDGItem(IWDGItem item = {}, void* userData = nullptr);
  BaseWDGItem(const BaseWDGItem&) = delete;
  BaseWDGItem& operator=(const BaseWDGItem&) = delete;
  virtual ~BaseWDGItem();

  /// Adds an item of the type `name` to `dialog`. Null when that fails, or `Init` does.
  virtual WDGItemRef Create(WDGDialogRef dialog, const IWDGRect& bounds, const char* name, int32_t options);

  /// Runs inside `Create`. Returns 0 on success.
  virtual KSErrorCode Init() { return 0; }
  virtual void Draw(IWDGDrawer drawer) { WDGItemDefaultDraw(item_, drawer); }
  virtual bool Track(IWDGTracker tracker) { return WDGItemDefaultTrack(item_, tracker); }
  virtual void Notify(IWDGNotifier notifier) { WDGItemDefaultNotify(item_, notifier); }
  /// What the dialog manager calls, so that a subclass can choose where `Draw` draws.
  virtual void BaseDraw(IWDGDrawer drawer) { Draw(drawer); }

  IWDGItem item() const { return item_; }
  void* userData() const { return userData_; }

 protected:
  /// The dialog manager has destroyed the item. An object that has another owner overrides this to stay.
  virtual void ItemWasDestroyed() { delete this; }

 private:
  static KSErrorCode InitProc(WDGItemRef item);
  static void DrawProc(WDGItemRef item, WDGDrawerRef drawer);
  static KSBool TrackProc(WDGItemRef item, WDGTrackerRef tracker);
  static void NotifyProc(WDGItemRef item, WDGNotifierRef notifier);
  static void DestroyProc(WDGItemRef item);

  void InstallProcedures();

  IWDGItem item_;
  void* userData_;
};
