#include "export/features/settings/summary.h"

#include <string>

#include "export/core/run/host_errors.h"
#include "export/features/settings/setting_values.h"
#include "foundation/holders.h"
#include "foundation/resources/resource_strings.h"
#include "sdk/kest_view.h"

namespace {

// The names of each setting's values, in their order.
constexpr StrIDS kTruths[] = {IDS_VAL_FALSE, IDS_VAL_TRUE};
constexpr StrIDS kLayouts[] = {IDS_LAYOUT_FLOW, IDS_LAYOUT_RETAIN};
constexpr StrIDS kFormats[] = {IDS_IMG_JPEG, IDS_IMG_PNG};
constexpr StrIDS kColorSpaces[] = {IDS_CSP_GUESS, IDS_CSP_COLOR, IDS_CSP_GRAY};
constexpr StrIDS kResolutions[] = {IDS_RES_72,  IDS_RES_96,  IDS_RES_150,
                                   IDS_RES_300, IDS_RES_600, IDS_RES_NO_DOWNSAMPLE};

struct Line {
  template <typename Value>
  Line(StrIDS label, const StrIDS* names, Value value) : label(label), value(names[static_cast<size_t>(value)]) {}

  StrIDS label;
  StrIDS value;
};

ScopedText TextOf(const Line& line) {
  char label[130] = "";
  char value[258] = "";
  mdGetString(line.label, label, sizeof label);
  mdGetString(line.value, value, sizeof value);
  return ScopedText(KSTextFromEncoded((std::string(label) + ": " + value).c_str(), KVAppGetLanguageEncoding()));
}

void Describe(const SettingValues& values, KSCab description) {
  const Line lines[] = {
      {IDS_PAGE_LAYOUT, kLayouts, values.textLayout},
      {IDS_REBUILD_TAGS, kTruths, values.retag},
      {IDS_INCLUDE_COMMENTS, kTruths, values.includeComments},
      {IDS_INCLUDE_IMAGES, kTruths, values.includeImages},
      {IDS_IMG_FORMAT, kFormats, values.imageFormat},
      {IDS_COLORSPACE, kColorSpaces, values.colorSpace},
      {IDS_CHANGE_RESOLUTION, kTruths, values.changeResolution},
      {IDS_RESOLUTION, kResolutions, values.changeResolution ? values.resolution : kNoDownsampling},
  };
  int number = 0;
  for (const Line& line : lines) {
    const std::string key = std::to_string(++number);
    if (ScopedText text = TextOf(line)) KSCabPutText(description, key.c_str(), text.release());
  }
}

}  // namespace

void RTFParamDescProc(KSCab settings, KSCab description) {
  if (const KSErrorCode code = CatchError([&] { Describe(SettingValues(settings), description); })) miRaise(code);
}
