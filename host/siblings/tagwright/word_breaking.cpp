/*
 * Judges how lines break from one string, the creator in the trailer's information dictionary.
 */
#include "host/siblings/tagwright/word_breaking.h"

#include <string>
#include <string_view>

namespace host::tagwright {

WordBreaking WordBreakingOf(Document& document) {
  // Every browser's user agent begins so.
  constexpr std::u16string_view kUserAgent = u"Mozilla";
  const std::u16string creator = document.Trailer().Get("Info").Get("Creator").AsText();
  // Only the start counts, so an empty creator gives `kAnyWord`.
  return creator.starts_with(kUserAgent) ? WordBreaking::kAtOwnHyphens : WordBreaking::kAnyWord;
}

}  // namespace host::tagwright
