// What a page shows outside its tags and its artifacts, which the reflow takes out of its content.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/memory/containers.h"
#include "reflow/engine/context/source_page.h"
#include "sdk/types.h"

class ContextRec;

/// Follows the page loop's marked-content sequences, and notes the text and pictures of the operators that it removes
/// outside every tagged or artifact sequence. Rules, fills and a background may go, and so may small ornaments and a
/// little text in the margins, such as a folio, a running head or a stamp along the edge; text that shows only blanks,
/// or lies outside the crop box, loses nothing. More would be lost without a word.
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
  /// Where a picture lies on the page, and how much of the page it covers.
  struct Picture {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    float area = 0;        ///< Less than that of its bounds, when it is turned.
    float rounding = 0;    ///< How far its edges may lie from where the producer meant them.
    bool upright = false;  ///< Its edges run along the page's, so that its bounds are what it covers.
  };

  bool IsCovered() const;
  std::optional<Picture> PictureOf(const ContextRec& ctx);
  bool ShowsPictureOrText(MoxObj xobject);
  void NoteText(ContextRec& ctx);
  std::optional<SourceBounds> BoundsOfText(ContextRec& ctx);
  bool LosesText(const ContextRec& ctx) const;
  double LostPictureArea(const ContextRec& ctx) const;
  static bool CoverNoPlaceTwice(std::span<const Picture* const> pictures);

  /// One for each sequence that is open, true when it is tagged or an artifact.
  std::vector<bool> sequences_;
  /// Where the runs of text that show something within the crop box stand; nothing for one whose font cannot tell.
  /// They stop once they hold more than the margins may lose.
  std::vector<std::optional<SourceBounds>> texts_;
  int64_t textBytes_ = 0;
  /// Where the strings shown since the text was last placed have come to, in text space.
  uint32_t textRun_ = 0;
  double runAdvance_ = 0;
  std::vector<Picture> lostPictures_;
  /// Whether each form met so far shows text or pictures, by its object number.
  miMap<uint64_t, bool> forms_;
  int32_t tallied_ = -1;  ///< The offset of the last operator counted: a table or ruby is read twice.
};
