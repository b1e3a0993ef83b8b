#include "export/core/elements/ruby.h"

#include <utility>

#include "export/core/writer/markup.h"

namespace {

template <typename Part>
const Part* CollectedPart(TrelliNode node) {
  const Part* part = ElementAs<Part>(node);
  return part != nullptr && part->HasCollected() ? part : nullptr;
}

}  // namespace

bool RTFRubyPart::Enter(RTFContext& ctx) {
  if (ctx.collecting || ElementAs<RTFRubyWrapper>(TrelliNodeGetParent(Node())) == nullptr) return true;
  side_ = std::make_unique<CKSWriteStm>();
  if (!ctx.server.RedirectStm(side_->stream())) side_.reset();
  return true;
}

void RTFRubyPart::Exit(RTFContext& ctx) {
  if (side_ == nullptr) return;
  ctx.server.EndRedirectStm();
  collected_ = side_->bytes();
  side_.reset();
}

void RTFRubyWrapper::Exit(RTFContext& ctx) {
  if (ctx.collecting) return;
  const RTFRubyBase* base = nullptr;
  const RTFRubyText* text = nullptr;
  const auto emit = [&] { EmitRubyAssembly(ctx, std::exchange(base, nullptr), std::exchange(text, nullptr)); };

  for (TrelliNode kid : Kids(Node())) {
    if (const auto* nextBase = CollectedPart<RTFRubyBase>(kid)) {
      if (base != nullptr) emit();
      base = nextBase;
    } else if (const auto* nextText = CollectedPart<RTFRubyText>(kid)) {
      if (text != nullptr) emit();
      text = nextText;
    }
    if (base != nullptr && text != nullptr) emit();
  }
  emit();
}

void RTFRubyWrapper::EmitRubyAssembly(RTFContext& ctx, const RTFRubyBase* base, const RTFRubyText* text) {
  if (base != nullptr && text != nullptr) {
    CopyTag(ctx,
            Markup(R"({\field{\*\fldinst {EQ \\* jc2 \\o\\ad(\\s\\up 17(}{)", text->GetRubyText(), "}),{",
                   base->GetRubyBase(), R"rtf(})}{\fldrslt }})rtf"),
            CopyMode::kCollected);
  } else if (base != nullptr) {
    CopyTag(ctx, base->GetRubyBase(), CopyMode::kCollected);
  } else if (text != nullptr) {
    CopyTag(ctx, text->GetRubyText(), CopyMode::kCollected);
  }
}
