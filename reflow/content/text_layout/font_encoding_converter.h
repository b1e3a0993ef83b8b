// From Unicode to the codes of one font.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/memory/containers.h"
#include "foundation/text/estr.h"
#include "sdk/ks_extra.h"

/// Until it is given a font, each unit is its own code.
class CFontEncodingConverter {
 public:
  /// Raises when the host cannot tell the font's script.
  void setFont(PDFont font);

  /// What the codes are: `kESEUnicode`, `kESEPDFDoc`, or `kESEPlatform` for the font's own.
  ESEncoding mode() const { return mode_; }
  bool isJapanese() const { return script_ == kScriptJapanese; }

  /// The character that an East Asian font shows for `unit`, such as the yen sign for a backslash.
  char16_t remapCJK(char16_t unit) const;
  /// The bytes of the code. A single-byte Latin font shows a bullet for a character that it lacks; for other fonts
  /// there is nothing then, as after a host error.
  std::optional<miString> toFontEncoding(char16_t unit) const;
  /// Converts a whole string, and labels it with `mode`.
  void encode(EStr s) const;

 private:
  enum class Ordering : uint8_t { kJapan1, kKorea1, kGB1, kOther };

  void setOrdering(PDFont font, std::string_view encodingName);
  /// Each tells whether it has settled the conversion.
  bool useNamedEncoding(std::string_view name);
  bool useBaseEncoding(MoxObj encoding);
  void useCodeScript(PDFont font);
  void useByteTable(std::span<const uint8_t> table);
  void useHostEncoding(KSEncoding encoding);

  char fromPDFDoc(char byte) const;
  char fromUnicodeTable(char16_t unit) const;

  ESEncoding mode_ = kESEUnicode;
  // For the font's own codes, the first of these three that is there holds.
  std::span<const uint8_t> byteTable_;                     ///< The code of each byte of PDFDocEncoding.
  std::optional<std::array<char16_t, 256>> unicodeTable_;  ///< The character of each code.
  KSEncoding hostEncoding_ = kPlatformEncoding;

  KSScript script_ = kScriptRoman;
  Ordering ordering_ = Ordering::kOther;
  bool hasUnicodeCMap_ = false;
  bool hasKoreanByteCMap_ = false;  ///< One that has a code for the backslash.
};

extern "C" {

/// The `mode` of the font's converter.
KX_EXPORT ESEncoding EStrGetPDFontEncoding(PDFont font);

// Each returns `s`, which may be null, and leaves its text as it was after a host error.

/// Converts to the codes of `font`.
KX_EXPORT EStr EStrSetEncodingWithPDFont(EStr s, PDFont font);
/// Converts to an encoding of the host's, and labels the string `kESEPlatform`.
KX_EXPORT EStr EStrSetEncodingWithVoidEncoding(EStr s, KSEncoding hostEncoding);
/// Converts the codes of `font` to Unicode.
KX_EXPORT EStr EStrSetEncodingToUCSFromPDFont(EStr s, PDFont font);
}
