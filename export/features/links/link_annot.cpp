#include "export/features/links/link_annot.h"

#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "foundation/atoms.h"
#include "foundation/errors/guard.h"
#include "sdk/mox.h"
#include "sdk/pd_model.h"

namespace {

bool IsLinkAnnotation(MoxObj object) {
  if (MoxObjGetType(object) != MoxType::kDict) return false;
  const PDAnnot annot = PDAnnotFromMoxObj(object);
  return PDAnnotIsValid(annot) && PDAnnotGetSubtype(annot) == Link_K;
}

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

bool RTFLinkAnnot::Enter(RTFContext& ctx) {
  if (ctx.IsTextSelection()) return true;
  if (ctx.collecting) {
    DoFirstPass();
  } else if (!target_.isEmpty()) {
    CopyTag(ctx, Markup(R"({\field{\*\fldinst {HYPERLINK ")", GetUCSEncodedString(target_), R"("}}{\fldrslt {)"));
  }
  return true;
}

void RTFLinkAnnot::Exit(RTFContext& ctx) {
  if (!ctx.collecting && !target_.isEmpty()) CopyTag(ctx, "}}}");
}

void RTFLinkAnnot::DoFirstPass() {
  for (TrelliNode kid : Kids(Node())) {
    if (TrelliNodeGetCategory(kid) != TrelliCategory::kObjectReference) continue;
    bool found = false;
    // A broken annotation is passed over.
    miTry([&] {
      const MoxObj object = TrelliNodeGetReferencedObject(kid);
      found = IsLinkAnnotation(object) && FindLinkDest(object);
    });
    if (found) return;
  }
}

bool RTFLinkAnnot::FindLinkDest(MoxObj annotation) {
  MoxObj uri = MoxDictGet(MoxDictGet(annotation, A_K), URI_K);
  if (MoxObjGetType(uri) == MoxType::kNull) uri = MoxDictGet(MoxDictGet(annotation, PreviousAction_K), URI_K);
  if (MoxObjGetType(uri) != MoxType::kString) return false;
  target_ = AsFieldArgument(CKSText(uri).units());
  return !target_.isEmpty();
}
