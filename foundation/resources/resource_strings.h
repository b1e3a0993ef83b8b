// The texts of the plug-in's string dictionaries, by message id and by key.
//
// A lookup by id, or "FromStrID", reads the language library when one is loaded. A "Raw" one reads whatever resource
// context is current.
#pragma once

#include <cstdint>

#include "foundation/resources/message_ids.h"
#include "sdk/entry.h"
#include "sdk/types.h"

extern "C" {

/// A lookup acquires the suite by itself when it has to.
KX_EXPORT void AcquireKStringSuites();
KX_EXPORT void ReleaseKStringSuites();

// Into a host text, which may be null

KX_EXPORT void miGetKStringExRaw(const char* key, KSText text);
KX_EXPORT void miGetKStringExFromStrID(const char* key, KSText text);
/// An unknown id leaves the text as it is.
KX_EXPORT void miGetKStringEx(StrIDS id, KSText text);
/// By way of the encoding of the user interface. An unknown id empties the text.
KX_EXPORT void miGetKSText(StrIDS id, KSText text);

// Into a buffer, in the encoding of the user interface and cut to `size`. The result is the buffer, or null for an
// empty text. An unknown id gives null too, and leaves the buffer as it is.

KX_EXPORT char* miGetKStringRaw(const char* key, char* buffer, uint16_t size);
KX_EXPORT char* miGetKStringFromStrID(const char* key, char* buffer, uint16_t size);
KX_EXPORT char* miGetKString(StrIDS id, char* buffer, uint16_t size);
KX_EXPORT char* mdGetString(StrIDS id, char* buffer, uint16_t size);
/// Without the "&" that marks a mnemonic. Always returns the buffer.
KX_EXPORT char* mdGetButtonString(StrIDS id, char* buffer, uint16_t size);

/// Gives the host a text for a key that no dictionary has. False when the key has been given one before.
KX_EXPORT bool miAddKString(const char* key, KSConstText text);

}  // extern "C"
