// The fonts of a document, as far as plug-ins ask about them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/pdf/object.h"
#include "sdk/ks_extra.h"

namespace host {

/// What `PDFont` points to. Its document owns it.
class Font {
 public:
  /// Raises when `dict` is no dictionary.
  static Font& Of(Object dict);
  static Font& From(PDFont handle);
  PDFont Handle() { return reinterpret_cast<PDFont>(this); }

  explicit Font(Object dict);
  ~Font();

  Object Dict() const { return dict_; }
  bool IsComposite() const { return dict_.Get("Subtype").IsName("Type0"); }
  /// The name of the encoding or CMap, or of the one that it is based on. May be empty.
  std::string_view EncodingName() const;
  /// The /CIDSystemInfo of a composite font.
  Object Collection() const { return dict_.Get("DescendantFonts").At(0).Get("CIDSystemInfo"); }

  // These load the font, and raise when that fails.

  /// At a size of 1.
  double Width(uint32_t code);
  /// A code without a known character gives U+FFFD.
  std::u16string ToUnicode(std::string_view codes);

 private:
  struct Loaded;
  const Loaded& Load();

  Object dict_;
  std::unique_ptr<Loaded> loaded_;
};

/// The fonts among the resources of these pages and of their forms, each once.
std::vector<Font*> FontsOfPages(Document& document, int32_t firstPage, int32_t lastPage);

}  // namespace host
