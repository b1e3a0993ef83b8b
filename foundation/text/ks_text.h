// The owner of a host text, with its conversions, comparisons and searches.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "foundation/holders.h"
#include "foundation/memory/containers.h"
#include "foundation/resources/message_ids.h"
#include "sdk/ks_extra.h"

/// Owns a string in host memory, such as `CKSText::getStringCopy` gives.
class CKSTextCopy {
 public:
  explicit CKSTextCopy(char* buffer = nullptr) : buffer_(buffer) {}

  const char* get() const { return buffer_.get(); }

 private:
  HostBlock<char> buffer_;
};

/// Owns a host text, or none, which reads as an empty one. A host error leaves every member as `miGuarded` has it.
class CKSText {
 public:
  /// The forms that a text takes as bytes.
  enum encodingType {
    kPDText = 0,        ///< PDFDocEncoding, or FE FF and big-endian units.
    kScript = 1,        ///< The encoding of a `KSScript`.
    kEncoded = 2,       ///< A `KSEncoding`, by default that of the user interface.
    kPlatform = 3,      ///< The host's platform encoding.
    kInterface = 4,     ///< The encoding of the user interface.
    kUnicode = 5,       ///< A `KSUnicodeFormat` without a mark, by default units in the machine's order.
    kMarkedUnicode = 6  ///< FE FF and big-endian units, whatever the text. For copies only.
  };
  /// What `kScript`, `kEncoded` and `kUnicode` leave open. None, or one of the wrong kind, stands for the default.
  using Format = std::variant<std::monostate, KSScript, KSEncoding, KSUnicodeFormat>;

  /// Holds a new, empty text.
  CKSText();
  /// Holds a duplicate, or no text for null.
  explicit CKSText(KSConstText text);
  explicit CKSText(const char* string, encodingType type = kPDText, Format format = {});
  explicit CKSText(std::u16string_view units);
  CKSText(const char16_t* units, int32_t byteCount, KSUnicodeFormat format);
  explicit CKSText(int32_t number);
  explicit CKSText(uint32_t number);
  explicit CKSText(char character);
  explicit CKSText(StrIDS id);
  /// The bytes of a string, a stream or a name; any other object gives an empty text. They are a PDF text string,
  /// unless `convert` has them read in the encoding of `script`.
  explicit CKSText(MoxObj object, bool convert = false, KSScript script = kScriptOwnEncoding);
  CKSText(const CKSText& other);
  CKSText(CKSText&& other) noexcept;
  ~CKSText();

  CKSText& operator=(const CKSText& other);
  CKSText& operator=(CKSText&& other) noexcept;
  CKSText& operator=(const char* pdText);
  CKSText& operator=(StrIDS id);

  // Ownership

  /// May be null.
  KSText get() const { return text_; }
  /// Hands the text to the caller.
  [[nodiscard]] KSText detach();
  /// Takes over `text` in place of the one held.
  void put(KSText text);
  /// Destroys the text, with `announce` after telling the host.
  void erase(bool announce);
  void clear() { erase(false); }
  /// Makes an empty text when none is held.
  void ensure();

  // Setting. The new value may be part of the old one, and a null string is an empty one.

  void set(const char* string, encodingType type, Format format = {});
  void set(const char* bytes, int32_t length, encodingType type, Format format = {});
  /// A `byteCount` of 0 reads up to the zero unit.
  void set(const char16_t* units, int32_t byteCount, KSUnicodeFormat format);
  void set(int32_t number);
  void set(StrIDS id);
  void set(const CKSText& other) { set(other.get()); }
  void set(KSConstText other);
  void makeEmpty();

  // Appending

  CKSText& operator+=(KSConstText tail);
  CKSText& operator+=(const CKSText& tail) { return *this += tail.get(); }
  CKSText& operator+=(const char* pdText);
  CKSText& operator+=(StrIDS id);
  CKSText operator+(KSConstText tail) const;
  void appendNewLine();
  void appendInt32(int32_t number);
  /// The digits are always decimal; a `base` other than 10 has the number read as a signed one.
  void appendUns32(uint32_t number, int base = 10);

