// The texts of Reflow's error families: each family's in the order of its codes, from 1.
#pragma once

#include <array>
#include <span>

// Position alone ties a text to its code: `kBadKids` is 1 and takes index 0, `kContentOutsideTags`
// is 42 and takes index 41. The build compares only the counts, so two swapped texts would compile
// and report the wrong fault. `kBadMCIDValue` and `kMCIDOutOfRange` share one wording, and only
// their codes tell them apart.
inline constexpr std::array kNotMarkedPDFTexts = {
    "LSElement is Parent has non-Array non-Dict /K",
    "LSElement is Parent but without /K",
    "OBJR lacks /StructParent",
    "OBJR not a MoxDict",
    "Bad Page MCID number-value",
    "Parent LSElement /K array does not contain MCID",
    "Parent LSElement /K is non-dict non-array",
    "Parent /K is Integer but != MCID in Page",
    "Bad Page MCID number-value",
    "Page's StructParents is non-dict non-array",
    "Page's StructParents is dict but MCID is not zero",
    "LSElement Required /Pg Missing",
    "LSElement Has Bad/Missing /P Parent",
    "Kid is not a Kid of its /P",
    "OBJR Has Bad Type",
    "MCR Has Bad Value",
    "Role is Figure but no Layout Attributes",
    "No StructTreeRoot",
    "No RoleMap",
    "No ParentTree",
    "No Document Root",
    "Page Lacks StructParents",
    "Character Lacks Layout Attribute(s)",
    "Illegal Type for LSElement /A",
    "Illegal Type for LSElement /C",
    "StructParent MCID Entry Is NULL",
    "StructParent MCID Entry Is Not Dict",
    "Cannot Recover Unicode from Font and Text",
    "Inline LSElement not in Paragraph",
    "Placement=Start LSElement not first in Paragraph",
    "Illegal Page Content within a Clip",
    "No BBox",
    "No MediaBox",
    "No Resources",
    "Failed to obtain inferred structure from Tagwright",
    "No inferred StructTreeRoot",
    "No inferred StructParents",
    "No inferred Contents",
    "No inferred Resources",
    "No reflow support for text in the Right-to-Left, Top-to-Bottom writing mode",
    "No reflow support for a PDF document whose partial contents do not have correct content order",
    "Text or Pictures Outside Marked Content",
};

// The literals decay to `const char*`, so texts of different lengths fit one array and match the
// parameter of `Raise`. They live as long as the module, so a pointer given to the host at
// registration stays valid while it is loaded.
inline constexpr std::array kParseTexts = {
    "Bad Token In Dict",
    "Bad Value for Matrix: Not Six Element Array",
    "Bad Value for Rec: Not Four Element Array",
    "Bad Token in Path",
    "Unexpected Dict: No Tag",
    "Illegal Use of BT-ET",
    "Illegal Unicode String",
    "Illegal Page-Content Path",
    "Bad Value in Array",
    "Show-String Outside BT-ET",
    "This BDC not allowed inside BT-ET",
};

// Read these row by row, from left to right: "Resetting Tokenizer in TokenStuff" is the fifth
// text, for `kTokenizerReset`, which is 5.
inline constexpr std::array kLogicTexts = {
    "Got Full String from Tokenizer", "Got Bad String from Tokenizer",     "Impossible Value for Relox_Type",
    "Impossible Value for Relox_How", "Resetting Tokenizer in TokenStuff", "NULL Context in RelocRec",
};

// A new limit needs its enumerator after `kInlineStyleOverflow`, `kLastCode` moved to it, and its
// text at the end here. Inserting it earlier in only one of the two lists would shift the later
// texts.
inline constexpr std::array kLimitTexts = {
    "Reflowed Page is Too Tall",
    "Page is Too Narrow",
    "Overflowed InlineStyle Stack",
};

// Two texts differ only in the case of one letter: "TR Kid Not Dictionary or Array" is ninth, for
// `kBadRowKids`, and "TR Kid not Dictionary or Array" is twelfth, for `kBadRowKid`. Keep both,
// since removing one would move the texts after it.
inline constexpr std::array kTableTexts = {
    "General Table Error",
    "NULL MoxObj in Table",
    "Table not a Dictionary",
    "Dictionary not a Table",
    "Table Kid Dictionary not TR or TBody",
    "Table Kid Array Element not TR, THead, or TBody",
    "Table Kid Not Dictionary or Array",
    "TR Kid Dictionary not TD",
    "TR Kid Not Dictionary or Array",
    "Kid Array Empty",
    "TR Kid not TD or TH",
    "TR Kid not Dictionary or Array",
    "TD Kid Not Integer or Array",
    "TBody missing",
    "Two Captions On Table",
    "Caption Kid Not Dictionary",
    "Caption Row Kid Not Dictionary or Array",
    "Table Kid Array Member not Valid",
    "Cannot Resolve Top Of Cell",
    "Invalid Row",
    "Invalid Cell",
    "Invalid Column Count",
    "No Rows in Table",
    "No Columns in Row",
    "No valid MCIDs in Table",
};

// Some enumerators have the names of table errors but not their numbers: `kEmptyKids` is 6 here
// and 10 for tables. The family must therefore be known before a code is looked up.
inline constexpr std::array kRubyTexts = {
    "General Ruby Error",
    "Ruby MoxObj is NULL",
    "Ruby is not a Dictionary",
    "Ruby role does not map to Ruby structure element",
    "Ruby kid role does not map to RB, RT, or RP structure element",
    "Ruby kid array is empty",
    "Invalid Ruby kid type",
    "Duplicate Ruby structure elements",
    "Required Ruby structure element is missing",
};

/// All families, for whoever needs every text.
inline constexpr std::array<std::span<const char* const>, 6> kErrorFamilyTexts = {
    kNotMarkedPDFTexts, kParseTexts, kLogicTexts, kLimitTexts, kTableTexts, kRubyTexts};
