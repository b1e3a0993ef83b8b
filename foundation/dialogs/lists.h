// Filling, reading and selecting the lists of popups and list boxes.
//
// A null handle, or an item without a list, has nothing done to it and gives null or `kNoEntry`.
#pragma once

#include "foundation/dialogs/wrappers.h"
#include "foundation/resources/message_ids.h"

namespace WDGUtils {

inline constexpr int32_t kNoEntry = -1;

// Filling. A null text is an empty one.

IWDGEntry AddStringToItemList(IWDGItem item, KSConstText text, bool select = false, bool enable = true);
IWDGEntry AddStringToItemList(IWDGItem item, const char16_t* units, bool select = false, bool enable = true);
IWDGEntry AddStringToItemList(IWDGItem item, StrIDS id, bool select = false, bool enable = true);

/// Inserts before the first entry whose text is greater, which keeps a sorted list so. A null text goes to the front.
IWDGEntry InsertStringToItemList(IWDGItem item, KSConstText text, bool select = false, bool enable = true);
IWDGEntry InsertStringToItemList(IWDGItem item, const char16_t* units, bool select = false, bool enable = true);
IWDGEntry InsertStringToItemList(IWDGItem item, StrIDS id, bool select = false, bool enable = true);

IWDGListEntry AddStringToItemHierarchyList(IWDGHierarchyList list, KSConstText text, bool select = false,
                                           bool enable = true);

void AddSeparatorToItemList(IWDGItem item);
/// Nothing happens for the id 0 without a name.
void AddPictureToItem(IWDGEntry entry, int32_t id, const char* name);

/// Empties the item's list and its hierarchy list.
void RemoveAllEntries(IWDGItem item);
void RemoveAllEntriesFromHierarchy(IWDGHierarchyList list);

// Selecting. An index or a text that no entry has changes nothing.

/// Where only one entry may be selected, selecting this one deselects the others.
void SmartSelect(IWDGEntry entry, bool select);
void SmartSelect(IWDGListEntry entry, bool select);
void SelectAllEntries(IWDGItem item, bool select);
void SetSelectedEntryByIndex(IWDGItem item, int32_t index);
/// Takes the first entry that equals `text` without regard to case.
void SetSelectedEntryByText(IWDGItem item, KSConstText text);

/// A list box's first selected entry, or a popup's active one.
IWDGEntry GetSelectedEntry(IWDGItem item);
int32_t GetIndexOfSelectedEntry(IWDGItem item);
/// Without a selected entry a text-edit popup gives what was typed, and any other item leaves `text` as it is.
void GetTextOfSelectedEntry(IWDGItem item, KSText text);

}  // namespace WDGUtils
