// The "UIT" suites: the toolkit in which a dialog is a tree of items, some of which the dialog manager knows too.
#pragma once

#include "sdk/suite.h"
#include "sdk/wdg.h"

KX_DECLARE_SUITE(WDGUITConversion, "WDG UIT Conversion Suite", 2, 3);
KX_DECLARE_SUITE(UITItem, "UIT Item Suite", 3, 22);
KX_DECLARE_SUITE(UITVisualObject, "UIT VisualObject Suite", 1, 5);
// Acquired by the plug-ins, which call none of their procedures.
KX_DECLARE_SUITE(UITCheckBox, "UIT CheckBox Suite", 3, 0);
KX_DECLARE_SUITE(UITEnviron, "UIT Environ Suite", 1, 0);
KX_DECLARE_SUITE(UITEvent, "UIT Event Suite", 2, 0);
KX_DECLARE_SUITE(UITGroupBox, "UIT GroupBox Suite", 2, 0);
KX_DECLARE_SUITE(UITHierarchyListBox, "UIT HierarchyListBox Suite", 3, 0);
KX_DECLARE_SUITE(UITID, "UIT ID Suite", 1, 0);
KX_DECLARE_SUITE(UITImage, "UIT Image Suite", 2, 0);
KX_DECLARE_SUITE(UITMultiColumnListView, "UIT Multi Column List View Suite", 3, 0);
KX_DECLARE_SUITE(UITPane, "UIT Pane Suite", 2, 0);
KX_DECLARE_SUITE(UITPicturePushButton, "UIT PicturePushButton Suite", 3, 0);
KX_DECLARE_SUITE(UITPictureStatic, "UIT PictureStatic Suite", 2, 0);
KX_DECLARE_SUITE(UITPopupList, "UIT PopupList Suite", 2, 0);
KX_DECLARE_SUITE(UITPushButton, "UIT PushButton Suite", 2, 0);
KX_DECLARE_SUITE(UITRadioButtonGroup, "UIT RadioButtonGroup Suite", 1, 0);
KX_DECLARE_SUITE(UITRadioButton, "UIT RadioButton Suite", 2, 0);
KX_DECLARE_SUITE(UITScrollingView, "UIT ScrollingView Suite", 2, 0);
KX_DECLARE_SUITE(UITSlider, "UIT Slider Suite", 2, 0);
KX_DECLARE_SUITE(UITTabGroup, "UIT TabGroup Suite", 2, 0);
KX_DECLARE_SUITE(UITTab, "UIT Tab Suite", 2, 0);
KX_DECLARE_SUITE(UITTextControl, "UIT TextControl Suite", 3, 0);
KX_DECLARE_SUITE(UITTextEditPopup, "UIT TextEditPopup Suite", 2, 0);
KX_DECLARE_SUITE(UITVersion, "UIT Version Suite", 2, 0);
KX_DECLARE_SUITE(UITWindow, "UIT Window Suite", 3, 0);

using UITItemRef = struct _Opaque_UITItem*;
using UITVisualObjectRef = struct _Opaque_UITVisualObject*;
using UITPropertyID = int32_t;

// The ids of each class's properties, which the host fills in when they are registered. They last for the process.

inline constexpr int32_t kUITConstantsVersion = 1;

struct UITVisualObjectConstants {
  UITPropertyID visible = 0;
};

struct UITItemConstants {
  UITPropertyID enabled = 0;
  UITPropertyID bounds = 0;
};

/// Each is null for an item that has no counterpart.
inline constexpr Entry<WDGUITConversionSuite, 0, WDGItemRef(UITItemRef item)> UITToWDGItem;
inline constexpr Entry<WDGUITConversionSuite, 1, UITItemRef(WDGItemRef item)> UITFromWDGItem;
/// As `WDGDialogModal`, with a dialog that is built of UIT items.
inline constexpr Entry<WDGUITConversionSuite, 3,
                       WDGItemID(PWPluginRef plugIn, const char* name, int32_t layout, WDGDialogStyle style,
                                 WDGInitProc<WDGDialogRef> init, void* userData, int32_t options, void* parentWindow)>
    UITDialogModal;

inline constexpr Entry<UITItemSuite, 0, UITVisualObjectRef(UITItemRef item)> UITItemAsVisualObject;
inline constexpr Entry<UITItemSuite, 2, void(UITItemConstants* constants, int32_t version, uint32_t size)>
    UITItemRegisterConstants;
/// Null for the root.
inline constexpr Entry<UITItemSuite, 9, UITItemRef(UITItemRef item)> UITItemGetParent;
inline constexpr Entry<UITItemSuite, 12, int32_t(UITItemRef item)> UITItemCountChildren;
inline constexpr Entry<UITItemSuite, 13, UITItemRef(UITItemRef item, int32_t index)> UITItemGetChild;
/// The width and height of `text` when it is wrapped to `width`.
inline constexpr Entry<UITItemSuite, 22, WDGPoint(UITItemRef item, const char16_t* text, int32_t width)>
    UITItemMeasureText;

inline constexpr Entry<UITVisualObjectSuite, 0,
                       void(UITVisualObjectConstants* constants, int32_t version, uint32_t size)>
    UITVisualObjectRegisterConstants;
/// When an item's bounds move, its descendants move with it.
inline constexpr Entry<UITVisualObjectSuite, 1,
                       void(UITVisualObjectRef object, UITPropertyID property, const WDGRect* value)>
    UITVisualObjectSetRect;
inline constexpr Entry<UITVisualObjectSuite, 5, void(UITVisualObjectRef object, UITPropertyID property, WDGRect* value)>
    UITVisualObjectGetRect;
