#include "foundation/preferences/ini.h"

#include <glib.h>

#include <algorithm>
#include <cstdarg>
#include <new>
#include <optional>
#include <string_view>

#include "foundation/entry/optional_table.h"
#include "foundation/holders.h"
#include "foundation/memory/containers.h"
#include "foundation/memory/host_memory.h"
#include "foundation/text/mi_string.h"
#include "foundation/util/rounding.h"

struct IniRec {
  HostBlock<char> section;
};

namespace {

constexpr size_t kLongestKey = 31;
constexpr size_t kLongestLine = 255;
constexpr const char* kURLSection = "URL";

miString Decimal(int32_t number) {
  char digits[12];
  return miItoa(number, digits);
}

miString KeyOf(const char* key, uint16_t index) {
  return (key + (index != kIniNoIndex ? Decimal(index) : "")).substr(0, kLongestKey);
}

bool StoreLine(const char* section, const char* key, uint16_t index, const miString& line) {
  if (!miImportUserInterface()) return false;
  KVAppSetStringPref(section, KeyOf(key, index).c_str(), line.substr(0, kLongestLine).c_str());
  return true;
}

miString LoadLine(const char* section, const char* key, uint16_t index) {
  const HostBlock<char> line(KVAppGetStringPref(section, KeyOf(key, index).c_str()));
  return line != nullptr ? miString(line.get()).substr(0, kLongestLine) : "";
}

/// The units of an FE FF string go as hexadecimal digits, because they hold zero bytes.
miString StringField(const char* string) {
  constexpr size_t kMostUnits = 63;
  const std::string_view bytes = miStringView(string);
  if (!miHasUnicodeMark(string)) return miString(bytes);
  std::string_view units = bytes.substr(kUnicodeMark.size());
  if (units.size() > 2 * kMostUnits) units = units.substr(0, 2 * (kMostUnits - 1));
  miString field(kUnicodeMark);
  for (const unsigned char byte : units) {
    char digits[3];
    miSnprintf(digits, sizeof digits, "%02x", byte);
    field += digits;
  }
  return field;
}

miString FixedField(KSFixed value) {
  constexpr int32_t kDecimals = 9;
  char digits[130];
  KSFixedToCString(value, digits, sizeof digits, kDecimals);
  return digits;
}

/// Always terminates, and cuts between whole characters.
void ReadString(std::string_view field, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return;
  miString string(field);
  if (field.starts_with(kUnicodeMark)) {
    string = kUnicodeMark;
    field.remove_prefix(kUnicodeMark.size());
    for (; field.size() >= 4; field.remove_prefix(4)) {
      const auto unit = g_ascii_strtoull(miString(field.substr(0, 4)).c_str(), nullptr, 16);
      string += {static_cast<char>(unit >> 8), static_cast<char>(unit)};
    }
    string += '\0';
  }
  miStrncpy(buffer, string.c_str(), static_cast<size_t>(size));
}

KSFixed ReadFixed(const miString& field) {
  const double value = g_ascii_strtod(field.c_str(), nullptr);
  return kHostConvertsPreferences ? KSDoubleToFixed(value) : FloatToFixed(value);
}

/// The fields of a line in turn. A blank, or a comma and the blanks behind it, ends a field.
class Fields {
 public:
  explicit Fields(std::string_view line) : rest_(line) {}

  /// None once the line has ended. A separator at its end opens one more field, which is empty.
  std::optional<miString> Next() {
    if (ended_) return std::nullopt;
    const size_t length = rest_.find_first_of(" ,");
    ended_ = length == std::string_view::npos;
    miString field(rest_.substr(0, length));
    rest_.remove_prefix(field.size());
    const size_t separator = rest_.starts_with(',') ? rest_.find_first_not_of(' ', 1) : 1;
    rest_.remove_prefix(std::min(separator, rest_.size()));
    return field;
  }

