/*
 * Drives an export run from the host's call to the finished output. Each entry point checks its
 * arguments, fills an `RTFContext`, and sets one walker or several on the structure tree.
 * `RunPasses` then walks twice with the same context, first to collect and then to write. The work
 * runs inside `RaiseErrors`, so its locals are destroyed before a failure is raised to the host. A
 * list of live managers lets `CanCloseProc` keep the viewer from closing a document in use.
 */
#include "export/core/run/manager.h"

#include <algorithm>
#include <vector>

#include "export/core/run/host_errors.h"
#include "export/core/run/status_monitor.h"
#include "export/core/structure/structure_doc.h"
#include "export/core/structure/walker.h"
#include "foundation/atoms.h"
#include "foundation/holders.h"
#include "sdk/core_tool.h"
#include "sdk/kest_view_ui.h"
#include "sdk/tectra.h"

namespace {

// These pointers own nothing: `Create` adds a manager and its destructor removes it, so no entry
// outlives its object.
constinit std::vector<const RTFManager*> gLiveManagers;
bool gCanCloseProcRegistered = false;

/// Tagging is no edit of the user's: a document that was unmodified is so again at the end of this scope.
class ModifiedFlagKeeper {
 public:
  explicit ModifiedFlagKeeper(PDDoc doc) : doc_(doc), wasModified_((PDDocGetFlags(doc) & kPDDocModified) != 0) {}
  ModifiedFlagKeeper(const ModifiedFlagKeeper&) = delete;
  ModifiedFlagKeeper& operator=(const ModifiedFlagKeeper&) = delete;
  ~ModifiedFlagKeeper() {
    // This also runs while an exception unwinds the stack, where a second one escaping would end
    // the program, so errors are ignored. A document that was already modified keeps its flag.
    if (!wasModified_) miIgnoreErrors([&] { PDDocClearFlags(doc_, kPDDocModified); });
  }

 private:
  PDDoc doc_;
  bool wasModified_;
};

struct TrelliConfig {
  TrelliConfigRec common;
  TrelliPrivConfigRec client;
};

TrelliConfig InitTrelliConfig(bool forSelection) {
  return {{.flags = forSelection ? kTrelliFlagsSelection : kTrelliFlagsDocument},
          {.client = Ruvelo_K, .layoutFlags = 3, .makeSpans = true, .makeStyles = true, .forSelection = forSelection}};
}

StructureDoc InitTrelli(PDDoc doc) {
  const TrelliConfig config = InitTrelliConfig(/*forSelection=*/false);
  return {doc, config.common, config.client};
}

void InitContext(RTFContext& ctx, ExportMode mode, PDDoc doc, const KVStatusMonitorProcs* monitor) {
  // The mode has to be set first, because `IsTextSelection` reads it. A selection gets a monitor
  // without texts, whose bar spans both passes.
  ctx.mode = mode;
  ctx.doc = doc;
  const bool quiet = ctx.IsTextSelection();
  ctx.statusMon = std::make_unique<RTFStatusMon>(monitor, /*showTexts=*/!quiet, /*twoPasses=*/quiet);
}

void WriteRTFHeaders(RTFContext& ctx) {
  ctx.server.SetHeaderPending();
  ctx.server.WritePageBBox();
}

/// Calls `walk` for each of the two passes, and ends the output. Returns whether there is any.
template <typename Walk>
bool RunPasses(RTFContext& ctx, Walk walk) {
  walk(Pass::kCollecting);
  WriteRTFHeaders(ctx);
  // A bar that covers a single pass has reached its full length by now. After ten pages the
  // counter stands at 10, and page 0 of the writing pass would be ignored as a step back.
  ctx.statusMon->ResetPageCounter();
  // Whatever the first pass counted in sheets and cells must not carry over into the writing.
  ctx.workbook = {};
  walk(Pass::kWriting);
  ctx.server.End();
  ctx.statusMon->End();
  return ctx.server.HeaderWritten();
}

/// Several trees that are written one after the other, as one document.
class Pieces {
 public:
  explicit Pieces(RTFContext& ctx) : ctx_(ctx) {}

