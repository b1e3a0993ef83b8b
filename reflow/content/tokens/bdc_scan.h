// Reads the inline property list of a "BDC" or "DP" operator.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <variant>

#include "reflow/content/tokens/token_cursor.h"

/// Up to four names. The slots beyond those present keep their value.
using ScannedNames = std::array<KSAtom, 4>;

/// Takes a real number, and no integer.
struct ScannedReal {
  KSFixed* value = nullptr;
};

/// A key, and where its value goes. The destination is left alone when the value is absent or of another kind.
struct ScanRecord_cvdswe {
  std::string_view key;
  std::variant<int32_t*, ScannedReal, KSAtom*, KSFixedRect*, KSFixedMatrix*, ScannedNames*> destination;
};

/// Reads from "<<" through the operator behind the dictionary: true for "BDC", false for "DP". Raises for any other,
/// and for an array that does not fit its destination.
bool ScanDictionaryOfBDC(TokenStuffRec& tokens, std::span<const ScanRecord_cvdswe> table);

/// What a property list says about structure and artifacts.
struct MarkedContentProperties {
  int32_t mcid = -1;
  KSAtom type = kNoAtom;
  KSFixedRect bbox;
  ScannedNames attached{kNoAtom, kNoAtom, kNoAtom, kNoAtom};
  KSAtom tagSuspect = kNoAtom;
  bool isBDC = false;  ///< Otherwise it marks a point.
};

/// `ScanDictionaryOfBDC` for those.
MarkedContentProperties ScanMarkedContentProperties(TokenStuffRec& tokens);
