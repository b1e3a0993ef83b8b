// Between the host's cabinets and dynamic values.
#pragma once

#include "foundation/values/agg.h"
#include "sdk/ks_extra.h"

/// Makes `value` a map of the entries under their decoded names, or a vector when the keys run 0, 1, 2, ... A null or
/// empty cabinet gives an empty vector.
KX_EXPORT void KSCab2CAgg(CAgg& value, KSCab cab);
/// The same, with atoms for keys at every depth.
KX_EXPORT void KSCabToCAggWithAtomMap(CAgg& value, KSCab cab);

/// A new cabinet of `value`, which becomes a map or a vector. Handles of documents and their objects are left out.
[[nodiscard]] KX_EXPORT KSCab CAgg2KSCab(CAgg& value);
[[nodiscard]] KX_EXPORT KSCab KSCabFromPDColorValue(const PDColorValueRec* color);

/// A name of ASCII letters, digits and "_", fit for a key or a file.
KX_EXPORT CEStr KSCabEncodeName(const CEStr& name);
/// `name` becomes a PDF text string.
KX_EXPORT void KSCabDecodeName(const CEStr& encoded, CEStr& name);
