// How a list counts its items, as its "ListNumbering" attribute and the text of its labels tell.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/memory/containers.h"
#include "sdk/trelli.h"

/// What the text of a label looks like.
struct LabelForm {
  bool parenthesis = false;  ///< "(a)"
  bool numbered = false;     ///< "12."
  bool lettered = false;     ///< "b." or "b"
  bool multiLevel = false;   ///< "1.2" or "3)"
};

/// The item's first label, or null.
TrelliNode FindLabel(TrelliNode item);
/// Nothing for an item without a label.
std::optional<LabelForm> CheckListLabels(TrelliNode item);
/// Whether the label of every item of `list` has the given form.
bool CheckLabelText(TrelliNode list, bool LabelForm::*form);
/// Whether the labels of `list` follow no single pattern of numbers.
bool BeMixedList(TrelliNode list);

class ListNumbering {
 public:
  /// RTF's \levelnfc.
  enum class Format {
    kDecimal = 0,
    kUpperRoman = 1,
    kLowerRoman = 2,
    kUpperLetter = 3,
    kLowerLetter = 4,
    kMixed = 10,  ///< The labels stay in the text, and the items are plain paragraphs.
    kBullet = 23,
  };

  /// The style "None".
  ListNumbering();
  /// `style` is the list's attribute, or `kNoAtom`.
  ListNumbering(TrelliNode list, KSAtom style);

  /// An unknown style stands for "None".
  void SetListNumStyle(KSAtom style);
  KSAtom Style() const { return style_; }
  bool IsMixed() const { return format_ == Format::kMixed; }
  bool HasNumberedLabels() const { return numberedLabels_; }
  /// Whether the level's definition gives the items their labels.
  bool HasLevelText() const;
  /// Whether those labels are numbers, which the reader counts.
  bool IsCounted() const { return HasLevelText() && format_ != Format::kBullet; }
  /// Whether the definition of `other` gives the same labels.
  bool LabelsLike(const ListNumbering& other) const;

  /// The \listlevel group. `indent` places the items of a level that has labels.
  miString EmitLevelHeader(int32_t level, std::string_view indent) const;

 private:
  void FollowLabelNumbers(TrelliNode list);

  KSAtom style_ = kNoAtom;
  Format format_ = Format::kDecimal;
  bool numberedLabels_ = false;
  int32_t start_ = 1;
  /// Whether a stop follows each number.
  bool stop_ = true;
};
