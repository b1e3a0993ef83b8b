#include "export/features/links/hyperlink.h"

#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"

namespace {

/// Percent-encodes (RFC 3986, 2.1) what would end the field's argument or act as a switch. A zero ends the URI.
CKSText AsFieldArgument(std::u16string_view uri) {
  constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";
  miBasicString<char16_t> argument;
  for (const char16_t unit : uri.substr(0, uri.find(u'\0'))) {
    if (unit == u'"' || unit == u'\\' || unit < u' ') {
      argument += {u'%', kHexDigits[unit / 16], kHexDigits[unit % 16]};
    } else {
      argument += unit;
    }
  }
  return CKSText(std::u16string_view(argument));
}

}  // namespace

miString HyperlinkStart(const CKSText& uri) {
  return Markup(R"({\field{\*\fldinst {HYPERLINK ")", GetUCSEncodedString(AsFieldArgument(uri.units())),
                R"("}}{\fldrslt {)");
}
