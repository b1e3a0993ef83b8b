// The host's alert box, and messages and questions that the user can ask not to see again.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/resources/message_ids.h"
#include "sdk/kest_view.h"

/// A host error leaves as `_miExceptionInfo`.
class CAlert {
 public:
  /// Whether the alert destroys a text that it is given.
  enum textOwn { kBorrowed = 0, kOwned = 1 };
  enum iconType : int32_t { kNoIcon = 0, kStop = kAlertIconStop, kCaution = 2, kNote = 3 };

  CAlert() = default;
  CAlert(const CAlert&) = delete;
  CAlert& operator=(const CAlert&) = delete;
  ~CAlert();

  void clear();
  void setTitle(KSText text, textOwn own);
  void setTitle(StrIDS id);
  void setMessage(KSText text, textOwn own);
  void setMessage(StrIDS id);
  /// Shows button 2 or 3, or for any other number button 1. Without a text it has the host's.
  void setButton(int16_t number, KSText text = nullptr, textOwn own = kBorrowed);
  void setButton(int16_t number, StrIDS id);
  void setCheckBox(bool checked) { setCheckBox(nullptr, checked, kBorrowed); }
  void setCheckBox(KSText text, bool checked, textOwn own);
  void setCheckBox(StrIDS id, bool checked);
  bool getCheckBox() const { return params_.checkBoxState; }
  void setIcon(iconType icon) { params_.icon = icon; }
  void setBeep(bool beep) { params_.beep = beep; }

  /// Shows the alert, and returns the number of the button pressed. The document may be null.
  int32_t execute(KVDoc view);
  int32_t execute(PDDoc doc);

  /// What the viewer remembers under `key`, which may be null; 0 for nothing.
  static int32_t GetSavedReturnValue(const char* key);
  static void SetSavedReturnValue(const char* key, int32_t value);

  // With a `key`, these offer a check box that stops the alert from being shown again.

  static void Message(KVDoc view, KSText text, const char* key, iconType icon, bool beep, textOwn own);
  static void Message(KVDoc view, StrIDS id, const char* key, iconType icon, bool beep);
  static void Error(KVDoc view, KSText text, const char* key, textOwn own);
  static void Error(PDDoc doc, KSText text, const char* key, textOwn own);
  static void Error(KVDoc view, StrIDS id, const char* key);
  static void Error(PDDoc doc, StrIDS id, const char* key);
  /// True for the first button. Only that answer is remembered.
  static bool Confirm(KVDoc view, KSText text, const char* key, iconType icon, bool beep, textOwn own);
  static bool Confirm(KVDoc view, StrIDS id, const char* key, iconType icon, bool beep);

 private:
  enum Slot { kMessage, kTitle, kButton1, kButton2, kButton3, kCheckBox, kSlotCount };

  void setText(Slot slot, KSText text, textOwn own);
  /// Shows the alert unless the user has silenced it, in which case the answer is the first button.
  int32_t executeUnlessSilenced(KVDoc view, const char* key, iconType icon, bool beep);

  KVAlertParamsRec params_;
  std::array<textOwn, kSlotCount> ownership_{};
};
