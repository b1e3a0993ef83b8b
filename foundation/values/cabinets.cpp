/*
 * Translates between dynamic values and host cabinets at any depth, and between key names and a
 * plain ASCII form. Reading enumerates a cabinet into a map, recursing for nested cabinets, and
 * turns the map into a vector when its keys run 0, 1, 2 and so on. Writing first makes the value a
 * map or vector, then stores its elements, calling itself for nested ones. Since values convert in
 * place, writing can change the kind of the value passed in.
 */
#include "foundation/values/cabinets.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

#include "foundation/callback.h"
#include "foundation/holders.h"
#include "foundation/values/keys.h"

namespace {

// Stands for an empty name. No other name encodes to it, as a real underscore becomes an escape
// with four hex digits.
constexpr std::string_view kEmptyName = "_sSs_";
constexpr size_t kEscapeLength = 5;
constexpr const char* kStreamClass = "KSStm";
constexpr const char* kIconClass = "KVIcon";

bool IsLetterOrDigit(char16_t unit) {
  return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

/// The unit that `text` begins with an escape for.
std::optional<char16_t> LeadingEscape(std::string_view text) {
  if (text.size() < kEscapeLength || text.front() != '_') return std::nullopt;
  const std::string_view digits = text.substr(1, kEscapeLength - 1);
  uint16_t unit = 0;
  // All four characters must be hex digits: "_0020" gives a space, while "_00g1" is no escape.
  if (std::from_chars(digits.begin(), digits.end(), unit, 16).ptr != digits.end()) return std::nullopt;
  return unit;
}

CAgg FromCabinet(KSCab cab, bool atomKeys);

/// None for a type that values do not carry.
std::optional<CAgg> ValueOf(KSCab cab, const char* key, KSCabValueType type, bool atomKeys) {
  CAgg value;
  switch (type) {
    case KSCabValueType::kBool:
      // Booleans and atoms have no constructor of their own, so a void value is converted and then
      // assigned.
      value.toKSBool() = KSCabGetBool(cab, key, false) != 0;
      return value;
    case KSCabValueType::kAtom:
      value.toKSAtom() = KSCabGetAtom(cab, key, kNoAtom);
      return value;
    case KSCabValueType::kInt:
      return KSCabGetInt(cab, key, 0);
    case KSCabValueType::kUns:
      // Keeps the bits, so a number above the signed range comes out negative.
      return static_cast<int32_t>(KSCabGetUns(cab, key, 0));
    case KSCabValueType::kDouble:
      return KSCabGetDouble(cab, key, 0);
    case KSCabValueType::kString:
      return CEStr(KSCabGetString(cab, key), kESEPDText);
    case KSCabValueType::kText:
      return CEStr::Adopt(EStrNewFromKSText(KSCabGetText(cab, key)));
    case KSCabValueType::kPointer:
      // Yields a pointer for the stream class alone. The value does not own the stream and will
      // not close it.
      if (void* stream = KSCabGetPointer(cab, key, kStreamClass)) return CAgg(static_cast<KSStm>(stream), false);
      return std::nullopt;
    case KSCabValueType::kCabinet:
      return FromCabinet(KSCabGetCab(cab, key), atomKeys);
    case KSCabValueType::kNull:
      // A null entry keeps its key, with a void value; a type without a counterpart loses the key
      // as well.
      return value;
    default:
      return std::nullopt;
  }
}

// The state of one enumeration, passed through the host's callback as its data pointer.
struct Collector {
  CAgg map;
  bool atomKeys = false;
  /// The key that would go on with 0, 1, 2, ...; none once another has come.
  std::optional<int32_t> nextIndex = 0;
};

KSBool Collect(KSCab cab, const char* key, KSCabValueType type, void* data) {
  auto& collector = *static_cast<Collector*>(data);
  CEStr name;
  KSCabDecodeName(CEStr(key, kESEPDFDoc), name);

  const bool isNumber = name.len() > 0 && name.bytes().find_first_not_of("0123456789") == std::string_view::npos;
  // Keys 0, 1, 2 leave 3 as the next index. A key out of turn, such as 2 after 0, empties it, and
  // since an empty optional equals no number it stays empty.
  const bool isNext = isNumber && collector.nextIndex == IndexKey(name);
  collector.nextIndex = isNext ? std::optional(IndexKey(name) + 1) : std::nullopt;

  if (std::optional<CAgg> value = ValueOf(cab, key, type, collector.atomKeys)) collector.map[name] = *std::move(value);
  // Keeps the enumeration going.
  return true;
}

CAgg FromCabinet(KSCab cab, bool atomKeys) {
  Collector collector{.atomKeys = atomKeys};
  // Fixes the kind of map beforehand, so that adding entries by string name does not settle on
  // string keys when atoms are wanted.
  collector.map.convert(atomKeys ? CAgg::kKSAtomMap : CAgg::kMap);
  if (cab != nullptr) KSCabEnum(cab, CallBackProc(&Collect).get(), &collector);
  // A null or empty cabinet still expects index 0, so it becomes a vector too.
  if (collector.nextIndex) collector.map.toVector();
  return std::move(collector.map);
}

void Put(KSCab cab, const char* key, CAgg& value) {
  switch (value.getType()) {
    case CAgg::kKSBool:
      return KSCabPutBool(cab, key, value.toKSBool());
    case CAgg::kKSInt32:
      return KSCabPutInt(cab, key, value.toKSInt32());
    case CAgg::kKSAtom:
      return KSCabPutAtom(cab, key, value.toKSAtom());
    case CAgg::kDouble:
      return KSCabPutDouble(cab, key, value.todouble());
    case CAgg::kKSStm:
      return KSCabPutPointer(cab, key, kStreamClass, value.toKSStm(), nullptr);
    case CAgg::kKVIcon:
      return KSCabPutPointer(cab, key, kIconClass, value.toKVIcon(), nullptr);
    case CAgg::kEStr:
    case CAgg::kCKSText:
    case CAgg::kKSTimeRec: {
      // Works on a copy, because converting to a string in place would change the caller's
      // element.
      const CEStr text(CAgg(value).toEStr(), kESEPDText);
      return KSCabPutText(cab, key, KSTextFromSizedPDText(text, text.len()));
    }
    // Void values and those tied to documents, pages or the clipboard leave no entry.
    case CAgg::kVoid:
    case CAgg::kMoxObj:
    case CAgg::kCMoxObjShadow:
    case CAgg::kMoxDoc:
    case CAgg::kPDAnnot:
    case CAgg::kPDPage:
    case CAgg::kPDDoc:
    case CAgg::kPDActionClipboardData:
      return;
    default:
      // Containers and records such as rectangles or colours become nested cabinets.
      return KSCabPutCab(cab, key, CAgg2KSCab(value));
  }
}

}  // namespace

void KSCab2CAgg(CAgg& value, KSCab cab) { value = FromCabinet(cab, false); }

void KSCabToCAggWithAtomMap(CAgg& value, KSCab cab) { value = FromCabinet(cab, true); }

KSCab CAgg2KSCab(CAgg& value) {
  value.convert({CAgg::kMap, CAgg::kVector});
  // Held by an owner until the end, so an error halfway destroys the partly filled cabinet.
  ScopedCab cab(KSCabNew());
  if (value.getType() == CAgg::kMap) {
    for (auto& [name, element] : value.toMap()) Put(cab.get(), KSCabEncodeName(name), element);
  } else {
    int32_t index = 0;
    // Elements get their index as key, which is what lets reading recognise a vector again.
    for (CAgg& element : value.toVector()) Put(cab.get(), TextKey(index++), element);
  }
  // The caller owns the result.
  return cab.release();
}

KSCab KSCabFromPDColorValue(const PDColorValueRec* color) {
  // The copy takes the conversion, so the caller's colour stays as it was. The pointer must not be
  // null.
  CAgg value(*color);
  return CAgg2KSCab(value);
}

CEStr KSCabEncodeName(const CEStr& name) {
  const int32_t length = name.get() != nullptr ? EStrGetCharLen(name.get()) : 0;
  std::string encoded(length == 0 ? kEmptyName : "");
  // In 16-bit units, so that four hex digits suffice for any of them; a character beyond that
  // range becomes two escapes.
  const CEStr units(name, kESEUnicode);
  for (int32_t i = 0; length > 0 && i < EStrGetCharLen(units.get()); ++i) {
    const char16_t unit = EStrCharAt(units.get(), i);
    std::array<char, kEscapeLength + 1> escape{};
    // "a b" becomes "a_0020b". The underscore is escaped too, as "_005f", which keeps decoding
    // unambiguous.
    std::snprintf(escape.data(), escape.size(), IsLetterOrDigit(unit) ? "%c" : "_%04x", unit);
    encoded += escape.data();
  }
  return {encoded.c_str(), kESEPDFDoc};
}

void KSCabDecodeName(const CEStr& encoded, CEStr& name) {
  const CEStr text = TextKey(encoded);
  if (text.bytes() == kEmptyName) {
    name = CEStr();
  } else if (text.bytes().find('_') == std::string_view::npos || EStrGetEncoding(text.get()) == kESEUnicode) {
    // Without an underscore there is nothing to decode, and the bytes of a Unicode string are not
    // single characters.
    name = text;
  } else {
    std::u16string units;
    for (size_t i = 0; i < text.bytes().size();) {
      const std::optional<char16_t> escaped = LeadingEscape(text.bytes().substr(i));
      // An underscore that starts no escape stands for itself: "a_b" is unchanged, while in
      // "a_0020b" the index jumps from 1 to 6.
      units += escaped.value_or(EStrCharAt(text.get(), static_cast<int32_t>(i)));
      i += escaped ? kEscapeLength : 1;
    }
    // The length is given in bytes, two for each unit.
    name = TextKey(CEStr::Adopt(EStrNewFromKSUns16WithLen(units.data(), static_cast<int32_t>(2 * units.size()))));
  }
}
