/*
 * Turns the comment behind a structure element into RTF annotation groups around that element's
 * content. The work is split over two passes of the same object: the collecting pass reads author,
 * date, colour, text and kind of markup into fields, and the writing pass sends them out, the
 * start of the range in `Enter` and the rest in `Exit`. Colours enter the colour table during the
 * first pass.
 */
#include "export/features/comments/annot.h"

#include "export/core/header/color_table.h"
#include "export/core/writer/markup.h"
#include "export/core/writer/rtf_text.h"
#include "export/features/comments/rich_text.h"
#include "foundation/atoms.h"
#include "foundation/holders.h"
#include "foundation/text/characters.h"
#include "sdk/core_tool.h"
#include "sdk/kest_view.h"

namespace {

constexpr size_t kMostInitials = 3;

/// The comment behind an object reference. A pop-up is only the window of another.
std::optional<PDAnnot> CommentOf(TrelliNode kid) {
  if (TrelliNodeGetCategory(kid) != TrelliCategory::kObjectReference) return std::nullopt;
  const MoxObj dict = TrelliNodeGetReferencedObject(kid);
  if (MoxObjGetType(dict) != MoxType::kDict) return std::nullopt;
  std::optional<PDAnnot> comment;
  // An error while the annotation is read leaves `comment` empty, so the kid counts as no comment.
  miTry([&] {
    const PDAnnot annot = PDAnnotFromMoxObj(dict);
    if (PDAnnotIsValid(annot) && PDAnnotGetSubtype(annot) != Popup_K) comment = annot;
  });
  return comment;
}

/// `get` is the host's entry for the title or for the contents.
template <typename Get>
CKSText TextOf(PDAnnot annot, const Get& get) {
  CKSText text;
  const int32_t length = get(annot, nullptr, 0);
  if (length < 1) return text;
  miVector<char> bytes(size_t{2} + length);
  text.set(bytes.data(), get(annot, bytes.data(), static_cast<int32_t>(bytes.size())), CKSText::kPDText);
  return text;
}

/// The first character, and each that follows a blank.
CKSText InitialsOf(std::u16string_view name) {
  miBasicString<char16_t> initials;
  for (size_t count = 0; count < kMostInitials && !name.empty(); ++count) {
    // A surrogate pair is taken whole, as half of one is no character. A name such as "one two
    // three" gives "ott".
    const bool isPair = name.size() > 1 && IsHighSurrogate(name.front());
    const size_t length = isPair ? 2 : 1;
    initials += name.substr(0, length);
    const size_t blank = name.find(u' ', length);
    name.remove_prefix(blank != std::u16string_view::npos ? blank + 1 : name.size());
  }
  return CKSText(initials);
}

}  // namespace

bool RTFAnnot::Enter(RTFContext& ctx) {
  // `hasComment_` then stays false, which also keeps `Exit` silent.
  if (!ctx.IsCommentsIncluded()) return true;
  if (ctx.collecting) return DoFirstPass(ctx);
  if (hasComment_ && anchorId_) {
    CopyTag(ctx, Markup("{\\*\\atrfstart ", *anchorId_, '}'));
    CopyTag(ctx, markup_, CopyMode::kGroupStart);
  }
  return true;
}

void RTFAnnot::Exit(RTFContext& ctx) {
  if (ctx.collecting || !hasComment_) return;
  miString rtf;
  if (anchorId_) AppendMarkup(rtf, "{\\*\\atrfend ", *anchorId_, '}');
  AppendMarkup(rtf, "{\\*\\atnid ", initials_, '}');
  if (!author_.empty()) AppendMarkup(rtf, "{\\*\\atnauthor ", author_, "}\\chatn");
  rtf += "{\\*\\annotation";
  if (anchorId_) AppendMarkup(rtf, "{\\*\\atnref ", *anchorId_, '}');
  // The brace closes the annotation before the markup ends, so that `markupEnd_` acts on the body
  // text and not on the comment.
  AppendMarkup(rtf, "{\\*\\atndate ", date_, "}\\pard\\plain ", contents_, '}', markupEnd_);
  CopyTag(ctx, rtf);
}

bool RTFAnnot::DoFirstPass(RTFContext& ctx) {
  const Kids kids(Node());
  for (TrelliNode kid : kids) {
    if (const std::optional<PDAnnot> annot = CommentOf(kid)) {
      // The colour index has to be known before `ProcessAnnot` builds it into a highlight. The
      // fields hold one comment, so of several the last stays.
      GetAnnotProperty(*annot, ctx);
      GetAnnotContents(*annot, ctx);
      ProcessAnnot(*annot);
      hasComment_ = true;
    } else if (IsMarkedContent(kid) || IsStructureElement(kid)) {
      anchorId_ = GenUniqueTag();
    }
  }
  return !kids.empty();
}

void RTFAnnot::GetAnnotProperty(PDAnnot annot, RTFContext& ctx) {
  KSTimeRec time;
  date_ = PDAnnotGetDate(annot, &time) ? GetKSTimeAsDTTM(time) : 0;
  GetAnnotAuthor(annot);

  PDColorValueRec color;
  if (miTry([&] { PDAnnotGetColor(annot, &color); }) == 0) colorIndex_ = ctx.colorMgr->FindOrAddColor(RTFColor(color));
}

void RTFAnnot::GetAnnotAuthor(PDAnnot annot) {
  const CKSText name = TextOf(annot, PDAnnotGetTitle);
  if (name.isEmpty()) KVIdentityGetText(kIdentityAuthorName, name.get());
  author_ = GetUCSEncodedString(name);
  // Initials are cut from the raw characters, as the encoded name may hold escapes in place of
  // characters.
  initials_ = GetUCSEncodedString(InitialsOf(name.units()));
}

uint32_t RTFAnnot::GetKSTimeAsDTTM(const KSTimeRec& time) {
  // The packed format gives the minute 6 bits, hour and day 5 each, the month 4, the year 9 and
  // the weekday 3. 14:30 becomes 14 * 64 + 30 = 926, and the year 2000 is kept as 100.
  const auto field = [](int value, int shift) { return static_cast<uint32_t>(value) << shift; };
  return field(time.minute, 0) | field(time.hour, 6) | field(time.day, 11) | field(time.month, 16) |
         field(time.year - 1900, 20) | field(time.dayOfWeek, 29);
}

void RTFAnnot::GetAnnotContents(PDAnnot annot, RTFContext& ctx) {
  contents_ = FlattenRichText(ctx, ScopedCab(PDAnnotGetRichContents(annot)).get());
  if (contents_.empty()) contents_ = EncodeLines(TextOf(annot, PDAnnotGetContents));
}

void RTFAnnot::ProcessAnnot(PDAnnot annot) {
  const KSAtom subtype = PDAnnotGetSubtype(annot);
  const auto format = [this](miString start, const char* end) {
    markup_ = std::move(start);
    markupEnd_ = end;
  };
  // Clears the markup first, so that a subtype not named below gets none.
  format("", "");
  if (subtype == StrikeOut_K) format("\\strike", "\\strike0");
  if (subtype == Underline_K || subtype == Squiggly_K) format("\\ul", "\\ul0");
  if (subtype == Highlight_K) format(Markup("\\highlight", colorIndex_), "\\highlight-1");
}
