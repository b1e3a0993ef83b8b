/*
 * Walks a dictionary token by token and stores the values whose keys stand in a caller's table.
 * `ReadEntry` moves from a key to its value and lets `ValueReader` pick the conversion by the type
 * of the destination. All of them move one shared cursor, so each must leave it where the next
 * expects it: on the value, or on the bracket that closes an array.
 */
#include "reflow/content/tokens/bdc_scan.h"

#include <initializer_list>

#include "reflow/content/errors/error_families.h"

namespace {

/// Stores the value that the current token begins, when it is of the destination's kind.
struct ValueReader {
  TokenStuffRec& tokens;

  void operator()(int32_t* integer) const {
    if (At(TokenKind::kInteger)) *integer = tokens.CurrentTokenAsInteger();
  }

  void operator()(ScannedReal real) const {
    if (At(TokenKind::kReal)) *real.value = tokens.CurrentTokenAsFixed();
  }

  void operator()(KSAtom* name) const {
    if (At(TokenKind::kName)) *name = tokens.CurrentTokenAsNameAtom();
  }

  void operator()(KSFixedRect* destination) const {
    // On a mismatch the cursor stays on the value, and `ScanDictionaryOfBDC` can still skip it
    // whole.
    if (!At(TokenKind::kArrayStart)) return;
    KSFixedRect rect;
    // Read into a local first, so that an error leaves the destination untouched.
    ReadNumbers({&rect.left, &rect.bottom, &rect.right, &rect.top}, ParseErrors::kBadRect);
    *destination = rect;
  }

  void operator()(KSFixedMatrix* destination) const {
    if (!At(TokenKind::kArrayStart)) return;
    KSFixedMatrix matrix;
    ReadNumbers({&matrix.a, &matrix.b, &matrix.c, &matrix.d, &matrix.h, &matrix.v}, ParseErrors::kBadMatrix);
    *destination = matrix;
  }

  void operator()(ScannedNames* destination) const {
    if (!At(TokenKind::kArrayStart)) return;
    // Starts as a copy, which keeps the slots that the array does not fill.
    ScannedNames names = *destination;
    size_t count = 0;
    for (tokens.NextNoErr(); !At(TokenKind::kArrayEnd); tokens.NextNoErr()) {
      if (count == names.size()) RAISE_ParseFailure(ParseErrors::kBadValueInArray);
      names[count++] = tokens.CurrentTokenAsNameAtom();
    }
    *destination = names;
  }

  bool At(TokenKind kind) const { return tokens.CurrentTokenType() == kind; }

  void ReadNumbers(std::initializer_list<KSFixed*> values, ParseErrors tooMany) const {
    for (KSFixed* value : values) {
      tokens.NextNoErr();
      *value = tokens.CurrentTokenAsFixed();
    }
    // The array must close right after the last value. A fifth number in a rectangle raises
    // `kBadRect`.
    tokens.NextNoErr();
    if (!At(TokenKind::kArrayEnd)) RAISE_ParseFailure(tooMany);
  }
};

/// From a key on to its value.
void ReadEntry(TokenStuffRec& tokens, std::span<const ScanRecord_cvdswe> table) {
  // A copy, because the cursor moves on before the key is compared.
  const _t_Token key = tokens.T();
  tokens.NextNoErr();
  // The search goes on after a match, so a table may list one key twice, once for an integer and
  // once for a real.
  for (const ScanRecord_cvdswe& row : table) {
    if (key.IsName(row.key)) std::visit(ValueReader{tokens}, row.destination);
  }
}

}  // namespace

bool ScanDictionaryOfBDC(TokenStuffRec& tokens, std::span<const ScanRecord_cvdswe> table) {
  // For "<< /MCID 3 >> BDC", the first step reaches the key, `ReadEntry` stores 3, and the next
  // step reaches ">>". As `ReadEntry` stops on the value, a name used as a value is not mistaken
  // for a key.
  while (tokens.CurrentTokenType() != TokenKind::kDictEnd) {
    tokens.NextNoErr();
    if (tokens.CurrentTokenIsName()) ReadEntry(tokens, table);
    if (tokens.CurrentTokenType() == TokenKind::kDictStart) tokens.SkipDict();
    if (tokens.CurrentTokenType() == TokenKind::kArrayStart) tokens.SkipArray();
  }
  tokens.NextNoErr();
  if (!tokens.CurrentTokenIsOp("BDC") && !tokens.CurrentTokenIsOp("DP"))
    RAISE_ParseFailure(ParseErrors::kBadTokenInDict);
  return tokens.CurrentTokenIsOp("BDC");
}

MarkedContentProperties ScanMarkedContentProperties(TokenStuffRec& tokens) {
  MarkedContentProperties properties;
  // The rows point into `properties`, so the scan fills it directly. Keys that are absent keep
  // their defaults, such as -1 for `mcid`.
  const ScanRecord_cvdswe table[] = {{"MCID", &properties.mcid},
                                     {"Type", &properties.type},
                                     {"BBox", &properties.bbox},
                                     {"Attached", &properties.attached},
                                     {"TagSuspect", &properties.tagSuspect}};
  properties.isBDC = ScanDictionaryOfBDC(tokens, table);
  return properties;
}
