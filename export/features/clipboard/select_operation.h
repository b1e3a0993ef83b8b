// The "RTF" items of the viewer's context menu and hover menu.
#pragma once

#include <cstdint>

#include "foundation/callback.h"
#include "foundation/memory/cmi_alloc.h"
#include "sdk/kest_view.h"

/// While it lives, choosing one of them has the viewer copy its text selection.
class RTFSelectOperation : public CmiAlloc {
 public:
  RTFSelectOperation();
  RTFSelectOperation(const RTFSelectOperation&) = delete;
  RTFSelectOperation& operator=(const RTFSelectOperation&) = delete;
  ~RTFSelectOperation() { Unregister(); }

  /// Whether the copy that runs now was started from one of the items.
  bool FromMenu() const { return fromMenu_; }
  /// How often the viewer has cleared a selection.
  uint32_t ClearCount() const { return clearCount_; }

 private:
  void Unregister() noexcept;

  static void ReplaceContextMenuExecuteProc(KVMenu menu, void* self);
  static void ReplaceHoverMenuExecuteProc(KVHoverMenuItemRec* item, void* self);
  static void ExecuteProc(void* self);
  static void DidClearSelection(KVDoc view, void* self);

  bool fromMenu_ = false;
  uint32_t clearCount_ = 0;
  CallBackProc<KVContextMenuProc> contextMenu_{&ReplaceContextMenuExecuteProc};
  CallBackProc<KVHoverMenuProc> hoverMenu_{&ReplaceHoverMenuExecuteProc};
  CallBackProc<decltype(kViewDocDidClearSelection)::Procedure> didClear_{&DidClearSelection};
};
