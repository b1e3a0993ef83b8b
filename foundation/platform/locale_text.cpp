#include "foundation/platform/locale_text.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "foundation/entry/optional_table.h"
#include "foundation/memory/containers.h"
#include "foundation/memory/host_memory.h"
#include "foundation/text/mi_string.h"
#include "sdk/kest_view_ui.h"

namespace {

template <typename Converter>
char* ConvertedCopy(const char* text, Converter convert) {
  if (text == nullptr) return nullptr;
  const std::unique_ptr<char, decltype(&g_free)> converted(convert(text, -1, nullptr, nullptr, nullptr), &g_free);
  const char* result = converted != nullptr ? converted.get() : text;
  return static_cast<char*>(miCopyMem(result, std::strlen(result) + 1));
}

char DecimalSeparator() {
  return miImportUserInterface() ? KVAppGetDecimalSeparator() : *std::localeconv()->decimal_point;
}

void ReplaceFirst(char* text, char from, char to) {
  if (char* found = std::strchr(text, from); found != nullptr && from != '\0') *found = to;
}

}  // namespace

char* unix_locale_to_utf8(const char* text) { return ConvertedCopy(text, g_locale_to_utf8); }

char* unix_locale_from_utf8(const char* text) { return ConvertedCopy(text, g_locale_from_utf8); }

double mdAtof(const char* text) {
  miString local(text);
  ReplaceFirst(local.data(), '.', DecimalSeparator());
  return std::strtod(local.c_str(), nullptr);
}

char* FloatToCString(char* buffer, size_t size, const char* format, double value) {
  if (size == 0) return buffer;
  miSnprintf(buffer, size, format, value);
  ReplaceFirst(buffer, DecimalSeparator(), '.');
  return buffer;
}

int mdStricmp(const char* a, const char* b) {
  const auto lowered = [](char byte) {
    return static_cast<signed char>(std::tolower(static_cast<unsigned char>(byte)));
  };
  for (; *a != '\0' && lowered(*a) == lowered(*b); ++a) ++b;
  if (*a == '\0') return *b == '\0' ? 0 : -1;
  return *b != '\0' && lowered(*a) < lowered(*b) ? -1 : 1;
}

void mdSwab(const void* source, void* destination, size_t count) {
  auto* bytes = static_cast<char*>(std::memmove(destination, source, count - count % 2));
  for (size_t i = 1; i < count; i += 2) std::swap(bytes[i - 1], bytes[i]);
}

bool mdIsCommandLineSafe(const char* text) {
  return g_utf8_validate(text, -1, nullptr) && std::strpbrk(text, ";`$><|'{}*?&\n\r") == nullptr;
}

time_t my_timegm(tm* time) { return timegm(time); }
