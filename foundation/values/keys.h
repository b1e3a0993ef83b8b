// The three kinds of key that containers of values have, and the ways between them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/text/cestr.h"

/// Maps order their keys by encoding first, so a key is always a PDF text string.
CEStr TextKey(const CEStr& text);
CEStr TextKey(KSAtom atom);
CEStr TextKey(int32_t index);

KSAtom AtomKey(const CEStr& text);
KSAtom AtomKey(int32_t index);
/// Makes no atom: `kNoAtom` when the text has none.
KSAtom ExistingAtomKey(const CEStr& text);

/// The number that the key begins with, or 0.
int32_t IndexKey(const CEStr& text);
int32_t IndexKey(KSAtom atom);

/// Fails with `kErrBadParameter` unless a vector of `size` elements can reasonably grow to have `index`.
size_t CheckedIndex(int32_t index, size_t size);