  // Reading. `length`, unless null, receives the number of bytes before the terminator.

  static Format getDefaultFormat(encodingType type);
  /// A view that lasts until the text changes; null for an empty text.
  const char* getString(int32_t* length, encodingType type, Format format = {}) const;
  /// A host block; null without a text.
  [[nodiscard]] char* getStringCopy(int32_t* length, encodingType type, Format format = {}) const;
  /// The bytes up to the first zero byte.
  miString getmiString(encodingType type, Format format = {}) const;
  /// The units in the machine's order. The view lasts until the text changes or is viewed so again.
  std::u16string_view units() const;
  int32_t len(encodingType type, Format format = {}) const;
  int32_t charLen() const;
  bool isEmpty() const;
  /// The unit at `index`, or 0 outside the text.
  char16_t operator[](int32_t index) const;
  /// The decimal number that the text begins with.
  int32_t valueAsKSInt32() const;
  /// `kNoAtom` for an empty text.
  KSAtom getKSAtom() const;
  KSEncoding getBestEncoding() const;
  /// Whether PDFDocEncoding holds every character.
  bool canPDEncode() const;

  // Comparing and searching

  /// Without regard to case. A missing text sorts before every other.
  int32_t compare(KSConstText other) const;
  int32_t compare(const CKSText& other) const { return compare(other.get()); }
  int32_t compareCaseSensitive(const CKSText& other) const;
  bool operator==(KSConstText other) const { return compare(other) == 0; }
  bool operator==(const CKSText& other) const { return compare(other) == 0; }
  /// The index of the first unit of `wanted`; -1 when it is not found, or either text is missing.
  int32_t find(const CKSText& wanted) const;

  // Editing

  void replace(const char* what, const CKSText& with);
  void replace(const CKSText& what, const CKSText& with);
  /// Makes every CR, LF, CR LF and LF CR one LF.
  void normalizeEndOfLineFast();
  /// Removes white space at both ends, or with `all` everywhere.
  void stripSpaces(bool all);
  /// Moves digits from one script to another. Each is named by the code point of its zero.
  void replaceDigits(char16_t from, char16_t to);
  /// Sets `out` to what lies between `open` and `close`, either of which may be empty, from the byte offset `start` on.
  /// Returns the byte offset to go on from, or 0 when `open` is not found.
  int32_t snarf(int32_t start, const CKSText& open, const CKSText& close, CKSText& out) const;
  /// Sets `out` to the comma-separated entry at the byte offset `position`, which moves behind it. Quotes protect
  /// commas, and a backslash the next character. False for an empty entry.
  bool snarfEntry(int32_t& position, CKSText& out, bool unused = false) const;

 protected:
  enum class Ownership { kOwned, kBorrowed };
  CKSText(KSText text, Ownership ownership) : text_(text), ownership_(ownership) {}

 private:
  /// Replaces the characters, and keeps the handle.
  void setUnits(std::u16string_view units);

  KSText text_ = nullptr;
  Ownership ownership_ = Ownership::kOwned;
  /// What the latest `getString` of `kPDText` gave, for which the host has no view.
  mutable HostBlock<char> pdText_;
};

/// Takes over a host text, which may be null.
class CKSTextEnclose : public CKSText {
 public:
  explicit CKSTextEnclose(KSText text) : CKSText(text, Ownership::kOwned) {}
};

/// Views a host text, which may be null and is never destroyed through this object.
class CKSTextRef : public CKSText {
 public:
  explicit CKSTextRef(KSConstText text) : CKSText(const_cast<KSText>(text), Ownership::kBorrowed) {}
};

/// A new host text with the message of `id`; null for an id below 1.
[[nodiscard]] KSText KSTextNewFromID(StrIDS id);
