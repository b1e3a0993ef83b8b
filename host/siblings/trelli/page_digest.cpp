#include "host/siblings/trelli/page_digest.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "host/pdf/content/handed_digests.h"
#include "host/pdf/content/interpreter.h"
#include "host/pdf/document.h"
#include "host/siblings/tagwright/form_fields.h"
#include "host/siblings/tagwright/page_analysis.h"
#include "host/siblings/tagwright/page_layout.h"
#include "host/siblings/trelli/text_frames.h"

namespace host::trelli {
namespace {

/// What a block shows that is not set in type: the value of a form field's widget, or a bullet that is drawn, as text
/// of the size of the paragraph around it.
Passage ShownPassage(const tagwright::Block& block) {
  Passage passage;
  std::u16string text = block.shows != 0 ? std::u16string(1, block.shows) : tagwright::ShownValueOf(block.widget);
  const std::optional<Rect> box = block.shows != 0 ? block.box : block.widget.Get("Rect").AsRect();
  if (text.empty() || !box) return passage;
  passage.pieces.push_back({std::move(text), {.size = block.size > 0 ? block.size : box->Height()}, *box});
  return passage;
}

/// What the blocks that were inferred for `scope` hold.
InferredPage Inferred(const PageContent& content, tagwright::Layout layout, tagwright::Scope scope) {
  InferredPage inferred{.groups = std::move(layout.groups)};
  for (const tagwright::Block& block : layout.blocks) {
    // Beside tagged content, a drawing without tags is taken for decoration.
    if (block.isFigure && block.glyphs.empty() && scope == tagwright::Scope::kUntaggedContent) continue;
    InferredBlock& added = inferred.blocks.emplace_back(
        InferredBlock{block.isFigure, {ReadPassage(content, block.glyphs), {}}, block.group, block.bare, block.runsOn});
    for (const uint32_t drawing : block.drawings) added.content.drawings.push_back(content.drawings[drawing]);
    if (!block.widget.IsNull() || block.shows != 0) added.content.passage = ShownPassage(block);
  }
  return inferred;
}

/// What the pages around a page show, as read for its running heads and folios, kept for when their own turn comes:
/// their text is mostly read in the order of the pages. Only what the document showed since its latest edit is kept.
class ReadAhead {
 public:
  explicit ReadAhead(const Document& document) : document_(document) {}

  /// What `page` shows, read now unless it was read ahead.
  tagwright::PageReading Take(const Page& page) {
    Forget();
    const auto found = readings_.find(page.Number());
    if (found == readings_.end()) return {.content = InterpretPage(page)};
    tagwright::PageReading reading = std::move(found->second);
    readings_.erase(found);
    return reading;
  }

  tagwright::PageReading& Read(const Page& page) {
    Forget();
    auto found = readings_.find(page.Number());
    if (found == readings_.end()) {
      found = readings_.emplace(page.Number(), tagwright::PageReading{.content = InterpretPage(page)}).first;
    }
    return found->second;
  }

  /// Lets go of the pages that lie too far from `page` to be asked for soon: it holds only a few, whatever the order in
  /// which the pages are asked for. Any that is let go is read again when it is asked for.
  void KeepNear(int32_t page) {
    constexpr int32_t kFarthestKept = 4;
    std::erase_if(readings_, [&](const auto& kept) { return std::abs(kept.first - page) > kFarthestKept; });
  }

 private:
  void Forget() {
    if (std::exchange(editCount_, document_.EditCount()) != document_.EditCount()) readings_.clear();
  }

  const Document& document_;
  uint64_t editCount_ = 0;
  std::map<int32_t, tagwright::PageReading> readings_;
};

}  // namespace

PageDigest DigestPage(const Page& page, const TextSelection* selection) {
  if (selection == nullptr) {
    if (std::optional<SequenceDigest> handed = TakeHandedDigest(page)) return {std::move(*handed)};
  }
  PageContent content = InterpretPage(page);
  PageDigest digest{ReadSequences(content, selection)};
  if (selection != nullptr) return digest;

  if (digest.hasLooseText) {
    const tagwright::Scope scope = tagwright::Scope::kUntaggedContent;
    digest.looseText = Inferred(content, tagwright::AnalyzePage(content, page.CropBox(), scope), scope);
  }
  AddDrawings(digest, std::move(content.drawings));
  return digest;
}

InferredPage InferBlocks(const Page& page) {
  ReadAhead& ahead = page.Owner().Attachment<ReadAhead>();
  tagwright::PageReading reading = ahead.Take(page);
  tagwright::PageAnalysis analysis = tagwright::AnalyzeInDocument(
      page, reading, [&](const Page& other) -> tagwright::PageReading& { return ahead.Read(other); });
  ahead.KeepNear(page.Number());
  InferredPage inferred = Inferred(reading.content, std::move(analysis.layout), tagwright::Scope::kAllContent);
  inferred.rulesAndBoxes = RulesAndBoxesOf(reading.content.drawings);
  return inferred;
}

}  // namespace host::trelli
