/*
 * Chooses the class of element that stands for a structure node, through one table that serves
 * both the RTF export and the workbook export. A lookup by type yields a row; its creator makes
 * the element for RTF, while its workbook column either reuses that creator, substitutes a plainer
 * class or drops the node. The workbook function falls back on the RTF one wherever the two agree.
 * No mutable state is shared, so calls may come in any order, and the caller owns what it gets.
 */
#include "export/core/structure/element_factory.h"

#include "export/core/elements/marked_content.h"
#include "export/core/elements/paragraph.h"
#include "export/core/elements/ruby.h"
#include "export/core/elements/span.h"
#include "export/core/elements/warichu.h"
#include "export/features/comments/annot.h"
#include "export/features/figures/figure.h"
#include "export/features/forms/form.h"
#include "export/features/links/link_annot.h"
#include "export/features/lists/list.h"
#include "export/features/lists/list_item.h"
#include "export/features/tables/table.h"
#include "export/features/tables/table_cell.h"
#include "export/features/tables/table_row.h"
#include "foundation/atoms.h"

namespace {

using Creator = std::unique_ptr<RTFBaseLSE> (*)();

// Each instantiation has the signature of `Creator`, so a row can store its address while the
// template argument fixes the class.
template <typename Element>
std::unique_ptr<RTFBaseLSE> Create() {
  return std::make_unique<Element>();
}

// Lets a row say that its type is known but gets no element, unlike a missing row, which leads to
// a plain `RTFBaseLSE`.
std::unique_ptr<RTFBaseLSE> LeaveOut() { return nullptr; }

/// What a structure type is to a workbook.
enum InWorkbook { kSame, kTablePart, kParagraph, kBareText, kLeftOut };

// Holds the type by reference, so an atom's value is read when a lookup compares it, not when the
// table is built.
struct Row {
  const CLazyAtom& type;
  Creator create;
  InWorkbook inWorkbook;
};

constexpr Row kRows[] = {
    {Span_K, Create<RTFSpan>, kSame},
    {PdfMC_K, Create<RTFPdfMC>, kSame},
    {Private_K, LeaveOut, kSame},

    {P_K, Create<RTFParagraph>, kParagraph},
    {H_K, Create<RTFParagraph>, kParagraph},
    {H1_K, Create<RTFParagraph>, kParagraph},
    {H2_K, Create<RTFParagraph>, kParagraph},
    {H3_K, Create<RTFParagraph>, kParagraph},
    {H4_K, Create<RTFParagraph>, kParagraph},
    {H5_K, Create<RTFParagraph>, kParagraph},
    {H6_K, Create<RTFParagraph>, kParagraph},
    {TOC_K, Create<RTFParagraph>, kParagraph},
    {TOCI_K, Create<RTFParagraph>, kParagraph},
    {Div_K, Create<RTFParagraph>, kParagraph},
    {BlockQuote_K, Create<RTFParagraph>, kParagraph},
    {Caption_K, Create<RTFParagraph>, kParagraph},
    {Index_K, Create<RTFParagraph>, kParagraph},
    {ParagraphSpan_K, Create<RTFParagraph>, kParagraph},

    {Document_K, Create<RTFBlockLSE>, kParagraph},
    {Part_K, Create<RTFBlockLSE>, kParagraph},
    {Art_K, Create<RTFBlockLSE>, kParagraph},
    {Sect_K, Create<RTFSect>, kParagraph},

    {L_K, Create<RTFList>, kParagraph},
    {List_K, Create<RTFList>, kParagraph},
    {LI_K, Create<RTFListItem>, kParagraph},
    {Lbl_K, Create<RTFListLabel>, kParagraph},
    {LBody_K, Create<RTFListBody>, kParagraph},
    {Lbody_K, Create<RTFListBody>, kParagraph},

    {Table_K, Create<RTFTable>, kTablePart},
    {T_K, Create<RTFTable>, kTablePart},
    {THead_K, Create<RTFTableHead>, kTablePart},
    {TBody_K, Create<RTFTableBody>, kTablePart},
    {TFoot_K, Create<RTFTableFoot>, kTablePart},
    {TR_K, Create<RTFTableRow>, kTablePart},
    {TH_K, Create<RTFTableHeader>, kTablePart},
    {TD_K, Create<RTFTableData>, kTablePart},

    {Figure_K, Create<RTFFigure>, kLeftOut},
    {Link_K, Create<RTFLinkAnnot>, kBareText},
    {Annot_K, Create<RTFAnnot>, kBareText},
    {Form_K, Create<RTFForm>, kSame},

    {Quote_K, Create<RTFInlineLSE>, kBareText},
    {BibEntry_K, Create<RTFInlineLSE>, kBareText},
    {Code_K, Create<RTFInlineLSE>, kBareText},
    {Note_K, Create<RTFInlineLSE>, kBareText},
    {Reference_K, Create<RTFInlineLSE>, kBareText},
    {Formula_K, Create<RTFInlineLSE>, kBareText},

    {Ruby_K, Create<RTFRubyWrapper>, kBareText},
    {RB_K, Create<RTFRubyBase>, kBareText},
    {RT_K, Create<RTFRubyText>, kBareText},
    {RP_K, Create<RTFRubyPunctuation>, kBareText},
    {Warichu_K, Create<RTFWarichuAssembly>, kBareText},
    {WT_K, Create<RTFWarichuText>, kBareText},
    {WP_K, Create<RTFWarichuPunctuation>, kBareText},
};

/// Null for a type that has no class of its own.
const Row* FindRow(KSAtom type) {
  // The first match wins, so a second row for the same type would have no effect.
  for (const Row& row : kRows) {
    if (row.type == type) return &row;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<RTFBaseLSE> CreateRTFElement(KSAtom type, TrelliCategory category) {
  // Marked content is settled by its category alone; its type is not looked up.
  if (category == TrelliCategory::kMarkedContent) return Create<RTFPdfMC>();
  if (category != TrelliCategory::kElement) return nullptr;
  const Row* row = FindRow(type);
  // Only a row can leave an element out: `Private_K` yields null here, while a type without a row
  // still gets a base element.
  return row != nullptr ? row->create() : Create<RTFBaseLSE>();
}

std::unique_ptr<RTFBaseLSE> CreateSpreadsheetElement(KSAtom type, TrelliCategory category, bool insideCell) {
  // Marked content and other categories skip the lookup and count as `kSame`, as does an element
  // whose type has no row.
  const Row* row = category == TrelliCategory::kElement ? FindRow(type) : nullptr;
  switch (row != nullptr ? row->inWorkbook : kSame) {
    case kTablePart:
      // For example, `TR_K` gives an `RTFTableRow` directly below a table, but an `RTFParagraph`
      // once a cell encloses it.
      return insideCell ? Create<RTFParagraph>() : row->create();
    case kParagraph:
      return Create<RTFParagraph>();
    case kBareText:
      return Create<RTFBaseLSE>();
    case kLeftOut:
      return nullptr;
    case kSame:
      break;
  }
  // `kSame` does not promise an element: `Private_K` comes through here and is still left out,
  // because its creator returns null.
  return CreateRTFElement(type, category);
}
