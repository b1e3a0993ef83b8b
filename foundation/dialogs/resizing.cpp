#include "foundation/dialogs/resizing.h"

#include <algorithm>
#include <optional>

#include "foundation/dialogs/uit_item.h"
#include "foundation/holders.h"
#include "foundation/memory/containers.h"

namespace WDGUtils {
namespace {

/// The coordinate of an edge that has no place.
constexpr int32_t kUnplaced = 0x7FFF;

/// Another item of the dialog, with the bounds that it had before anything moved.
struct Neighbour {
  IWDGItem item;
  std::optional<CUITItem> counterpart;
  IWDGRect bounds;
};

using Neighbours = miVector<Neighbour>;

bool IsBlank(KSConstText text) {
  return text == nullptr || miGuarded([&] { return KSTextIsEmpty(text); });
}

int32_t MeasureWithDrawer(IWDGItem item, const IWDGRect& bounds, const char16_t* units) {
  const HostHandle<WDGPortRef, WDGDrawerReleasePort> port(WDGDrawerAcquirePort(item.GetDialog().GetWindowRef()));
  const HostHandle<WDGDrawerRef, WDGDrawerDestroy> drawer(WDGDrawerCreate(port.get(), &bounds, item.GetFont()));
  WDGDrawerSetFont(drawer.get(), item.GetFont());
  return WDGDrawerGetTextHeight(drawer.get(), units, static_cast<int16_t>(bounds.Width()));
}

int32_t TextHeight(IWDGItem item, const IWDGRect& bounds, KSConstText text) {
  return miGuarded([&] {
    const ScopedText copy(KSTextDup(text));
    const char16_t* units = KSTextGetUnicode(copy.get());
    UITItemRef counterpart = CUITItem::Of(item);
    return counterpart != nullptr ? CUITItem(counterpart).GetTextHeight(units, bounds.Width())
                                  : MeasureWithDrawer(item, bounds, units);
  });
}

/// Each parent before its children, and those from the last to the first.
Neighbours ItemsOfTree(const CUITItem& root) {
  Neighbours items;
  for (miVector<CUITItem> pending{root}; !pending.empty();) {
    const CUITItem node = pending.back();
    pending.pop_back();
    if (const IWDGItem item = node.GetWDGItem()) items.push_back({item, node, BoundsOf(node)});
    for (int32_t index = 0, count = node.CountChildren(); index < count; ++index)
      pending.push_back(node.GetChild(index));
  }
  return items;
}

Neighbours ItemsOfDialog(IWDGDialog dialog) {
  Neighbours items;
  for (IWDGItem item = dialog.GetNextItem({}); item != nullptr; item = dialog.GetNextItem(item)) {
    items.push_back({item, std::nullopt, BoundsOf(item)});
  }
  return items;
}

bool IsListed(WDGItemID id, const WDGItemID* list) {
  for (; list != nullptr && *list != 0; ++list) {
    if (*list == id) return true;
  }
  return false;
}

Neighbours NeighboursOf(IWDGItem item, const WDGItemID* ignore) {
  UITItemRef counterpart = CUITItem::Of(item);
  Neighbours items =
      counterpart != nullptr ? ItemsOfTree(CUITItem(counterpart).GetRoot()) : ItemsOfDialog(item.GetDialog());
  std::erase_if(items,
                [&](const Neighbour& other) { return other.item == item || IsListed(other.item.GetID(), ignore); });
  return items;
}

/// The top of the nearest item below `bottom`, or `bottom` itself when there is none.
int32_t NextTop(const Neighbours& neighbours, int32_t bottom) {
  std::optional<int32_t> nearest;
  for (const Neighbour& neighbour : neighbours) {
    const int32_t top = neighbour.bounds.top;
    if (top >= bottom && top != kUnplaced) nearest = std::min(top, nearest.value_or(top));
  }
  return nearest.value_or(bottom);
}

/// Moves each horizontal edge that lies at or below `line`, so a frame across the line stretches.
IWDGRect Shifted(IWDGRect bounds, int32_t line, int32_t delta) {
  for (int32_t* edge : {&bounds.top, &bounds.bottom}) {
    if (*edge >= line && *edge != kUnplaced) *edge += delta;
  }
  return bounds;
}

void Shift(const Neighbour& neighbour, int32_t line, int32_t delta) {
  IWDGRect bounds = Shifted(neighbour.bounds, line, delta);
  if (bounds == neighbour.bounds) return;
  const WDGItemID id = neighbour.item.GetID();
  if (!neighbour.counterpart) {
    if (id > 0) neighbour.item.SetBoundsRect(bounds);
    return;
  }
  const bool movedWithParent = BoundsOf(*neighbour.counterpart).top != neighbour.bounds.top;
  bounds.bottom = std::max(bounds.bottom, bounds.top);
  if (id != 0 && !movedWithParent) neighbour.counterpart->SetBoundsRect(bounds);
}

/// While it lives, the dialog does not show the changes of its items.
class UpdatePause {
 public:
  explicit UpdatePause(IWDGDialog dialog) : dialog_(dialog), wasEnabled_(WDGDialogIsUpdateEnabled(dialog)) {
    WDGDialogSetUpdateEnabled(dialog_, false);
  }
  UpdatePause(const UpdatePause&) = delete;
  UpdatePause& operator=(const UpdatePause&) = delete;
  ~UpdatePause() {
    miIgnoreErrors([&] { WDGDialogSetUpdateEnabled(dialog_, wasEnabled_); });
  }

 private:
  IWDGDialog dialog_;
  KSBool wasEnabled_;
};

void Grow(IWDGDialog dialog, int32_t delta) {
  IWDGRect bounds = BoundsOf(dialog);
  bounds.bottom += delta;
  dialog.SetBoundsRect(bounds);
}

}  // namespace

void ResizeItemToFitText(IWDGItem item, KSConstText text) {
  if (item == nullptr) return;
  IWDGRect bounds = BoundsOf(item);
  const int32_t height = IsBlank(text) ? 0 : TextHeight(item, bounds, text);
  if (height == bounds.Height()) return;
  bounds.bottom = bounds.top + height;
  item.SetBoundsRect(bounds);
}

void SetTextAndResize(IWDGItem item, KSConstText text, const WDGItemID* ignore, bool growDialog, bool allowShrink) {
  if (item == nullptr) return;
  const IWDGRect before = BoundsOf(item);
  const Neighbours neighbours = NeighboursOf(item, ignore);
  const bool shown = !IsBlank(text);
  item.Show(shown);
  if (shown) ResizeItemToFitText(item, text);

  const int32_t delta = shown ? BoundsOf(item).bottom - before.bottom : before.top - NextTop(neighbours, before.bottom);
  if (delta > 0 || (delta < 0 && allowShrink)) {
    if (growDialog) Grow(item.GetDialog(), delta);
    const UpdatePause pause(item.GetDialog());
    for (const Neighbour& neighbour : neighbours) Shift(neighbour, before.bottom, delta);
  }
  item.SetKSText(text);
}

}  // namespace WDGUtils
