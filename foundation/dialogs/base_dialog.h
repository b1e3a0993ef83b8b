// The object behind a dialog of the host's dialog manager.
#pragma once

#include "foundation/dialogs/wrappers.h"
#include "foundation/memory/cmi_alloc.h"

enum class eDialogType : int32_t { kUIT = 0, kPlain = 1 };

/// Receives the dialog's callbacks as virtual calls, none of which lets an exception reach the dialog manager.
///
/// An object that runs `Modal` stays its maker's. Any other must be on the heap: it and its dialog end together,
/// whichever is destroyed first.
class BaseWDGDialog : public CmiAlloc {
 public:
  BaseWDGDialog() = default;
  BaseWDGDialog(const BaseWDGDialog&) = delete;
  BaseWDGDialog& operator=(const BaseWDGDialog&) = delete;
  virtual ~BaseWDGDialog();

  /// Runs the dialog of the layout `resourceId` over `parent`, a `KVDoc` or a `KVWindow` that may be null. Returns the
  /// id of the item that ended it, and `kWDGCancelItem` when the host cannot run a dialog of that type.
  template <typename Parent>
  WDGItemID Modal(eDialogType type, PWPluginRef plugIn, Parent parent, const char* name, int32_t resourceId,
                  WDGDialogStyle style = WDGDialogStyle::kModal, int32_t options = 0) {
    AcquireWDGSuitesFromCKestWDGDialog();
    void* parentWindow = GetAppropriateParentWindow(parent, WDGDialogStyle::kModal);
    return RunModal(type, plugIn, parentWindow, name, resourceId, style, options);
  }

  /// The platform window that a dialog of this style belongs to.
  void* GetAppropriateParentWindow(KVDoc parent, WDGDialogStyle style) const;
  void* GetAppropriateParentWindow(KVWindow parent, WDGDialogStyle style) const;

  /// Returns 0 on success. Until it has returned, the dialog manager's defaults stand in for `Track` and `Notify`.
  virtual KSErrorCode Init();
  virtual void Draw(IWDGDrawer drawer) { WDGDialogDefaultDraw(dialog_, drawer); }
  virtual bool Track(IWDGTracker tracker) { return WDGDialogDefaultTrack(dialog_, tracker); }
  virtual void Notify(IWDGNotifier notifier) { WDGDialogDefaultNotify(dialog_, notifier); }
  /// The dialog is about to go. Its items are still there.
  virtual void Destroy() {}
  virtual WDGItemID DisplayAsModal() { return WDGDialogDisplayAsModal(dialog_); }

  /// Null before `Init` and after `Destroy`.
  IWDGDialog dialog() const { return dialog_; }

  /// The init procedure of a dialog whose user data is a `BaseWDGDialog`.
  static KSErrorCode InitProc(WDGDialogRef dialog);

 protected:
  bool IsUIT() const { return uit_; }

 private:
  static void DrawProc(WDGDialogRef dialog, WDGDrawerRef drawer);
  static KSBool TrackProc(WDGDialogRef dialog, WDGTrackerRef tracker);
  static void NotifyProc(WDGDialogRef dialog, WDGNotifierRef notifier);
  static void DestroyProc(WDGDialogRef dialog);

  WDGItemID RunModal(eDialogType type, PWPluginRef plugIn, void* parentWindow, const char* name, int32_t resourceId,
                     WDGDialogStyle style, int32_t options);

  IWDGDialog dialog_;
  bool modal_ = false;
  bool uit_ = false;
  bool initialized_ = false;
};
