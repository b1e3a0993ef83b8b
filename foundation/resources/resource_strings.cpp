#include "foundation/resources/resource_strings.h"

#include <cstring>
#include <cwchar>
#include <iterator>
#include <utility>

#include "foundation/entry/optional_table.h"
#include "foundation/entry/plug_in_main.h"
#include "foundation/holders.h"
#include "foundation/resources/resource_context.h"
#include "foundation/text/mi_string.h"
#include "sdk/kest_view_ui.h"
#include "sdk/plumwick.h"

namespace {

constexpr const char* kKeys[] = {
#define KX_MESSAGE(key) #key,
#include "messages.def"
#undef KX_MESSAGE
};

constexpr int16_t kNoFilter = 0;
constexpr int16_t kFirstFilter = 4;
constexpr int16_t kLastFilter = 6;

const PWAccessSuite* gAccessSuite = nullptr;

/// Null for an unknown id.
const char* KeyOf(StrIDS id) { return id >= 0 && id < std::ssize(kKeys) ? kKeys[id] : nullptr; }

void ApplyStringFilter(KSText text) {
  static const auto filter = static_cast<int16_t>(KVAppGetIntPref("KVPrivate", "uiStringFilter", kNoFilter));
  if (filter >= kFirstFilter && filter <= kLastFilter) miTry([&] { KSTextFilter(text, filter); });
}

/// The bytes of the locale's character at the start of `text`; an invalid one takes one.
size_t CharacterLength(std::string_view text) {
  std::mbstate_t state{};
  const size_t length = std::mbrlen(text.data(), text.size(), &state);
  return length >= 1 && length <= text.size() ? length : 1;
}

void RemoveMnemonics(char* text) {
  for (std::string_view rest(text); !rest.empty();) {
    const std::string_view piece = rest.substr(0, rest.starts_with("&&") ? 2 : CharacterLength(rest));
    rest.remove_prefix(piece.size());
    if (piece == "&") continue;
    std::memmove(text, piece.data(), piece.size());
    text += piece.size();
  }
  *text = '\0';
}

}  // namespace

void AcquireKStringSuites() {
  const PWBasicSuite* basic = PWGetBasicSuite();
  if (basic == nullptr || gAccessSuite != nullptr) return;
  const void* suite = nullptr;
  basic->AcquireSuite(PWAccessSuite::kName, PWAccessSuite::kVersion, &suite);
  gAccessSuite = static_cast<const PWAccessSuite*>(suite);
}

void ReleaseKStringSuites() {
  const bool acquired = std::exchange(gAccessSuite, nullptr) != nullptr;
  const PWBasicSuite* basic = PWGetBasicSuite();
  if (basic != nullptr && acquired) basic->ReleaseSuite(PWAccessSuite::kName, PWAccessSuite::kVersion);
}

void miGetKStringExRaw(const char* key, KSText text) {
  if (text == nullptr) return;
  KSTextMakeEmpty(text);
  if (gAccessSuite == nullptr) AcquireKStringSuites();
  if (gAccessSuite != nullptr && miImportUserInterface()) {
    KStringLookUp(gAccessSuite->GetDictionary(PWGetPlugIn(gExtensionID)), key, text);
  }
  ApplyStringFilter(text);
}

void miGetKStringExFromStrID(const char* key, KSText text) {
  const StWDGResourceContext context;
  miGetKStringExRaw(key, text);
}

void miGetKStringEx(StrIDS id, KSText text) {
  if (const char* key = KeyOf(id)) miGetKStringExFromStrID(key, text);
}

void miGetKSText(StrIDS id, KSText text) {
  if (text == nullptr) return;
  char message[4096] = "";
  mdGetString(id, message, sizeof message);
  KSTextSetEncoded(text, message, KVAppGetLanguageEncoding());
}

char* miGetKStringRaw(const char* key, char* buffer, uint16_t size) {
  if (size == 0) return nullptr;
  const ScopedText text(KSTextNew());
  miGetKStringExRaw(key, text.get());
  miStrncpy_Standard(buffer, KSTextGetEncoded(text.get(), KVAppGetLanguageEncoding()), size);
  return miStrEmpty(buffer) ? nullptr : buffer;
}

char* miGetKStringFromStrID(const char* key, char* buffer, uint16_t size) {
  const StWDGResourceContext context;
  return miGetKStringRaw(key, buffer, size);
}

char* miGetKString(StrIDS id, char* buffer, uint16_t size) {
  const char* key = KeyOf(id);
  return key != nullptr ? miGetKStringFromStrID(key, buffer, size) : nullptr;
}

char* mdGetString(StrIDS id, char* buffer, uint16_t size) { return miGetKString(id, buffer, size); }

char* mdGetButtonString(StrIDS id, char* buffer, uint16_t size) {
  if (mdGetString(id, buffer, size) != nullptr) RemoveMnemonics(buffer);
  return buffer;
}

bool miAddKString(const char* key, KSConstText text) { return miImportUserInterface() && KStringAdd(key, text); }
