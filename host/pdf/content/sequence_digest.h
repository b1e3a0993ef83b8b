// What is kept of the marked sequences of a page once its content has been interpreted.
#pragma once

#include <map>
#include <vector>

#include "host/pdf/content/page_content.h"
#include "host/pdf/content/text_flow.h"
#include "host/pdf/content/text_selection.h"

namespace host {

/// The content of one marked sequence, or of one inferred block.
struct SequenceContent {
  Passage passage;
  std::vector<Drawing> drawings;

  bool IsEmpty() const { return passage.pieces.empty() && drawings.empty(); }
};

struct SequenceDigest {
  std::map<SequenceId, SequenceContent> sequences;
  std::vector<Drawing> looseDrawings;  ///< Those outside every sequence, artifacts included.
  bool hasLooseText = false;           ///< Text outside every sequence and artifact.
};

/// The text of each sequence of `content` that has text, as a passage; with a selection, the selected text alone.
SequenceDigest ReadSequences(const PageContent& content, const TextSelection* selection);
/// Gives each of `drawings` to its sequence, or to those outside every sequence.
void AddDrawings(SequenceDigest& digest, std::vector<Drawing> drawings);

}  // namespace host
