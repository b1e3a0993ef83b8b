#include "foundation/alerts/alert.h"

#include <utility>

#include "foundation/holders.h"
#include "foundation/text/ks_text.h"

namespace {

constexpr int32_t kFirstButton = 1;
constexpr int32_t kSilenced = 1;

/// By slot.
constexpr KSText KVAlertParamsRec::*kTexts[] = {&KVAlertParamsRec::message,     &KVAlertParamsRec::title,
                                                &KVAlertParamsRec::button1Text, &KVAlertParamsRec::button2Text,
                                                &KVAlertParamsRec::button3Text, &KVAlertParamsRec::checkBoxText};

KVDoc ViewOf(PDDoc doc) {
  const _miExceptionPushPop guard;
  return KVDocFromPDDoc(doc);
}

}  // namespace

CAlert::~CAlert() { clear(); }

void CAlert::clear() {
  for (int slot = 0; slot < kSlotCount; ++slot) setText(static_cast<Slot>(slot), nullptr, kBorrowed);
  params_ = {};
}

void CAlert::setText(Slot slot, KSText text, textOwn own) {
  KSText previous = std::exchange(params_.*kTexts[slot], text);
  const bool owned = std::exchange(ownership_[slot], own) == kOwned;
  const ScopedText replaced(owned && previous != text ? previous : nullptr);
}

void CAlert::setTitle(KSText text, textOwn own) { setText(kTitle, text, own); }

void CAlert::setTitle(StrIDS id) { setTitle(KSTextNewFromID(id), kOwned); }

void CAlert::setMessage(KSText text, textOwn own) { setText(kMessage, text, own); }

void CAlert::setMessage(StrIDS id) { setMessage(KSTextNewFromID(id), kOwned); }

void CAlert::setButton(int16_t number, KSText text, textOwn own) {
  if (number == 2) {
    params_.button2Shown = true;
    setText(kButton2, text, own);
  } else if (number == 3) {
    params_.button3Shown = true;
    setText(kButton3, text, own);
  } else {
    params_.button1Shown = true;
    setText(kButton1, text, own);
  }
}

void CAlert::setButton(int16_t number, StrIDS id) { setButton(number, KSTextNewFromID(id), kOwned); }

void CAlert::setCheckBox(KSText text, bool checked, textOwn own) {
  params_.checkBoxShown = true;
  params_.checkBoxState = checked;
  setText(kCheckBox, text, own);
}

void CAlert::setCheckBox(StrIDS id, bool checked) { setCheckBox(KSTextNewFromID(id), checked, kOwned); }

int32_t CAlert::execute(KVDoc view) {
  params_.parent = view;
  const _miExceptionPushPop guard;
  return KVAlertWithParams(&params_);
}

int32_t CAlert::execute(PDDoc doc) { return execute(ViewOf(doc)); }

int32_t CAlert::GetSavedReturnValue(const char* key) { return key != nullptr ? KVAlertGetSavedAnswer(key) : 0; }

void CAlert::SetSavedReturnValue(const char* key, int32_t value) {
  if (key != nullptr) KVAlertSetSavedAnswer(key, value);
}

int32_t CAlert::executeUnlessSilenced(KVDoc view, const char* key, iconType icon, bool beep) {
  if (GetSavedReturnValue(key) == kSilenced) return kFirstButton;
  setIcon(icon);
  setBeep(beep);
  setButton(kFirstButton);
  if (key != nullptr) setCheckBox(false);
  const int32_t answer = execute(view);
  // A silenced question counts as answered with its first button, so no other answer may silence it.
  if (getCheckBox() && (answer == kFirstButton || !params_.button2Shown)) SetSavedReturnValue(key, kSilenced);
  return answer;
}

void CAlert::Message(KVDoc view, KSText text, const char* key, iconType icon, bool beep, textOwn own) {
  CAlert alert;
  alert.setMessage(text, own);
  alert.executeUnlessSilenced(view, key, icon, beep);
}

void CAlert::Message(KVDoc view, StrIDS id, const char* key, iconType icon, bool beep) {
  Message(view, KSTextNewFromID(id), key, icon, beep, kOwned);
}

void CAlert::Error(KVDoc view, KSText text, const char* key, textOwn own) {
  Message(view, text, key, kStop, true, own);
}

void CAlert::Error(PDDoc doc, KSText text, const char* key, textOwn own) {
  const ScopedText owned(own == kOwned ? text : nullptr);
  Error(ViewOf(doc), text, key, kBorrowed);
}

void CAlert::Error(KVDoc view, StrIDS id, const char* key) { Error(view, KSTextNewFromID(id), key, kOwned); }

void CAlert::Error(PDDoc doc, StrIDS id, const char* key) { Error(ViewOf(doc), id, key); }

bool CAlert::Confirm(KVDoc view, KSText text, const char* key, iconType icon, bool beep, textOwn own) {
  CAlert alert;
  alert.setMessage(text, own);
  alert.setButton(2);
  return alert.executeUnlessSilenced(view, key, icon, beep) == kFirstButton;
}

bool CAlert::Confirm(KVDoc view, StrIDS id, const char* key, iconType icon, bool beep) {
  return Confirm(view, KSTextNewFromID(id), key, icon, beep, kOwned);
}
