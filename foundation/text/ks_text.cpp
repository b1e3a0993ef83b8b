// A host text's life, its conversions and its comparisons.
#include "foundation/text/ks_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/memory/host_memory.h"
#include "foundation/resources/resource_strings.h"
#include "foundation/text/mi_string.h"
#include "foundation/text/mox_bytes.h"
#include "foundation/text/ucs_string.h"
#include "sdk/kest_view.h"
#include "sdk/pd_model.h"

namespace {

using Format = CKSText::Format;
using Type = CKSText::encodingType;

// A format of another kind is ignored in favour of the default for the type. That default must
// hold a `Kind`, or std::get throws.
template <typename Kind>
Kind Resolve(Type type, const Format& format) {
  return std::get<Kind>(std::holds_alternative<Kind>(format) ? format : CKSText::getDefaultFormat(type));
}

bool IsEncoded(Type type) {
  return type == CKSText::kEncoded || type == CKSText::kPlatform || type == CKSText::kInterface;
}

// Only kEncoded listens to the caller's format. kPlatform asks the host, and kInterface gets the
// default of kEncoded, the application's language encoding.
KSEncoding EncodingOf(Type type, const Format& format) {
  if (type == CKSText::kPlatform) return PDGetPlatformEncoding();
  return Resolve<KSEncoding>(CKSText::kEncoded, type == CKSText::kEncoded ? format : Format());
}

// Types without a branch, kMarkedUnicode included, are read as PD text, where the mark itself
// announces Unicode.
KSText NewText(const char* string, Type type, const Format& format) {
  if (IsEncoded(type)) return KSTextFromEncoded(string, EncodingOf(type, format));
  if (type == CKSText::kScript) return KSTextFromScriptText(string, Resolve<KSScript>(type, format));
  if (type == CKSText::kUnicode) return KSTextFromUnicode(string, Resolve<KSUnicodeFormat>(type, format));
  return KSTextFromPDText(string);
}

KSText NewText(const char* bytes, int32_t length, Type type, const Format& format) {
  if (IsEncoded(type)) return KSTextFromSizedEncoded(bytes, length, EncodingOf(type, format));
  if (type == CKSText::kScript) return KSTextFromSizedScriptText(bytes, length, Resolve<KSScript>(type, format));
  if (type == CKSText::kUnicode) return KSTextFromSizedUnicode(bytes, Resolve<KSUnicodeFormat>(type, format), length);
  return KSTextFromSizedPDText(bytes, length);
}

/// Stores the length of a string that ends with a zero byte, or with `wide` a zero unit, and passes the string on.
template <typename Char>
Char* Measured(Char* string, bool wide, int32_t* length) {
  // A null string leaves `*length` alone, so callers set it to 0 beforehand. The count is in bytes
  // for wide strings too.
  if (length != nullptr && string != nullptr) {
    *length = static_cast<int32_t>(wide ? miUCSStrlen(string) : std::strlen(string));
  }
  return string;
}

char* UnicodeCopy(KSConstText text, KSUnicodeFormat format) {
  return reinterpret_cast<char*>(KSTextGetUnicodeCopy(text, format));
}

char* MarkedUnicodeCopy(KSConstText text) {
  const HostBlock<char> units(UnicodeCopy(text, KSUnicodeFormat::kUTF16BigEndian));
  // Adds the zero unit to the byte count, so that the terminator is copied along with the text.
  const size_t size = miUCSStrlen(units.get()) + sizeof(char16_t);
  auto* copy = static_cast<char*>(KSSureMalloc(kUnicodeMark.size() + size));
  // The inner copy writes the mark and returns the place behind it, where the units go.
  std::copy_n(units.get(), size, std::copy(kUnicodeMark.begin(), kUnicodeMark.end(), copy));
  return copy;
}

template <typename Compare>
int32_t CompareTexts(KSConstText a, KSConstText b, const Compare& compare) {
  // Null sorts before any text and equals another null, so the host's comparison receives two real
  // texts.
  if (a == nullptr) return b == nullptr ? 0 : -1;
  return b == nullptr ? 1 : miGuarded([&] { return compare(a, b); });
}

}  // namespace

// The constructors delegate, so that a text is destroyed when the rest of one fails.

CKSText::CKSText() : CKSText(miGuarded(KSTextNew), Ownership::kOwned) {}

// Duplicates the text given; the caller keeps its own.
CKSText::CKSText(KSConstText text) : CKSText(nullptr, Ownership::kOwned) { set(text); }

