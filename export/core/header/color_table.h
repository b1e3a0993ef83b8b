// The colours of a document, and the \colortbl group that lists them.
#pragma once

#include <compare>
#include <cstdint>

#include "foundation/memory/containers.h"
#include "sdk/pd_model.h"
#include "sdk/pdf_edit.h"

/// A colour of a page's content.
struct PDEColorSpec {
  PDEColorSpace space = nullptr;
  KSFixed value[4] = {};
};

/// A colour that cannot be converted is black.
struct RTFColor {
  RTFColor() = default;
  RTFColor(uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b) {}
  /// From an array of three numbers between 0 and 1.
  explicit RTFColor(MoxObj value);
  explicit RTFColor(const PDColorValueRec& value) : RTFColor(GetRGBColorFromPDColor(value)) {}
  explicit RTFColor(const PDEColorSpec& spec) : RTFColor(GetRGBColorFromPDEColor(spec)) {}

  static RTFColor GetRGBColorFromPDColor(const PDColorValueRec& value);
  static RTFColor GetRGBColorFromPDEColor(const PDEColorSpec& spec);
  /// From the range 0 to 1.0 to the range 0 to 255.
  static uint8_t FixedRoundToUns8(KSFixed value);

  bool IsBlack() const { return *this == RTFColor(); }
  auto operator<=>(const RTFColor&) const = default;

  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

/// Index 0 is black. Only the colours that are added in the collecting pass reach the header.
class RTFColorMgr : public CmiAlloc {
 public:
  RTFColorMgr() { AddRTFColor({}); }

  /// The colour's index, or -1.
  int32_t FindRTFColor(const RTFColor& color) const;
  /// Appends the colour without looking for it, and returns its index.
  int32_t AddRTFColor(const RTFColor& color);
  int32_t FindOrAddColor(const RTFColor& color);

  miString EmitColorTable() const;

 private:
  miVector<RTFColor> colors_;
  miMap<RTFColor, int32_t> firstIndexes_;
};
