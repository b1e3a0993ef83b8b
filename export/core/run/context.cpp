/*
 * Builds the state that one export run shares and answers questions about its settings. The
 * constructor makes the writer first, then the managers, and starts the writer last. The text
 * layout is read once at that point, while the other settings are looked up in `settings_` at each
 * call, so the settings have to outlive the context.
 */
#include "export/core/run/context.h"

#include "export/core/header/color_table.h"
#include "export/core/header/font_table.h"
#include "export/core/header/metadata.h"
#include "export/core/header/style_sheet.h"
#include "export/core/run/status_monitor.h"
#include "export/features/columns/page_mgr.h"
#include "export/features/lists/list_mgr.h"
#include "export/features/tables/border_mgr.h"
#include "export/features/tables/table_mgr.h"
#include "sdk/ks_extra.h"

namespace {

template <typename Choice>
Choice GetChoice(KSCab settings, const char* key, Choice fallback) {
  return static_cast<Choice>(KSCabGetInt(settings, key, static_cast<int32_t>(fallback)));
}

}  // namespace

RTFContext::RTFContext(KSCab settings, KSStm output)
    : server(*this, output),
      fontMgr(std::make_unique<RTFFontMgr>()),
      colorMgr(std::make_unique<RTFColorMgr>()),
      listMgr(std::make_unique<RTFListMgr>()),
      styleMgr(std::make_unique<RTFStyleMgr>()),
      metadataMgr(std::make_unique<RTFMetadataMgr>()),
      tableMgr(std::make_unique<RTFTableMgr>()),
      pageMgr(std::make_unique<RTFPageMgr>()),
      borderMgr(std::make_unique<TableBorderMgr>()),
      settings_(settings),
      textLayout_(GetChoice(settings, setting::kTextLayout, TextLayout::kFlowing)) {
  // The writer is constructed before the managers and is given a reference to this context, so it
  // may start only here, once every member exists.
  server.Begin();
}

// Defined here because the managers' types are only declared in the header, and a `unique_ptr`
// needs the complete type to delete its object.
RTFContext::~RTFContext() = default;

TextLayout RTFContext::PageTextStyle() const { return textLayout_; }

bool RTFContext::IsCommentsIncluded() const { return KSCabGetBool(settings_, setting::kIncludeComments, false); }

bool RTFContext::RetainColumns() const { return KSCabGetBool(settings_, setting::kRetainColumns, false); }

bool RTFContext::IsImagesIncluded() const { return KSCabGetBool(settings_, setting::kIncludeImages, false); }

ImageFormat RTFContext::GetImageFormat() const {
  return GetChoice(settings_, setting::kImageFormat, ImageFormat::kJPEG);
}

ImageColorSpace RTFContext::GetImageColorspace() const {
  return GetChoice(settings_, setting::kImageColorSpace, ImageColorSpace::kAutomatic);
}

ImageResolution RTFContext::GetImageResolution() const {
  return GetChoice(settings_, setting::kImageResolution, ImageResolution::k150);
}

bool RTFContext::DoChangeResolution() const { return KSCabGetBool(settings_, setting::kChangeResolution, false); }

bool RTFContext::InTable() const { return tableMgr->GetCurrentTable() != nullptr; }
