#include "export/features/text/save_text_command.h"

#include "export/core/conversion/checks.h"
#include "export/core/run/host_errors.h"
#include "export/core/run/status_procs.h"
#include "export/features/text/accessible_text.h"
#include "foundation/files/path_name.h"
#include "sdk/feat.h"
#include "sdk/kest_view.h"

namespace {

constexpr uint32_t kSaveDialogFlags = 5;

CKSText DefaultFileName(PDDoc doc) {
  CKSText name;
  if (KSFile file = PDDocGetFile(doc)) {
    const CKSPathName path(CKSFile{file});
    KVSplitFileNameAsText(path.fileSys(), path.path(), 0, 0, nullptr, name.get(), nullptr);
  }
  name += ".txt";
  return name;
}

/// The caller's path, or null when the user chose none.
KSPathName AskForFile(KVDoc view, PDDoc doc, KSFileSys& fileSys) {
  const CKSText defaultName = DefaultFileName(doc);
  const CKSText description(IDS_FORMAT_ACCTEXT);
  KVFileFilterRec kind{"txt"};
  KVSaveDialogFilterRec filter{.description = description.get(), .kinds = &kind, .kindCount = 1};
  KVSaveDialogFilterRec* filters[] = {&filter};
  const KVSaveDialogParamsRec dialog{.flags = kSaveDialogFlags,
                                     .parent = KVDocGetWindow(view),
                                     .defaultName = defaultName.get(),
                                     .filters = filters,
                                     .filterCount = 1};
  KSPathName path = nullptr;
  bool chosen = false;
  miTry([&] { chosen = KVAppSaveDialog(&dialog, &fileSys, &path, nullptr); });
  return chosen ? path : nullptr;
}

void SaveFrontDocument() {
  KVDoc view = KVAppGetActiveDoc();
  PDDoc doc = view != nullptr ? KVDocGetPDDoc(view) : nullptr;
  const KVStatusMonitorProcs monitor = GetViewerStatusProcs();
  if (doc == nullptr || !CheckDocCopyPerm(doc, &monitor)) return;

  KSFileSys fileSys = nullptr;
  const bool preset = gFeatHFT != nullptr && FeatHasOutputPath();
  KSPathName chosen = preset ? FeatAcquireOutputPath(&fileSys) : AskForFile(view, doc, fileSys);
  if (chosen == nullptr) return;
  CKSPathName path;
  path.put(chosen, fileSys);
  AccTextConvertToFile(doc, chosen, fileSys, &monitor);
}

void ShowError(KSErrorCode code) {
  char message[1024];
  const bool known = KSGetErrorString(code, message, sizeof message) != nullptr;
  KVAlertNote(known ? message : CKSText(IDS_ErrUnknown).getmiString(CKSText::kInterface).c_str());
}

}  // namespace

void AccessSaveTextCommand(void* /*data*/) {
  const KSErrorCode code = CatchError(SaveFrontDocument);
  if (code != 0 && code != kErrCancelled) miIgnoreErrors([&] { ShowError(code); });
}
