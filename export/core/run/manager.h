// The driver of one export run.
#pragma once

#include <memory>

#include "foundation/memory/cmi_alloc.h"
#include "sdk/conversion.h"

/// Walks a structure tree twice, collecting and then writing, with the header in between. While it lives, the viewer
/// may not close the document that it exports.
///
/// Every run returns whether it wrote anything. A failure or a cancel is raised as a host error after the clean-up, and
/// leaves the output unfinished. `monitor` may be null.
class RTFManager : public CmiAlloc {
 public:
  static std::unique_ptr<RTFManager> Create();
  RTFManager(const RTFManager&) = delete;
  RTFManager& operator=(const RTFManager&) = delete;
  ~RTFManager();

  /// A whole document as RTF. It is tagged first when the settings ask for that.
  bool Process(KSCab settings, PDDoc doc, KSStm stream, KVConversionFlags flags, KVStatusMonitorProcs* monitor);
  /// A document's tables as a workbook.
  bool ProcessSpreadsheet(KSCab settings, PDDoc doc, KSStm stream, KVConversionFlags flags,
                          KVStatusMonitorProcs* monitor);
  /// One node of the structure tree as RTF.
  bool Process(KSCab settings, KVStructNode node, KSStm stream, KVStatusMonitorProcs* monitor);
  /// A text selection as RTF.
  bool Process(KSCab settings, PDDoc doc, PDTextSelect selection, KSStm stream, KVStatusMonitorProcs* monitor);
  /// A document as RTF, page by page.
  bool ProcessUnTaggedDoc(KSCab settings, PDDoc doc, KSStm stream, KVStatusMonitorProcs* monitor);

  /// Has Tagwright tag the document. False when it is absent or fails.
  static bool InferTagging(PDDoc doc, KVConversionFlags flags, KVStatusMonitorProcs* monitor);

  /// The viewer's question before it closes a window.
  static KSBool CanCloseProc(KVDoc view, int32_t closeType, KSBool* mayClose, void* data);
  /// The viewer forgets that procedure when the plug-in is unloaded.
  static void DidUnload();

 private:
  enum class Format { kRTF, kWorkbook };

  RTFManager() = default;
  bool ProcessDocument(Format format, KSCab settings, PDDoc doc, KSStm stream, KVConversionFlags flags,
                       KVStatusMonitorProcs* monitor);

  PDDoc doc_ = nullptr;
};
