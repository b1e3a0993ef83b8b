/*
 * Gets the encoding that a simple font's embedded program defines, or else the standard one.
 * ReadProgram tries three descriptor keys in turn, and the first stream it finds decides alone: if
 * that one yields no encoding, the later keys are not tried. A missing descriptor is the caller's
 * to handle, as it is thrown outside miTry.
 */
#include "reflow/content/fonts/programs/embedded_program.h"

#include "foundation/atoms.h"
#include "foundation/holders.h"
#include "foundation/text/mox_bytes.h"
#include "reflow/content/fonts/font_error.h"
#include "reflow/content/fonts/programs/cff_encoding.h"
#include "reflow/content/fonts/programs/truetype.h"
#include "reflow/content/fonts/programs/type1.h"
#include "reflow/content/objects/mox_access.h"

namespace {

miString StreamToChar(MoxObj program) {
  constexpr size_t kMaxProgramSize = size_t{64} << 20;
  return miMoxStreamBytes(program, kMaxProgramSize);
}

bool IsCompactFont(MoxObj program) {
  const KSAtom subtype = MoxDictGetName(program, Subtype_K).value_or(kNoAtom);
  return subtype == Type1C_K || subtype == CIDFontType0C_K;
}

std::optional<GlyphEncoding> ReadProgram(MoxObj descriptor) {
  if (const std::optional<MoxObj> program = MoxDictGetStream(descriptor, FontFile_K)) {
    // The read function does not own the stream, so data has to stay open until the parser
    // returns.
    const ScopedStm data(MoxStreamOpenStm(*program, MoxOpenMode::kDecoded));
    return ParseType1Ex(ReadHostStreamProc(data.get()));
  }
  if (const std::optional<MoxObj> program = MoxDictGetStream(descriptor, FontFile2_K)) {
    return ParseType2Ex(StreamToChar(*program));
  }
  const std::optional<MoxObj> program = MoxDictGetStream(descriptor, FontFile3_K);
  if (!program || !IsCompactFont(*program)) return std::nullopt;
  _t_CFFFont font;
  return ParseCFF1Ex(font, StreamToChar(*program));
}

}  // namespace

GlyphEncoding LoadEmbeddedFontProgram(MoxObj fontDict) {
  const std::optional<MoxObj> descriptor = MoxDictGetDict(fontDict, FontDescriptor_K);
  if (!descriptor) throw FontFailure{FontError::kNoDescriptor};

  // A stream that the host cannot decode is one more unreadable program; running out of memory tells nothing of it.
  std::optional<GlyphEncoding> encoding;
  // encoding is set only when ReadProgram returns normally, so any other error leaves it empty and
  // the standard encoding follows.
  if (miTry([&] { encoding = ReadProgram(*descriptor); }) == kErrNoMemory) miRaise(kErrNoMemory);
  return encoding ? std::move(*encoding) : GlyphEncoding(StandardEncoding());
}
