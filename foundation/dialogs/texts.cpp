#include "foundation/dialogs/texts.h"

#include "foundation/resources/resource_strings.h"

namespace WDGUtils {

bool IsWDGAvailable() {
  HFT table = nullptr;
  miTry([&] { table = KSGetHFT(KSAtomFromString(KestViewPlumwickTable::kName), KestViewPlumwickTable::kVersion); });
  return table != nullptr;
}

ScopedText MessageText(StrIDS id) {
  return miGuarded([&] {
    ScopedText text(KSTextNew());
    miGetKSText(id, text.get());
    return text;
  });
}

HostBlock<char16_t> UnitsToShow(KSConstText text) {
  if (text == nullptr) return nullptr;
  return miGuarded([&]() -> HostBlock<char16_t> {
    const ScopedText copy(KSTextDup(text));
    if (copy == nullptr) return nullptr;
    KSTextPrepareForDisplay(copy.get());
    return HostBlock<char16_t>(KSTextGetUnicodeCopy(copy.get(), KSUnicodeFormat::kUTF16HostEndian));
  });
}

void SetItemText(IWDGItem item, StrIDS id) { SetKSText(item, MessageText(id).get()); }

void SetDialogText(IWDGDialog dialog, StrIDS id) { SetKSText(dialog, MessageText(id).get()); }

}  // namespace WDGUtils
