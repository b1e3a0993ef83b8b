// The objects of the UIT toolkit as values, which own nothing.
#pragma once

#include "foundation/dialogs/wrappers.h"

class CUITVisualObject {
 public:
  explicit CUITVisualObject(UITVisualObjectRef object);

  IWDGRect GetRect(UITPropertyID property) const;
  void SetRect(UITPropertyID property, const IWDGRect& value) const;

 private:
  UITVisualObjectRef object_;
};

class CUITItem : public CUITVisualObject {
 public:
  /// `item` must not be null.
  explicit CUITItem(UITItemRef item);

  /// The counterpart of `item`; null when its dialog is no UIT dialog.
  static UITItemRef Of(IWDGItem item);
  /// Null for a part of the layout that the dialog manager does not know.
  IWDGItem GetWDGItem() const { return UITToWDGItem(item_); }

  CUITItem GetRoot() const;
  int32_t CountChildren() const { return UITItemCountChildren(item_); }
  CUITItem GetChild(int32_t index) const { return CUITItem(UITItemGetChild(item_, index)); }

  void GetBoundsRect(IWDGRect& bounds) const;
  void SetBoundsRect(const IWDGRect& bounds) const;
  /// That of `units` when they are wrapped to `width`.
  int32_t GetTextHeight(const char16_t* units, int32_t width) const {
    return UITItemMeasureText(item_, units, width).v;
  }

 private:
  UITItemRef item_;
};
