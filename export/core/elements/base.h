// The base of the objects that stand for the nodes of a structure tree during an export.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "export/core/properties/prop_list.h"
#include "export/core/run/context.h"
#include "export/core/structure/node.h"

/// How elements recognise each other.
enum class RTFLSEClass : int32_t {
  kBase = 0,
  kAnnot = 1,
  kBlock = 2,
  kFigure = 4,
  kIllustration = 5,
  kInline = 6,
  kLinkAnnot = 7,
  kList = 8,
  kListBody = 9,
  kListItem = 10,
  kListLabel = 11,
  kParagraphLike = 12,
  kParagraph = 13,
  kPdfMC = 14,
  kSect = 15,
  kSpan = 16,
  kTable = 18,
  kTableLSE = 19,
  kTableBody = 20,
  kTableCell = 21,
  kTableData = 22,
  kTableFoot = 23,
  kTableHead = 24,
  kTableHeader = 25,
  kTableRow = 26,
  kRubyWrapper = 27,
  kRubyBase = 28,
  kRubyText = 29,
  kRubyPunctuation = 30,
  kWarichuText = 31,
  kWarichuPunctuation = 32,
  kWarichuAssembly = 33,
};

/// The walker creates an element when it first meets its node, and owns it until the run ends. In each of the two
/// passes it calls `Enter`, walks the kids if that returned true, and calls `Exit`. While `ctx.collecting`, an element
/// reads its attributes and fills the header's tables, and writes nothing. The base itself only lets its content
/// through.
class RTFBaseLSE : public CmiAlloc {
 public:
  RTFBaseLSE() = default;
  RTFBaseLSE(const RTFBaseLSE&) = delete;
  RTFBaseLSE& operator=(const RTFBaseLSE&) = delete;
  virtual ~RTFBaseLSE() = default;

  virtual RTFLSEClass Class() const { return RTFLSEClass::kBase; }
  virtual bool Enter(RTFContext&) { return true; }
  virtual void Exit(RTFContext&) {}
  virtual bool ExitToParent(RTFContext&) { return true; }
  virtual bool ExitToSibling(RTFContext&) { return true; }
  virtual bool ExitToPeer(RTFContext&) { return true; }

  void SetDomNode(TrelliNode node) { node_ = node; }
  TrelliNode Node() const { return node_; }
  bool IsValid() const { return node_ != nullptr; }
  /// From 0; negative when the node has no page.
  int32_t GetPageNumber() const { return NodePageNumber(node_); }
  /// The structure document's page, or null.
  virtual TrelliPage GetPage() const;

  /// The node's attributes, gathered when they are first needed.
  RTFPropList& Props() const;
  /// Gathers them anew.
  RTFPropList& BuildPropList() const;
  std::optional<MoxObj> GetAttribute(KSAtom name) const { return Props().GetPropAsMoxObj(name); }

  /// Hands markup to the writer. Empty markup is fine.
  static void CopyTag(RTFContext& ctx, std::string_view markup, CopyMode mode = CopyMode::kMarkup) {
    ctx.server.Copy(markup, mode);
  }

  /// A number that no other call in this process gives.
  static uint32_t GenUniqueTag();
  /// The 32 hexadecimal digits of a new identifier.
  static miString GenUUIDAsStr();
  /// 16 characters from the digest of a new identifier.
  static miString GenHashUUIDAsStr();

  /// The element writes no paragraph of its own. On a table: it only holds another table.
  bool skipOutput = false;
  /// A span that stands as a paragraph, and brings its character formatting along.
  bool paragraphSpan = false;
  /// The content fits on one line.
  bool singleLine = false;
  /// In the export of one structure node: the element of the next node on the way down to it.
  RTFBaseLSE* leadChild = nullptr;

 private:
  TrelliNode node_ = nullptr;
  mutable std::optional<RTFPropList> props_;
};

/// The element that stands for `node` in this run, or null. `node` may be null.
RTFBaseLSE* ElementOf(TrelliNode node);
void SetElementOf(TrelliNode node, RTFBaseLSE* element);

/// The same, if its class is `Element::kClass`.
template <typename Element>
Element* ElementAs(TrelliNode node) {
  RTFBaseLSE* element = ElementOf(node);
  return element != nullptr && element->Class() == Element::kClass ? static_cast<Element*>(element) : nullptr;
}
