// The owner of an encoded string.
#pragma once

#include <string_view>
#include <utility>

#include "foundation/text/estr.h"

/// Owns an encoded string, or none, which differs from an empty one.
class CEStr {
 public:
  /// Holds an empty string in PDFDocEncoding.
  CEStr() : CEStr(static_cast<const char*>(nullptr), kESEPDFDoc) {}
  CEStr(const char* string, ESEncoding encoding) : string_(EStrNewImpl(string, encoding)) {}
  /// Holds a copy, or none for null.
  explicit CEStr(ConstEStr other) : string_(other != nullptr ? EStrCopyImpl(other) : nullptr) {}
  CEStr(ConstEStr other, ESEncoding encoding) : string_(EStrCopySetEncodingImpl(other, encoding)) {}
  CEStr(const CEStr& other) : CEStr(other.get()) {}
  CEStr(const CEStr& other, ESEncoding encoding) : CEStr(other.get(), encoding) {}
  CEStr(CEStr&& other) noexcept : string_(other.detach()) {}
  ~CEStr() { EStrDelete(string_); }

  /// Takes over a new string, which may be null.
  static CEStr Adopt(EStr string) { return {string, Uncopied{}}; }

  CEStr& operator=(ConstEStr other);
  CEStr& operator=(const CEStr& other) { return *this = other.get(); }
  CEStr& operator=(CEStr&& other) noexcept;

  EStr get() const { return string_; }
  /// Hands the string to the caller.
  [[nodiscard]] EStr detach() { return std::exchange(string_, nullptr); }
  /// Null without a string.
  operator char*() const { return string_ != nullptr ? string_->bytes : nullptr; }
  int32_t len() const { return string_ != nullptr ? string_->length : 0; }
  /// The bytes, with the mark of a Unicode string.
  std::string_view bytes() const { return {static_cast<char*>(*this), static_cast<size_t>(len())}; }
  /// Wipes and frees the string.
  void clear() { EStrDestroy(&string_); }

 protected:
  struct Uncopied {};
  CEStr(EStr string, Uncopied /*tag*/) : string_(string) {}

 private:
  EStr string_ = nullptr;
};

/// Presents a string that is another's as a `CEStr`, such as to look it up in a map.
class CEStrTemp : public CEStr {
 public:
  explicit CEStrTemp(ConstEStr string) : CEStr(const_cast<EStr>(string), Uncopied{}) {}
  CEStrTemp(const CEStrTemp&) = delete;
  CEStrTemp& operator=(const CEStrTemp&) = delete;
  ~CEStrTemp() { static_cast<void>(detach()); }
};

/// As `EStrLessNumbersFirst`, with no string before every string.
struct CEStrLessNumbersFirst {
  bool operator()(const CEStr& a, const CEStr& b) const;
};
