#include "host/siblings/trelli/page_digest.h"

#include <utility>

#include "host/pdf/content/interpreter.h"
#include "host/pdf/document.h"
#include "host/siblings/tagwright/page_analysis.h"
#include "host/siblings/tagwright/page_layout.h"
#include "host/siblings/trelli/text_frames.h"

namespace host::trelli {
namespace {

/// What the blocks that were inferred for `scope` hold.
InferredPage Inferred(const PageContent& content, tagwright::Layout layout, tagwright::Scope scope) {
  InferredPage inferred{.groups = std::move(layout.groups)};
  for (const tagwright::Block& block : layout.blocks) {
    // Beside tagged content, a drawing without tags is taken for decoration.
    if (block.isFigure && block.glyphs.empty() && scope == tagwright::Scope::kUntaggedContent) continue;
    InferredBlock& added = inferred.blocks.emplace_back(
        InferredBlock{block.isFigure, {ReadPassage(content, block.glyphs), {}}, block.group, block.bare});
    for (const uint32_t drawing : block.drawings) added.content.drawings.push_back(content.drawings[drawing]);
  }
  return inferred;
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

  if (hasLooseText) {
    const tagwright::Scope scope = tagwright::Scope::kUntaggedContent;
    digest.looseText = Inferred(content, tagwright::AnalyzePage(content, page.CropBox(), scope), scope);
  }
  for (Drawing& drawing : content.drawings) {
    const Marking marking = drawing.marking;
    (marking.IsTagged() ? digest.sequences[marking.sequence].drawings : digest.looseDrawings)
        .push_back(std::move(drawing));
  }
  return digest;
}

InferredPage InferBlocks(const Page& page) {
  PageContent content = InterpretPage(page);
  PageContent neighbour;
  tagwright::PageAnalysis analysis =
      tagwright::AnalyzeInDocument(page, content, [&](const Page& other) -> const PageContent& {
        neighbour = InterpretPage(other);
        return neighbour;
      });
  InferredPage inferred = Inferred(content, std::move(analysis.layout), tagwright::Scope::kAllContent);
  inferred.rulesAndBoxes = RulesAndBoxesOf(content.drawings);
  return inferred;
}

}  // namespace host::trelli
