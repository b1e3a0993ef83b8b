/*
 * Each raising function hands its code and its family's table to one template, which registers the
 * text with the host once, keeps the host's code and raises that.
 */
#include "reflow/content/errors/error_families.h"

#include <array>

#include "foundation/errors/guard.h"
#include "reflow/content/errors/error_texts.h"
#include "sdk/kest_support.h"

namespace {

// Codes run from 1 without gaps, so the last one equals the number of texts. A code added without
// its text stops the build here.
static_assert(kNotMarkedPDFTexts.size() == static_cast<size_t>(NotMarkedPDFErrors::kLastCode));
static_assert(kParseTexts.size() == static_cast<size_t>(ParseErrors::kLastCode));
static_assert(kLogicTexts.size() == static_cast<size_t>(LogicErrors::kLastCode));
static_assert(kLimitTexts.size() == static_cast<size_t>(LimitErrors::kLastCode));
static_assert(kTableTexts.size() == static_cast<size_t>(TableErrors::kLastCode));
static_assert(kRubyTexts.size() == static_cast<size_t>(RubyErrors::kLastCode));

template <typename Family, size_t Count>
[[noreturn]] void Raise(Family error, const std::array<const char*, Count>& texts) {
  // Each family has its own array, even where two have equally many texts, because the family is a
  // template parameter. Zero marks a text not yet registered.
  static std::array<KSErrorCode, Count> registered{};
  const size_t index = static_cast<size_t>(error) - 1;
  if (registered[index] == 0) registered[index] = KSRegisterErrorString(kErrorSeverityAlways, texts[index]);
  RAISE_NoMessage(registered[index]);
}

}  // namespace

void RAISE_NotMarkedPDF(NotMarkedPDFErrors error) { Raise(error, kNotMarkedPDFTexts); }
void RAISE_ParseFailure(ParseErrors error) { Raise(error, kParseTexts); }
void RAISE_LogicError(LogicErrors error) { Raise(error, kLogicTexts); }
void RAISE_LimitError(LimitErrors error) { Raise(error, kLimitTexts); }
void RAISE_TableError(TableErrors error) { Raise(error, kTableTexts); }
void RAISE_RubyError(RubyErrors error) { Raise(error, kRubyTexts); }

void RAISE_NoMessage(KSErrorCode code) { miRaise(code); }