  /// Takes over `root`. Null adds nothing.
  void Add(TrelliNode root) {
    if (root == nullptr) return;
    // Ownership is taken before anything that can raise, so the node is released even if the
    // vector cannot grow.
    HostHandle<TrelliNode, TrelliNodeRelease> owned(root);
    if (ctx_.structureDoc == nullptr) ctx_.structureDoc = TrelliNodeGetDoc(root);
    roots_.push_back(std::move(owned));
    walkers_.emplace_back(root, ctx_);
  }

  bool Run(void (RTFDomWalker::*walk)(Pass)) {
    return RunPasses(ctx_, [&](Pass pass) {
      // Every piece goes through a pass before the next pass begins, so all have been collected
      // before the first is written.
      for (RTFDomWalker& walker : walkers_) (walker.*walk)(pass);
    });
  }

 private:
  RTFContext& ctx_;
  // Declared before the walkers, so that those are destroyed first, while the nodes they walk are
  // still held.
  miVector<HostHandle<TrelliNode, TrelliNodeRelease>> roots_;
  miList<RTFDomWalker> walkers_;
};

int32_t CountPieces(PDTextSelect selection) {
  int32_t count = 0;
  for (; selection != nullptr; selection = PDTextSelectGetNext(selection)) ++count;
  return count;
}

}  // namespace

std::unique_ptr<RTFManager> RTFManager::Create() {
  std::unique_ptr<RTFManager> manager(new RTFManager);
  gLiveManagers.push_back(manager.get());
  if (!gCanCloseProcRegistered) KVAppRegisterCanCloseProc(&CanCloseProc, nullptr);
  // Set after the registration, so that a failure there leaves the next `Create` to try again.
  gCanCloseProcRegistered = true;
  return manager;
}

RTFManager::~RTFManager() { std::erase(gLiveManagers, this); }

KSBool RTFManager::CanCloseProc(KVDoc view, int32_t /*closeType*/, KSBool* mayClose, void* /*data*/) {
  PDDoc doc = KVDocGetPDDoc(view);
  const auto exportsIt = [&](const RTFManager* manager) { return manager->doc_ == doc; };
  // A manager that has not run yet has a null `doc_`, which would match a view without a document,
  // hence the null test. `mayClose` is written only when the answer is true. A finished run does
  // not clear `doc_`, so its document stays blocked until the manager is destroyed or runs on
  // another.
  if (doc == nullptr || std::none_of(gLiveManagers.begin(), gLiveManagers.end(), exportsIt)) return false;
  *mayClose = false;
  return true;
}

void RTFManager::DidUnload() { gCanCloseProcRegistered = false; }

bool RTFManager::InferTagging(PDDoc doc, KVConversionFlags flags, KVStatusMonitorProcs* monitor) {
  if (gTectraHFT == nullptr) return false;
  const bool interactive = (flags & kConversionInteractive) != 0;
  const TectraOptions options{.flags = kTectraFlagsDocument,
                              .mode = interactive ? TectraMode::kInteractive : TectraMode::kSilent,
                              .monitor = monitor};
  if (TectraTagDocument(doc, &options)) return true;
  // Its answer does not tell a cancel from a failure.
  StatusProcs(monitor).CheckCancel();
  return false;
}

bool RTFManager::Process(KSCab settings, PDDoc doc, KSStm stream, KVConversionFlags flags,
                         KVStatusMonitorProcs* monitor) {
  return RaiseErrors([&] { return ProcessDocument(Format::kRTF, settings, doc, stream, flags, monitor); });
}

bool RTFManager::ProcessSpreadsheet(KSCab settings, PDDoc doc, KSStm stream, KVConversionFlags flags,
                                    KVStatusMonitorProcs* monitor) {
  return RaiseErrors([&] { return ProcessDocument(Format::kWorkbook, settings, doc, stream, flags, monitor); });
}

