// What Reflow remembers about one document, and the requests that it serves for it.
#pragma once

#include <memory>
#include <vector>

#include "foundation/memory/containers.h"
#include "reflow/engine/control.h"
#include "reflow/engine/records/page_info.h"
#include "reflow/engine/structure/class_map.h"
#include "reflow/engine/structure/role_map.h"

/// No request leaves the document marked as modified when it was not.
class DocumentInfoRec : public CmiAlloc {
 public:
  explicit DocumentInfoRec(PDDoc doc);
  DocumentInfoRec(const DocumentInfoRec&) = delete;
  DocumentInfoRec& operator=(const DocumentInfoRec&) = delete;
  /// Unreflows the document, which must still be open.
  ~DocumentInfoRec();

  /// Null when no request has touched the page.
  PageInfoRec* GetPageInfoByPageNumber(int32_t number);
  PageInfoRec* GetPageInfo(PDPage page);
  PageInfoRec& SafeGetPageInfo(PDPage page);
  bool IsPageNumberReflowed(int32_t number);
  /// Whether any page holds changes.
  bool IsReflowed() const;
  /// Whether the host has called back from inside a request for this document.
  bool IsBusy() const { return busy_; }
  /// The record was to go while it was busy, because the document's window closed or its structure changed: it goes
  /// once its request ends.
  void MarkForDeletion() { markedForDeletion_ = true; }
  bool IsMarkedForDeletion() const { return markedForDeletion_; }
  /// A place for a debugger's breakpoint; it does nothing.
  void DumpPageList() const {}

  /// True when the page got new content. A page that fails is refused from then on, and a debug note says why.
  bool ReflowThisPage(PDPage page, KSFixed width, KSFixed zoom);
  /// Restores all pages. False when none was reflowed, or when any could not be restored.
  bool UnreflowThisDoc();

  /// Restores all pages, and turns requests down until `TempUnreflowRestore`.
  void TempUnreflow();
  /// Reflows the page that was shown, at the last width.
  void TempUnreflowRestore();

 private:
  struct FontContextDeleter {
    PDDoc doc;
    void operator()(_t_FTData* context) const;
  };

  void TakeNextClientNumber(PDPage page);
  /// Where the pages around page `number` show their tagged content: as they were laid out, or else as read.
  std::vector<SourceBounds> BodiesAround(int32_t number);
  _t_FTData* ReadingFontContext();
  bool UnreflowPageNumber(int32_t number, PageInfoRec& info);
  void SaveStructTreeRoot();
  bool RestoreStructTreeRoot();

  PDDoc doc_;
  ReflowControl_vcxfdsrewfds control_;
  ReflowRoleMapRec roleMap_;
  ReflowClassMapRec classMap_;
  std::unique_ptr<_t_FTData, FontContextDeleter> fontContext_;
  miMap<int32_t, PageInfoRec> pages_;
  /// Where the pages that were read for the pages around them show their tagged text, by number.
  miMap<int32_t, std::optional<SourceBounds>> readBodies_;
  /// For that reading, apart from the context of the page being laid out.
  std::unique_ptr<_t_FTData, FontContextDeleter> readingFontContext_;

  bool busy_ = false;
  bool markedForDeletion_ = false;
  bool structRootSaved_ = false;
  bool tempUnreflowed_ = false;
  KSFixed lastWidth_ = 0;
  int32_t restorePageNumber_ = 0;
};
