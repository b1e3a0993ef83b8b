#include "host/cli/export_settings.h"

#include <span>

#include "host/runtime/ascii.h"
#include "sdk/ks_extra.h"

namespace host {
namespace {

struct Setting {
  const char* key;
  /// The names of the values 0, 1 and so on.
  std::span<const char* const> values;
};

constexpr const char* kBooleans[] = {"false", "true"};
constexpr const char* kLayouts[] = {"flow", "page"};
constexpr const char* kImageFormats[] = {"jpeg", "png"};
constexpr const char* kColorSpaces[] = {"auto", "color", "gray"};
constexpr const char* kResolutions[] = {"72dpi", "96dpi", "150dpi", "300dpi", "600dpi"};

constexpr Setting kSettings[] = {
    {"TextLayout", kLayouts},
    {"Retag", kBooleans},
    {"IncludeComments", kBooleans},
    {"IncludeImages", kBooleans},
    {"ImageFormat", kImageFormats},
    {"ImageCsp", kColorSpaces},
    {"ChangeRes", kBooleans},
    {"ImageRes", kResolutions},
    {"UseTW", kBooleans},
    {"RetainColumns", kBooleans},
    {"RetainPageLayout", kBooleans},
};

std::string DescribeValues(const Setting& setting) {
  std::string text;
  for (size_t i = 0; i < setting.values.size(); ++i) {
    text.append(i > 0 ? ", " : "").append(setting.values[i]).append(" (").append(std::to_string(i)).append(")");
  }
  return text;
}

const Setting& FindSetting(const std::string& key) {
  std::string keys;
  for (const Setting& setting : kSettings) {
    if (SameWord(key, setting.key)) return setting;
    keys.append(keys.empty() ? "" : ", ").append(setting.key);
  }
  throw UsageError("There is no setting \"" + key + "\". The settings are " + keys + ".");
}

int32_t FindValue(const Setting& setting, const std::string& value) {
  for (size_t i = 0; i < setting.values.size(); ++i) {
    if (SameWord(value, setting.values[i]) || value == std::to_string(i)) return static_cast<int32_t>(i);
  }
  throw UsageError(std::string(setting.key) + " cannot be \"" + value + "\". Its values are " +
                   DescribeValues(setting) + ".");
}

}  // namespace

ExportSettings::ExportSettings(const Arguments& arguments) {
  for (const std::string& assignment : arguments.Values(kSetOption)) {
    const size_t equals = assignment.find('=');
    const Setting& setting = FindSetting(assignment.substr(0, equals));
    const std::string value = equals != std::string::npos ? assignment.substr(equals + 1) : "";
    changes_.push_back({setting.key, setting.values.data() == kBooleans, FindValue(setting, value)});
  }
}

void ExportSettings::ApplyTo(KSCab settings) const {
  for (const auto& [key, isBoolean, value] : changes_) {
    if (isBoolean) {
      KSCabPutBool(settings, key, value != 0);
    } else {
      KSCabPutInt(settings, key, value);
    }
  }
}

std::string DescribeAcceptedSettings() {
  constexpr size_t kValueColumn = 24;
  std::string text;
  for (const Setting& setting : kSettings) {
    std::string line = std::string("  ") + setting.key;
    line.resize(kValueColumn, ' ');
    text.append(line).append(DescribeValues(setting)).append("\n");
  }
  return text;
}

}  // namespace host
