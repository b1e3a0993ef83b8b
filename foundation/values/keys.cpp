#include "foundation/values/keys.h"

#include <string>

#include "foundation/errors/guard.h"
#include "foundation/text/mi_string.h"
#include "sdk/core.h"

namespace {

/// The most void elements that one index may add to a vector.
constexpr size_t kLargestGap = 0x10000;

CEStr AtomName(const CEStr& text) {
  if (text.get() == nullptr) return {};
  return EStrGetEncoding(text.get()) == kESEUnicode ? CEStr(text, kESEPDFDoc) : text;
}

}  // namespace

CEStr TextKey(const CEStr& text) { return {text, kESEPDText}; }

CEStr TextKey(KSAtom atom) { return {KSAtomGetString(atom), kESEPDFDoc}; }

CEStr TextKey(int32_t index) { return {std::to_string(index).c_str(), kESEPDFDoc}; }

KSAtom AtomKey(const CEStr& text) { return KSAtomFromString(AtomName(text)); }

KSAtom AtomKey(int32_t index) { return KSAtomFromString(std::to_string(index).c_str()); }

KSAtom ExistingAtomKey(const CEStr& text) {
  KSAtom atom = kNoAtom;
  return KSAtomExistsForString(AtomName(text), &atom) ? atom : kNoAtom;
}

int32_t IndexKey(const CEStr& text) { return miAtoi(AtomName(text)); }

int32_t IndexKey(KSAtom atom) { return miAtoi(KSAtomGetString(atom)); }

size_t CheckedIndex(int32_t index, size_t size) {
  if (index < 0 || static_cast<size_t>(index) > size + kLargestGap) miThrowHostError(kErrBadParameter);
  return index;
}