bool RTFManager::ProcessDocument(Format format, KSCab settings, PDDoc doc, KSStm stream, KVConversionFlags flags,
                                 KVStatusMonitorProcs* monitor) {
  if (doc == nullptr || stream == nullptr) miRaise(kErrBadParameter);
  if (gTrelliHFT == nullptr) return false;
  doc_ = doc;

  // Retagging counts only for RTF: a workbook export with `kRetag` but not `kNeedsTagging` uses
  // the tags that are there.
  const bool infersTags = KSCabGetBool(settings, setting::kNeedsTagging, false) ||
                          (format == Format::kRTF && KSCabGetBool(settings, setting::kRetag, false));
  // Created before the tagging, to see the flag as it was, and destroyed after the walker and the
  // structure.
  const ModifiedFlagKeeper keeper(doc);
  if (infersTags && !InferTagging(doc, flags, monitor)) return false;

  RTFContext ctx(settings, stream);
  InitContext(ctx, infersTags ? ExportMode::kInferredDocument : ExportMode::kTaggedDocument, doc, monitor);
  ctx.spreadsheet = format == Format::kWorkbook;
  ctx.statusMon->Begin(PDDocGetNumPages(doc));

  const StructureDoc structure = InitTrelli(doc);
  ctx.structureDoc = structure.get();
  RTFDomWalker walker(TrelliDocGetRoot(structure.get()), ctx);
  return RunPasses(ctx, [&](Pass pass) { walker.WalkDocStructure(pass); });
}

bool RTFManager::Process(KSCab settings, KVStructNode node, KSStm stream, KVStatusMonitorProcs* monitor) {
  if (node == nullptr || stream == nullptr) miRaise(kErrBadParameter);
  if (gTrelliHFT == nullptr) return false;

  return RaiseErrors([&] {
    TrelliNode chosen = TrelliNodeFromViewerNode(node);
    if (chosen == nullptr) return false;
    RTFContext ctx(settings, stream);
    ctx.structureDoc = TrelliNodeGetDoc(chosen);
    doc_ = TrelliDocGetPDDoc(ctx.structureDoc);
    // Without a call of `Begin`, the page count stays 0 and the bar does not move, but
    // `UpdatePage` can still cancel the run.
    InitContext(ctx, ExportMode::kStructNode, doc_, monitor);

    RTFDomWalker walker(chosen, ctx);
    walker.CaptureLeadElements();
    return RunPasses(ctx, [&](Pass pass) { walker.WalkDocStructure(pass); });
  });
}

bool RTFManager::Process(KSCab settings, PDDoc doc, PDTextSelect selection, KSStm stream,
                         KVStatusMonitorProcs* monitor) {
  if (selection == nullptr || doc == nullptr || stream == nullptr) miRaise(kErrBadParameter);
  if (gTrelliPrivHFT == nullptr) return false;
  doc_ = doc;

  return RaiseErrors([&] {
    RTFContext ctx(settings, stream);
    InitContext(ctx, ExportMode::kTextSelection, doc, monitor);
    // The bar measures pieces of the selection here, not pages. Three pieces give a duration of 6,
    // three for each pass.
    ctx.statusMon->Begin(CountPieces(selection));

    const TrelliConfig config = InitTrelliConfig(/*forSelection=*/true);
    Pieces pieces(ctx);
    for (PDTextSelect piece = selection; piece != nullptr; piece = PDTextSelectGetNext(piece)) {
      pieces.Add(TrelliNodeFromSelection(doc, piece, &config.common, &config.client));
    }
    return pieces.Run(&RTFDomWalker::WalkTextSelectStructure);
  });
}

bool RTFManager::ProcessUnTaggedDoc(KSCab settings, PDDoc doc, KSStm stream, KVStatusMonitorProcs* monitor) {
  if (doc == nullptr || stream == nullptr) miRaise(kErrBadParameter);
  if (gTrelliHFT == nullptr) return false;
  doc_ = doc;

  return RaiseErrors([&] {
    RTFContext ctx(settings, stream);
    InitContext(ctx, ExportMode::kInferredDocument, doc, monitor);
    const int32_t pageCount = PDDocGetNumPages(doc);
    ctx.statusMon->Begin(pageCount);

    const StructureDoc structure = InitTrelli(doc);
    ctx.structureDoc = structure.get();
    Pieces pages(ctx);
    for (int32_t number = 0; number < pageCount; ++number) {
      // A page that cannot be acquired is left out, and so is one without a node. `pages` is
      // declared after `structure`, so its nodes are released first.
      if (TrelliPage page = TrelliDocAcquirePage(structure.get(), number)) pages.Add(TrelliPageGetNode(page));
    }
    return pages.Run(&RTFDomWalker::WalkPageStructure);
  });
}
