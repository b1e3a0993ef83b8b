// The texts of dialogs, items and entries as host texts.
//
// A null handle has nothing done to it. A host error leaves these functions as `miGuarded` has it.
#pragma once

#include "foundation/dialogs/wrappers.h"
#include "foundation/holders.h"
#include "foundation/memory/host_memory.h"
#include "foundation/resources/message_ids.h"

namespace WDGUtils {

/// Whether the host has a dialog manager.
bool IsWDGAvailable();

/// A message, by way of the encoding of the user interface.
ScopedText MessageText(StrIDS id);

/// The units that a dialog shows for `text`; null for a null text.
HostBlock<char16_t> UnitsToShow(KSConstText text);

/// A null `text` clears the handle's.
template <typename Handle>
void SetKSText(const Handle& handle, KSConstText text) {
  if (handle == nullptr) return;
  const HostBlock<char16_t> units = UnitsToShow(text);
  handle.SetTextW(units != nullptr ? units.get() : u"");
}

/// A text that cannot be read counts as an empty one.
template <typename Handle>
void GetKSText(const Handle& handle, KSText text) {
  if (handle == nullptr || text == nullptr) return;
  miGuarded([&] {
    KSTextMakeEmpty(text);
    const int32_t length = handle.GetTextLengthW();
    if (length <= 0) return;
    const int32_t count = length + 2;
    const HostBlock<char16_t> units(static_cast<char16_t*>(KSSureCalloc(count, sizeof(char16_t))));
    const KSErrorCode error = miTry([&] {
      handle.GetTextW(units.get(), count);
      KSTextSetUnicode(text, units.get(), KSUnicodeFormat::kUTF16HostEndian);
    });
    if (error != 0) KSTextSetPDText(text, "");
  });
}

/// A new text, the caller's; null for a null handle.
template <typename Handle>
[[nodiscard]] KSText GetKSText(const Handle& handle) {
  if (handle == nullptr) return nullptr;
  ScopedText text(miGuarded(KSTextNew));
  GetKSText(handle, text.get());
  return text.release();
}

void SetItemText(IWDGItem item, StrIDS id);
void SetDialogText(IWDGDialog dialog, StrIDS id);

}  // namespace WDGUtils
