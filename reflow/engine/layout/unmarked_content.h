// What a page shows outside its tags and its artifacts, which the reflow takes out of its content.
#pragma once

#include <cstdint>
#include <vector>

class ContextRec;

/// Follows the page loop's marked-content sequences, and tallies the text and pictures of the operators that it removes
/// outside every tagged or artifact sequence. Rules, fills and backgrounds may go, and so may a stray page number or
/// small ornaments. More would be lost without a word.
class UnmarkedContent {
 public:
  /// At a "BMC", "BDC" or "EMC" that the page loop passes over.
  void NoteMarkedContentOperator(const ContextRec& ctx);
  /// After a sequence with a property list whose content is left to the page loop. `isTagged` when it has an MCID.
  void EnterLeftSequence(bool isTagged) { sequences_.push_back(isTagged); }
  /// At an operator or inline image that the page loop removes.
  void NoteRemoved(const ContextRec& ctx);
  /// Raises `NotMarkedPDFErrors::kContentOutsideTags` when the page would lose more than stray marks.
  void RefuseLoss(const ContextRec& ctx) const;

 private:
  bool IsCovered() const;
  double PictureArea(const ContextRec& ctx) const;

  /// One for each sequence that is open, true when it is tagged or an artifact.
  std::vector<bool> sequences_;
  int64_t lostTextBytes_ = 0;
  double lostPictureArea_ = 0;
  int32_t tallied_ = -1;  ///< The offset of the last operator counted: a table or ruby is read twice.
};
