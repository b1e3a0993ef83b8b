/*
 * Follows which lists are open in an export and joins their definitions into the two header
 * tables. The first list started becomes the top-level one, and lists started before it ends are
 * nested in it. Both tables walk the same vector, so their entries stay in one order.
 */
#include "export/features/lists/list_mgr.h"

#include "export/core/writer/markup.h"
#include "export/features/lists/list.h"
#include "foundation/errors/guard.h"

void RTFListMgr::ListStart(RTFList& list) {
  if (openTopList_ == nullptr) {
    openTopList_ = &list;
  } else {
    list.NestIn(*openTopList_, GetCurrentList());
  }
}

void RTFListMgr::ListEnd(const RTFList& list) {
  if (openTopList_ == &list) openTopList_ = nullptr;
}

void RTFListMgr::AddRTFList(RTFList* list) {
  if (list == nullptr) miRaise(kErrBadParameter);
  if (!list->IsNested()) topLists_.push_back(list);
  // Comes after the push, so a top-level list registers with its own position counted from 1, and
  // a nested one with that of the latest top-level list.
  list->Register(static_cast<int32_t>(topLists_.size()));
}

void RTFListMgr::PopCurrentList() {
  if (!openLists_.empty()) openLists_.pop_back();
}

miString RTFListMgr::EmitListTable() const {
  if (topLists_.empty()) return {};
  miString table = "{\\*\\listtable ";
  for (const RTFList* list : topLists_) table += list->EmitListDefinition();
  return table + "}";
}

miString RTFListMgr::EmitListOverrideTable() const {
  if (topLists_.empty()) return {};
  miString table = "{\\*\\listoverridetable ";
  for (const RTFList* list : topLists_) table += list->EmitListOverride();
  return table + "}";
}
