#include "foundation/alerts/standard_alerts.h"

#include "foundation/text/ks_text.h"
#include "sdk/kest_view.h"

namespace {

struct ButtonSet {
  AlertButtons buttons;
  AlertResult results[3];
};

constexpr ButtonSet kButtonSets[] = {
    {AlertButtons::kOK, {AlertResult::kOK}},
    {AlertButtons::kOKCancel, {AlertResult::kOK, AlertResult::kCancel}},
    {AlertButtons::kYesNo, {AlertResult::kYes, AlertResult::kNo}},
    {AlertButtons::kYesNoCancel, {AlertResult::kYes, AlertResult::kNo, AlertResult::kCancel}},
};

AlertResult ResultOf(AlertButtons buttons, int32_t pressed) {
  for (const ButtonSet& set : kButtonSets) {
    if (set.buttons == buttons && pressed >= 1 && pressed <= std::ssize(set.results)) return set.results[pressed - 1];
  }
  return AlertResult::kNone;
}

}  // namespace

AlertResult miKVAlertEx(KVDoc view, int32_t icon, AlertButtons buttons, KSText message, KSText label1, KSText label2,
                        KSText label3, bool beep) {
  KVAlertParamsRec params{.parent = view,
                          .icon = icon,
                          .message = message,
                          .beep = beep,
                          .button1Text = label1,
                          .button2Text = label2,
                          .button3Text = label3,
                          .buttonSet = static_cast<uint16_t>(buttons)};
  int32_t pressed = 0;
  miTry([&] { pressed = KVAlertWithParams(&params); });
  return ResultOf(buttons, pressed);
}

AlertResult miKVAlert(KVDoc view, int32_t icon, AlertButtons buttons, KSText message, bool beep) {
  return miKVAlertEx(view, icon, buttons, message, nullptr, nullptr, nullptr, beep);
}

AlertResult miKVAlertChar(KVDoc view, int32_t icon, AlertButtons buttons, const char* message, bool beep) {
  return miKVAlert(view, icon, buttons, CKSText(message, CKSText::kInterface).get(), beep);
}

AlertResult miKVAlertCode(KVDoc view, int32_t icon, AlertButtons buttons, StrIDS id, KSConstText insert, bool beep) {
  CKSText message(id);
  if (insert != nullptr) message.replace("%s", CKSTextRef(insert));
  return miKVAlert(view, icon, buttons, message.get(), beep);
}

AlertResult miKVAlertCodeEx(KVDoc view, int32_t icon, AlertButtons buttons, StrIDS id, const char* insert, bool beep) {
  const CKSText text(insert, CKSText::kInterface);
  return miKVAlertCode(view, icon, buttons, id, insert != nullptr ? text.get() : nullptr, beep);
}
