#include "host/siblings/trelli/page_digest.h"

#include "host/pdf/content/interpreter.h"
#include "host/pdf/document.h"
#include "host/siblings/tagwright/furniture.h"
#include "host/siblings/tagwright/page_layout.h"

namespace host::trelli {
namespace {

std::vector<InferredBlock> BlocksOf(const Page& page, PageContent& content, tagwright::Scope scope,
                                    tagwright::Furnishing* furnishing = nullptr) {
  std::vector<InferredBlock> blocks;
  for (const tagwright::Block& block : tagwright::AnalyzePage(content, page.CropBox(), scope, furnishing)) {
    // Beside tagged content, a drawing without tags is taken for decoration.
    if (block.isFigure && block.glyphs.empty() && scope == tagwright::Scope::kUntaggedContent) continue;
    InferredBlock& inferred =
        blocks.emplace_back(InferredBlock{block.isFigure, {ReadPassage(content, block.glyphs), {}}});
    for (const uint32_t drawing : block.drawings) inferred.content.drawings.push_back(content.drawings[drawing]);
  }
  return blocks;
}

}  // namespace

PageDigest DigestPage(const Page& page, const TextSelection* selection) {
  PageContent content = InterpretPage(page);
  std::map<SequenceId, std::vector<uint32_t>> glyphs;
  bool hasLooseText = false;
  for (const TextRun& run : content.runs) {
    hasLooseText = hasLooseText || tagwright::InScope(run.marking, tagwright::Scope::kUntaggedContent);
    if (!run.marking.IsTagged()) continue;
    std::vector<uint32_t>& ofSequence = glyphs[run.marking.sequence];
    for (uint32_t glyph = run.firstGlyph; glyph < run.endGlyph; ++glyph) {
      if (selection == nullptr || selection->Includes(content, content.glyphs[glyph])) ofSequence.push_back(glyph);
    }
  }

  PageDigest digest;
  for (const auto& [id, ofSequence] : glyphs) digest.sequences[id].passage = ReadPassage(content, ofSequence);
  if (selection != nullptr) return digest;

  if (hasLooseText) digest.looseText = BlocksOf(page, content, tagwright::Scope::kUntaggedContent);
  for (Drawing& drawing : content.drawings) {
    const Marking marking = drawing.marking;
    (marking.IsTagged() ? digest.sequences[marking.sequence].drawings : digest.looseDrawings)
        .push_back(std::move(drawing));
  }
  return digest;
}

std::vector<InferredBlock> InferBlocks(const Page& page) {
  PageContent content = InterpretPage(page);
  Document& document = page.Owner();
  tagwright::MarginLineBook& marginLines = document.Attachment<tagwright::MarginLineBook>();
  const std::vector<tagwright::MarginLine> nearby = marginLines.Around(page.Number(), [&](int32_t other) {
    const Page& neighbour = document.PageAt(other);
    return tagwright::MarginLinesOf(neighbour, InterpretPage(neighbour));
  });
  tagwright::Furnishing furnishing{.nearby = nearby};
  std::vector<InferredBlock> blocks = BlocksOf(page, content, tagwright::Scope::kAllContent, &furnishing);
  marginLines.Keep(page.Number(), std::move(furnishing.margins));
  return blocks;
}

}  // namespace host::trelli
