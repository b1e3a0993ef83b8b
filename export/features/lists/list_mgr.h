// The lists of one export: which are open, and the tables that declare them in the header.
#pragma once

#include <cstdint>

#include "foundation/memory/containers.h"

class RTFList;
class RTFListItem;

/// Owns no list.
class RTFListMgr : public CmiAlloc {
 public:
  /// In the collecting pass: `list` becomes the open top-level list, or is nested in the one that is.
  void ListStart(RTFList& list);
  void ListEnd(const RTFList& list);
  /// Gives a started list its identifiers and its level. Raises for a null one.
  void AddRTFList(RTFList* list);

  void PushCurrentList(RTFList& list) { openLists_.push_back(&list); }
  void PopCurrentList();
  /// The innermost open list, or null.
  RTFList* GetCurrentList() const { return openLists_.empty() ? nullptr : openLists_.back(); }

  /// Both are empty when there is no list.
  miString EmitListTable() const;
  miString EmitListOverrideTable() const;

  /// In the writing pass: the item whose paragraph no list has ended yet, or null.
  const RTFListItem* openItem = nullptr;

 private:
  /// In the order of their overrides.
  miVector<RTFList*> topLists_;
  RTFList* openTopList_ = nullptr;
  miVector<RTFList*> openLists_;
};
