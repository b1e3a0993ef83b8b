/*
 * Finds the RTF control word for an attribute's value by searching one constant table from top to
 * bottom.
 */
#include "export/features/tables/table_props.h"

#include "foundation/atoms.h"

namespace {

struct TableProp {
  const CLazyAtom& attribute;
  const CLazyAtom& value;
  std::string_view word;
};

// The Default rows catch values that are not listed. InlineAlign and TextAlign have none, so an
// unlisted value of theirs gives an empty word.
constexpr TableProp TablePropTable[] = {
    {BlockAlign_K, Default_K, "\\clvertalt"},   {BlockAlign_K, Before_K, "\\clvertalt"},
    {BlockAlign_K, Middle_K, "\\clvertalc"},    {BlockAlign_K, After_K, "\\clvertalb"},
    {BlockAlign_K, Justify_K, "\\clvertalt"},   {InlineAlign_K, Start_K, "\\ql"},
    {InlineAlign_K, Center_K, "\\qc"},          {InlineAlign_K, End_K, "\\qr"},
    {TBorderStyle_K, Default_K, "\\brdrs"},     {TBorderStyle_K, None_K, "\\brdrnone"},
    {TBorderStyle_K, Hidden_K, "\\brdrnone"},   {TBorderStyle_K, Dotted_K, "\\brdrdot"},
    {TBorderStyle_K, Dashed_K, "\\brdrdash"},   {TBorderStyle_K, Solid_K, "\\brdrs"},
    {TBorderStyle_K, Double_K, "\\brdrdb"},     {TBorderStyle_K, Groove_K, "\\brdremboss"},
    {TBorderStyle_K, Ridge_K, "\\brdrengrave"}, {TBorderStyle_K, Inset_K, "\\brdrinset"},
    {TBorderStyle_K, Outset_K, "\\brdroutset"}, {TextAlign_K, Start_K, "\\trql"},
    {TextAlign_K, Center_K, "\\trqc"},          {TextAlign_K, End_K, "\\trqr"},
    {TextAlign_K, Justify_K, "\\trqc"},         {WritingMode_K, LrTb_K, "\\cltxlrtb"},
    {WritingMode_K, RlTb_K, "\\cltxtbrl"},      {WritingMode_K, TbRl_K, "\\cltxbtlr"},
    {WritingMode_K, Default_K, "\\cltxlrtb"},
};

}  // namespace

std::string_view GetTableProp_Name(KSAtom attribute, KSAtom value) {
  std::string_view fallback;
  for (const TableProp& prop : TablePropTable) {
    if (prop.attribute != attribute) continue;
    if (prop.value == value) return prop.word;
    // The search goes on after this, since an exact match may still follow: BlockAlign has its
    // Default row first, WritingMode has it last. An unlisted TBorderStyle runs through the whole
    // table and ends up with the word for a solid line.
    if (prop.value == Default_K) fallback = prop.word;
  }
  return fallback;
}
