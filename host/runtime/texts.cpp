#include "host/runtime/texts.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwctype>

#include "host/runtime/encodings.h"
#include "host/runtime/errors.h"
#include "host/runtime/live_handles.h"
#include "host/runtime/memory.h"
#include "host/runtime/services.h"
#include "host/runtime/table.h"
#include "sdk/ks_extra.h"

namespace host {
HandleCount gLiveTexts("text");
}

struct _t_KSTextRec {
  std::u16string units;
  mutable std::u16string unicodeView;
  mutable std::string encodedView;
  host::Counted<host::gLiveTexts> counted;
};

namespace host {
namespace {

std::u16string& Editable(KSText text) {
  if (text == nullptr) Raise(kErrBadParameter);
  return text->units;
}

std::string_view Bytes(const char* string) { return string != nullptr ? string : ""; }

std::string_view Bytes(const void* bytes, int32_t count) {
  if (bytes == nullptr || count <= 0) return {};
  return {static_cast<const char*>(bytes), static_cast<size_t>(count)};
}

std::u16string DecodeUnicode(std::string_view bytes, KSUnicodeFormat format) {
  if (format == KSUnicodeFormat::kUTF8) return FromUtf8(bytes);
  if (format == KSUnicodeFormat::kUTF16BigEndian) return FromBigEndian(bytes);
  std::u16string units(bytes.size() / 2, 0);
  bytes.copy(reinterpret_cast<char*>(units.data()), units.size() * 2);
  return units;
}

std::u16string DecodeTerminatedUnicode(const void* units, KSUnicodeFormat format) {
  const auto* bytes = static_cast<const char*>(units);
  if (bytes == nullptr || format == KSUnicodeFormat::kUTF8) return FromUtf8(Bytes(bytes));
  size_t length = 0;
  while (bytes[length] != '\0' || bytes[length + 1] != '\0') length += 2;
  return DecodeUnicode({bytes, length}, format);
}

KSText FromNumber(int64_t number) { return NewText(FromUtf8(std::to_string(number))); }

char16_t* UnicodeView(KSConstText text) {
  static char16_t empty = 0;
  return text != nullptr ? text->unicodeView.assign(text->units).data() : &empty;
}

char16_t* UnicodeCopy(KSConstText text, KSUnicodeFormat format) {
  const std::u16string_view units = Units(text);
  const auto copy = [](std::string_view bytes) { return reinterpret_cast<char16_t*>(CopyToBlock(bytes)); };
  if (format == KSUnicodeFormat::kUTF8) return copy(ToUtf8(units));
  if (format == KSUnicodeFormat::kUTF16BigEndian) return copy(ToBigEndian(units));
  return copy({reinterpret_cast<const char*>(units.data()), units.size() * 2});
}

const char* EncodedView(KSConstText text, KSEncoding encoding) {
  if (text == nullptr) return "";
  // An unchanged view stays where it is, for those who hold it still.
  if (std::string bytes = Encode(text->units, encoding); bytes != text->encodedView)
    text->encodedView = std::move(bytes);
  return text->encodedView.c_str();
}

char* EncodedCopy(KSConstText text, KSEncoding encoding) { return CopyToBlock(Encode(Units(text), encoding)); }

char* PDTextCopy(KSConstText text, int32_t* length) {
  const std::string bytes = EncodePDText(Units(text));
  char* copy = CopyToBlock(bytes);
  if (length != nullptr) *length = static_cast<int32_t>(bytes.size());
  return copy;
}

void Replace(KSText text, std::u16string_view what, std::u16string_view with) {
  std::u16string_view rest = Editable(text);
  if (what.empty()) return;
  std::u16string result;
  for (size_t found = 0; (found = rest.find(what)) != std::u16string_view::npos;) {
    result.append(rest.substr(0, found)).append(with);
    rest.remove_prefix(found + what.size());
  }
  text->units = std::move(result.append(rest));
}

char16_t Lowered(char16_t unit) {
  if (unit < 0x80) return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
  static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return static_cast<char16_t>(unicode != nullptr ? towlower_l(unit, unicode) : std::towlower(unit));
}

/// Orders texts as their lowered copies would be ordered, without making the copies: fonts and styles are looked up
/// by name so for every span that an export writes.
int CompareLowered(std::u16string_view a, std::u16string_view b) {
  for (size_t index = 0; index < std::min(a.size(), b.size()); ++index) {
    const char16_t first = Lowered(a[index]);
    const char16_t second = Lowered(b[index]);
    if (first != second) return first < second ? -1 : 1;
  }
  return static_cast<int>(std::clamp<ptrdiff_t>(std::ssize(a) - std::ssize(b), INT_MIN, INT_MAX));
}

void ServeConstruction(Table<KSExtraTable> table) {
  table.Bind<KSTextNew>([] { return NewText({}); });
  table.Bind<KSTextFromUnicode>(
      [](const void* units, KSUnicodeFormat format) { return NewText(DecodeTerminatedUnicode(units, format)); });
  table.Bind<KSTextFromSizedUnicode>([](const void* units, KSUnicodeFormat format, int32_t count) {
    return NewText(DecodeUnicode(Bytes(units, count), format));
  });
  table.Bind<KSTextFromEncoded>(
      [](const char* string, KSEncoding encoding) { return NewText(Decode(Bytes(string), encoding)); });
  table.Bind<KSTextFromSizedEncoded>([](const char* bytes, int32_t count, KSEncoding encoding) {
    return NewText(Decode(Bytes(bytes, count), encoding));
  });
  table.Bind<KSTextFromScriptText>(
      [](const char* string, KSScript script) { return NewText(Decode(Bytes(string), EncodingOfScript(script))); });
  table.Bind<KSTextFromSizedScriptText>([](const char* bytes, int32_t count, KSScript script) {
    return NewText(Decode(Bytes(bytes, count), EncodingOfScript(script)));
  });
  table.Bind<KSTextFromPDText>([](const char* string) { return NewText(DecodePDText(TerminatedPDText(string))); });
  table.Bind<KSTextFromSizedPDText>(
      [](const char* bytes, int32_t count) { return NewText(DecodePDText(Bytes(bytes, count))); });
  table.Bind<KSTextFromInt32>([](int32_t number) { return FromNumber(number); });
  table.Bind<KSTextFromUns32>([](uint32_t number) { return FromNumber(number); });
  table.Bind<KSTextDup>([](KSConstText text) { return NewText(std::u16string(Units(text))); });
  table.Bind<KSTextDestroy>(&DestroyText);
}

void ServeEditing(Table<KSExtraTable> table) {
  table.Bind<KSTextSetUnicode>([](KSText text, const void* units, KSUnicodeFormat format) {
    SetText(text, DecodeTerminatedUnicode(units, format));
  });
  table.Bind<KSTextSetSizedUnicode>([](KSText text, const void* units, KSUnicodeFormat format, int32_t count) {
    SetText(text, DecodeUnicode(Bytes(units, count), format));
  });
  table.Bind<KSTextSetEncoded>(
      [](KSText text, const char* string, KSEncoding encoding) { SetText(text, Decode(Bytes(string), encoding)); });
  table.Bind<KSTextSetPDText>(
      [](KSText text, const char* string) { SetText(text, DecodePDText(TerminatedPDText(string))); });
  table.Bind<KSTextMakeEmpty>([](KSText text) { Editable(text).clear(); });
  table.Bind<KSTextCopy>([](KSText destination, KSConstText source) { Editable(destination) = Units(source); });
  table.Bind<KSTextCat>([](KSText text, KSConstText tail) { Editable(text) += Units(tail); });
  table.Bind<KSTextReplace>(
      [](KSText text, KSConstText what, KSConstText with) { Replace(text, Units(what), Units(with)); });
  table.Bind<KSTextReplaceASCII>(
      [](KSText text, const char* what, KSConstText with) { Replace(text, FromUtf8(Bytes(what)), Units(with)); });
  // No entry reads a text's language back, and this host has no string filters.
  table.Ignore<KSTextSetCountry, KSTextSetLanguage, KSTextPrepareForDisplay, KSTextFilter, KSTextWillDestroy>();
}

void ServeReading(Table<KSExtraTable> table) {
  table.Bind<KSTextGetUnicode>(&UnicodeView);
  table.Bind<KSTextGetUnicodeCopy>(&UnicodeCopy);
  table.Bind<KSTextGetEncoded>(&EncodedView);
  table.Bind<KSTextGetEncodedCopy>(&EncodedCopy);
  table.Bind<KSTextGetScriptText>(
      [](KSConstText text, KSScript script) { return EncodedView(text, EncodingOfScript(script)); });
  table.Bind<KSTextGetScriptTextCopy>(
      [](KSConstText text, KSScript script) { return EncodedCopy(text, EncodingOfScript(script)); });
  table.Bind<KSTextGetPDTextCopy>(&PDTextCopy);
  table.Bind<KSTextGetBestEncoding>(
      [](KSConstText text, KSEncoding /*preferred*/) { return BestEncoding(Units(text)); });
  table.Bind<KSTextIsEmpty>([](KSConstText text) -> KSBool { return Units(text).empty(); });
  table.Bind<KSTextCmp>([](KSConstText a, KSConstText b) { return CompareLowered(Units(a), Units(b)); });
  table.Bind<KSTextCaseSensitiveCmp>([](KSConstText a, KSConstText b) { return Units(a).compare(Units(b)); });
  table.Bind<KSHasUnicodeMark>(
      [](const char* bytes) -> KSBool { return bytes != nullptr && std::strncmp(bytes, "\xFE\xFF", 2) == 0; });
}

}  // namespace

KSText NewText(std::u16string units) { return new _t_KSTextRec{.units = std::move(units)}; }

void DestroyText(KSText text) { delete text; }

std::u16string_view Units(KSConstText text) { return text != nullptr ? text->units : std::u16string_view(); }

std::string Utf8(KSConstText text) { return ToUtf8(Units(text)); }

void SetText(KSText text, std::u16string units) { Editable(text) = std::move(units); }

void ServeTexts() {
  const auto table = Table<KSExtraTable>::Serve();
  ServeConstruction(table);
  ServeEditing(table);
  ServeReading(table);
}

}  // namespace host
