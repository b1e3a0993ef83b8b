// Alerts with one of the host's standard sets of buttons.
#pragma once

#include <cstdint>

#include "foundation/resources/message_ids.h"
#include "sdk/entry.h"
#include "sdk/types.h"

enum class AlertButtons : uint16_t { kOK = 1, kOKCancel = 2, kYesNo = 3, kYesNoCancel = 4 };
/// `kNone` also stands for a host that failed to show the alert.
enum class AlertResult : int32_t { kNone = 0, kOK = 1, kCancel = 2, kYes = 3, kNo = 4 };

extern "C" {

/// The view and the labels may be null. The texts stay the caller's.
KX_EXPORT AlertResult miKVAlertEx(KVDoc view, int32_t icon, AlertButtons buttons, KSText message, KSText label1,
                                  KSText label2, KSText label3, bool beep);
KX_EXPORT AlertResult miKVAlert(KVDoc view, int32_t icon, AlertButtons buttons, KSText message, bool beep);
/// Here and below, a C string is in the encoding of the user interface.
KX_EXPORT AlertResult miKVAlertChar(KVDoc view, int32_t icon, AlertButtons buttons, const char* message, bool beep);
/// `insert`, unless null, takes the place of "%s" in the message.
KX_EXPORT AlertResult miKVAlertCode(KVDoc view, int32_t icon, AlertButtons buttons, StrIDS id, KSConstText insert,
                                    bool beep);
KX_EXPORT AlertResult miKVAlertCodeEx(KVDoc view, int32_t icon, AlertButtons buttons, StrIDS id, const char* insert,
                                      bool beep);

}  // extern "C"
