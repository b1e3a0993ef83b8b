#include "foundation/dialogs/wrappers.h"

#include "foundation/dialogs/texts.h"

IWDGDialog IWDGItem::GetDialog() const { return WDGItemGetDialog(ref_); }

IWDGList IWDGItem::GetList() const { return WDGItemGetList(ref_); }

IWDGHierarchyList IWDGItem::GetHierarchyList() const { return WDGItemGetHierarchyList(ref_); }

void IWDGItem::SetKSText(KSConstText text) const { WDGUtils::SetKSText(*this, text); }

void IWDGItem::GetText(KSText text) const { WDGUtils::GetKSText(*this, text); }

void IWDGDialog::SetText(KSConstText text) const { WDGUtils::SetKSText(*this, text); }

IWDGList IWDGEntry::GetList() const { return WDGEntryGetList(ref_); }

KSText IWDGEntry::GetKSText() const { return WDGUtils::GetKSText(*this); }

void IWDGEntry::GetText(KSText text) const { WDGUtils::GetKSText(*this, text); }

IWDGHierarchyList IWDGListEntry::GetList() const { return WDGListEntryGetList(ref_); }

void IWDGListEntry::SetKSText(KSConstText text) const { WDGUtils::SetKSText(*this, text); }