CKSText::CKSText(const char* string, encodingType type, Format format) : CKSText(KSConstText{}) {
  set(string, type, format);
}

CKSText::CKSText(std::u16string_view units) : CKSText() { setUnits(units); }

CKSText::CKSText(const char16_t* units, int32_t byteCount, KSUnicodeFormat format) : CKSText(KSConstText{}) {
  set(units, byteCount, format);
}

CKSText::CKSText(int32_t number) : CKSText(KSConstText{}) { set(number); }

CKSText::CKSText(uint32_t number) : CKSText(miGuarded([&] { return KSTextFromUns32(number); }), Ownership::kOwned) {}

// A lone character has no terminator behind it, so its length is passed. For a zero character that
// length is 0, which gives an empty text.
CKSText::CKSText(char character) : CKSText(KSConstText{}) { set(&character, character != '\0' ? 1 : 0, kPDText); }

CKSText::CKSText(StrIDS id) : CKSText(KSConstText{}) { set(id); }

CKSText::CKSText(MoxObj object, bool convert, KSScript script) : CKSText(KSConstText{}) {
  const miString bytes = miMoxObjBytes(object);
  const auto length = static_cast<int32_t>(bytes.size());
  // Unconverted bytes are PD text. Otherwise the script tells how to read them, except
  // kScriptOwnEncoding, which means PDFDocEncoding here.
  if (!convert) {
    set(bytes.data(), length, kPDText);
  } else if (script != kScriptOwnEncoding) {
    set(bytes.data(), length, kScript, script);
  } else {
    set(bytes.data(), length, kEncoded, kPDFDocEncoding);
  }
}

CKSText::CKSText(const CKSText& other) : CKSText(other.get()) {}

// The source is left without a text, so its destructor has nothing to destroy.
CKSText::CKSText(CKSText&& other) noexcept
    : text_(std::exchange(other.text_, nullptr)), ownership_(other.ownership_), pdText_(std::move(other.pdText_)) {}

CKSText::~CKSText() {
  // An error must not leave a destructor, where it would end the program, so it is dropped.
  if (text_ != nullptr) miIgnoreErrors([&] { erase(true); });
}

CKSText& CKSText::operator=(const CKSText& other) {
  if (this != &other) set(other);
  return *this;
}

CKSText& CKSText::operator=(CKSText&& other) noexcept {
  // `taken` ends up with the old text and its ownership and disposes of it on return. Moving an
  // object onto itself brings its own text back.
  CKSText taken(std::move(other));
  std::swap(text_, taken.text_);
  std::swap(ownership_, taken.ownership_);
  std::swap(pdText_, taken.pdText_);
  return *this;
}

CKSText& CKSText::operator=(const char* pdText) {
  set(pdText, kPDText);
  return *this;
}

CKSText& CKSText::operator=(StrIDS id) {
  set(id);
  return *this;
}

// The caller takes over the text; the destructor then finds null and does nothing.
KSText CKSText::detach() { return std::exchange(text_, nullptr); }

void CKSText::put(KSText text) {
  // Without this, the text would be destroyed by the clearing below and then kept.
  if (text == text_) return;
  // Holds the new text while the old one is cleared, so that it is not leaked if that fails.
  ScopedText incoming(text);
  clear();
  text_ = incoming.release();
}

void CKSText::erase(bool announce) {
  // Ownership goes back to owned whatever it was, ready for the next text. A borrowed one is
  // merely let go.
  const bool owned = std::exchange(ownership_, Ownership::kOwned) == Ownership::kOwned;
  // The object is emptied before the host is called, so a failure there cannot lead to a second
  // destruction.
  KSText text = detach();
  pdText_.reset();
  if (text == nullptr || !owned) return;
  miGuarded([&] {
    // Destroys the text even if the announcement raises an error. The release just before the
    // regular call keeps it from being destroyed twice.
    ScopedText announced(text);
    if (announce) KSTextWillDestroy(text);
    KSTextDestroy(announced.release());
  });
}

// Texts set from units or a resource are written into the present handle, so there has to be one.
// A borrowed handle is changed in place.
void CKSText::ensure() {
  if (text_ == nullptr) put(miGuarded(KSTextNew));
}

