/*
 * Replaces a single private-use value by ordinary characters. It tries the block of small forms by
 * subtraction, then the runs, where a value picks one unit, then the sequences, where it yields a
 * whole string. The first match wins, and a value that matches nothing comes back unchanged.
 */
#include "reflow/content/fonts/private_use.h"

namespace {

/// Small capitals and old-style figures lie at this distance above their Latin-1 characters.
constexpr char16_t kSmallFormsBase = 0xF700;
// Exclusive, so the block is 0xF700 to 0xF7FF. It is tested first, so a table entry inside it
// would never be reached.
constexpr char16_t kSmallFormsEnd = 0xF800;

struct Replacement {
  char16_t key = 0;
  std::u16string_view units;
};

/// Each unit replaces one value, counting up from the key.
constexpr Replacement kRuns[] = {
    {0xF636, u"\u03D6h0023456789%0123456789\u20A1\u20AC\u0192#\u00A3\u00A5$\u00A20123456789,.0123456789,."},
    {0xF66D, u"\u0103\u0101\u0105\u01FD\u0107\u010D\u0109\u010B\u010F\u0111\u0115\u011B\u0117\u0113\u014B"},
    {0xF67C, u"\u0119\u011F\u011D\u0123\u0121\u0127\u0125\u012D\u0133\u012B\u012F\u0129\u0135\u0137\u013A"},
    {0xF68B, u"\u013E\u013C\u0140\u0144\u0148\u0146\u014F\u0151\u014D\u01FF\u0155\u0159\u0157\u015B\u015E"},
    {0xF69A, u"\u015D\u015F\u0167\u0165\u0163\u016D\u0171\u016B\u0173\u016F\u0169\u1E83\u0175\u1E85\u1E81"},
    {0xF6A9, u"\u0177\u1EF3\u017A\u017C\u0130()[]{}\u00A1\u00BF\u00AB\u00BB\u2039\u203A-\u2013\u2014\u00B7"},
    {0xF6BE, u"j"},
    {0xF6C4, u"\u0433\u0431\u0434\u043F\u0442\u00B4\u02C7\u00A8"},
    {0xF6CE, u"`\u02DD\u00AF\u02D8\u02C6"},
    {0xF6D4, u"\u02D8\u02C6"},
    {0xF6D9, u"\u00A9\u00AE\u21221"},
    {0xF6DE, u"\u2014\u00A2\u00A2,,$$--..abdeilmorst\u02D8\u02C7\u02C6\u02D9\u02DD\u0142\u0153\u02DB\u02DA"},
    {0xF6FD, u"\u0161\u02DC\u017E"},
    {0xF8D7, u"\u2768\u2769\u276A\u276B\u276C\u276D\u276E\u276F\u2770\u2771\u2772\u2773\u2774\u2775\u23AF"},
    {0xF8E6, u"\u23D0\u23AF\u00AE\u00A9\u2122\u239B\u239C\u239D\u23A1\u23A2\u23A3\u23A7\u23A8\u23A9\u23AA"},
    {0xF8F5, u"\u23AE\u239E\u239F\u23A0\u23A4\u23A5\u23A6\u23AB\u23AC\u23AD"},
};

/// All the units together replace the key.
constexpr Replacement kSequences[] = {
    {0xF634, u" \u0326"},       {0xF635, u" \u0326"}, {0xF6BF, u"LL"},      {0xF6C0, u"ll"},
    {0xF6C1, u"S\u0327"},       {0xF6C2, u"s\u0327"}, {0xF6C3, u" \u0326"}, {0xF6CC, u" \u0308\u0301"},
    {0xF6CD, u" \u0308\u0300"}, {0xF6D3, u" \u030F"}, {0xF6D6, u" \u030F"}, {0xF6D7, u" \u0308\u0301"},
    {0xF6D8, u" \u0308\u0300"}, {0xF6DD, u"Rp"},
};

}  // namespace

miBasicString<char16_t> ReplacePrivateUse(std::u16string_view value) {
  using Units = miBasicString<char16_t>;
  // The tables are keyed by one unit, so empty and longer values pass through.
  if (value.size() != 1) return Units(value);

  const char16_t unit = value.front();
  // For example, 0xF761 less 0xF700 is 0x61, the letter "a".
  if (unit >= kSmallFormsBase && unit < kSmallFormsEnd) return {static_cast<char16_t>(unit - kSmallFormsBase)};
  for (const auto& [key, units] : kRuns) {
    // The length of `units` sets the end of the run, and position is meaning: 0xF6DB in the run
    // from 0xF6D9 has index 2 and gives U+2122. Inserting or dropping a unit would shift all those
    // after it in its run.
    if (unit >= key && unit < key + units.size()) return {units[unit - key]};
  }
  for (const auto& [key, units] : kSequences) {
    if (unit == key) return Units(units);
  }
  return Units(value);
}
