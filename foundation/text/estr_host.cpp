// Encoded strings from and to host texts and PDF objects.
#include "foundation/text/cestr.h"
#include "foundation/text/estr_storage.h"
#include "foundation/text/ks_text.h"
#include "foundation/text/mox_bytes.h"
#include "sdk/mox.h"

namespace {

EStr SetFromBytesOf(EStr s, MoxObj object, ESEncoding encoding) {
  const miString bytes = miMoxObjBytes(object);
  return EStrSetBytesWithSize(s, bytes.data(), encoding, static_cast<int32_t>(bytes.size()));
}

EStr SetFromFixed(EStr s, KSFixed value) {
  constexpr int32_t kDecimals = 4;
  char digits[34];
  KSFixedToCString(value, digits, sizeof digits, kDecimals);
  return EStrSetBytes(s, digits, kESEPDFDoc);
}

// PDFDocEncoding and marked Unicode can be handed over as they are stored, and platform bytes as
// interface text. Other encodings take a detour through a Unicode copy, which lives until the host
// text is built.
CKSText TextOf(ConstEStr s) {
  if (s->encoding == kESEPlatform) return CKSText(s->bytes, CKSText::kInterface);
  if (s->encoding == kESEPDFDoc || estr::HasUnitLayout(s->encoding)) return CKSText(s->bytes);
  return CKSText(CEStr(s, kESEUnicode).get()->bytes);
}

}  // namespace

EStr EStrSetBytesFromMoxObj(EStr s, MoxObj object) {
  return miGuarded([&] {
    switch (MoxObjGetType(object)) {
      case MoxType::kInteger:
        return EStrPrintf(s, "%d", MoxIntegerValue(object));
      case MoxType::kReal:
        return SetFromFixed(s, MoxFixedValue(object));
      case MoxType::kBoolean:
        return EStrSetBytes(s, MoxBooleanValue(object) ? "true" : "false", kESEPDFDoc);
      case MoxType::kName:
        return SetFromBytesOf(s, object, kESEPDFDoc);
      // Containers are not expanded; a fixed word stands for their content.
      case MoxType::kDict:
        return EStrSetBytes(s, "<<dict>>", kESEPDFDoc);
      case MoxType::kArray:
        return EStrSetBytes(s, "[array]", kESEPDFDoc);
      // Strings end here with the remaining types. As PD text, their bytes may be PDFDocEncoding
      // or marked Unicode.
      default:
        return SetFromBytesOf(s, object, kESEPDText);
    }
  });
}

EStr EStrNewFromMoxObjImpl(MoxObj object) {
  CEStr s;
  EStrSetBytesFromMoxObj(s.get(), object);
  return s.detach();
}

EStr EStrNewFromKSText(KSConstText text) {
  int32_t length = 0;
  // The length has to travel with the bytes, since Unicode PD text contains zero bytes: "A" is
  // stored as 0x00 0x41.
  const CKSTextCopy pdText(CKSTextRef(text).getStringCopy(&length, CKSText::kPDText));
  CEStr s;
  EStrSetBytesWithSize(s.get(), pdText.get(), kESEPDText, length);
  return s.detach();
}

KSText KSTextFromEStr(ConstEStr s) {
  // Gives a new empty text, not null, and sets no language or country on it.
  if (EStrIsNull(s)) return CKSText().detach();
  CKSText text = TextOf(s);
  // Language and country are fields beside the bytes, so the conversion above has not carried them
  // over.
  miGuarded([&] {
    KSTextSetLanguage(text.get(), s->language);
    KSTextSetCountry(text.get(), s->country);
  });
  return text.detach();
}

// Gives null when the value is not a string; otherwise the caller receives a new string.
EStr EStrMoxDictGet(MoxObj dict, KSAtom key) {
  return miGuarded([&] {
    const MoxObj value = MoxDictGet(dict, key);
    return MoxObjGetType(value) == MoxType::kString ? EStrNewFromMoxObjImpl(value) : nullptr;
  });
}

void EStrMoxDictPut(MoxObj dict, KSAtom key, ConstEStr s) {
  // Without a string or a key the dictionary stays as it was; an existing entry is not removed.
  if (s == nullptr || key == kNoAtom) return;
  miGuarded([&] {
    MoxDoc doc = MoxObjGetDoc(dict);
    // The new string object is created in the dictionary's own document, so an object without one
    // is refused, as is anything but a dictionary.
    if (doc == nullptr || MoxObjGetType(dict) != MoxType::kDict) miRaise(kErrNoMemory);
    const CEStr pdText(s, kESEPDText);
    MoxDictPut(dict, key, MoxNewString(doc, false, pdText, pdText.len()));
  });
}
