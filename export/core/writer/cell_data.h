// The text of the workbook cell that is being written.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/memory/containers.h"

class RTFServer;

/// Whether `text` is digits with "," for grouping and at most one "." for a decimal point.
bool IsAllNumber(std::u16string_view text);

/// The attribute `ss:HRef` for the web address `target`, with a blank in front. A missing scheme is added.
miString HRefAttribute(std::u16string_view target);

/// A cell's type goes ahead of its text and depends on all of it, so the pieces are gathered until the cell ends.
/// Outside a cell they are dropped.
class CellData {
 public:
  /// Begins a cell, whose start tag has been written up to, but without, its ">".
  void Begin();
  /// Makes the first piece of text the target of the cell's link.
  void DeferLink() { linkDeferred_ = true; }
  /// The first piece decides whether the cell may be typed as a number.
  void Append(std::u16string_view piece, bool mayBeNumber);
  /// Keeps what came before and what follows a blank apart.
  void BreakParagraph();
  /// Writes the rest of the cell, from the deferred link to "</Cell>" and the line's end.
  void End(RTFServer& server);

 private:
  using Text = miBasicString<char16_t>;

  Text text_;
  std::optional<Text> firstPiece_;
  bool open_ = false;
  bool linkDeferred_ = false;
  bool mayBeNumber_ = false;
  bool blankDue_ = false;
};
