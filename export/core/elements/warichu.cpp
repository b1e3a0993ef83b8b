#include "export/core/elements/warichu.h"

#include <utility>

#include "export/core/writer/markup.h"

namespace {

WarichuBracket BracketOf(std::u16string_view text) {
  static constexpr std::pair<std::u16string_view, WarichuBracket> kBrackets[] = {{u"()", WarichuBracket::kRound},
                                                                                 {u"[]", WarichuBracket::kSquare},
                                                                                 {u"<>", WarichuBracket::kAngle},
                                                                                 {u"{}", WarichuBracket::kCurly}};
  for (const auto& [characters, bracket] : kBrackets) {
    if (text.size() == 1 && characters.find(text) != std::u16string_view::npos) return bracket;
  }
  return WarichuBracket::kNone;
}

}  // namespace

bool RTFWarichuPunctuation::Enter(RTFContext& ctx) {
  if (ctx.collecting) bracket_ = BracketOf(NodeText(Node()).units());
  return false;
}

bool RTFWarichuText::Enter(RTFContext& ctx) {
  if (ctx.collecting) return true;
  bracket_ = GetPunctuationType(/*backwards=*/true);
  if (!bracket_) bracket_ = GetPunctuationType(/*backwards=*/false).value_or(WarichuBracket::kNone);
  CopyTag(ctx, Markup("{\\twoinone", static_cast<int>(*bracket_), ' '), CopyMode::kGroupStart);
  ctx.insideWarichu = true;
  return true;
}

void RTFWarichuText::Exit(RTFContext& ctx) {
  if (ctx.collecting) return;
  CopyTag(ctx, "}");
  ctx.insideWarichu = false;
}

std::optional<WarichuBracket> RTFWarichuText::GetPunctuationType(bool backwards) const {
  TrelliNode node = Node();
  while ((node = backwards ? TrelliNodeGetPreviousSibling(node) : TrelliNodeGetNextSibling(node)) != nullptr) {
    if (const auto* punctuation = ElementAs<RTFWarichuPunctuation>(node)) return punctuation->Bracket();
    // An earlier text has searched the rest of the way already.
    if (const auto* text = ElementAs<RTFWarichuText>(node); text != nullptr && text->bracket_) return text->bracket_;
  }
  return std::nullopt;
}
