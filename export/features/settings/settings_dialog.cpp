#include "export/features/settings/settings_dialog.h"

#include <span>

#include "export/core/conversion/handlers.h"
#include "export/core/run/host_errors.h"
#include "export/features/settings/setting_values.h"
#include "foundation/dialogs/kest_dialog.h"
#include "foundation/dialogs/lists.h"
#include "foundation/entry/plug_in_main.h"
#include "foundation/resources/resource_context.h"

namespace {

constexpr int32_t kNoLayout = 0;
constexpr int32_t kRtfLayout = 5000;
constexpr int32_t kDocLayout = 6000;

constexpr WDGItemID kFlowingItem = WDGMakeID("flow");
constexpr WDGItemID kPageLayoutItem = WDGMakeID("pglo");
constexpr WDGItemID kRetagItem = WDGMakeID("rtag");
constexpr WDGItemID kCommentsItem = WDGMakeID("exco");
constexpr WDGItemID kImagesItem = WDGMakeID("exim");
constexpr WDGItemID kJPEGItem = WDGMakeID("fjpg");
constexpr WDGItemID kPNGItem = WDGMakeID("fpng");
constexpr WDGItemID kColorSpaceItem = WDGMakeID("icsp");
constexpr WDGItemID kChangeResolutionItem = WDGMakeID("cres");
constexpr WDGItemID kResolutionItem = WDGMakeID("ires");
constexpr WDGItemID kDefaultsItem = kWDGOtherItem;

// The entries of the popups. The index of each is the value that it stands for.
constexpr StrIDS kColorSpaceEntries[] = {IDS_RES_GUESS, IDS_CSP_COLOR, IDS_CSP_GRAY};
constexpr StrIDS kResolutionEntries[] = {IDS_RES_72, IDS_RES_96, IDS_RES_150, IDS_RES_300};

class RTFSettingsDlg : public CKestWDGDialog {
 public:
  /// `settings` stay the caller's.
  explicit RTFSettingsDlg(KSCab settings) : values_(settings), settings_(settings) {}

  void InitSelf() override;
  void Notify(IWDGNotifier notifier) override;
  bool ValidateAndSave() override;
  void DestroySelf() override {}

 private:
  IWDGItem Item(WDGItemID id) const { return dialog().GetItem(id); }
  bool IsOn(WDGItemID id) const { return Item(id).GetBooleanValue(); }

  void ShowChoice(WDGItemID popup, std::span<const StrIDS> entries, int32_t chosen) const;
  /// A stored value for which the popup has no entry stands until the user picks one.
  int32_t GetChoice(WDGItemID popup, int32_t stored) const;
  void EnableImageItems() const;
  void RestoreDefaults();

  SettingValues values_;
  bool filled_ = false;
  KSCab settings_;
};

void RTFSettingsDlg::InitSelf() {
  Item(kFlowingItem).SetBooleanValue(values_.textLayout == TextLayout::kFlowing);
  Item(kPageLayoutItem).SetBooleanValue(values_.textLayout == TextLayout::kPageLayout);
  Item(kRetagItem).SetBooleanValue(values_.retag);
  Item(kCommentsItem).SetBooleanValue(values_.includeComments);
  Item(kImagesItem).SetBooleanValue(values_.includeImages);
  Item(kJPEGItem).SetBooleanValue(values_.imageFormat == ImageFormat::kJPEG);
  Item(kPNGItem).SetBooleanValue(values_.imageFormat == ImageFormat::kPNG);
  Item(kChangeResolutionItem).SetBooleanValue(values_.changeResolution);
  ShowChoice(kColorSpaceItem, kColorSpaceEntries, static_cast<int32_t>(values_.colorSpace));
  ShowChoice(kResolutionItem, kResolutionEntries, static_cast<int32_t>(values_.resolution));
  EnableImageItems();
  filled_ = true;
}

void RTFSettingsDlg::ShowChoice(WDGItemID popup, std::span<const StrIDS> entries, int32_t chosen) const {
  if (filled_) return WDGUtils::SetSelectedEntryByIndex(Item(popup), chosen);
  int32_t index = 0;
  for (const StrIDS entry : entries) WDGUtils::AddStringToItemList(Item(popup), entry, index++ == chosen);
}

int32_t RTFSettingsDlg::GetChoice(WDGItemID popup, int32_t stored) const {
  const int32_t index = WDGUtils::GetIndexOfSelectedEntry(Item(popup));
  return index != WDGUtils::kNoEntry ? index : stored;
}

void RTFSettingsDlg::EnableImageItems() const {
  const bool images = IsOn(kImagesItem);
  for (const WDGItemID id : {kJPEGItem, kPNGItem, kColorSpaceItem, kChangeResolutionItem}) Item(id).Enable(images);
  Item(kResolutionItem).Enable(images && IsOn(kChangeResolutionItem));
}

void RTFSettingsDlg::RestoreDefaults() {
  const ScopedCab defaults(GetDefaultSettings());
  KSCabCopy(defaults.get(), settings_);
  values_.SetValuesFromCab(settings_);
  InitSelf();
}

void RTFSettingsDlg::Notify(IWDGNotifier notifier) {
  const IWDGItem sender = notifier.GetItem();
  if (sender != nullptr && notifier.IsNotifierType(kWDGUserChangedNotifier)) {
    const WDGItemID id = sender.GetID();
    if (id == kDefaultsItem) RestoreDefaults();
    if (id == kImagesItem || id == kChangeResolutionItem) EnableImageItems();
  }
  BaseWDGDialog::Notify(notifier);  // NOLINT(bugprone-parent-virtual-call): this dialog remembers no bounds.
}

bool RTFSettingsDlg::ValidateAndSave() {
  const auto putInt = [&](const char* key, auto value) { KSCabPutInt(settings_, key, static_cast<int32_t>(value)); };
  KSCabPutBool(settings_, setting::kIncludeComments, IsOn(kCommentsItem));
  KSCabPutBool(settings_, setting::kIncludeImages, IsOn(kImagesItem));
  putInt(setting::kTextLayout, IsOn(kPageLayoutItem) ? TextLayout::kPageLayout : TextLayout::kFlowing);
  KSCabPutBool(settings_, setting::kRetag, IsOn(kRetagItem));
  putInt(setting::kImageFormat, IsOn(kPNGItem) ? ImageFormat::kPNG : ImageFormat::kJPEG);
  putInt(setting::kImageColorSpace, GetChoice(kColorSpaceItem, static_cast<int32_t>(values_.colorSpace)));
  KSCabPutBool(settings_, setting::kChangeResolution, IsOn(kChangeResolutionItem));
  putInt(setting::kImageResolution, GetChoice(kResolutionItem, static_cast<int32_t>(values_.resolution)));
  return true;
}

int32_t LayoutOf(KSAtom handler) {
  if (handler == KSAtomFromString(kRtfHandlerID)) return kRtfLayout;
  return handler == KSAtomFromString(kDocHandlerID) ? kDocLayout : kNoLayout;
}

}  // namespace

KSBool RTFSettingsDlgProc(KSCab settings, KSAtom handler) {
  return RaiseErrors([&] {
    const StWDGResourceContext context;
    RTFSettingsDlg dialog(settings);
    return dialog.Modal(eDialogType::kUIT, PWGetPlugIn(gExtensionID), CKestWDGDialog::DefaultParent(),
                        "Ruvelo Settings", LayoutOf(handler)) == kWDGOKItem;
  });
}
