#include "export/core/header/metadata.h"

#include <algorithm>
#include <string_view>

#include "export/core/run/context.h"
#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "foundation/time/dates.h"
#include "sdk/kest_view.h"

namespace {

struct InfoRow {
  const char* key;
  std::string_view word;
};

constexpr InfoRow kTextRows[] = {
    {"Title", "\\title"}, {"Author", "\\author"}, {"Subject", "\\subject"}, {"Keywords", "\\keywords"}};
constexpr InfoRow kDateRows[] = {{"CreationDate", "\\creatim"}, {"ModDate", "\\revtim"}};

miString EmitTextRow(PDDoc doc, const InfoRow& row) {
  const miString value = GetDocInfo(doc, row.key);
  const miString hostForm = GetHostEncodedString(value.c_str());
  if (hostForm.empty()) return {};

  miString group = Markup('{', row.word, ' ', hostForm, '}');
  if (!NeedsRtfUCSEncoding(value.c_str())) return group;
  return Markup("{\\upr", group, "{\\*\\ud\\uc1{", row.word, " {", GetUCSEncodedString(value.c_str()), "}}}}");
}

miString EmitDateRow(PDDoc doc, const InfoRow& row) {
  const std::optional<KSTimeRec> date = GetDocInfoDate(doc, row.key);
  if (!date) return {};
  return Markup('{', row.word, "\\yr", date->year, "\\mo", date->month, "\\dy", date->day, "\\hr", date->hour, "\\min",
                date->minute, "\\sec", date->second, '}');
}

/// The number is made of the first three bytes of the permanent identifier, so that every reader can hold it.
miString EmitIdentifier(PDDoc doc) {
  char identifier[258] = {};
  int32_t length = 0;
  if (miTry([&] { length = PDDocGetID(doc, 0, identifier, sizeof identifier); }) != 0 || length < 1) return {};

  uint32_t number = 0;
  for (const unsigned char byte : std::string_view(identifier, std::min(length, 3))) number = number << 8 | byte;
  return Markup("{\\id", number, '}');
}

}  // namespace

miString GetDocInfo(PDDoc doc, const char* key) {
  const int32_t length = PDDocGetInfo(doc, key, nullptr, 0);
  if (length < 1) return {};
  // The spare bytes end big-endian units even when the last one is cut short.
  miString value(static_cast<size_t>(length) + 2, '\0');
  PDDocGetInfo(doc, key, value.data(), length + 1);
  return value;
}

std::optional<KSTimeRec> GetDocInfoDate(PDDoc doc, const char* key) {
  const miString value = GetEncodedStringAsText(GetDocInfo(doc, key).c_str()).getmiString(CKSText::kPlatform);
  KSTimeRec date;
  return !value.empty() && miTimeStringToTimeRec(value.c_str(), &date) ? std::optional(date) : std::nullopt;
}

miString RTFMetadataMgr::EmitGenerator() {
  int16_t major = 0;
  int16_t minor = 0;
  KVAppGetVersion(&major, &minor);
  return Markup("{\\*\\generator Torvane Kestrix ", GetHostEncodedString(KSGetConfiguration(Product_K)), ' ', major,
                '.', minor >> 8 & 0xFF, '.', minor & 0xFF, '}');
}

miString RTFMetadataMgr::EmitInfoGroup(const RTFContext& ctx) {
  if (ctx.doc == nullptr) return {};
  miString out = "{\\info";
  for (const InfoRow& row : kTextRows) out += EmitTextRow(ctx.doc, row);
  for (const InfoRow& row : kDateRows) out += EmitDateRow(ctx.doc, row);
  return out + EmitIdentifier(ctx.doc) + '}';
}
