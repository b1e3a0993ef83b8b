#include "foundation/dialogs/uit_item.h"

namespace {

/// The property ids of one class, registered on first use.
template <typename Constants, const auto& Register>
const Constants& Registered() {
  static const Constants constants = [] {
    Constants filled;
    Register(&filled, kUITConstantsVersion, sizeof filled);
    return filled;
  }();
  return constants;
}

const UITItemConstants& ItemConstants() { return Registered<UITItemConstants, UITItemRegisterConstants>(); }

}  // namespace

CUITVisualObject::CUITVisualObject(UITVisualObjectRef object) : object_(object) {
  Registered<UITVisualObjectConstants, UITVisualObjectRegisterConstants>();
}

IWDGRect CUITVisualObject::GetRect(UITPropertyID property) const {
  IWDGRect value;
  UITVisualObjectGetRect(object_, property, &value);
  return value;
}

void CUITVisualObject::SetRect(UITPropertyID property, const IWDGRect& value) const {
  UITVisualObjectSetRect(object_, property, &value);
}

CUITItem::CUITItem(UITItemRef item) : CUITVisualObject(UITItemAsVisualObject(item)), item_(item) {}

UITItemRef CUITItem::Of(IWDGItem item) {
  return getWDGUITConversionSuite() != nullptr ? UITFromWDGItem(item) : nullptr;
}

CUITItem CUITItem::GetRoot() const {
  UITItemRef root = item_;
  while (UITItemRef parent = UITItemGetParent(root)) root = parent;
  return CUITItem(root);
}

void CUITItem::GetBoundsRect(IWDGRect& bounds) const { bounds = GetRect(ItemConstants().bounds); }

void CUITItem::SetBoundsRect(const IWDGRect& bounds) const { SetRect(ItemConstants().bounds, bounds); }
