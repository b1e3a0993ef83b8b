// The state of one page while it is reflowed.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "foundation/errors/guard.h"
#include "reflow/content/streams/patch_istream.h"
#include "reflow/content/text/line_break.h"
#include "reflow/content/tokens/token_cursor.h"
#include "reflow/engine/context/inline_styles.h"
#include "reflow/engine/context/page_structure.h"
#include "reflow/engine/context/phases.h"
#include "reflow/engine/context/source_page.h"
#include "reflow/engine/control.h"
#include "reflow/engine/fonts/page_fonts.h"
#include "reflow/engine/layout/artifacts.h"
#include "reflow/engine/layout/illustration_list.h"
#include "reflow/engine/layout/moved_clips.h"
#include "reflow/engine/records/page_info.h"
#include "reflow/engine/relocation/reloc_rec.h"
#include "reflow/engine/structure/ls_element.h"
#include "reflow/engine/structure/role_map.h"
#include "sdk/pd_model.h"

/// The marked-content sequence that is being laid out.
struct CurrentSequence {
  int32_t mcid = kNoMCID;
  int32_t start = 0;  ///< The offset of its tag.
  bool firstCharPending = true;
  CClass previousCharClass = CClass::kNone;
};

/// Made for one attempt to reflow one page. The records and maps that it is given outlive it.
class ContextRec {
 public:
  /// Begins the page's undo data, so the page must be undone also when this raises. `reflowControl` has a width and a
  /// template.
  ContextRec(PDPage pdPage, PageInfoRec& info, const ReflowRoleMapRec& roles, const ReflowClassMapRec& classes,
             const ReflowControl_vcxfdsrewfds& reflowControl, _t_FTData* fontContext);
  ContextRec(const ContextRec&) = delete;
  ContextRec& operator=(const ContextRec&) = delete;
  ~ContextRec();

  PageInfoRec& pageInfo;
  const ReflowRoleMapRec& roleMap;
  const ReflowClassMapRec& classMap;
  const ReflowControl_vcxfdsrewfds& control;
  const ReflowTemplate_vcfdew& reflowTemplate;

  SourcePage page;
  PageStructure structure;
  PageFonts fonts;
  TokenStuffRec tokens;  ///< Reads the page's own content.
  RelocRec reloc{this};
  CurrentSequence sequence;
  InlineStyles inlineStyles;
  ArtifactState artifacts;
  ExistingIllustrationListRec placedIllustrations;
  MovedClips movedClips;
  LinkAnnotFinder links;
  LineageBook lineages;
  bool pageTooNarrow = false;  ///< Set just before `LimitErrors::kPageTooNarrow` is raised.
  BodiesAround bodiesAround;   ///< Asked only when the page shows unmarked text, which may stand in its margins.

  // The page's content and boxes

  /// Replaces `length` bytes of the page's own content at `offset`. Nothing is patched while a table is scanned.
  void Patch(int32_t offset, int32_t length, std::string_view text);
  /// Deletes the rest of the marked content, but for its changes to the graphics state.
  void SkipMarkedContentThruEMC_Deleting();
  /// Gives an annotation a new /Rect, and saves the one that it had before the reflow.
  void MoveAnnot(MoxObj annot, const KSFixedRect& rect) const;
  /// A box of the page, with the new width and down to the end of the column. Raises when that is too tall.
  KSFixedRect ReflowedBox(const KSFixedRect& box) const;
  /// Makes the patched content the page's own, with its new boxes and fonts. It ends the reading.
  void SetPageContent();

  // Paragraphs and styles

  bool HaveRecentPara() const { return recentPara_.has_value(); }
  void ClearRecentPara() { recentPara_.reset(); }
  bool RecentParaIs(MoxObj element) const { return recentPara_ && MoxObjEqual(*recentPara_, element); }
  /// With the space of the blocks that `element` opens and closes. It becomes the recent paragraph.
  const LayoutStyleRec& GetParaStyle(MoxObj element);
  /// With the indents squeezed to the column.
  LayoutStyleRec AdjustStyle(LayoutStyleRec style) const;
  void PushInlineStyle(MoxObj element);
  KSFixed Calculate_5406_BaselineShift() const;
  /// For text in the current font.
  KSFixed Calculate_5406_LineHeight_Of_Fragment() const;
  bool IntercharFlags(uint16_t mask) const { return (control.intercharFlags & mask) != 0; }

  // Tables

  PassState TableState() const { return table_.state; }
  bool IsSameTable(MoxObj element) const;
  /// Notes where the table of the current sequence begins, parses it and starts its scan.
  void StartScanningTable(MoxObj element, int32_t textObjectStart);
  void SwitchFromScanningTableToReflowing();
  /// Makes the cell of the current sequence the column. False when the sequence has nothing to lay out there.
  bool EnterCell();
  void FinishReflowingTable();
  /// Runs a step of a table. When it raises, all of the table is taken back and the page's tables are off; the cursor
  /// then went back to the table's start.
  template <typename Step>
  Reading GuardTable(Step&& step) {
    const KSErrorCode error = miTry(std::forward<Step>(step));
    if (error == 0) return Reading::kGoesOn;
    AbandonTable(error);
    return Reading::kWentBack;
  }
  /// The current MCID when it lies in a cell of the table, else `kNoMCID`.
  int32_t GetTableMCID() const;
  // The measures of the scan.
  void AccumulateWidthInfo(WideFixed width);
  void AddTableRectangle(const KSFixedRect& rect, int32_t mcid);

  // Ruby

  PassState RubyState() const { return ruby_.state; }
  /// False only for the ruby that has just failed.
  bool CanReflowThisRuby(MoxObj element);
  bool IsSameRuby(MoxObj element) const;
  /// Notes where the ruby of the current sequence begins, parses it and starts its scan.
  void ParseStructTreeAndCreateRuby(MoxObj element);
  void SetRubyDimension(KSFixed width, KSFixed height, KSFixed lineHeight);
  void SwitchFromScanningRubyToReflowing();
  /// Moves between the base's line and the annotation's area, as the current sequence needs.
  void EnterRubyComponent();
  bool IsFirstRubyAnnot() const;
  bool IsFirstRubyBase() const;
  bool IsRubyAnnotActive() const { return ruby_.annotActive; }
  void SetRubyEndsLine() { ruby_.endsLine = true; }
  void FinishReflowingRuby();
  /// Gives up `element`, which could not be parsed, and sends the cursor back to its start.
  void ReflowRubyAsInlineText(MoxObj element);

  /// Called behind each sequence that was read.
  void FinishReflowingMCID();
  /// Ends the ruby that is open, or goes back to its start to lay it out after its scan.
  Reading FinishRubyProcessing();
  /// The same for the table or ruby that is open.
  Reading FinishTableOrRubyProcessing();

 private:
  std::unique_ptr<_t_istream> SetupStructureInfo();
  CursorMark MarkCursor() const;
  void RestoreCursor(const CursorMark& mark);
  void SaveTableStartInfo(int32_t textObjectStart);
  void RestoreTableStartInfo();
  void AbandonTable(KSErrorCode error);
  void NoteScannedContent();
  void LeaveCell();
  void PatchInCellBorders();
  void RestoreRubyAnnotStartInfo();

  std::unique_ptr<_t_patch_istream> output_;  ///< Gets the content as its source only at the end.
  std::optional<MoxObj> recentPara_;
  LayoutStyleRec paraStyle_;
  TablePhase table_;
  RubyPhase ruby_;
};
