// What a page shows outside its tags and its artifacts, which the reflow takes out of its content.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/memory/containers.h"
#include "reflow/engine/context/source_page.h"
#include "reflow/engine/layout/background_tiles.h"
#include "reflow/engine/layout/shown_text_bounds.h"
#include "sdk/types.h"

class ContextRec;

/// Follows the page loop's marked-content sequences, and notes the text and pictures of the operators that it removes
/// outside every tagged or artifact sequence. Rules, fills and a background may go, and so may small ornaments and a
/// little text in the margins, beyond where the body may stand, such as a folio, a running head or a stamp along the
/// edge; text that shows only blanks, or lies outside the crop box, loses nothing. More would be lost without a word.
class UnmarkedContent {
 public:
  /// At a "BMC", "BDC" or "EMC" that the page loop passes over.
  void NoteMarkedContentOperator(const ContextRec& ctx);
  /// After a sequence with a property list whose content is left to the page loop. `isTagged` when it has an MCID.
  void EnterLeftSequence(bool isTagged) { sequences_.push_back(isTagged); }
  /// At an operator or inline image that the page loop removes.
  void NoteRemoved(ContextRec& ctx);
  /// Raises `NotMarkedPDFErrors::kContentOutsideTags` when the page would lose more than stray marks.
  void RefuseLoss(const ContextRec& ctx) const;

 private:
  bool IsCovered() const;
  std::optional<PlacedPicture> PictureOf(const ContextRec& ctx);
  bool ShowsPictureOrText(MoxObj xobject);
  void NoteText(ContextRec& ctx);
  bool LosesText(const ContextRec& ctx) const;
  double LostPictureArea(const ContextRec& ctx) const;

  /// One for each sequence that is open, true when it is tagged or an artifact.
  std::vector<bool> sequences_;
  /// Where the runs of text that show something within the crop box stand; nothing for one whose font cannot tell.
  /// They stop once they hold more than the margins may lose.
  std::vector<std::optional<SourceBounds>> texts_;
  int64_t textBytes_ = 0;
  ShownTextBounds textBounds_;
  std::vector<PlacedPicture> lostPictures_;
  /// Whether each form met so far shows text or pictures, by its object number.
  miMap<uint64_t, bool> forms_;
  int32_t tallied_ = -1;  ///< The offset of the last operator counted: a table or ruby is read twice.
};
