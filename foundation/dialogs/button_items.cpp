#include "foundation/dialogs/button_items.h"

#include "foundation/dialogs/kest_dialog.h"

void CKestWDGDialogOKButtonItem::Notify(IWDGNotifier notifier) {
  if (notifier.IsNotifierType(kWDGUserChangedNotifier) && !dialog_->NotifyOK()) return;
  BaseWDGItem::Notify(notifier);
}

void CKestWDGDialogHelpButtonItem::Notify(IWDGNotifier notifier) {
  if (notifier.IsNotifierType(kWDGUserChangedNotifier)) dialog_->DoHelp();
  BaseWDGItem::Notify(notifier);
}
