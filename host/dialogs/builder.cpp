/*
 * Turns a parsed layout into a dialog's items in one recursive walk. Build checks an element, adds
 * its item, builds the children and only then settles the size, since a container is as large as
 * what it holds. Each item is first measured at the origin. The Arrange call for its parent then
 * moves it into place together with its descendants, so coordinates are final only once the root
 * is done. BuildDialog copies the root's text and bounds to the dialog.
 */
#include "host/dialogs/builder.h"

#include <algorithm>
#include <span>

#include "host/dialogs/text_metrics.h"
#include "host/runtime/encodings.h"

namespace host {
namespace {

constexpr int32_t kSpacing = 8;
/// The room for a check mark, a popup's arrow or a button's border.
constexpr int32_t kOrnament = 20;

struct Button {
  WDGItemID id;
  const char* argument;
  const char16_t* label;
};

constexpr Button kButtons[] = {
    {kWDGOKItem, "ok_name", u"OK"}, {kWDGCancelItem, "cancel_name", u"Cancel"}, {kWDGOtherItem, "other_name", u""}};

struct ElementKind {
  std::string_view name;
  const char* type = "";
  bool isContainer = false;
  /// Around the children of a container; beside the label of any other element.
  int32_t margin = 0;
  size_t buttonCount = 0;
};

// Kept apart from kKinds, so KindOf rejects a "dialog" inside another element.
constexpr ElementKind kDialogKind{.name = "dialog", .isContainer = true, .margin = kSpacing};

// A kind without a type still gets an item, which takes up room or arranges others, but
// Dialog::Items and Dialog::Find pass over it.
constexpr ElementKind kKinds[] = {
    {.name = "view", .isContainer = true},
    {.name = "group", .isContainer = true},
    {.name = "cluster", .type = kWDGFrameType, .isContainer = true, .margin = kLineHeight},
    {.name = "static_text", .type = kWDGStaticTextType},
    {.name = "check_box", .type = kWDGCheckBoxType, .margin = kOrnament},
    {.name = "radio", .type = kWDGRadioButtonType, .margin = kOrnament},
    {.name = "popup", .type = kWDGPopupType, .margin = kOrnament},
    {.name = "gap"},
    {.name = "ok", .buttonCount = 1},
    {.name = "ok_cancel_other", .buttonCount = 3},
};

constexpr std::string_view kArguments[] = {"name",      "item_id", "group_id",    "next_tab",
                                           "first_tab", "width",   "height",      "align_children",
                                           "alignment", "ok_name", "cancel_name", "other_name"};

// Reject does not return, so the iterator is dereferenced only after a match.
const ElementKind& KindOf(const LayoutElement& element) {
  const auto* kind = std::ranges::find(kKinds, element.name, &ElementKind::name);
  if (kind == std::end(kKinds)) element.Reject("is no element");
  return *kind;
}

// The argument list is shared by all kinds: a known argument passes here even on an element that
// does not read it.
void Check(const LayoutElement& element, const ElementKind& kind) {
  if (!kind.isContainer && !element.children.empty()) element.Reject("cannot hold other elements");
  for (const auto& [argument, value] : element.arguments) {
    if (std::ranges::count(kArguments, argument) == 0) element.Reject("takes no " + argument);
  }
}

/// 0 when the argument is absent.
WDGItemID GetID(const LayoutElement& element, const std::string& argument) {
  const std::optional<std::u16string> text = element.Get<std::u16string>(argument);
  if (!text) return 0;
  // The length is counted in UTF-8 bytes, so a character outside ASCII counts as more than one.
  const std::string characters = ToUtf8(*text);
  if (characters.size() != sizeof(WDGItemID)) element.Reject("needs four characters for " + argument);
  return WDGMakeID(characters.c_str());
}

/// Places the children, which stand at the origin, and returns the room that they take with the margin.
WDGPoint Arrange(const std::vector<Item*>& children, Alignment alignment, int32_t margin) {
  const bool inRow = alignment == Alignment::kRow || alignment == Alignment::kDistribute;
  // In a column with margin 8, children of 50 x 20 and 80 x 20 land at (8, 8) and (8, 36). The far
  // corner is then (88, 56), and the room returned is 96 x 64. Without children the result is
  // twice the margin each way.
  WDGPoint next{margin, margin};
  WDGPoint end = next;
  for (Item* child : children) {
    // Offset adds to the present position, so a second Arrange over the same children would shift
    // them again.
    child->Offset(next.h, next.v);
    end = {std::max(end.h, child->bounds.right), std::max(end.v, child->bounds.bottom)};
    next = inRow ? WDGPoint{end.h + kSpacing, margin} : WDGPoint{margin, end.v + kSpacing};
  }
  // Widening has to wait until the widest child is known. Only the child's own right edge moves;
  // whatever is inside it stays put.
  if (alignment == Alignment::kFill) {
    for (Item* child : children) child->bounds.right = end.h;
  }
  return {end.h + margin, end.v + margin};
}

// Takes the first `count` entries of kButtons, so their order matters: 1 gives OK alone, 3 gives
// all of them. A label from the layout replaces the default one.
WDGPoint AddButtons(Item& row, const LayoutElement& element, size_t count) {
  for (const auto& [id, argument, label] : std::span(kButtons, count)) {
    Item& button = row.dialog.AddItem(&row, kWDGPushButtonType);
    button.id = id;
    button.text = element.Get<std::u16string>(argument).value_or(label);
    button.bounds = {0, 0, LabelWidth(button.text) + kOrnament, kLineHeight};
  }
  return Arrange(row.Children(), Alignment::kRow, 0);
}

/// Adds the item of `element` at the origin.
Item& Build(Dialog& dialog, Item* parent, const LayoutElement& element, const ElementKind& kind) {
  Check(element, kind);
  const WDGItemID id = GetID(element, "item_id");
  // Find returns null for 0, so any number of elements can go without an id.
  if (dialog.Find(id) != nullptr) element.Reject("has an id that is taken");
  // The item is added before its children, which makes the outermost element the dialog's root.
  // The reference survives the recursion because the dialog keeps its items in a std::list.
  Item& item = dialog.AddItem(parent, kind.type);
  item.id = id;
  item.text = element.Get<std::u16string>("name").value_or(u"");
  item.group = GetID(element, "group_id");
  // The parent's group is already settled here, so a group id reaches down through any number of
  // levels until an element names its own.
  if (item.group == 0 && parent != nullptr) item.group = parent->group;
  item.nextTab = GetID(element, "next_tab");

  WDGPoint size{LabelWidth(item.text) + kind.margin, kLineHeight};
  if (kind.buttonCount > 0) size = AddButtons(item, element, kind.buttonCount);
  if (kind.isContainer) {
    for (const LayoutElement& child : element.children) Build(dialog, &item, child, KindOf(child));
    size = Arrange(item.Children(), element.Get<Alignment>("align_children").value_or(Alignment::kLeft), kind.margin);
  }
  // A given width or height replaces the measured one after the children have been placed, so it
  // neither moves nor stretches them.
  item.bounds = {0, 0, element.Get<int32_t>("width").value_or(size.h), element.Get<int32_t>("height").value_or(size.v)};
  return item;
}

}  // namespace

void BuildDialog(Dialog& dialog, const LayoutElement& layout) {
  // The outermost element does not go through KindOf, so its name is checked here.
  if (layout.name != kDialogKind.name) layout.Reject("is no dialog");
  const Item& root = Build(dialog, nullptr, layout, kDialogKind);
  dialog.text = root.text;
  dialog.bounds = root.bounds;
  dialog.firstTab = GetID(layout, "first_tab");
}

}  // namespace host
