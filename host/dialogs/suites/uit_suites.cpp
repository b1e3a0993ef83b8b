// The suites that show a dialog as a tree.

#include <algorithm>

#include "host/dialogs/manager.h"
#include "host/dialogs/suites/serve.h"
#include "host/dialogs/text_metrics.h"

namespace host {
namespace {

constexpr UITVisualObjectConstants kObjectProperties{.visible = 1};
constexpr UITItemConstants kItemProperties{.enabled = 2, .bounds = 3};

template <typename Handle>
Item& From(Handle handle) {
  return Item::From(static_cast<Item*>(handle));
}

template <const auto& Properties, typename Constants>
void Register(Constants* constants, int32_t version, uint32_t size) {
  if (version != kUITConstantsVersion || size != sizeof Properties) Raise(kErrBadParameter);
  *constants = Properties;
}

WDGItemID Modal(PWPluginRef plugIn, const char* /*name*/, int32_t layout, WDGDialogStyle style,
                WDGInitProc<WDGDialogRef> init, void* userData, int32_t /*options*/, void* /*parentWindow*/) {
  return RunModalDialog(layout, {.plugIn = plugIn, .style = style, .isUIT = true, .init = init, .userData = userData});
}

UITItemRef GetChild(UITItemRef item, int32_t index) {
  const std::vector<Item*> children = From(item).Children();
  if (index < 0 || index >= std::ssize(children)) Raise(kErrBadParameter);
  return children[index];
}

WDGRect& RectOf(UITVisualObjectRef object, UITPropertyID property) {
  if (property != kItemProperties.bounds) Raise(kErrBadParameter);
  return From(object).bounds;
}

void SetRect(UITVisualObjectRef object, UITPropertyID property, const WDGRect* value) {
  WDGRect& bounds = RectOf(object, property);
  From(object).Offset(value->left - bounds.left, value->top - bounds.top);
  bounds = *value;
}

}  // namespace

void ServeUITSuites() {
  const auto conversion = ServeSuite<WDGUITConversionSuite>();
  conversion.Bind<UITToWDGItem>(
      [](UITItemRef item) -> WDGItemRef { return From(item).type.empty() ? nullptr : &From(item); });
  conversion.Bind<UITFromWDGItem>(
      [](WDGItemRef item) -> UITItemRef { return From(item).dialog.isUIT ? &From(item) : nullptr; });
  conversion.Bind<UITDialogModal>(&Modal);

  const auto items = ServeSuite<UITItemSuite>();
  items.Bind<UITItemAsVisualObject>([](UITItemRef item) -> UITVisualObjectRef { return &From(item); });
  items.Bind<UITItemRegisterConstants>(&Register<kItemProperties>);
  items.Bind<UITItemGetParent>([](UITItemRef item) -> UITItemRef { return From(item).parent; });
  items.Bind<UITItemCountChildren>([](UITItemRef item) { return static_cast<int32_t>(From(item).Children().size()); });
  items.Bind<UITItemGetChild>(&GetChild);
  items.Bind<UITItemMeasureText>([](UITItemRef /*item*/, const char16_t* text, int32_t width) {
    return WDGPoint{std::min(LabelWidth(text), width), WrappedHeight(text, width)};
  });

  const auto objects = ServeSuite<UITVisualObjectSuite>();
  objects.Bind<UITVisualObjectRegisterConstants>(&Register<kObjectProperties>);
  objects.Bind<UITVisualObjectSetRect>(&SetRect);
  objects.Bind<UITVisualObjectGetRect>(
      [](UITVisualObjectRef object, UITPropertyID property, WDGRect* value) { *value = RectOf(object, property); });
}

}  // namespace host