void CKSText::set(const char* string, encodingType type, Format format) {
  // Without the host's table, the object keeps the text it had.
  if (gKSExtraHFT == nullptr) return;
  // A null string gives a new empty text, not a null one.
  put(miGuarded([&] { return string != nullptr ? NewText(string, type, format) : KSTextNew(); }));
}

void CKSText::set(const char* bytes, int32_t length, encodingType type, Format format) {
  if (gKSExtraHFT == nullptr) return;
  put(miGuarded([&] { return bytes != nullptr ? NewText(bytes, length, type, format) : KSTextNew(); }));
}

void CKSText::set(const char16_t* units, int32_t byteCount, KSUnicodeFormat format) {
  const auto* bytes = reinterpret_cast<const char*>(units);
  // A count of 0 means that the units end with a zero unit, not that there are none.
  if (byteCount == 0) {
    set(bytes, kUnicode, format);
  } else {
    set(bytes, byteCount, kUnicode, format);
  }
}

void CKSText::set(int32_t number) {
  put(miGuarded([&] { return KSTextFromInt32(number); }));
}

void CKSText::set(StrIDS id) {
  ensure();
  miGuarded([&] { miGetKSText(id, text_); });
}

void CKSText::set(KSConstText other) {
  // Setting the text to itself changes nothing, and null leaves the object without a text.
  if (other != text_) put(other != nullptr ? miGuarded([&] { return KSTextDup(other); }) : nullptr);
}

void CKSText::setUnits(std::u16string_view units) {
  ensure();
  const auto byteCount = static_cast<int32_t>(units.size() * sizeof(char16_t));
  miGuarded([&] {
    // An empty view may have a null pointer, so a literal is passed in its place. The length is in
    // bytes: 3 units make 6.
    KSTextSetSizedUnicode(text_, units.empty() ? u"" : units.data(), KSUnicodeFormat::kUTF16HostEndian, byteCount);
  });
}

void CKSText::makeEmpty() {
  if (text_ != nullptr) miGuarded([&] { KSTextMakeEmpty(text_); });
}

CKSText& CKSText::operator+=(KSConstText tail) {
  // Leaves a null text null when there is nothing to append.
  if (CKSTextRef(tail).isEmpty()) return *this;
  if (text_ == nullptr) {
    set(tail);
  } else {
    miGuarded([&] { KSTextCat(text_, tail); });
  }
  return *this;
}

// Builds a temporary text, so that all kinds of tail go through the one overload that takes a host
// text.
CKSText& CKSText::operator+=(const char* pdText) { return *this += CKSText(pdText); }

CKSText& CKSText::operator+=(StrIDS id) { return *this += CKSText(id); }

CKSText CKSText::operator+(KSConstText tail) const {
  CKSText sum(*this);
  sum += tail;
  return sum;
}

void CKSText::appendNewLine() { *this += "\n"; }

void CKSText::appendInt32(int32_t number) { *this += CKSText(number); }

void CKSText::appendUns32(uint32_t number, int base) {
  *this += base == 10 ? CKSText(number) : CKSText(static_cast<int32_t>(number));
}

// Resolve relies on these: each of the three types named here must give the kind of value that is
// asked of it.
CKSText::Format CKSText::getDefaultFormat(encodingType type) {
  switch (type) {
    case kScript:
      return kScriptRoman;
    case kEncoded:
      return miGuarded(KVAppGetLanguageEncoding);
    case kUnicode:
      return KSUnicodeFormat::kUTF16HostEndian;
    default:
      return {};
  }
}

// The result belongs to the object or the host, not to the caller. An empty text gives null,
// whereas getStringCopy gives null only if there is no text or the type is unknown to it.
const char* CKSText::getString(int32_t* length, encodingType type, Format format) const {
  if (length != nullptr) *length = 0;
  if (isEmpty()) return nullptr;
  if (type == kPDText) {
    int32_t size = 0;
    HostBlock<char> copy(getStringCopy(&size, kPDText));
    if (length != nullptr) *length = size;
    // A string handed out earlier stays valid for as long as it is right.
    if (!miStrEq(copy.get(), pdText_.get()) || miStringView(copy.get()).size() != static_cast<size_t>(size)) {
      // Also reached by equal texts with inner zero bytes, such as Unicode PD text with Latin
      // letters. The comparison ends at the first zero, so it cannot prove them equal, and the
      // differing size forces the new copy.
      pdText_ = std::move(copy);
    }
    return pdText_.get();
  }
  return miGuarded([&]() -> const char* {
    if (IsEncoded(type)) return Measured(KSTextGetEncoded(text_, EncodingOf(type, format)), false, length);
    if (type == kScript) return Measured(KSTextGetScriptText(text_, Resolve<KSScript>(type, format)), false, length);
    // The format is not consulted here. Another Unicode form has to be asked for through
    // getStringCopy.
    if (type == kUnicode) return Measured(reinterpret_cast<const char*>(KSTextGetUnicode(text_)), true, length);
    return nullptr;
  });
}

