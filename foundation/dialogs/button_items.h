// The OK and Help buttons, which every dialog of the plug-ins treats alike.
#pragma once

#include "foundation/dialogs/base_item.h"

class CKestWDGDialog;

/// A button that its dialog's object owns.
class CKestWDGDialogButtonItem : public BaseWDGItem {
 public:
  CKestWDGDialogButtonItem(IWDGItem item, CKestWDGDialog* dialog) : BaseWDGItem(item), dialog_(dialog) {}

 protected:
  void ItemWasDestroyed() override {}

  CKestWDGDialog* dialog_;
};

/// Keeps the dialog open unless it accepts its values.
class CKestWDGDialogOKButtonItem : public CKestWDGDialogButtonItem {
 public:
  using CKestWDGDialogButtonItem::CKestWDGDialogButtonItem;

  void Notify(IWDGNotifier notifier) override;
};

class CKestWDGDialogHelpButtonItem : public CKestWDGDialogButtonItem {
 public:
  using CKestWDGDialogButtonItem::CKestWDGDialogButtonItem;

  void Notify(IWDGNotifier notifier) override;
};
