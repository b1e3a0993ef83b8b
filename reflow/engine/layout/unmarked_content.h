// What a page shows outside its tags and its artifacts, which the reflow takes out of its content.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/memory/containers.h"
#include "sdk/types.h"

class ContextRec;

/// Follows the page loop's marked-content sequences, and tallies the text and pictures of the operators that it removes
/// outside every tagged or artifact sequence. Rules, fills and backgrounds may go, and so may a stray page number or
/// small ornaments; text that shows only blanks loses nothing. More would be lost without a word.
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
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
    double area = 0;  ///< Less than that of its bounds, when it is turned.
  };

  bool IsCovered() const;
  std::optional<Picture> PictureOf(const ContextRec& ctx);
  bool ShowsPictureOrText(MoxObj xobject);
  double LostPictureArea(const ContextRec& ctx) const;

  /// One for each sequence that is open, true when it is tagged or an artifact.
  std::vector<bool> sequences_;
  int64_t lostTextBytes_ = 0;
  std::vector<Picture> lostPictures_;
  /// Whether each form met so far shows text or pictures, by its object number.
  miMap<uint64_t, bool> forms_;
  int32_t tallied_ = -1;  ///< The offset of the last operator counted: a table or ruby is read twice.
};