// The caller owns the returned block and has to free it.
char* CKSText::getStringCopy(int32_t* length, encodingType type, Format format) const {
  if (length != nullptr) *length = 0;
  if (text_ == nullptr) return nullptr;
  return miGuarded([&]() -> char* {
    if (IsEncoded(type)) return Measured(KSTextGetEncodedCopy(text_, EncodingOf(type, format)), false, length);
    switch (type) {
      case kPDText:
        // The host supplies this length, because PD text may contain zero bytes that would end a
        // scan too early.
        return KSTextGetPDTextCopy(text_, length);
      case kScript:
        return Measured(KSTextGetScriptTextCopy(text_, Resolve<KSScript>(type, format)), false, length);
      case kUnicode: {
        const auto unicode = Resolve<KSUnicodeFormat>(type, format);
        // UTF-8 ends with a zero byte, the UTF-16 forms with a zero unit.
        return Measured(UnicodeCopy(text_, unicode), unicode != KSUnicodeFormat::kUTF8, length);
      }
      case kMarkedUnicode:
        // The length includes the mark, since measuring starts at the front of the copy.
        return Measured(MarkedUnicodeCopy(text_), true, length);
      default:
        return nullptr;
    }
  });
}

miString CKSText::getmiString(encodingType type, Format format) const {
  const CKSTextCopy copy(getStringCopy(nullptr, type, format));
  // A null copy becomes an empty string, as a string cannot be built from a null pointer.
  return copy.get() != nullptr ? copy.get() : "";
}

std::u16string_view CKSText::units() const {
  const char16_t* view = text_ != nullptr ? miGuarded([&] { return KSTextGetUnicode(text_); }) : nullptr;
  return view != nullptr ? view : u"";
}

// Counts bytes in the requested type, at the cost of a full copy. charLen counts UTF-16 units, so
// a surrogate pair counts as two.
int32_t CKSText::len(encodingType type, Format format) const {
  int32_t length = 0;
  const CKSTextCopy copy(getStringCopy(&length, type, format));
  return length;
}

int32_t CKSText::charLen() const { return static_cast<int32_t>(units().size()); }

bool CKSText::isEmpty() const {
  return text_ == nullptr || miGuarded([&] { return KSTextIsEmpty(text_); });
}

char16_t CKSText::operator[](int32_t index) const {
  const std::u16string_view all = units();
  // An index outside the text gives a zero unit, so loops may read one past the end.
  return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)] : u'\0';
}

int32_t CKSText::valueAsKSInt32() const {
  miString lowBytes;
  // ASCII digits survive the narrowing: U+0037 becomes '7'.
  for (const char16_t unit : units()) lowBytes += static_cast<char>(unit);
  return miAtoi(lowBytes.c_str());
}

KSAtom CKSText::getKSAtom() const {
  // Null for an empty text, which therefore has no atom.
  const char* name = getString(nullptr, kInterface);
  return name != nullptr ? miGuarded([&] { return KSAtomFromString(name); }) : kNoAtom;
}

KSEncoding CKSText::getBestEncoding() const {
  return isEmpty() ? kPlatformEncoding : miGuarded([&] { return KSTextGetBestEncoding(text_, kPDFDocEncoding); });
}

// PD text starts with the mark only when it is held as Unicode, so its absence shows that
// PDFDocEncoding was enough.
bool CKSText::canPDEncode() const { return !miHasUnicodeMark(CKSTextCopy(getStringCopy(nullptr, kPDText)).get()); }

int32_t CKSText::compare(KSConstText other) const { return CompareTexts(text_, other, KSTextCmp); }

int32_t CKSText::compareCaseSensitive(const CKSText& other) const {
  return CompareTexts(text_, other.text_, KSTextCaseSensitiveCmp);
}

// An id of 0 or less gives null; otherwise the caller owns the new text.
KSText KSTextNewFromID(StrIDS id) { return id > 0 ? CKSText(id).detach() : nullptr; }
