// The base of the plug-ins' dialogs.
#pragma once

#include <memory>

#include "foundation/dialogs/base_dialog.h"
#include "foundation/dialogs/button_items.h"
#include "foundation/holders.h"

/// A dialog that the viewer treats as one of its windows, with OK and Help buttons and remembered bounds.
class CKestWDGDialog : public BaseWDGDialog {
 public:
  // The layers of the viewer's windows.
  static constexpr int32_t kFloatingLayer = 2;
  static constexpr int32_t kModalLayer = 3;

  /// A null `parent` stands for `DefaultParent`.
  explicit CKestWDGDialog(KVDoc parent = nullptr);
  ~CKestWDGDialog() override;

  KSErrorCode Init() override;
  bool Track(IWDGTracker tracker) override;
  void Notify(IWDGNotifier notifier) override;
  void Destroy() override;

  virtual void Show(bool shown);
  virtual void Hide();
  /// Fills the items.
  virtual void InitSelf() = 0;
  /// Returns whether OK may close the dialog. It never may unless this or `Validate` is overridden.
  virtual bool ValidateAndSave();
  virtual bool Validate() { return false; }
  virtual void Save() {}
  virtual void DestroySelf() = 0;
  virtual void DoHelp();
  /// Keeps a copy of `id`, which may be null.
  virtual void SetContextHelpID(const char* id);
  /// Where the dialog opens: centred for a rectangle of zeros, and at the top left corner of one without area.
  virtual IWDGRect GetPrefBounds() { return {}; }
  /// Told of every move.
  virtual void SetPrefBounds(const IWDGRect& /*bounds*/) {}
  /// Keeps the dialog alive during long work. It may be called often: it acts about ten times a second.
  virtual void ProcessEvent();
  /// Sets `cancelled` when the user has asked to stop, and otherwise leaves it as it is.
  virtual void ProcessEventOrCancelKeystroke(bool& cancelled);
  virtual int32_t DetermineKVWindowLayer() { return DetermineKVWindowLayer(dialog().GetDialogStyle()); }
  virtual uint32_t DetermineKVWindowFlags();
  virtual bool NotifyOK();

  /// Gives up the viewer's window.
  void CleanUp() noexcept;
  /// Hides a modeless dialog and has it deleted at idle time, which is safe from inside its own callbacks.
  void RegisterForDestruction();
  /// `object` is a `CKestWDGDialog`, or null.
  static void DoIdleDelete(void* object);

  /// The front document, or null.
  static KVDoc DefaultParent();
  static int32_t DetermineKVWindowLayer(WDGDialogStyle style);
  static bool IsUIMirrored();

  /// As `AcquireWDGSuitesFromCKestWDGDialog`.
  static void AcquireWDGSuites();
  /// Asks the host for every suite that is not held.
  static void AcquireWDGSuitesHelper();
  static inline bool gWDGSuitesAcquired = false;

 private:
  void MakeHostWindow();
  void Place();

  int64_t lastEventTime_ = 0;
  KVWindow hostWindow_ = nullptr;
  int32_t layer_ = 0;  ///< 0 outside the time from `Init` to `CleanUp`.
  std::unique_ptr<CKestWDGDialogOKButtonItem> okItem_;
  std::unique_ptr<CKestWDGDialogHelpButtonItem> helpItem_;
  HostBlock<char> contextHelpID_;
  KVDoc parent_ = nullptr;
};

/// Whether the viewer's user interface runs from right to left. The host is asked once.
bool IsUIMirrored();
