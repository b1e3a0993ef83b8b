// The buffer of an encoded string, for the functions that work on one.
#pragma once

#include <string_view>

#include "foundation/text/estr.h"

namespace estr {

inline bool IsUnicode(ConstEStr s) { return s->encoding == kESEUnicode; }
/// Whether the encoding starts an empty string with the mark, and appends and truncates by units.
inline bool HasUnitLayout(ESEncoding encoding) { return encoding == kESEUnicode || encoding == kESEUnicodeAlias; }
inline size_t CharSize(ConstEStr s) { return IsUnicode(s) ? 2 : 1; }

inline std::string_view Bytes(ConstEStr s) { return {s->bytes, static_cast<size_t>(s->length)}; }
/// The bytes of the whole characters, without the mark.
std::string_view Characters(ConstEStr s);
/// Where a character begins in `Bytes`. The index is clamped to the text, its end included.
size_t OffsetOf(ConstEStr s, int32_t index);
/// The unit or the byte at an index within the text, as it is stored.
char16_t StoredCharAt(ConstEStr s, int32_t index);

/// Makes sure of room for `request` bytes, and gives back room that is far too much.
void Reserve(EStr s, int64_t request);
/// Ends the text after `length` bytes, for which there is room.
void SetLength(EStr s, size_t length);

// The bytes given to these may be the string's own.

/// Replaces the text and its encoding, with no further rule applied.
void Store(EStr s, std::string_view bytes, ESEncoding encoding);
/// Replaces `count` bytes of the text from `offset` on.
void Splice(EStr s, size_t offset, size_t count, std::string_view bytes);
inline void Append(EStr s, std::string_view bytes) { Splice(s, Bytes(s).size(), 0, bytes); }

/// Empties the text and gives it an encoding.
void Empty(EStr s, ESEncoding encoding);

}  // namespace estr
