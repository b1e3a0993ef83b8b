#include "export/core/header/workbook_header.h"

#include <cstdio>

#include "export/core/header/metadata.h"
#include "export/core/run/context.h"
#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "export/core/writer/xml_text.h"
#include "export/features/tables/border_mgr.h"

namespace {

constexpr std::string_view kOpening =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r"
    " <Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\r"
    " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r"
    " xmlns:x=\"urn:schemas-microsoft-com:office:excel\" \r"
    "  xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\" \r"
    "  xmlns:html=\"http://www.w3.org/TR/REC-html40\">\r"
    " <DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\r ";

constexpr std::string_view kSettingsAndDefaultStyle =
    " </DocumentProperties>\r"
    "<OfficeDocumentSettings xmlns=\"urn:schemas-microsoft-com:office:office\"> \r"
    "  <DownloadComponents/> \r"
    "  </OfficeDocumentSettings>\r"
    "<ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">\r"
    "   <WindowHeight>8892</WindowHeight> \r"
    "   <WindowWidth>15132</WindowWidth>\r"
    "   <WindowTopX>96</WindowTopX>\r"
    "   <WindowTopY>24</WindowTopY>\r"
    "  <ProtectStructure>False</ProtectStructure>\r"
    "   <ProtectWindows>False</ProtectWindows>\r"
    "  </ExcelWorkbook>\r"
    " <Styles>\r"
    "   <Style ss:ID=\"Default\" ss:Name=\"Normal\">\r"
    "   <Alignment ss:Vertical=\"Bottom\"/>\r"
    "    <Borders/>\r"
    "    <Font ss:FontName=\"Calibri\" x:Family=\"Swiss\" ss:Size=\"11\" ss:Color=\"#000000\"/>\r"
    "    <Interior/>\r"
    "    <NumberFormat/>\r"
    "   <Protection/> \r"
    "   </Style>\r";

miString EmitAuthorInfo(PDDoc doc) {
  miString out;
  if (doc == nullptr) return out;
  if (const CKSText author = GetEncodedStringAsText(GetDocInfo(doc, "Author").c_str()); !author.isEmpty()) {
    AppendMarkup(out, " <LastAuthor>", EncodeAsXml(author.units()), "</LastAuthor>\r ");
  }
  if (const std::optional<KSTimeRec> date = GetDocInfoDate(doc, "CreationDate")) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date->year, date->month, date->day, date->hour,
                  date->minute, date->second);
    AppendMarkup(out, " <Created>", text, "</Created>\r");
  }
  return out;
}

std::string_view EmitBorderLineStyle(const SBorderLine& line) {
  switch (line.style) {
    case SBorderLine::Style::kSolid:
      return "Continuous";
    case SBorderLine::Style::kDashed:
      return "Dash";
    case SBorderLine::Style::kDouble:
      return "Double";
    case SBorderLine::Style::kGroove:
      return "DashDot";
    default:
      return {};
  }
}

miString EmitBorder(std::string_view position, const SBorderLine& line) {
  const std::string_view style = EmitBorderLineStyle(line);
  if (style.empty()) return {};
  return Markup("     <Border ss:Position=\"", position, "\" ss:LineStyle=\"", style, "\"  ss:Weight=\"", line.weight,
                "\" />\r");
}

miString EmitBorderStyle(int32_t index, const SBorderStyle& style) {
  const auto& [top, bottom, left, right] = style.lines;
  return Markup("   <Style ss:ID=\"s", TableBorderMgr::kFirstStyleNumber + index, "\">\r   <Borders>\r",
                EmitBorder("Top", top), EmitBorder("Left", left), EmitBorder("Right", right),
                EmitBorder("Bottom", bottom), "   </Borders>\r   </Style>\r");
}

}  // namespace

miString EmitWorkbookHeader(const RTFContext& ctx) {
  miString out = Markup(kOpening, EmitAuthorInfo(ctx.doc), kSettingsAndDefaultStyle);
  for (int32_t index = 0; index < ctx.borderMgr->GetNumberBorderStyle(); ++index) {
    out += EmitBorderStyle(index, *ctx.borderMgr->GetBorderStyle(index));
  }
  return out + "</Styles>\r";
}
