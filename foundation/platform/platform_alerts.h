// The platform layer's alerts, whose buttons carry the desktop's own labels.
#pragma once

#include <cstdint>

#include "sdk/entry.h"

enum class mdAlertKind : int32_t { kStop, kNote, kCaution, kQuestion };
enum class mdAlertButtons : int32_t { kOK, kOKCancel, kYesNo, kYesNoCancel };
enum class mdAlertResult : int32_t { kNone, kOK, kCancel, kNo, kYes };

extern "C" {

/// Texts are in the encoding of the user interface. No alert has a use for its `parent`.
KX_EXPORT mdAlertResult mdAlertText(void* parent, mdAlertKind kind, mdAlertButtons buttons, const char* text);
/// These format a text of at most 2047 bytes.
[[gnu::format(printf, 4, 5)]] KX_EXPORT mdAlertResult mdAlertStr(void* parent, mdAlertKind kind, mdAlertButtons buttons,
                                                                 const char* format, ...);
/// The format is the message of a `StrIDS`, which is widened because variable arguments follow it.
KX_EXPORT mdAlertResult mdAlertEx(void* parent, mdAlertKind kind, mdAlertButtons buttons, int id, ...);
KX_EXPORT mdAlertResult mdAlert(mdAlertKind kind, mdAlertButtons buttons, int id, ...);

}  // extern "C"
