/*
 * Decides from a list's style and label texts whether the reader can produce the labels or they
 * must stay in the text, then writes the matching RTF level. The constructor maps the style to a
 * format, turns to the mixed one when a decimal list's labels do not fit, and has counted labels
 * compared one by one. HasLevelText and IsCounted answer from what these steps stored, and
 * EmitLevelHeader follows their answers. The free functions classify single labels and whole lists
 * for the constructor.
 */
#include "export/features/lists/list_numbering.h"

#include <algorithm>
#include <string_view>

#include "export/core/elements/base.h"
#include "export/core/writer/markup.h"
#include "foundation/atoms.h"

namespace {

using Format = ListNumbering::Format;

struct NumberingStyle {
  const CLazyAtom& name;
  Format format;
};

constexpr NumberingStyle kStyles[] = {
    {Disc_K, Format::kBullet},
    {Circle_K, Format::kBullet},
    {Square_K, Format::kBullet},
    {Decimal_K, Format::kDecimal},
    {UpperRoman_K, Format::kUpperRoman},
    {LowerRoman_K, Format::kLowerRoman},
    {UpperAlpha_K, Format::kUpperLetter},
    {LowerAlpha_K, Format::kLowerLetter},
    {Mixed_K, Format::kMixed},
};

constexpr std::string_view kDigits = "1234567890";
constexpr std::string_view kDigitsAndStops = "1234567890.";
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
/// Beyond what a control word's parameter holds, a reader cannot count.
constexpr int32_t kLargestNumber = 32767;

// An empty text consists of nothing and gives false, so a label of a lone stop never passes as
// numbered.
bool ConsistsOf(std::string_view text, std::string_view characters) {
  return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

miString LabelText(TrelliNode label) {
  CKSText text = NodeText(label);
  text.stripSpaces(false);
  return text.getmiString(CKSText::kPlatform);
}

std::optional<int32_t> DecimalValue(std::string_view text) {
  if (!ConsistsOf(text, kDigits)) return std::nullopt;
  int32_t value = 0;
  for (const char digit : text) {
    value = value * 10 + (digit - '0');
    // Tested after each digit, so the value is at most 32767 before the next multiplication and
    // cannot overflow. "32767" passes, "32768" gives nothing.
    if (value > kLargestNumber) return std::nullopt;
  }
  return value;
}

std::optional<int32_t> RomanValue(std::string_view text) {
  constexpr std::string_view kNumerals = "ivxlcdmIVXLCDM";
  constexpr int32_t kValues[] = {1, 5, 10, 50, 100, 500, 1000};
  constexpr size_t kLongestNumeral = 15;
  if (!ConsistsOf(text, kNumerals) || text.size() > kLongestNumeral) return std::nullopt;
  int32_t value = 0;
  int32_t previous = 0;
  for (const char numeral : text) {
    // The numerals stand twice, in small and in capital letters, so the remainder by 7 maps both
    // cases to one value: "X" is at index 9, and 9 % 7 = 2 gives 10.
    const int32_t current = kValues[kNumerals.find(numeral) % std::size(kValues)];
    // A smaller numeral before a larger one was already added, so it is taken off twice. "xiv"
    // runs 10, then 11, then 11 + 5 - 2 = 14. The order of numerals is not checked.
    value += previous < current ? current - 2 * previous : current;
    previous = current;
  }
  return value;
}

// Takes off one closing stop before reading, so "4." and "4" give the same number. Formats other
// than decimal are read as Roman, which fits because the caller asks for counted lists alone.
std::optional<int32_t> LabelNumber(std::string_view text, Format format) {
  if (text.ends_with('.')) text.remove_suffix(1);
  return format == Format::kDecimal ? DecimalValue(text) : RomanValue(text);
}

/// A level whose labels stay in the text is one without numbers: a reader that numbered it would show them twice.
constexpr std::string_view kNoNumbers = R"(\levelnfc255\levelnfcn255\levelfollow2{\leveltext\'00;}{\levelnumbers;})";

}  // namespace

TrelliNode FindLabel(TrelliNode item) {
  for (TrelliNode kid : Kids(item)) {
    if (HasType(kid, {Lbl_K})) return kid;
  }
  return nullptr;
}

// Splits off the last character and judges the rest, the stem. "12." has the stem "12" and a stop,
// so it is numbered; "1.2" has the stem "1." and no stop, so it is multi-level. A single letter
// has an empty stem and is tested whole. An empty label yields a form with every flag false,
// unlike a missing one.
std::optional<LabelForm> CheckListLabels(TrelliNode item) {
  TrelliNode label = FindLabel(item);
  if (label == nullptr) return std::nullopt;
  const miString text = LabelText(label);
  if (text.empty()) return LabelForm();
  const std::string_view stem = std::string_view(text).substr(0, text.size() - 1);
  const bool endsInStop = text.back() == '.';
  return LabelForm{.parenthesis = text.front() == '(',
                   .numbered = endsInStop && ConsistsOf(stem, kDigits),
                   .lettered = stem.empty() ? ConsistsOf(text, kLetters) : endsInStop && ConsistsOf(stem, kLetters),
                   .multiLevel = !endsInStop && ConsistsOf(stem, kDigitsAndStops)};
}

// Items without a label count as lacking the form. Kids that are not items are passed over, so a
// list without items gives true.
bool CheckLabelText(TrelliNode list, bool LabelForm::*form) {
  for (TrelliNode kid : Kids(list)) {
    if (HasType(kid, {LI_K}) && !(CheckListLabels(kid).value_or(LabelForm()).*form)) return false;
  }
  return true;
}

// One item with a missing, parenthesised or multi-level label makes the list mixed, and so does a
// kid that is neither item nor list. A nested list does so only beside an item whose label has no
// opening parenthesis.
bool BeMixedList(TrelliNode list) {
  bool nested = false;
  bool plain = false;
  bool irregular = false;
  for (TrelliNode kid : Kids(list)) {
    if (HasType(kid, {L_K})) {
      nested = true;
      continue;
    }
    if (!HasType(kid, {LI_K})) {
      irregular = true;
      continue;
    }
    const std::optional<LabelForm> form = CheckListLabels(kid);
    plain = plain || (form && !form->parenthesis);
    irregular = irregular || !form || form->parenthesis || form->multiLevel;
  }
  return irregular || (nested && plain);
}

ListNumbering::ListNumbering() : style_(None_K) {}

ListNumbering::ListNumbering(TrelliNode list, KSAtom style) {
  SetListNumStyle(style);
  // Unknown styles also arrive here as decimal, so their labels are examined too.
  if (format_ == Format::kDecimal && (BeMixedList(list) || CheckLabelText(list, &LabelForm::lettered))) {
    SetListNumStyle(Mixed_K);
  }
  // Must be set before IsCounted is asked, because for the style "None" the answer depends on it.
  numberedLabels_ = CheckLabelText(list, &LabelForm::numbered);
  if (IsCounted()) FollowLabelNumbers(list);
}

void ListNumbering::SetListNumStyle(KSAtom style) {
  const auto* known = std::find_if(std::begin(kStyles), std::end(kStyles),
                                   [style](const NumberingStyle& candidate) { return candidate.name == style; });
  const bool isKnown = known != std::end(kStyles);
  style_ = isKnown ? style : None_K;
  // The style "None" is not in the table and takes the same path as an unknown one. Decimal is
  // then a working assumption, which HasLevelText accepts only if the labels are numbered.
  format_ = isKnown ? known->format : Format::kDecimal;
}

/// Starts where the labels start, and ends each number as they do. If counting on from there does not give them all,
/// they stay in the text.
void ListNumbering::FollowLabelNumbers(TrelliNode list) {
  int32_t itemsBefore = 0;
  std::optional<bool> stopped;
  for (TrelliNode kid : Kids(list)) {
    if (!HasType(kid, {LI_K})) continue;
    if (TrelliNode label = FindLabel(kid)) {
      const miString text = LabelText(label);
      const std::optional<int32_t> number = LabelNumber(text, format_);
      // The first item's label sets the start. If that item has no readable number, the start
      // stays 1.
      if (number && itemsBefore == 0) start_ = *number;
      const bool endsInStop = std::string_view(text).ends_with('.');
      // A label that could not be read compares unequal to any number. With "3.", "4.", "6." the
      // third label should be 3 + 2 = 5, so the list becomes mixed; "3." followed by "4" does too,
      // as the stop is missing.
      if (number != start_ + itemsBefore || stopped.value_or(endsInStop) != endsInStop) {
        return SetListNumStyle(Mixed_K);
      }
      stopped = endsInStop;
    }
    // Items without a label are counted as well, so the next label has to leave room for them.
    ++itemsBefore;
  }
  stop_ = stopped.value_or(true);
}

bool ListNumbering::HasLevelText() const {
  if (style_ == None_K) return numberedLabels_;
  return format_ != Format::kUpperLetter && format_ != Format::kLowerLetter && format_ != Format::kMixed;
}

bool ListNumbering::LabelsLike(const ListNumbering& other) const {
  // Equal formats are not enough: "None" and a decimal style share one, yet may differ in whether
  // the level supplies labels.
  return format_ == other.format_ && start_ == other.start_ && stop_ == other.stop_ &&
         HasLevelText() == other.HasLevelText();
}

miString ListNumbering::EmitLevelHeader(int32_t level, std::string_view indent) const {
  // Opens the group that each return below closes with its own brace.
  miString header = Markup("{\\listlevel\\levelstartat", start_, "\\levelold0");
  if (!HasLevelText()) {
    header += kNoNumbers;
    return header + "}";
  }
  const auto code = static_cast<int32_t>(format_);
  AppendMarkup(header, "\\levelnfc", code, "\\levelnfcn", code, "\\levelfollow0{\\leveltext");
  if (level > 0) AppendMarkup(header, "\\leveltemplateid", RTFBaseLSE::GenUniqueTag());
  if (IsCounted()) {
    // The length of the text, which a reader heeds, then the level whose number stands first in it.
    AppendMarkup(header, stop_ ? "\\'02" : "\\'01", "\\'0", level, stop_ ? ".;}" : ";}", "{\\levelnumbers\\'01;}");
  } else {
    header += R"(\'01\'95 ?;}{\levelnumbers})";
  }
  header += indent;
  return header + "}";
}
