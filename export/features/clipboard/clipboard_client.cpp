/*
 * Answers the host's request for a text selection as RTF by running an export into memory.
 * ReplaceCopyWithFormatting puts RTFTextSelectGetRTFContents into the host's function table; that
 * function checks the document, creates the shared client on first use and lets it convert or
 * reuse its last result. The client lives until _TermClipboardClient, and ForgetCopiedText empties
 * it without destroying it.
 */
#include "export/features/clipboard/clipboard_client.h"

#include <memory>
#include <string_view>
#include <utility>

#include "export/core/conversion/checks.h"
#include "export/core/conversion/wait_cursor.h"
#include "export/core/run/host_errors.h"
#include "export/core/run/manager.h"
#include "export/core/run/status_procs.h"
#include "export/core/writer/write_stream.h"
#include "export/features/clipboard/select_operation.h"
#include "export/features/settings/settings.h"
#include "foundation/callback.h"
#include "foundation/holders.h"
#include "sdk/core_tool.h"
#include "sdk/trelli.h"

namespace {

constexpr int32_t kRefused = -1;

/// Keeps the latest result, because the host asks first for its length and then for its bytes.
class RTFClipboardClient : public CmiAlloc {
 public:
  int32_t Process(PDDoc doc, PDTextSelect selection, char* buffer, int32_t size, KVStatusMonitorProcs& monitor) {
    const Request request{selection, menus_.FromMenu(), menus_.ClearCount()};
    // An empty result does not count as cached, so the conversion runs again after a failure or
    // after Forget.
    if (request != cachedFor_ || rtf_.empty()) {
      // Cleared before the run, so that a conversion that fails or raises cannot leave old text to
      // be returned for the earlier request.
      Forget();
      const ScopedCab settings = GetClipboardSettingsCab();
      CKSWriteStm output;
      if (!RTFManager::Create()->Process(settings.get(), doc, selection, output.stream(), &monitor)) return 0;
      // The bytes are complete in memory only after a flush.
      output.flush();
      rtf_ = output.bytes();
      cachedFor_ = request;
    }
    // The length leaves out the terminating zero, so a buffer for the whole text needs one byte
    // more.
    return buffer != nullptr ? WriteStmToBuffer(rtf_, buffer, size) : static_cast<int32_t>(rtf_.size());
  }

  void Forget() { rtf_.clear(); }

 private:
  struct Request {
    PDTextSelect selection = nullptr;
    bool fromMenu = false;
    /// Once the viewer has cleared its selection, the handle may stand for another.
    uint32_t clearCount = 0;

    bool operator==(const Request&) const = default;
  };

  ScopedCab GetClipboardSettingsCab() const {
    ScopedCab settings(GetDefaultSettings());
    for (const char* key :
         {setting::kIncludeComments, setting::kIncludeImages, setting::kChangeResolution, setting::kRetainPageLayout}) {
      KSCabPutBool(settings.get(), key, false);
    }
    KSCabPutBool(settings.get(), setting::kUseTagwright, true);
    // The settings depend on the menu here, which is why the request that keys the cache includes
    // fromMenu.
    KSCabPutBool(settings.get(), setting::kRetainColumns, menus_.FromMenu());
    return settings;
  }

  static int32_t WriteStmToBuffer(std::string_view rtf, char* buffer, int32_t size) {
    if (size <= 0) return 0;
    // Keeps room for the zero: with size 10 and 25 bytes of RTF, 9 are copied, buffer[9] is set to
    // zero and 9 is returned.
    const size_t count = rtf.copy(buffer, size - 1);
    buffer[count] = '\0';
    return static_cast<int32_t>(count);
  }

  RTFSelectOperation menus_;
  Request cachedFor_;
  miString rtf_;
};

std::unique_ptr<RTFClipboardClient> gClient;

}  // namespace

void ReplaceCopyWithFormatting() {
  const decltype(PDTextSelectGetRTF)::Procedure callback = miCreateCallback(&RTFTextSelectGetRTFContents);
  HFTReplaceEntry(gCoreToolHFT, PDTextSelectGetRTF.kNumber, miUntyped(callback), kHFTEntryReplaceable);
}

void _InitClipboardClient() {
  if (gClient == nullptr) gClient = std::make_unique<RTFClipboardClient>();
}

void _TermClipboardClient() { gClient.reset(); }

void ForgetCopiedText() {
  if (gClient != nullptr) gClient->Forget();
}

int32_t RTFTextSelectGetRTFContents(PDTextSelect selection, char* buffer, int32_t size) {
  if (selection == nullptr || gTrelliPrivHFT == nullptr) return kRefused;
  int32_t result = kRefused;
  const KSErrorCode error = CatchError([&] {
    PDDoc doc = PDTextSelectGetDoc(selection);
    KVStatusMonitorProcs monitor = GetViewerStatusProcs();
    // Leaves the lambda with the result still at kRefused.
    if (!PDDocIsTagged(doc) || !CheckDocCopyPerm(doc, &monitor)) return;
    const WaitCursor cursor;
    _InitClipboardClient();
    result = gClient->Process(doc, selection, buffer, size, monitor);
  });
  // After an error the caller's buffer holds an empty string instead of undefined content.
  if (error != 0 && buffer != nullptr && size > 0) *buffer = '\0';
  // Cancelling is passed on to the host; other errors end here and show as kRefused.
  if (error == kErrCancelled) miRaise(error);
  return result;
}