 private:
  std::string_view rest_;
  bool ended_ = false;
};

miString WriteField(char letter, va_list& values) {
  switch (letter) {
    case 'b':
      return va_arg(values, int) != 0 ? "Y" : "N";
    case 'd':
    case 'l':
      return Decimal(va_arg(values, int32_t));
    case 'x':
      return FixedField(va_arg(values, KSFixed));
    case 's':
      return StringField(va_arg(values, const char*));
    default:
      return {};
  }
}

void ReadField(char letter, const miString& field, va_list& places) {
  if (letter == 'b') *va_arg(places, KSBool*) = field.starts_with('Y');
  if (letter == 'd') *va_arg(places, int16_t*) = static_cast<int16_t>(miAtoi(field.c_str()));
  if (letter == 'l') *va_arg(places, int32_t*) = miAtol(field.c_str());
  if (letter == 'x') *va_arg(places, KSFixed*) = ReadFixed(field);
  if (letter == 'f') *va_arg(places, float*) = static_cast<float>(g_ascii_strtod(field.c_str(), nullptr));
  if (letter == 's') {
    char* buffer = va_arg(places, char*);
    ReadString(field, buffer, va_arg(places, int));
  }
}

HostBlock<char> CopyOfSection(const char* section) {
  HostBlock<char> copy(miGuarded([&] { return miCopyStrImpl(section); }));
  if (copy == nullptr) miThrowOutOfMemory();
  return copy;
}

}  // namespace

IniHandle Ini_New() {
  HostBlock<char> section = CopyOfSection(kPlugInName);
  void* record = miGuarded([] { return KSSureMalloc(sizeof(IniRec)); });
  return new (record) IniRec{std::move(section)};
}

void Ini_Delete(IniHandle ini) {
  if (ini == nullptr) return;
  std::destroy_at(ini);
  KSFree(ini);
}

void Ini_SetSection(IniHandle ini, const char* section) {
  if (!miStrEq(ini->section.get(), section)) ini->section = CopyOfSection(section);
}

bool Ini_Printf(IniHandle ini, const char* key, uint16_t index, const char* format, ...) {
  miString line;
  va_list values;
  va_start(values, format);
  for (const char* letter = format; *letter != '\0'; ++letter) {
    if (letter != format) line += ' ';
    line += WriteField(*letter, values);
  }
  va_end(values);
  return StoreLine(ini->section.get(), key, index, line);
}

bool Ini_Scanf(IniHandle ini, const char* key, uint16_t index, const char* format, ...) {
  const miString line = LoadLine(ini->section.get(), key, index);
  if (line.empty()) return false;
  Fields fields(line);
  va_list places;
  va_start(places, format);
  // The places of the fields that a shorter line lacks keep what the caller put there.
  for (const char letter : std::string_view(format)) {
    const std::optional<miString> field = fields.Next();
    if (!field) break;
    ReadField(letter, *field, places);
  }
  va_end(places);
  return true;
}

int32_t Ini_ReadInt(const char* section, const char* key, int32_t fallback) {
  const miString line = LoadLine(section, key, kIniNoIndex);
  return line.empty() ? fallback : miAtol(line.c_str());
}

int32_t Ini_ReadString(const char* section, const char* key, const char* fallback, char* buffer, int32_t size) {
  if (buffer == nullptr || size <= 0) return 0;
  if (const miString line = LoadLine(section, key, kIniNoIndex); !line.empty()) {
    ReadString(line, buffer, size);
  } else {
    miStrncpy(buffer, fallback != nullptr ? fallback : "", static_cast<size_t>(size));
  }
  return static_cast<int32_t>(miStrlen(buffer));
}

void Ini_SaveInt(const char* section, const char* key, int32_t value) {
  StoreLine(section, key, kIniNoIndex, Decimal(value));
}

void Ini_SaveString(const char* section, const char* key, const char* value) {
  StoreLine(section, key, kIniNoIndex, StringField(value));
}

void Ini_SaveURL(const char* key, const char* const* strings, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (strings[i] != nullptr) StoreLine(kURLSection, key, static_cast<uint16_t>(i), StringField(strings[i]));
  }
}

void Ini_RestoreURL(const char* key, char* const* buffers, int32_t count, int32_t size) {
  for (int32_t i = 0; i < count; ++i) {
    const miString line = LoadLine(kURLSection, key, static_cast<uint16_t>(i));
    if (!line.empty()) ReadString(line, buffers[i], size);
  }
}
