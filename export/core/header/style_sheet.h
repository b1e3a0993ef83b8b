// The styles of a document, one for each structure class in use, and the \stylesheet group that lists them.
#pragma once

#include <cstdint>
#include <utility>

#include "export/core/properties/prop_list.h"
#include "foundation/memory/containers.h"

enum class RTFStyleType { kParagraph, kCharacter };

/// A font, size or colour of -1 is none.
struct RTFStyle {
  bool operator==(const RTFStyle& other) const { return className == other.className; }

  KSAtom className = kNoAtom;
  RTFStyleType kind = RTFStyleType::kParagraph;
  int32_t font = -1;
  int32_t size = -1;  ///< In half-points.
  int32_t color = -1;
  bool italic = false;
  bool bold = false;
};

/// Styles of both kinds share one sequence. A style's number in the RTF is its index plus 1.
class RTFStyleMgr : public CmiAlloc {
 public:
  /// The style's index, or -1.
  int32_t FindStyle(KSAtom className, RTFStyleType kind) const;
  int32_t FindParaStyle(KSAtom className) const { return FindStyle(className, RTFStyleType::kParagraph); }
  int32_t FindCharStyle(KSAtom className) const { return FindStyle(className, RTFStyleType::kCharacter); }

  /// Appends a style without looking for it, and returns its index.
  int32_t AddStyle(const RTFStyle& style);
  int32_t AddParaStyle(KSAtom className, int32_t font = -1, int32_t size = -1, int32_t color = -1) {
    return AddStyle({className, RTFStyleType::kParagraph, font, size, color});
  }
  int32_t AddCharStyle(KSAtom className, int32_t font = -1, int32_t size = -1, int32_t color = -1) {
    return AddStyle({className, RTFStyleType::kCharacter, font, size, color});
  }

  /// Null when there is no such style. Valid until the next one is added.
  RTFStyle* GetStyleAt(int32_t index);

  /// Without a class map, it lists the default style alone.
  miString EmitStyleTable(const RTFContext& ctx) const;
  /// The two kinds have no groups of their own.
  static miString EmitParaStyles() { return {}; }
  static miString EmitCharStyles() { return {}; }

  /// Adds the attributes that `classMap`, which may be null, gives the class.
  static void GetClassAttributes(KSAtom className, TrelliClassMap classMap, RTFPropList& props);
  static RTFPropList BuildClassPropList(KSAtom className, TrelliClassMap classMap);

 private:
  miVector<RTFStyle> styles_;
  miMap<std::pair<KSAtom, RTFStyleType>, int32_t> firstIndexes_;
};
