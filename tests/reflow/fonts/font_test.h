// The fixture of the font library's tests.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "reflow/content/fonts/char_codes.h"
#include "reflow/content/fonts/font_data.h"
#include "reflow/content/fonts/fonted_text.h"
#include "tests/support/documents.h"
#include "tests/support/host_test.h"

/// A descriptor without a font program, to follow the other entries of a font.
inline const std::string kDescriptor = " /FontDescriptor << /FontBBox [-100 -200 900 800] >>";

/// Has a font context. The queries are about its current font.
class FontTest : public FoundationTest {
 protected:
  // A derived fixture may end this context and open another in context_, as the destructor ends
  // whichever is there last.
  FontTest() { FontedTextDocInit(nullptr, &context_); }
  ~FontTest() override { FontedTextDocFinish(nullptr, context_); }

  FontError Select(MoxObj fontDict) {
    FontError error = FontError::kNone;
    FTSetFontFlags flags;
    FontedTextSetFontEx(nullptr, context_, fontDict, KSAtomFromString("F1"), &error, &flags);
    return error;
  }

  /// The font with these entries, which may refer to objects of `pdf_`.
  MoxObj FontDict(const std::string& entries) {
    // Adding to a copy leaves pdf_ as it was, so one test can load many fonts, and references made
    // from pdf_ hold in the copy.
    PdfBuilder pdf = pdf_;
    const PdfBuilder::Ref font = pdf.Add("<< " + entries + " >>");
    pdf.AddPage("");
    return ObjectAt(OpenPdf(pdf), font);
  }

  FontError Load(const std::string& entries) { return Select(FontDict(entries)); }

  std::vector<uint16_t> CodesOf(std::string_view shown) const {
    // A code takes at least one byte, so there is room for all of them; the spare element keeps
    // the buffer from being empty when nothing is shown.
    std::vector<uint16_t> codes(shown.size() + 1);
    int32_t count = 0;
    // The returned number of bytes is dropped, so half a code at the end just gives no code.
    StringToCharCode(nullptr, context_, reinterpret_cast<const uint8_t*>(shown.data()), std::ssize(shown), codes.data(),
                     std::ssize(codes), &count);
    codes.resize(count);
    return codes;
  }

  std::u16string TextOf(std::string_view shown) const {
    const std::vector<uint16_t> codes = CodesOf(shown);
    // Sized for the most units that each code can stand for; the count then cuts off the unused
    // tail.
    std::u16string text(codes.size() * UnicodeTable::kMaxUnits, u'\0');
    int32_t count = 0;
    CharCodeToUnicode(nullptr, context_, codes.data(), std::ssize(codes), text.data(), std::ssize(text), &count);
    return text.substr(0, count);
  }

  FTDisplacement DisplacementOf(uint16_t code) const {
    FTDisplacement displacement;
    CharCodeToDisplacement(nullptr, context_, &code, 1, &displacement);
    return displacement;
  }

  std::vector<int32_t> WidthsOf(std::string_view shown) const {
    std::vector<int32_t> widths;
    // In a vertical font dx still gives the width, while the advance is in dy.
    for (const uint16_t code : CodesOf(shown)) widths.push_back(DisplacementOf(code).dx);
    return widths;
  }

  /// Right, top and bottom.
  std::vector<int32_t> BoxOf(std::string_view shown) const {
    const std::vector<uint16_t> codes = CodesOf(shown);
    FTBox box;
    CharCodeToBBox(nullptr, context_, codes.data(), std::ssize(codes), &box);
    return {box.right, box.top, box.bottom};
  }

  // Needs a selected font. A later Select may put another in its place, so the reference should
  // not be kept across one.
  const _t_FTFontData& font() const { return *context_->currentFont; }

  PdfBuilder pdf_;
  _t_FTData* context_ = nullptr;
};
