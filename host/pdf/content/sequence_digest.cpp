/*
 * Sorts a page's text and drawings by the marked sequence they belong to. Glyph indices are
 * gathered over all runs first, because one sequence may be spread over several, and each set is
 * then read as one passage.
 */
#include "host/pdf/content/sequence_digest.h"

#include <utility>

namespace host {

SequenceDigest ReadSequences(const PageContent& content, const TextSelection* selection) {
  SequenceDigest digest;
  std::map<SequenceId, std::vector<uint32_t>> glyphs;
  for (const TextRun& run : content.runs) {
    digest.hasLooseText = digest.hasLooseText || (!run.marking.artifact && !run.marking.IsTagged());
    if (!run.marking.IsTagged()) continue;
    // Made before the selection is asked, so a sequence with nothing selected still has an entry.
    std::vector<uint32_t>& ofSequence = glyphs[run.marking.sequence];
    for (uint32_t glyph = run.firstGlyph; glyph < run.endGlyph; ++glyph) {
      if (selection == nullptr || selection->Includes(content, content.glyphs[glyph])) ofSequence.push_back(glyph);
    }
  }
  for (const auto& [id, ofSequence] : glyphs) digest.sequences[id].passage = ReadPassage(content, ofSequence);
  return digest;
}

void AddDrawings(SequenceDigest& digest, std::vector<Drawing> drawings) {
  for (Drawing& drawing : drawings) {
    // Copied first, as the drawing is moved away below.
    const Marking marking = drawing.marking;
    (marking.IsTagged() ? digest.sequences[marking.sequence].drawings : digest.looseDrawings)
        .push_back(std::move(drawing));
  }
}

}  // namespace host
