#include "export/features/text/accessible_text.h"

#include "export/core/conversion/checks.h"
#include "export/core/conversion/outcome.h"
#include "export/core/conversion/output_file.h"
#include "export/core/conversion/wait_cursor.h"
#include "export/core/run/status_procs.h"
#include "export/core/structure/node.h"
#include "export/core/structure/structure_doc.h"
#include "export/core/writer/write_stream.h"
#include "foundation/atoms.h"
#include "foundation/platform/locale_text.h"

namespace {

constexpr std::u16string_view kObjectReplacement = u"\uFFFC";
constexpr std::u16string_view kObjectGap = u"\n\n";
constexpr std::u16string_view kPageEnd = u"\f\n";

/// What the structure service is told for one value of the viewer's reading-order preference.
struct ReadingOrder {
  int32_t preference;
  uint32_t order;
  uint32_t layoutFlags;
  uint32_t overridingLayoutFlags;  ///< When the preference is to override the document's own order.
};

constexpr ReadingOrder kReadingOrders[] = {{0, 0, 0x27, 6}, {1, 2, 0x25, 4}, {2, 1, 0x25, 4}};

TrelliPrivConfigRec ConfigFromPreferences() {
  const int32_t preference = KVAppGetPreference(KVPreference::kReadingOrder);
  const bool overrides = static_cast<KSBool>(KVAppGetPreference(KVPreference::kOverrideReadingOrder)) != 0;
  TrelliPrivConfigRec config{.client = SaveAsTextAcc_K, .layoutFlags = kReadingOrders[0].layoutFlags};
  for (const ReadingOrder& row : kReadingOrders) {
    if (row.preference != preference) continue;
    config.readingOrder = row.order;
    config.layoutFlags = overrides ? row.overridingLayoutFlags : row.layoutFlags;
  }
  return config;
}

CKSText PageText(TrelliDoc structure, int32_t number) {
  const auto release = [=](TrelliPage page) { miIgnoreErrors([&] { TrelliDocReleasePage(structure, page); }); };
  const std::unique_ptr<_t_TrelliPage, decltype(release)> page(TrelliDocAcquirePage(structure, number), release);
  TrelliNode node = page != nullptr ? TrelliPageGetNode(page.get()) : nullptr;
  return node != nullptr ? NodeText(node) : CKSText();
}

/// In the host's encoding, or in the locale's where the host has none of its own.
void WritePage(CKSText text, KSStm stream) {
  if (text.isEmpty()) return;
  text.replace(CKSText(kObjectReplacement), CKSText(kObjectGap));
  text += CKSText(kPageEnd);

  const KSEncoding encoding = PDGetPlatformEncoding();
  HostBlock<char> bytes(KSTextGetEncodedCopy(text.get(), encoding));
  if (encoding == kPlatformEncoding) bytes.reset(unix_locale_from_utf8(bytes.get()));
  if (bytes == nullptr) miRaise(kErrNoMemory);
  WriteAll(stream, bytes.get());
}

void WritePages(PDDoc doc, int32_t pageCount, KSStm stream, const StatusProcs& status) {
  const StructureDoc structure(doc, {.flags = kTrelliFlagsText}, ConfigFromPreferences());
  for (int32_t number = 0; number < pageCount; ++number) {
    WritePage(PageText(structure.get(), number), stream);
    status.SetValue(number + 1);
    status.SetText(PageProgressText(IDS_SAVING_PAGE, number + 1, pageCount));
    status.CheckCancel();
  }
}

}  // namespace

void AccTextConvertDoc(PDDoc doc, KSStm stream, const KVStatusMonitorProcs* monitor) {
  if (doc == nullptr || stream == nullptr) miRaise(kErrBadParameter);
  const int32_t pageCount = PDDocGetNumPages(doc);
  const StatusProcs status(monitor);

  status.Begin(pageCount);
  const KSErrorCode pagesError = CatchError([&] { WritePages(doc, pageCount, stream, status); });
  status.End();
  const KSErrorCode flushError = miTry([&] { KSStmFlush(stream); });
  if (pagesError != 0 || flushError != 0) miRaise(pagesError != 0 ? pagesError : flushError);
}

void AccTextConvertToFile(PDDoc doc, KSPathName path, KSFileSys fileSys, const KVStatusMonitorProcs* monitor) {
  OutputFile file;
  file.Open(path, fileSys);
  const WaitCursor cursor;
  AccTextConvertDoc(doc, file.stream(), monitor);
  file.Close();
}

KVConversionStatus AccTextConvertStreamProc(KSCab /*settings*/, KVConversionFlags /*flags*/, PDDoc doc, KSStm stream,
                                            KSCab /*metadata*/, KVStatusMonitorProcs* monitor, void* /*data*/) {
  return AttemptAndReport(monitor, [&] {
    if (!CheckDocCopyPerm(doc, monitor)) return false;
    const WaitCursor cursor;
    AccTextConvertDoc(doc, stream, monitor);
    return true;
  });
}

KVConversionStatus AccTextConvertProc(KSCab /*settings*/, KVConversionFlags flags, PDDoc doc, KSPathName path,
                                      KSFileSys fileSys, KVStatusMonitorProcs* monitor, void* /*data*/) {
  return AttemptAndReport(monitor, [&] {
    if ((flags & kConversionDontOverwrite) != 0 && CheckFileExists(monitor, path, fileSys)) return false;
    if (!CheckDocCopyPerm(doc, monitor)) return false;
    AccTextConvertToFile(doc, path, fileSys, monitor);
    return true;
  });
}

void AccTextParamDescProc(KSCab /*settings*/, KSCab /*description*/) {}

uint32_t GetOstrelTextFlags() { return kTrelliFlagsText; }
