// The failures that Reflow detects. Each is raised as a host error, whose text is registered on first use.
#pragma once

#include "sdk/types.h"

/// Faults of the structure tree and the tagging.
enum class NotMarkedPDFErrors {
  kBadKids = 1,
  kNoKids,
  kObjRefLacksStructParent,
  kObjRefNotDict,
  kBadMCIDValue,
  kMCIDNotAmongKids,
  kBadParentKids,
  kMCIDMismatch,
  kMCIDOutOfRange,
  kBadStructParents,
  kMCIDNotZero,
  kNoPage,
  kBadParent,
  kNotKidOfParent,
  kBadObjRefType,
  kBadMCR,
  kFigureWithoutLayout,
  kNoStructTreeRoot,
  kNoRoleMap,
  kNoParentTree,
  kNoDocumentRoot,
  kNoStructParents,
  kCharacterWithoutLayout,
  kBadAttributes,
  kBadClasses,
  kNullParentEntry,
  kParentEntryNotDict,
  kNoUnicode,
  kInlineOutsideParagraph,
  kStartNotFirst,
  kIllegalContentInClip,
  kNoBBox,
  kNoMediaBox,
  kNoResources,
  kInferenceFailed,
  kNoInferredStructTreeRoot,
  kNoInferredStructParents,
  kNoInferredContents,
  kNoInferredResources,
  kRightToLeft,
  kSuspectOrder,
  kContentOutsideTags,  ///< Shown outside every marked sequence, so that the reflow would lose it.
  kLastCode = kContentOutsideTags,
};

/// Faults in the syntax of a content stream.
enum class ParseErrors {
  kBadTokenInDict = 1,
  kBadMatrix,
  kBadRect,
  kBadTokenInPath,
  kDictWithoutTag,
  kIllegalBTET,
  kIllegalUnicodeString,
  kIllegalPath,
  kBadValueInArray,
  kStringOutsideBTET,
  kBDCInsideBTET,
  kLastCode = kBDCInsideBTET,
};

/// Internal inconsistencies.
enum class LogicErrors {
  kGotFullString = 1,
  kGotBadString,
  kBadReloxType,
  kBadReloxHow,
  kTokenizerReset,
  kNullContext,
  kLastCode = kNullContext,
};

/// Limits of the layout.
enum class LimitErrors {
  kPageTooTall = 1,
  kPageTooNarrow,
  kInlineStyleOverflow,
  kLastCode = kInlineStyleOverflow,
};

/// Faults in a table's structure. The table is then placed as a figure.
enum class TableErrors {
  kGeneral = 1,
  kNullObject,
  kNotDict,
  kNotTable,
  kKidDictNotRow,
  kKidElementNotRow,
  kBadKid,
  kRowKidDictNotCell,
  kBadRowKids,
  kEmptyKids,
  kRowKidNotCell,
  kBadRowKid,
  kBadCellKid,
  kNoBody,
  kTwoCaptions,
  kCaptionKidNotDict,
  kBadCaptionRowKid,
  kBadKidElement,
  kUnresolvedCellTop,
  kInvalidRow,
  kInvalidCell,
  kInvalidColumnCount,
  kNoRows,
  kNoColumns,
  kNoMCIDs,
  kLastCode = kNoMCIDs,
};

/// Faults in a ruby's structure. The ruby is then laid out as inline text.
enum class RubyErrors {
  kGeneral = 1,
  kNullObject,
  kNotDict,
  kNotRuby,
  kBadKidRole,
  kEmptyKids,
  kBadKidType,
  kDuplicateElement,
  kMissingElement,
  kLastCode = kMissingElement,
};

[[noreturn]] void RAISE_NotMarkedPDF(NotMarkedPDFErrors error);
[[noreturn]] void RAISE_ParseFailure(ParseErrors error);
[[noreturn]] void RAISE_LogicError(LogicErrors error);
[[noreturn]] void RAISE_LimitError(LimitErrors error);
[[noreturn]] void RAISE_TableError(TableErrors error);
[[noreturn]] void RAISE_RubyError(RubyErrors error);

/// Raises a code of the host's own.
[[noreturn]] void RAISE_NoMessage(KSErrorCode code);
